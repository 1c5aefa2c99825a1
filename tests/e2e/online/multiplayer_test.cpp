/*
 * Runs several whole games against one server and compares what each reports of itself with what
 * the others report of it. DrivenGame trades a line of JSON for each request and each answer with
 * its process. The Multiplayer fixture owns the server and the games, and Join brings each game
 * from the menu into flight. Waiting goes through Run and Eventually, which advance all the games
 * in `games_` together. A Send must be matched by a Receive before the next request, or answers
 * would be taken for the wrong question.
 */
#include <algorithm>
#include <csignal>
#include <list>

#include "common/child_process.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "support/test_support.h"

namespace kv {
namespace {

/// The game asks for its name this long after signing in, at the latest.
constexpr double kNamePollSeconds = 2.5;

/// A whole game in a process of its own, under remote control.
class DrivenGame {
 public:
  DrivenGame(const tool::ServerProcess& server, const std::string& name)
      : name_(name),
        process_("kvtool",
                 {"drive", "--realtime", "--server", server.Address(), "--name", name, "--profile", profile_.Path()},
                 profile_ / "log.txt") {}

  void Send(const std::string& request) { process_.WriteLine(request); }
  Data Receive() {
    // No line within the limit becomes an empty map, which lacks "ok" and so ends in the same
    // exception as a refused request, with the game's log attached.
    Data answer = Data::Parse(process_.ReadLine(120).value_or("{}"));
    if (!answer["ok"].AsBool()) throw std::runtime_error(name_ + ": " + answer.Dump() + "\n" + Log());
    return answer;
  }
  Data Ask(const std::string& request) {
    Send(request);
    return Receive();
  }
  Data State() { return Ask(R"({"do":"state"})"); }
  void Store(std::string_view key, const Data& value) {
    Ask(Data::Map({{"do", "pref"}, {"key", key}, {"value", value}}).Dump());
  }
  void Tap(std::string_view path) { Ask(Data::Map({{"do", "tap"}, {"path", path}}).Dump()); }
  void Press(std::string_view key) {
    // Runs the game briefly after the press and again after the release, so that the two don't
    // fall into the same frame.
    for (const bool down : {true, false}) {
      Ask(Data::Map({{"do", "key"}, {"name", key}, {"down", down}}).Dump());
      Ask(R"({"do":"run","seconds":0.04})");
    }
  }
  /// How this game sees another; null when it doesn't.
  Data Sees(const DrivenGame& other) {
    // Takes one snapshot and searches that, so the entry returned belongs to a single moment.
    const Data state = State();
    for (const Data& seen : state["others"].Items()) {
      if (seen["name"].AsText() == other.name_) return seen;
    }
    return {};
  }
  void Kill() { process_.Stop(SIGKILL); }
  const std::string& Name() const { return name_; }
  std::string Log() const { return ReadFile(profile_ / "log.txt").value_or(""); }

 private:
  std::string name_;
  // Declared before `process_`, whose constructor already needs its path. Members are destroyed in
  // reverse order, so the process object goes before its folder.
  TemporaryFolder profile_;
  tool::ChildProcess process_;
};

class Multiplayer : public testing::Test {
 protected:
  // Tests name just the fields that differ from these defaults. Designated initializers must
  // follow the order of declaration.
  struct Choice {
    std::string aircraft = "air_grob";
    int livery = 0;
    int flag = 0;
    std::string city = "saintmartin";
    std::string airport = "TNCM";
    std::string spawn = "Runway 10";
  };

  /// Starts a game and takes it from the menu into its room by touch.
  DrivenGame& Join(const std::string& name, const Choice& choice) {
    // A list keeps its elements in place, so references handed out by earlier calls stay valid as
    // more games join.
    DrivenGame& game = games_.emplace_back(server_, name);
    game.Store("IS_MENU_VIRGIN", 6969);
    game.Store("FIRST_TIME_FLAG_SET", 1);
    game.Ask(R"({"do":"until","what":"menu"})");
    game.Tap("Allow");
    // The closing quote after the name is part of the match, so a longer name that merely begins
    // the same way would need its own entry.
    const auto signedIn = [&] { return Contains(*ReadFile(state_ / "log.txt"), name + "\" signed in"); };
    EXPECT_TRUE(Eventually(signedIn));
    // Gives the game time to ask for its name before the choices are stored and the room is
    // entered.
    Run(kNamePollSeconds);
    game.Store("FLAG_SELECTED", choice.flag);
    game.Store("MENU_FREE_FLIGHT_LAST_AIRCRAFT_SELECTED", choice.aircraft);
    game.Store("MENU_FREE_FLIGHT_LAST_LIVERY_OF_" + choice.aircraft, choice.livery);
    game.Store("FREEFLIGHT_CITY", choice.city);
    game.Store("FREEFLIGHT_AIRPORT", choice.airport);
    game.Store("DESIRED_SPAWNPOINT", choice.spawn);
    game.Tap("MultiplayerButton");
    game.Ask(R"({"do":"until","what":"flight"})");
    return game;
  }

  /// Runs every game, side by side.
  void Run(double seconds) {
    // Sends to all before waiting for any answer. Waiting inside the first loop would let the
    // games run one after another.
    for (DrivenGame& game : games_) game.Send(Data::Map({{"do", "run"}, {"seconds", seconds}}).Dump());
    for (DrivenGame& game : games_) game.Receive();
  }
  bool Eventually(const std::function<bool()>& condition, double limitSeconds = 40) {
    constexpr double kStep = 0.25;
    // Advances in quarter seconds, so the default limit of 40 allows 160 steps. The condition is
    // tried before each step and once more at the end, and may send requests itself, since Run
    // leaves no answer outstanding.
    for (double time = 0; time < limitSeconds && !condition(); time += kStep) Run(kStep);
    return condition();
  }
  bool EventuallyAlike(DrivenGame& watcher, DrivenGame& owner, std::string_view key) {
    return Eventually([&] { return watcher.Sees(owner)[key] == owner.State()[key]; });
  }
  static float PositionError(DrivenGame& watcher, DrivenGame& owner) {
    // The two positions come from two requests made one after the other, so a moving owner adds
    // some error of its own.
    return Distance(watcher.Sees(owner)["position"].AsVec3(), owner.State()["position"].AsVec3());
  }

  // The order matters both ways: the server is started on this folder, and on the way out the
  // games go first, then the server, then the folder.
  TemporaryFolder state_;
  tool::ServerProcess server_{state_.Path()};
  std::list<DrivenGame> games_;
};

TEST_F(Multiplayer, ThreeGamesSeeEachOtherFlyAndCrash) {
  DrivenGame& ann = Join("Ann", {.aircraft = "jet_viper", .livery = 1, .flag = 7});
  DrivenGame& bea = Join("Bea", {.livery = 2, .flag = 30, .spawn = "Runway 28"});
  DrivenGame& cy = Join("Cy", {.aircraft = "cezna_172", .flag = 99, .spawn = "Runway 28"});
  for (const auto& [game, flag] : {std::pair(&ann, 7), {&bea, 30}, {&cy, 99}}) {
    DrivenGame* const owner = game;  // Not every compiler lets a lambda take a structured binding.
    for (DrivenGame& watcher : games_) {
      if (&watcher == owner) continue;
      SCOPED_TRACE(watcher.Name() + " watches " + owner->Name());
      // The name tag is awaited first, because the comparisons below are made once and would fail
      // for a game not yet seen.
      ASSERT_TRUE(Eventually([&] { return watcher.Sees(*owner)["tag"].AsText() == owner->Name(); }));
      EXPECT_EQ(watcher.Sees(*owner)["aircraft"], owner->State()["aircraft"]);
      EXPECT_EQ(watcher.Sees(*owner)["livery"], owner->State()["livery"]);
      EXPECT_EQ(watcher.Sees(*owner)["flag"].AsInt(), flag);
      EXPECT_LT(PositionError(watcher, *owner), 1);
    }
  }

  // Kept as the state to differ from: flaps, lights and gear must all have changed by the time
  // they are compared, and the distance flown is measured from here.
  const Data parked = ann.State();
  ann.Press("F");
  ann.Press("L");
  ann.Ask(R"({"do":"controls","throttle":1})");
  ASSERT_TRUE(Eventually([&] { return ann.State()["speed"].AsFloat() > 75; }));
  ann.Ask(R"({"do":"controls","elevator":-0.5})");
  ASSERT_TRUE(Eventually([&] { return ann.State()["height"].AsFloat() > 20; }));
  // Levels off before the gear key is pressed, so that the climb doesn't go on while the gear
  // closes.
  ann.Ask(R"({"do":"controls","elevator":0,"throttle":0.6})");
  ann.Press("G");
  ASSERT_TRUE(Eventually([&] { return ann.State()["gear"].AsText() == "CLOSED"; }));
  for (const char* key : {"flaps", "lights", "gear"}) {
    EXPECT_NE(ann.State()[key], parked[key]) << key;
    EXPECT_TRUE(EventuallyAlike(bea, ann, key) && EventuallyAlike(cy, ann, key)) << key;
  }

  // Ann's world is shifted under her, and the others' is not.
  ASSERT_TRUE(
      Eventually([&] { return Distance(ann.State()["position"].AsVec3(), parked["position"].AsVec3()) > 1500; }));
  // Bea stands still, so Ann must place her within one unit even after the shift. Ann is moving,
  // so Bea may lag by up to a second of her flight: 75 units at a speed of 75.
  EXPECT_LT(PositionError(ann, bea), 1);
  EXPECT_LT(PositionError(bea, ann), ann.State()["speed"].AsFloat());

  ann.Ask(R"({"do":"controls","elevator":0.4})");
  ASSERT_TRUE(Eventually([&] { return ann.State()["destroyed"].AsBool(); }));
  EXPECT_TRUE(EventuallyAlike(bea, ann, "destroyed") && EventuallyAlike(cy, ann, "destroyed"));
  for (DrivenGame& game : games_) EXPECT_EQ(game.State()["errors"].AsInt(), 0) << game.Log();
}

TEST_F(Multiplayer, AKilledClientDisappearsAndAKilledServerSendsEveryoneToTheMenuOnce) {
  DrivenGame& ann = Join("Ann", {});
  DrivenGame& abroad = Join("Di", {.city = "nepal", .airport = "VNLK", .spawn = "Runway 24"});
  // Joins last, because `games_.pop_back()` below has to remove this very game.
  DrivenGame& bea = Join("Bea", {});
  ASSERT_TRUE(Eventually([&] { return ann.Sees(bea).Has("tag"); }));
  // Ann sees one other and not two, since Di is in another city, and for the same reason Di sees
  // nobody.
  EXPECT_EQ(ann.State()["others"].Size(), 1u);
  EXPECT_EQ(abroad.State()["others"].Size(), 0u);

  bea.Kill();
  // Run writes to each game in the list and waits for its answer, so a killed one must leave the
  // list before the next wait. `bea` dangles from here on.
  games_.pop_back();
  EXPECT_TRUE(Eventually([&] { return ann.State()["others"].Size() == 0; }, 10));
  EXPECT_EQ(ann.State()["scene"].AsText(), "GameScene");

  // Paused before the server dies, so that the last check can tell whether the return to the menu
  // lifted the pause.
  ann.Press("Escape");
  ASSERT_TRUE(ann.State()["paused"].AsBool());
  server_.Stop(SIGKILL);
  for (DrivenGame* game : {&ann, &abroad}) {
    ASSERT_TRUE(Eventually([&] { return game->State()["scene"].AsText() == "MenuScene"; }));
    // The second entry into the menu brings an interstitial, and a third would bring none.
    Run(1);
    game->Tap("Ad/Card/Close");
  }
  // Twelve steps of a quarter second watch the menu for three seconds, to catch a game that leaves
  // it again.
  for (int check = 0; check < 12; ++check) {
    Run(0.25);
    for (DrivenGame& game : games_) EXPECT_EQ(game.State()["scene"].AsText(), "MenuScene");
  }
  EXPECT_FALSE(ann.State()["paused"].AsBool());
}

}  // namespace
}  // namespace kv
