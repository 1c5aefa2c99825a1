// Random touches, keys and pad input across menus, flights and missions.

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "kvtool/command.h"
#include "kvtool/harness/harness.h"
#include "menus/launch/menu_game_modes.h"
#include "multiplayer/multiplayer_play_button.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

// Drives one game with random taps, drags, keys, pad and wheel input, and reports where it got to.
// Each round of Play notes the current places, picks a random action or a search for the menu by
// how long ago the menu was last seen, then runs the game for a short random time. The generator,
// the tapped paths and the place counts last for the whole run. RunMonkey prints the final report
// and fails on a counted error or when the menu stays out of reach.
constexpr std::array kKeys{"Up", "Down", "Left", "Right", "Q", "E", "Left Shift", "Left Ctrl", "Space", "R",
                           "T",  "G",    "F",    "V",     "P", "L", "O",          "I",         "C",     "Escape"};
// SeekTheMenu releases exactly what this table and the one above list, so input that Fidget can
// hold down has to come from them.
constexpr std::array kPadControls{"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger", "rightshoulder",
                                  "a",     "b",     "x",      "y",      "start",       "back",         "dpdown"};
/// After this long away from the menu the monkey only presses buttons, and it has as long again to get back; s.
constexpr double kExcursion = 240;
constexpr double kSecondsBetweenPictures = 20;
/// A long run says how far it has come this often; s of game time.
constexpr double kSecondsBetweenReports = 600;

class Monkey {
 public:
  // One seed sets both the game's engine and the monkey's own choices.
  explicit Monkey(uint64_t seed) : game_(OptionsFor(seed)), random_(seed) {}

  /// False when it found no way back to the menu.
  bool Play(double seconds) {
    double nextPicture = 0;
    double nextReport = kSecondsBetweenReports;
    while (Time::RealNow() < seconds) {
      // Has to come before the time away is worked out, so that it is about zero in the menu.
      if (Scene::Name() == "MenuScene") lastInMenu_ = Time::RealNow();
      NotePlaces();
      const double away = Time::RealNow() - lastInMenu_;
      // With an excursion of 240 s, the search for the menu starts after 240 s away and is given
      // up after 480.
      if (away > 2 * kExcursion) return false;
      away > kExcursion ? SeekTheMenu() : Fidget();
      // Squaring favours short waits: a draw of 0.5 gives 0.375 s with an aircraft and 0.125 s
      // without. The added frame makes sure that time moves on even for a draw of 0.
      game_.Run(Square(random_.Value()) * (Harness::Aircraft() ? 1.5f : 0.5f) + game_.FrameSeconds());
      if (Time::RealNow() >= nextReport) {
        nextReport += kSecondsBetweenReports;
        PrintLine(Report());
      }
      // Skips the rest of the round, so a step added below would run only when a picture is due.
      if (Time::RealNow() < nextPicture) continue;
      nextPicture += kSecondsBetweenPictures;
      game_.TheGame().Draw();
    }
    return true;
  }

  Data Report() const {
    Data places = Data::Map();
    for (const auto& [place, stays] : places_) places[place] = stays;
    return Data::Map({{"places", places},
                      {"seconds", std::round(Time::RealNow())},
                      {"controls_tapped", tapped_.size()},
                      {"scene", Scene::Name()},
                      {"errors", game_.Errors()}});
  }

 private:
  static HarnessOptions OptionsFor(uint64_t seed) {
    HarnessOptions options;
    options.game.engine.seed = seed;
    return options;
  }

  /// Counts each place once for each stay in it, so that a run shows how often it came back.
  void NotePlaces() {
    std::set<std::string> now;
    if (Scene::Name() == "MenuScene") {
      now.insert("menu");
      const auto* modes = Scene::Find<MenuGameModes>();
      if (modes && IsShown(modes->selectionMissions)) now.insert("menu: missions");
      if (modes && IsShown(modes->selectionFreeFlight)) now.insert("menu: free flight");
      const auto* multiplayer = Scene::Find<MultiplayerPlayButton>();
      if (multiplayer && IsShown(multiplayer->controlPanel)) now.insert("menu: multiplayer");
    }
    // The session is read only while there is an aircraft; the menu has none of these places to
    // note.
    if (Harness::Aircraft()) {
      const GameManager& session = *GameManager::instance;
      // Asked first, so a multiplayer game is filed as one whatever its game mode says.
      if (MultiplayerPlayButton::IsMultiplayerGame) {
        now.insert("multiplayer: " + session.scenarioName);
      } else if (session.gameMode == "MISSION") {
        now.insert("mission: " + session.missionPrefabName);
      } else {
        now.insert("flight: " + session.scenarioName);
      }
    }
    for (const std::string& place : now) {
      // Counts only on entry: a place seen in two rounds, missed in the third and seen in the
      // fourth scores 2.
      if (!placesBefore_.contains(place)) ++places_[place];
    }
    placesBefore_ = std::move(now);
  }
  static bool IsShown(const Ref<Object>& object) { return object && object->IsActive(); }

  template <class List>
  const auto& AnyOf(const List& list) {
    // The list must not be empty. The result refers into the list, so it is valid only as long as
    // the list is left alone.
    return list[random_.Integer(0, static_cast<int>(list.size()))];
  }
  Vec2 AnyPoint() { return Vec2{random_.Value(), random_.Value()} * Screen::Size(); }

  void Fidget() {
    // One draw splits the actions: half taps, a tenth drags, a fifth keys, 18 percent pad and 2
    // percent wheel.
    const float choice = random_.Value();
    if (choice < 0.5f) {
      TapAControl(false);
    } else if (choice < 0.6f) {
      const Vec2 from = AnyPoint();
      game_.Drag(from, AnyPoint(), random_.Value() / 2);
    } else if (choice < 0.8f) {
      // Presses and releases are drawn separately, so a key can stay down over many rounds and
      // combine with others.
      Input::Feed(KeyEvent{AnyOf(kKeys), random_.Value() < 0.4f});
    } else if (choice < 0.98f) {
      // Half of the events return the control to zero, so sticks and triggers aren't left
      // deflected for long.
      Input::Feed(PadEvent{AnyOf(kPadControls), random_.Value() < 0.5f ? 0 : random_.Range(-1, 1)});
    } else {
      Input::Feed(MouseWheelEvent{random_.Range(-3, 3)});
    }
  }

  void SeekTheMenu() {
    // Keys and pad controls may still be held from earlier rounds, and would go on acting while it
    // looks for a way out.
    for (const char* key : kKeys) Input::Feed(KeyEvent{key, false});
    for (const char* control : kPadControls) Input::Feed(PadEvent{control, 0});
    TapAControl(true);
  }

  /// It prefers what it hasn't tried, or, when homesick, whatever promises a way out.
  void TapAControl(bool homesick) {
    std::vector<Widget> controls = Ui::Widgets();
    std::erase_if(controls, [](const Widget& widget) { return !widget.interactable; });
    if (controls.empty()) return;
    const auto isPreferred = [&](const Widget& widget) {
      // Tried controls are known by path, so the same button met again on a later visit counts as
      // tried.
      if (!homesick) return !tapped_.contains(widget.path);
      const std::string name = ToLower(widget.object->Name());
      // A screen over the others is left by its own button, as a player would.
      return Contains(name, "pause") || Contains(name, "menu") || Contains(name, "home") || Contains(name, "leave") ||
             Contains(name, "done") || Contains(name, "close");
    };
    const Widget* control = &AnyOf(controls);
    // Up to five draws, and the last one stands even if it isn't preferred, so there is a tap
    // whenever a control can be touched. With one preferred control in ten, it is found about 41
    // percent of the time.
    for (int retry = 0; retry < 4 && !isPreferred(*control); ++retry) control = &AnyOf(controls);
    tapped_.insert(control->path);
    // Up to 40 percent of the size off centre each way, so the tap varies but stays within the
    // control's rectangle.
    game_.TapAt(control->rect.Center() +
                control->rect.Size() * Vec2{random_.Range(-0.4f, 0.4f), random_.Range(-0.4f, 0.4f)});
  }

  Harness game_;
  Generator random_;
  std::set<std::string> tapped_;
  std::map<std::string, int> places_;
  std::set<std::string> placesBefore_;
  double lastInMenu_ = 0;
};

bool RunMonkey(const Command::Arguments& arguments) {
  const std::optional<double> seconds = ParseNumber(arguments.at("--seconds"));
  const std::optional<double> seed = ParseNumber(arguments.at("--seed"));
  if (!seconds || !seed) throw HarnessError("--seconds and --seed take numbers");
  // The sign and the fraction of the seed are dropped: -3 and 3.7 both play as 3.
  Monkey monkey(static_cast<uint64_t>(std::abs(*seed)));
  const bool foundMenu = monkey.Play(*seconds);
  Data report = monkey.Report();
  report["stuck"] = !foundMenu;
  // Read after Play has given up and before the monkey is destroyed, so the list shows the very
  // screen it was stuck on.
  if (!foundMenu) {
    // What the player could still touch there, to find the dead end by.
    Data reachable = Data::List();
    for (const Widget& widget : Ui::Widgets()) {
      if (widget.interactable) reachable.Push(widget.path);
    }
    report["controls"] = reachable;
    report["paused"] = Time::Scale() == 0;
  }
  PrintLine(report);
  // The printed report and the result agree: a run passes only with the menu within reach and no
  // errors counted.
  return foundMenu && report["errors"] == 0;
}

const Command kMonkey{"monkey",
                      "Plays with random input; fails on an error, or when it can't get back to the menu",
                      {{"--seconds", "Of game time", "7200"}, {"--seed", "Of the input and of the game", "1"}},
                      RunMonkey};
KV_COMMAND(kMonkey);

}  // namespace
}  // namespace kv::tool
