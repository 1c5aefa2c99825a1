/*
 * Turns the written steps of a mission into a tree of objects with components. Each step is split
 * into the keys of its object and the fields of its component; shorthands such as "say" or "gate"
 * then choose the component and fill in its fields, and whatever the step wrote itself wins over a
 * default. Places become local poses as each step is added. Gates are turned only at the end,
 * since that takes the positions of the stops before and after them. Spoken text goes out through
 * the recorder, which gives back the clip and its timing.
 */
#include "bake/missions/mission_template.h"

#include <fmt/format.h>

#include "bake/missions/places.h"
#include "bake/missions/wording.h"
#include "engine/core/text.h"

namespace kv::bake {
namespace {

/// The keys of a step that belong to its object; the others are its component's.
constexpr std::array kObjectKeys = {"name",  "at",    "facing", "points", "position",   "rotation",
                                    "scale", "layer", "active", "tag",    "components", "children"};
// For a gate that gives no radius of its own.
constexpr float kGateRadius = 60;  ///< m
/// The marker of a runway stands where one touches down.
constexpr float kTouchdownShare = 0.1f;
// Added on each side, so the box grows by 30 m along every axis.
constexpr float kRunwayMargin = 15;  ///< m
/// Every collider of the aircraft counts it up, so this is about a second.
constexpr float kParkedTime = 8;
// The landing box where the step gives no size and the place is no runway.
constexpr Vec3 kPadSize{40, 16, 40};

// Moves a value out of the map, so that a shorthand's key doesn't end up among the component's
// fields. The lookup is const and the value is held before its key is erased.
Data Take(Data& map, std::string_view key) {
  Data value = std::as_const(map)[key];
  map.Erase(key);
  return value;
}

void SetDefault(Data& map, std::string_view key, Data value) {
  if (!map.Has(key)) map[key] = std::move(value);
}

/// A step on its way to being an object.
struct Step {
  // Taken from "step", or set by the shorthand that the step uses. Still empty after those, it
  // fails the step.
  std::string type;
  // Starts as all that was written; what is left after the shorthands have taken their keys
  // becomes the component's fields.
  Data fields;
  Data object = Data::Map();
};

class Builder {
 public:
  Builder(const MissionFile& mission, const Recorder& record) : places_(mission.city, mission.frame), record_(record) {}

  void Add(const Data& written, size_t number);
  Data Finish();

 private:
  void Say(Step& step) const;
  std::string Record(std::string_view text, Voice voice, Data& clip) const;
  static void Check(Step& step, bool persist);
  static void Gate(Step& step);
  void Land(Step& step) const;
  void Point(const Data& control, const std::string& stepName);
  void Locate(Data& object, const Place& parent) const;

  Places places_;
  // Held by reference, so the recorder must outlive the builder.
  const Recorder& record_;
  // `route_` holds indices into this list, so children may only be appended.
  Data children_ = Data::List();
  /// The children that the aircraft passes in turn, and whether each is a gate that has yet to be turned.
  std::vector<std::pair<size_t, bool>> route_;
};

// Shorthands are looked up in `written`, which stays whole while their keys are taken out of
// `step.fields`. The name is settled before `Point`, which needs it for its reference.
void Builder::Add(const Data& written, size_t number) {
  if (!written.IsMap()) throw ContentError("expected a step");
  Step step{written["step"].AsText(), written};
  for (const char* key : {"step", "pilot"}) step.fields.Erase(key);
  for (const char* key : kObjectKeys) {
    if (written.Has(key)) step.object[key] = Take(step.fields, key);
  }
  if (written.Has("say")) Say(step);
  if (written.Has("until") || written.Has("keep")) Check(step, written.Has("keep"));
  if (written.Has("gate")) Gate(step);
  if (written.Has("land")) Land(step);
  if (step.type.empty()) throw ContentError("it needs one of step, say, until, keep, gate and land");
  SetDefault(step.object, "name", fmt::format("Step {}", number));
  if (written.Has("point")) Point(Take(step.fields, "point"), step.object["name"].AsText());

  if (step.type == "StartModule" || step.type == "WaypointModule") {
    // The index is taken here because `Point` may just have added a child, and the step itself is
    // added next. A gate with a written "facing" keeps it and is not turned by `Finish`.
    route_.emplace_back(children_.Size(), written.Has("gate") && !written.Has("facing"));
  }
  // The step comes first, so that a reference to its object finds it before any extension.
  Data components = Data::Map({{step.type, step.fields}});
  // A written component of the step's own type replaces the fields gathered above as a whole.
  for (const auto& [type, fields] : step.object["components"].Members()) components[type] = fields;
  step.object["components"] = components;
  Locate(step.object, {});
  children_.Push(step.object);
}

// The imperial text is the main one. A metric text and clip are added only if the two differ,
// which they don't when the message has no measures, so such a message is recorded once.
void Builder::Say(Step& step) const {
  step.type = "MessageModule";
  Data& fields = step.fields;
  const std::string text = Take(fields, "say").AsText();
  if (fields.Has("by")) {
    const Data speaker = Take(fields, "by");
    fields["prefix"] = speaker;
  }
  SetDefault(fields, "prefix", "Instructor");
  // Every speaker but "Instructor" has the tower's voice.
  const Voice voice = fields["prefix"].AsText() == "Instructor" ? Voice::Instructor : Voice::Tower;
  const std::string imperial = InUnits(text, Units::Imperial);
  const std::string metric = InUnits(text, Units::Metric);
  Data clip;
  fields["text"] = Record(imperial, voice, clip);
  fields["audioClip"] = clip;
  if (metric != imperial) {
    fields["HasAlternativeText"] = true;
    fields["AlternativeText"] = Record(metric, voice, clip);
    fields["AlternativeClip"] = clip;
  }
  SetDefault(fields, "startDelay", 0.2);
  SetDefault(fields, "endDelay", 0.6);
  SetDefault(step.object["components"], "AudioSource", Data::Map());
}

/// Returns the text with a time mark in place of each "|".
std::string Builder::Record(std::string_view text, Voice voice, Data& clip) const {
  // Tags and units are turned into speech only for the recorder; the text that is returned keeps
  // them. With a second sentence that starts at 1.85 s, "Climb.|Turn left." becomes "Climb.
  // [1.85]Turn left." The first sentence needs no mark, and the recorder must return a start for
  // each sentence.
  const std::vector<std::string> segments = Split(text, '|');
  std::vector<std::string> sentences;
  for (const std::string& segment : segments) sentences.push_back(ForSpeech(segment));
  const Recording recording = record_(sentences, voice);
  clip = recording.clip;
  std::string marked(Trim(segments.front()));
  for (size_t index = 1; index < segments.size(); ++index) {
    marked += fmt::format(" [{:.2f}]{}", recording.starts[index], Trim(segments[index]));
  }
  return marked;
}

// Spreads the condition's fields over the component, where they replace written ones of the same
// name. Without "show" there is no progress to display, and the rest is left out.
void Builder::Check(Step& step, bool persist) {
  step.type = "InputModule";
  const Data condition = ConditionFields(Take(step.fields, persist ? "keep" : "until").AsText());
  for (const auto& [key, value] : condition.Members()) step.fields[key] = value;
  step.fields["persist"] = persist;
  if (!step.fields.Has("show")) return;
  const std::string text = Take(step.fields, "show").AsText();
  step.fields["showProgress"] = true;
  step.fields["progressText"] = InUnits(text, Units::Imperial);
  step.fields["progressTextAlternative"] = InUnits(text, Units::Metric);
}

// The place moves to "at", for `Locate` to resolve. By default a gate of 60 m is passed within 60
// * 1.15 = 69 m.
void Builder::Gate(Step& step) {
  step.type = "WaypointModule";
  step.object["at"] = Take(step.fields, "gate");
  const float radius = Take(step.fields, "radius").AsFloat(kGateRadius);
  // Brushing the ring counts.
  SetDefault(step.fields, "activationDistance", radius * 1.15f);
  SetDefault(step.fields, "hideSquare", true);
  // `Finish` knows the ring by its "include" and turns this child, not the step.
  step.object["children"].Push(Data::Map({{"include", "fragments/missions/gate"}, {"scale", radius}}));
}

void Builder::Land(Step& step) const {
  step.type = "LandingModule";
  const Data where = Take(step.fields, "land");
  const Data given = Take(step.fields, "size");
  Vec3 size = given.IsList() ? given.AsVec3() : kPadSize;
  Vec3 centre;
  step.object["at"] = where;
  // On a runway the object moves a tenth of the way along, and the box is shifted back over the
  // whole runway. With 2000 m the marker stands at 200 m, the box's centre lies 0.4 * 2000 = 800 m
  // further on, and the box is 2030 m long. A written size replaces the box's size but not its
  // centre.
  if (const CityIndex::Runway* runway = places_.FindRunway(where.AsText())) {
    const float length = Length(Horizontal(runway->end - runway->start));
    const float rise = runway->end.y - runway->start.y;
    step.object["at"] = Data::List({where, 0, rise * kTouchdownShare, length * kTouchdownShare});
    centre = Vec3(0, rise, length) * (0.5f - kTouchdownShare);
    if (!given.IsList()) size = Vec3(runway->width, std::abs(rise), length) + 2 * kRunwayMargin;
  }
  SetDefault(step.fields, "requireParked", true);
  SetDefault(step.fields, "time", kParkedTime);
  SetDefault(step.object, "layer", "KV_AIRPORT");
  SetDefault(step.object["components"], "BoxCollider",
             Data::Map({{"center", centre}, {"size", size}, {"isTrigger", true}}));
}

// The pointer is a sibling of the step, added just before it, and so reaches it by "../" and its
// name.
void Builder::Point(const Data& control, const std::string& stepName) {
  Data fields = Data::Map({{"endsWith", "../" + stepName}});
  fields[control.AsText() == "Accelerometer" ? "display" : "target"] = control;
  children_.Push(
      Data::Map({{"name", stepName + " Pointer"}, {"components", Data::Map({{"HUDIndicatorModule", fields}})}}));
}

/// Turns "at", "facing" and "points" into local poses. Of the objects above, only the heading counts.
void Builder::Locate(Data& object, const Place& parent) const {
  int number = 0;
  // Points become children first, so that the loop at the end resolves them like any others.
  const Data points = Take(object, "points");
  for (const Data& point : points.Items()) {
    object["children"].Push(Data::Map({{"name", fmt::format("Point {}", ++number)}, {"at", point}}));
  }
  // Read through a const reference, so that looking for an absent key doesn't add it to the
  // object.
  const Data& written = object;
  Place place{parent.Offset(written["position"].AsVec3()), parent.heading + written["rotation"].AsVec3().y};
  if (object.Has("at")) {
    place = places_.Resolve(Take(object, "at"));
    // Undoes the parent's heading, as the offset is stored in the parent's frame: a place 100 m
    // ahead of the parent gets (0, 0, 100) whichever way the parent faces.
    object["position"] = Euler(0, -parent.heading, 0) * (place.position - parent.position);
  }
  // Comes on top of the place's own heading: facing 90 at a runway of heading 100 gives 190.
  place.heading += Take(object, "facing").AsFloat();
  if (place.heading != parent.heading) SetDefault(object, "rotation", Vec3(0, place.heading - parent.heading, 0));
  if (!object.Has("children")) return;
  for (Data& child : object["children"].Items()) Locate(child, place);
}

/// Turns each gate to face the way in, and a little the way out.
Data Builder::Finish() {
  const auto positionOf = [this](size_t stop) { return children_[route_[stop].first]["position"].AsVec3(); };
  // The first stop has no way in, so it is never turned.
  for (size_t stop = 1; stop < route_.size(); ++stop) {
    if (!route_[stop].second) continue;
    Vec3 through = Normalized(positionOf(stop) - positionOf(stop - 1));
    // The way out counts half: coming in along x and leaving along z gives (1, 0, 0.5), about 27
    // degrees into a turn of 90. The last stop has only its way in.
    if (stop + 1 < route_.size()) through += 0.5f * Normalized(positionOf(stop + 1) - positionOf(stop));
    Data& step = children_.Items()[route_[stop].first];
    // The ring is a child of the step, so the step's own rotation is taken out first. Only the
    // horizontal part counts, which keeps the ring upright.
    const Quat turn = Inverse(Euler(std::as_const(step)["rotation"].AsVec3())) * LookRotation(Horizontal(through));
    for (Data& child : step["children"].Items()) {
      if (child.Has("include")) child["rotation"] = turn;
    }
  }
  return children_;
}

}  // namespace

Data MissionTemplate(const MissionFile& mission, const Recorder& record) {
  // Says in an error what was being worked on. It starts as the city because the builder's
  // constructor reads the city's index before any step.
  std::string where = "city";
  try {
    Builder builder(mission, record);
    for (size_t index = 0; index < mission.steps.size(); ++index) {
      where = fmt::format("step {}", index + 1);
      builder.Add(mission.steps[index], index + 1);
    }
    return Data::Map({{"name", mission.Name()},
                      {"components", Data::Map({{"Mission", Data::Map({{"city", mission.city}})}})},
                      {"children", builder.Finish()}});
  } catch (const std::exception& fault) {
    // Any standard exception, from the recorder too, is thrown on with the file and step in front.
    throw ContentError(fmt::format("{}: {}: {}", mission.file, where, fault.what()));
  }
}

}  // namespace kv::bake
