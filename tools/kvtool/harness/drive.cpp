/*
 * Turns lines of text on standard input into calls on one Harness and prints an answer for each
 * request. Drive parses a line, HandleRequest finds the handler under "do" in kRequests, and the
 * handler reads its arguments with Take and returns a map to which "ok" is added. Faults travel as
 * exceptions and become answers with "ok" false and an error text, so the next request can still
 * be served. The handlers keep no state of their own. What lasts from one request to the next
 * lives in the harness and the engine's statics, so the order of requests matters.
 */
#include "kvtool/harness/drive.h"

#include <algorithm>
#include <iostream>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"
#include "kvtool/command.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

/// A request's value of this key, which must be there and of the right type.
template <class T>
T Take(const Data& request, std::string_view key) {
  return LoadRecord<T>(request[key], key);
}

// A refused event becomes an exception, which HandleRequest turns into a failed answer.
void Feed(const DeviceEvent& event) {
  if (!Input::Feed(event)) throw HarnessError("there is no key or control of that name");
}

void Save(const std::string& file, std::string_view bytes) {
  if (!WriteFile(file, bytes)) throw HarnessError(file + " can't be written");
}

/// A whole number is stored as an integer, unless the request has "type": "float" or the key holds a float already.
Data Preference(Harness& /*harness*/, const Data& request) {
  const auto key = Take<std::string>(request, "key");
  // NAN as the fallback marks a key without a float, as no number could.
  const float storedFloat = Preferences::GetFloat(key, NAN);
  // Asked with two fallbacks, a key without an integer answers 0 and then 1, while a stored 5
  // answers 5 both times.
  const bool holdsInteger = Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1);
  const bool holdsFloat = !holdsInteger && !std::isnan(storedFloat);
  const Data* value = request.Find("value");
  if (!value) {
    // A key that isn't stored is answered with null, which tells it apart from a stored text.
    if (!Preferences::HasKey(key)) return Data::Map({{"value", nullptr}});
    if (holdsInteger) return Data::Map({{"value", Preferences::GetInt(key, 0)}});
    return Data::Map({{"value", holdsFloat ? Data(storedFloat) : Data(Preferences::GetString(key, ""))}});
  }
  if (value->IsNull()) {
    Preferences::DeleteKey(key);
  } else if (value->IsText()) {
    Preferences::SetString(key, value->AsText());
  } else if (value->AsDouble() == value->AsInt() && !holdsFloat && request["type"].AsText() != "float") {
    // With nothing stored before, 3 or 3.0 lands here and 3.5 goes on to SetFloat. If the key
    // holds the float 0.5, a 3 is stored as a float too, so the key keeps its type.
    Preferences::SetInt(key, Take<int>(request, "value"));
  } else {
    Preferences::SetFloat(key, Take<float>(request, "value"));
  }
  return {};
}

Data Load(Harness& harness, const Data& request) {
  const auto scene = Take<std::string>(request, "scene");
  // Checked before the harness is asked, so a misspelt name is answered with an error and the
  // present scene stays.
  if (std::ranges::count(Scene::Names(), scene) == 0) throw HarnessError("there is no scene " + scene);
  harness.Load(scene);
  return {};
}

Data Run(Harness& harness, const Data& request) {
  harness.Run(Take<double>(request, "seconds"));
  return {};
}

Data Until(Harness& harness, const Data& request) {
  enum class Place { menu, flight };
  // The limit counts seconds of the game's clock, 60 when the request names none.
  const double limit = request["limit"].AsDouble(60);
  Take<Place>(request, "what") == Place::menu ? harness.UntilMenu(limit) : harness.UntilFlight(limit);
  return {};
}

Data ListWidgets(Harness& /*harness*/, const Data& /*request*/) {
  Data widgets = Data::List();
  for (const Widget& widget : Ui::Widgets()) {
    const Rect& rect = widget.rect;
    widgets.Push(Data::Map({{"path", widget.path},
                            {"kind", widget.kind},
                            {"text", widget.text},
                            {"rect", Vec4(rect.x, rect.y, rect.width, rect.height)},
                            {"interactable", widget.interactable},
                            {"value", widget.value}}));
  }
  return Data::Map({{"widgets", widgets}});
}

Data Tap(Harness& harness, const Data& request) {
  // "at" wins when both are given; "path" is then not read.
  request.Has("at") ? harness.TapAt(Take<Vec2>(request, "at")) : harness.Tap(Take<std::string>(request, "path"));
  return {};
}

Data Slide(Harness& harness, const Data& request) {
  harness.Slide(Take<std::string>(request, "path"), Take<float>(request, "value"));
  return {};
}

Data Touch(Harness& /*harness*/, const Data& request) {
  enum class Phase { down, move, up };
  // The cast carries over only the number, so the local Phase must list its values in the order of
  // TouchEvent::Phase.
  const auto phase = static_cast<TouchEvent::Phase>(Take<Phase>(request, "phase"));
  // Fingers 100 to 102 are the harness's own, for taps and for the throttle and trim sliders; a
  // script's ids must differ from them. No frame is run here, so a later request such as "run" has
  // to let the game go on.
  Feed(TouchEvent{Take<uint16_t>(request, "id"), phase, Take<Vec2>(request, "at")});
  return {};
}

Data Key(Harness& /*harness*/, const Data& request) {
  Feed(KeyEvent{Take<std::string>(request, "name"), Take<bool>(request, "down")});
  return {};
}

Data Pad(Harness& /*harness*/, const Data& request) {
  Feed(PadEvent{Take<std::string>(request, "control"), Take<float>(request, "value")});
  return {};
}

Data Tilt(Harness& /*harness*/, const Data& request) {
  Feed(TiltEvent{Take<Vec3>(request, "value")});
  return {};
}

/// A control that the request doesn't name stays as it is; null lets it go.
Data HoldControls(Harness& harness, const Data& request) {
  // Work is done on a copy, which starts from what is held now. It is put back only after
  // ThrowFaults, so a request with a fault in it changes no control.
  Controls held = harness.controls;
  std::string verb;
  // These names refer to the members of `held`, so loading a field writes straight into it. They
  // bind by position and must follow the order in Controls.
  auto& [elevator, aileron, rudder, throttle, trim, brake] = held;
  Fields fields;
  // The request holds "do" beside the controls, so it gets a field as well; what lands in `verb`
  // is not used.
  fields.Add("do", verb);
  KV_FIELDS(elevator, aileron, rudder, throttle, trim, brake);
  Data numbers = request;
  // The brake may also be given as true or false. True becomes 1, which ApplyControls takes as
  // pressed, being at least 0.5.
  if (request["brake"].IsBool()) numbers["brake"] = request["brake"].AsBool() ? 1 : 0;
  Loader loader("controls");
  fields.Load(numbers, loader);
  loader.ThrowFaults();
  harness.controls = held;
  return {};
}

Data State(Harness& harness, const Data& /*request*/) { return harness.State(); }

Data Shot(Harness& harness, const Data& request) {
  Save(Take<std::string>(request, "file"), harness.Shot().Encode());
  // Read after the shot, because harness.Shot() does the drawing that these figures describe.
  const FrameStatistics cost = Graphics::Statistics();
  return Data::Map({{"draw_calls", cost.drawCalls}, {"triangles", cost.triangles}});
}

Data Record(Harness& harness, const Data& request) {
  // The seconds are run before the file is written, so the game has moved on even when writing
  // fails.
  Save(Take<std::string>(request, "file"), harness.Record(Take<double>(request, "seconds")));
  return {};
}

/// "notch" is the pixels lost at the left and at the right.
Data Resize(Harness& harness, const Data& request) {
  const auto size = Take<std::array<uint16_t, 2>>(request, "size");
  const float notch = request["notch"].AsFloat();
  Screen::Resize(size[0], size[1]);
  Screen::SetInsets({.left = notch, .right = notch});
  // One frame lets the game run at the new size before the next request asks for widgets or a
  // picture.
  harness.Frame();
  return {};
}

/// Every object that carries a component of that class or of one derived from it, inactive ones too, in tree order.
/// Positions are in the world, as the state's are: in a flight, without the offset that keeps the aircraft near the
/// scene's origin.
Data FindObjects(Harness& /*harness*/, const Data& request) {
  const auto name = Take<std::string>(request, "component");
  const ComponentType* type = FindComponentType(name);
  if (!type) throw HarnessError("there is no component " + name);
  // Outside a flight there is no GameManager and so no offset to take away.
  const Vec3 offset = GameManager::instance ? GameManager::WorldOffset() : Vec3(0);
  Data objects = Data::List();
  // A lambda can't call itself by name, so it is handed to itself as `self`. An object is listed
  // before its children, and once only, however many of its components match.
  const auto visit = [&](const auto& self, const Object& object) -> void {
    const auto carries = [type](const auto& component) { return type->cast(component.get()) != nullptr; };
    if (std::ranges::any_of(object.Components(), carries)) {
      objects.Push(Data::Map(
          {{"path", object.Path()}, {"active", object.IsActive()}, {"position", object.Position() - offset}}));
    }
    for (const Object* child : object.Children()) self(self, *child);
  };
  for (const Object* root : Scene::Roots()) visit(visit, *root);
  return Data::Map({{"objects", objects}});
}

// The key is the request's "do". The handlers share one signature to fit this table, which is why
// some take a harness they don't use.
const std::map<std::string, Data (*)(Harness&, const Data&)> kRequests{
    {"pref", Preference}, {"load", Load}, {"run", Run},       {"until", Until},
    {"ui", ListWidgets},  {"tap", Tap},   {"slide", Slide},   {"touch", Touch},
    {"key", Key},         {"pad", Pad},   {"tilt", Tilt},     {"controls", HoldControls},
    {"state", State},     {"shot", Shot}, {"record", Record}, {"resize", Resize},
    {"find", FindObjects}};

Data Failure(std::string_view reason) { return Data::Map({{"ok", false}, {"error", reason}}); }

}  // namespace

Data HandleRequest(Harness& harness, const Data& request) {
  const auto handler = kRequests.find(request["do"].AsText());
  if (handler == kRequests.end()) return Failure("unknown request");
  try {
    Data answer = handler->second(harness, request);
    // Set here for all handlers, so one with nothing to report can return an empty answer.
    answer["ok"] = true;
    return answer;
  } catch (const std::exception& failure) {
    return Failure(failure.what());
  }
}

bool Drive(const HarnessOptions& options) {
  Harness harness(options);
  // One failure makes this false for good, but the loop goes on to the end of the input.
  bool sound = true;
  for (std::string line; std::getline(std::cin, line);) {
    // A blank line gets no answer, so a script that pairs answers with lines must not count it.
    if (Trim(line).empty()) continue;
    Data answer;
    try {
      // Parsing happens before HandleRequest is entered, so its own catch can't see a malformed
      // line; the one below does.
      answer = HandleRequest(harness, Data::Parse(line));
    } catch (const ContentError& failure) {
      answer = Failure(failure.what());
    }
    sound &= answer["ok"].AsBool();
    PrintLine(answer);
  }
  return sound;
}

}  // namespace kv::tool
