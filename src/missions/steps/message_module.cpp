/*
 * Plays timed texts in the chat box, with an optional voice, either as a mission step or when the
 * aircraft enters a zone. Show picks text and voice, splits the text at its time marks and arms
 * the message; OnUpdate then waits out the delay, puts up the first segment and runs the counter
 * up to the end time. A message that holds the mission up ends through Complete, the others
 * through Stop. MessageTriggerModule must mark its target as manual before that target's
 * Initialize runs.
 */
#include "missions/steps/message_module.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/text.h"
#include "engine/physics/collider.h"
#include "hud/hud_support.h"
#include "missions/mission.h"
#include "missions/mission_support.h"
#include "session/game_manager.h"

namespace kv {

void MessageModule::Describe(Fields& fields) {
  KV_FIELDS(prefix, audioClip, text, HasAlternativeText, AlternativeClip, AlternativeText, startDelay, endDelay);
  KV_FIELDS(manualTrigger, ShowNextWaypoint, onMessageEnded);
  KV_OPERATIONS(Show);
}

void MessageModule::OnLoaded(Loader& loader) {
  std::vector<std::string> badMarks;
  SplitText(text, &badMarks);
  SplitText(AlternativeText, &badMarks);
  for (const std::string& mark : badMarks) loader.Fail(fmt::format("the time mark [{}] is no number", mark));
  if (audioClip && !Get<AudioSource>()) loader.Fail("a voice needs an AudioSource beside it");
  if (audioClip && HasAlternativeText && !AlternativeClip) loader.Fail("the alternative text has no voice");
}

// Closes a segment at a mark and at the end of the text. "Hello [5]World" gives "Hello" at 0 and
// "World" at 5: the text before a mark is added first, because the mark then changes the time for
// what follows it. An empty source gives an empty list, which InitializeMessage deals with.
std::vector<ChronoMessage> MessageModule::SplitText(std::string_view source, std::vector<std::string>* badMarks) {
  std::vector<ChronoMessage> segments;
  size_t start = 0;
  float time = 0;
  // In "[3][5]Go" the second mark closes at 2 a segment that starts at 3. Without the test the
  // unsigned end - start would wrap around, and the rest of the text would be taken instead of
  // nothing.
  const auto addUpTo = [&](size_t end) {
    segments.push_back({std::string(end > start ? source.substr(start, end - start) : ""), time});
  };
  for (size_t at = 0; at < source.size(); ++at) {
    if (at + 1 == source.size()) addUpTo(source.size());
    if (source[at] != '[') continue;
    // The blank before a mark is dropped.
    if (at > 0) addUpTo(at - 1);
    const size_t close = source.find(']', at);
    if (close == std::string_view::npos) continue;
    const std::string_view mark = source.substr(at + 1, close - at - 1);
    const std::optional<double> seconds = ParseNumber(mark);
    if (seconds) time = static_cast<float>(*seconds);
    if (!seconds && badMarks) badMarks->emplace_back(mark);
    start = close + 1;
  }
  return segments;
}

void MessageModule::Initialize() {
  Module::Initialize();
  if (manualTrigger) return Complete();
  Show();
  if (!ShowNextWaypoint) return;
  CompleteAndKeepRunning();
  Mission::Instance->ToggleShowWaypointTarget(true);
}

void MessageModule::Show() {
  if (GameManager::MenuConfigs.IsImperial()) HasAlternativeText = false;
  Mission& mission = *Mission::Instance;
  // A message that the mission waits for would never complete once it is cut short.
  for (int passed = -1; mission.index > passed && mission.currentMessage && mission.currentMessage != this &&
                        mission.currentMessage == mission.CurrentModule();) {
    // The loop goes on only while the index grows, so a Complete that leaves it unchanged can't
    // make it spin.
    passed = mission.index;
    Complete();
  }
  mission.StopCurrentMessage();
  mission.SetMessage(this);
  // A manual message has already completed in Initialize, and OnUpdate does nothing until this is
  // set.
  initialized = true;

  const Asset<AudioClip>& clip = HasAlternativeText && AlternativeClip ? AlternativeClip : audioClip;
  audioSource = Get<AudioSource>();
  isAudio = audioClip && audioSource;
  // Without a voice, a startDelay of 2 and an endDelay of 4 give 6 s. They count once the delay is
  // over, so the message ends 8 s after Show at the earliest.
  time = (isAudio ? clip->Length() : startDelay) + endDelay;
  messages = SplitText(HasAlternativeText ? AlternativeText : text);
  messageInitialized = false;
  delayCounter = 0;
  if (!isAudio) return;
  counter = 0;
  audioSource->clip = clip;
  GameManager::AirplaneSFXfadeOut(kVolumeUnderSpeech, 1);
}

void MessageModule::OnUpdate() {
  if (!initialized) return;
  if (delayCounter < startDelay) {
    delayCounter += RunningRealDelta();
    return;
  }
  // Each text is read before the next takes its place, and the voice waits with it.
  const HUDChatBox& box = *GameManager::ChatBox();
  if (!messageInitialized) {
    if (box.UnreadSeconds() > 0) return;
    InitializeMessage();
    if (!initialized) return;
  }
  const float delta = RunningRealDelta();
  // Looks ahead to the end of this frame, as the counter is raised only further down. The pause
  // returns before that, so the counter stands still together with the voice.
  const bool segmentDue =
      isAudio && messageIndex < std::ssize(messages) && counter + delta >= messages[messageIndex].time;
  if (segmentDue && box.UnreadSeconds() > 0) return audioSource->Pause();
  if (isAudio) audioSource->Resume();
  counter += delta;
  // A message that the mission waits for ends once it has been read, so that the next step doesn't cut it short.
  if (counter >= time && !(HoldsMissionUp() && box.UnreadSeconds() > 0)) {
    GameManager::ChatBox()->hideBox();
    return HoldsMissionUp() ? Complete() : Stop();
  }
  if (segmentDue) ShowSegment(messageIndex++);
}

void MessageModule::InitializeMessage() {
  // Segment 0 goes up right here, so OnUpdate carries on from 1.
  messageIndex = 1;
  messageInitialized = true;
  if (messages.empty()) {
    LogError("ERROR MessageModule:InitializeMessage {} has no text", Owner()->Path());
    return HoldsMissionUp() ? Complete() : Stop();
  }
  ShowSegment(0);
  if (isAudio) audioSource->Play();
}

void MessageModule::ShowSegment(int segment) const {
  GameManager::ChatBox()->showBox(messages[segment].text, HoldsMissionUp(), prefix);
}

void MessageModule::Stop() {
  Module::Stop();
  if (HoldsMissionUp()) Mission::Instance->ClearMessage();
  GameManager::ChatBox()->hideBox();
  // However often Stop runs, the listeners hear of the end only once.
  if (!std::exchange(invoked, true)) onMessageEnded.Raise();
  if (!isAudio) return;
  audioSource->Stop();
  GameManager::AirplaneSFXfadeIn(1, 1);
}

void MessageTriggerModule::OnLoaded(Loader& loader) {
  if (!Get<SphereCollider>()) loader.Fail("a message's zone needs a SphereCollider beside it");
}

void MessageTriggerModule::ModuleAwake() {
  if (target) target->manualTrigger = true;
}

// The step is done at once. OnTriggerEnter doesn't look at initialized, so the zone doesn't depend
// on whether this step is the current one.
void MessageTriggerModule::Initialize() {
  Module::Initialize();
  Complete();
}

void MessageTriggerModule::OnTriggerEnter(Collider& other) {
  if (triggered || !target || !BelongsToPlayer(other)) return;
  target->Show();
  triggered = true;
  Get<SphereCollider>()->SetEnabled(false);
}

}  // namespace kv
