/*
 * Flies missions as a test and reports on each as a line of data. The chosen missions are paired
 * with their aircraft, and each pair is tried in a process of its own, since the running game is
 * reached through statics such as Mission::Instance. Try starts the flight and either hands it to
 * a MissionPilot or leaves the controls alone, then judges the outcome. What Pilot logs,
 * photographs and measures hangs on the pilot's two callbacks, onStep and stopWhen.
 */
#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "common/processes.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/ui/text.h"
#include "hud/messages/hud_chat_box.h"
#include "kvtool/command.h"
#include "kvtool/missions/mission_pilot.h"
#include "missions/mission.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

using Kind = Command::Option::Kind;

/// No mission is meant to take longer.
constexpr float kLongestMission = 600;  // s

/// One mission in one of its aircraft.
struct Attempt {
  // Points into the list that FlyMissions holds, which must outlive the attempts and stay
  // unchanged.
  const bake::MissionFile* mission;
  std::string aircraft;
};

/// By "Private 1 - First Flight", by its file's "private_1", or by a beginning of either.
std::vector<Attempt> ChooseAttempts(const std::vector<bake::MissionFile>& missions, const std::string& name,
                                    bool firstOnly) {
  std::vector<Attempt> attempts;
  for (const bake::MissionFile& mission : missions) {
    // An empty name is a beginning of any other, so it chooses every mission.
    if (!mission.Name().starts_with(name) && !FileName(mission.file).starts_with(name)) continue;
    for (const std::string& aircraft : mission.aircraft) {
      attempts.push_back({&mission, aircraft});
      if (firstOnly) break;
    }
  }
  // A typing error must not pass as a run in which nothing went wrong.
  if (attempts.empty()) throw HarnessError("there is no mission \"" + name + "\"");
  return attempts;
}

void LogProgress(const Attempt& attempt) {
  const FlightState state = FlightState::Of(*Harness::Aircraft());
  // There is no current step once the mission is won, hence the "end" and "won" below.
  const Module* step = Mission::Instance->CurrentModule();
  LogWarning("{} {} {:.0f} s, {} ({}): at {:.0f} {:.0f} {:.0f}, {:.0f} m up, {:.0f} km/h, heading {:.0f}",
             FileName(attempt.mission->file), attempt.aircraft, Mission::MissionTime(),
             step ? step->Owner()->Name() : "end", step ? step->moduleName : "won", state.position.x, state.position.y,
             state.position.z, state.height, state.speed * 3.6f, state.heading);
}

/// Logs each text of the message box as it goes, with how long it was up.
class MessageTrace {
 public:
  // Meant to be called each frame; it acts only when the text changes. The time up is then known
  // for the text that went, so one still showing when the flight ends isn't logged.
  void Look() {
    const HUDChatBox& box = *GameManager::ChatBox();
    // In any other state the box counts as empty, which ends the text before it.
    const bool up = box.state == HUDChatBox::STATE_SHOW || box.state == HUDChatBox::STATE_HIDE_TO_SHOW;
    std::string text = up ? box.texto->PlainText() : "";
    if (text == shown_) return;
    const double now = Time::Now();
    if (!shown_.empty()) LogWarning("{:.1f} s up: {}", now - since_, shown_);
    shown_ = std::move(text);
    since_ = now;
  }

 private:
  std::string shown_;
  double since_ = 0;
};

// Flies the attempt and leaves the steepest bank seen in the air in `steepestBank`. The outcome is
// read from the mission afterwards.
void Pilot(Harness& game, const Attempt& attempt, const Command::Arguments& arguments, float& steepestBank) {
  MissionPilot pilot(game, *attempt.mission);
  if (const std::string& bank = arguments.at("--max-bank"); !bank.empty()) {
    const std::optional<double> degrees = ParseNumber(bank);
    if (!degrees || *degrees <= 0) throw HarnessError("--max-bank wants degrees, not \"" + bank + "\"");
    pilot.LimitBank(static_cast<float>(*degrees));
  }
  const bool trace = !arguments.at("--trace").empty();
  MessageTrace messages;
  // Serves as a look at every frame and never stops the flight, since it always returns false.
  // Bank while touching the ground isn't counted.
  pilot.stopWhen = [&] {
    const FlightState state = FlightState::Of(*Harness::Aircraft());
    if (!state.touching) steepestBank = std::max(steepestBank, std::abs(state.bank));
    if (trace) messages.Look();
    return false;
  };
  const std::string& shots = arguments.at("--shots");
  pilot.onStep = [&](const Module& step) {
    if (trace) LogProgress(attempt);
    if (shots.empty()) return;
    // Step 3 of private_1 gives a name that starts with "private_1_", goes on with the aircraft
    // and ends in "_03.png".
    const std::string file = fmt::format("{}/{}_{}_{:02}.png", shots, WithoutExtension(FileName(attempt.mission->file)),
                                         attempt.aircraft, step.myIndex);
    if (!WriteFile(file, game.Shot().Encode())) throw HarnessError("can't write " + file);
  };
  if (pilot.Fly(kLongestMission)) return;
  LogProgress(attempt);
  // Shows where an attempt that wasn't won came to its end. The name is that of the step, so this
  // takes the place of the picture from its beginning.
  if (!shots.empty()) pilot.onStep(*Mission::Instance->CurrentModule());
}

/// True when it ends as it should: won by the pilot, and not won without one.
bool Try(const Attempt& attempt, const Command::Arguments& arguments) {
  const bool handsOff = !arguments.at("--no-input").empty();
  Harness game;
  // Nobody steers, so coarse frames will do: the longest mission then takes 15000 of them.
  if (handsOff) game.SetFramesPerSecond(25);
  game.StartFlight({.aircraft = attempt.aircraft, .mission = attempt.mission->Name()});
  const Mission& mission = *Mission::Instance;
  float steepestBank = 0;
  if (handsOff) {
    game.RunUntil([&] { return mission.IsWon() || mission.HasFailed(); }, kLongestMission);
  } else {
    Pilot(game, attempt, arguments, steepestBank);
  }
  const auto isAnnounced = [] { return Harness::FindWidget("MISSION ACCOMPLISHED").has_value(); };
  // A piloted win also has to be announced on the screen within 10 s. Without a pilot the
  // mission's own word is enough, as any win is a failure there.
  const bool won = mission.IsWon() && (handsOff || game.RunUntil(isAnnounced, 10));
  // The steepest bank is rounded to a tenth, so 32.46 prints as 32.5; it stays 0 when nobody
  // flies.
  PrintLine(Data::Map({{"name", attempt.mission->Name()},
                       {"category", EnumName(attempt.mission->category)},
                       {"aircraft", attempt.aircraft},
                       {"won", won},
                       {"seconds", static_cast<int>(mission.missionTime)},
                       {"crashed", Harness::Aircraft()->destroyed},
                       {"steepest_bank", std::round(steepestBank * 10) / 10},
                       {"errors", game.Errors()}}));
  // With a pilot `won` must be true, and with hands off it must be false. An error logged by the
  // game fails either.
  return won != handsOff && game.Errors() == 0;
}

bool FlyMissions(const Command::Arguments& arguments) {
  const std::vector<bake::MissionFile> missions = bake::ReadMissionFiles();
  const std::vector<Attempt> attempts =
      ChooseAttempts(missions, arguments.at("name"), !arguments.at("--first").empty());
  // Gives back the indices of the attempts for which Try didn't return true, which are named again
  // below, after all the rows.
  const std::vector<int> faulty =
      RunInProcesses(static_cast<int>(attempts.size()), 0, [&](int index) { return Try(attempts[index], arguments); });
  for (const int index : faulty) {
    LogError("{} in {} did not end as it should", attempts[index].mission->Name(), attempts[index].aircraft);
  }
  return faulty.empty();
}

// An option that isn't given arrives as an empty string and a flag that is given as "true", which
// is why the code above asks whether they are empty.
const Command kMissions{"missions",
                        "Flies every mission with every aircraft that it offers",
                        {{"name", "Only the missions whose name or file begins so"},
                         {"--first", "Only each mission's first aircraft", "", Kind::Flag},
                         {"--no-input", "Touch nothing, and expect to win nothing", "", Kind::Flag},
                         {"--max-bank", "Never bank further than so many degrees"},
                         {"--trace", "Log where the aircraft is as each step begins, and each text", "", Kind::Flag},
                         {"--shots", "Write a picture into this folder as each step begins"}},
                        FlyMissions};
KV_COMMAND(kMissions);

}  // namespace
}  // namespace kv::tool
