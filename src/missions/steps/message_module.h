#pragma once

#include "engine/audio/audio_source.h"
#include "engine/physics/contact.h"
#include "engine/scene/action.h"
#include "hud/messages/hud_chat_box.h"
#include "missions/module.h"

namespace kv {

/// One segment of a message.
struct ChronoMessage {
  std::string text;
  float time = 0;  ///< s from the message's start

  bool operator==(const ChronoMessage&) const = default;
};

/// Shows a text in the message box, with or without a voice. In "Hello [5]World" the second word shows after 5 s.
class MessageModule : public Module {
 public:
  MessageModule() : Module("Message") {}

  HUDChatBox::ChatBoxPrefix prefix = HUDChatBox::ChatBoxPrefix::Instructor;
  Asset<AudioClip> audioClip;
  std::string text;
  /// The alternative is for metric players.
  bool HasAlternativeText = false;
  Asset<AudioClip> AlternativeClip;
  std::string AlternativeText;
  float startDelay = 0;  ///< s
  float endDelay = 0;    ///< s
  /// A trigger shows it, and the mission doesn't wait for that.
  bool manualTrigger = false;
  float delayCounter = 0;  ///< s
  Ref<AudioSource> audioSource;
  float time = 0;     ///< s that it lasts after the delay
  float counter = 0;  ///< s
  bool isAudio = false;
  bool messageInitialized = false;
  int messageIndex = 0;
  std::vector<ChronoMessage> messages;
  /// The mission goes on while it plays, and the marker turns to the next target.
  bool ShowNextWaypoint = false;
  Action<> onMessageEnded;
  bool invoked = false;

  /// A mark that is no number is added to `badMarks`, and keeps the time before it.
  static std::vector<ChronoMessage> SplitText(std::string_view source, std::vector<std::string>* badMarks = nullptr);
  void Show();

  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
  void OnUpdate() override;

 private:
  bool HoldsMissionUp() const { return !manualTrigger && !ShowNextWaypoint; }
  void InitializeMessage();
  void ShowSegment(int segment) const;
};

/// Shows a message when the aircraft first flies into the step's sphere.
class MessageTriggerModule : public Module, public TriggerListener {
 public:
  MessageTriggerModule() : Module("Message Trigger Module") {}

  Ref<MessageModule> target;
  bool triggered = false;

  void ModuleAwake() override;
  void Initialize() override;
  void Describe(Fields& fields) override { KV_REQUIRED(target); }
  void OnLoaded(Loader& loader) override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace kv
