#pragma once

#include "hud/messages/hud_indicator.h"
#include "missions/module.h"

namespace kv {

/// Has a heading, a height or a speed spoken, and waits for the end of the phrase.
class KVSayModule : public Module {
 public:
  enum class TalkType { Degrees, Speed, Altimeter };
  enum class TurnDirection { TurnRightTo, TurnLeftTo };
  enum class AltitudeUnit { Feets, Meters };
  enum class SpeedUnit { KMH, MPH };
  enum class Recording { Instructor, Tower };

  KVSayModule() : Module("KVSay") {}

  TalkType talkType = TalkType::Degrees;
  TurnDirection turnDirection = TurnDirection::TurnRightTo;
  AltitudeUnit altitudeUnit = AltitudeUnit::Feets;
  SpeedUnit speedUnit = SpeedUnit::KMH;
  Recording recording = Recording::Instructor;
  int value = 0;

  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override {
    KV_FIELDS(talkType, turnDirection, altitudeUnit, speedUnit, recording, value);
  }

 private:
  void Request(bool wanted) const;
};

/// Points at a control of the HUD until a later step completes.
class HUDIndicatorModule : public Module {
 public:
  HUDIndicatorModule() : Module("HUD Indicator Module") {}

  HUDIndicator::HUDObjects target = HUDIndicator::HUDObjects::None;
  Ref<Module> endsWith;
  HUDIndicator::SpecialControlDisplays display = HUDIndicator::SpecialControlDisplays::None;
  float startDelay = 0;  ///< s

  void Show();
  void Hide();

  void ModuleAwake() override { Hide(); }
  void Initialize() override;
  void Describe(Fields& fields) override {
    KV_FIELDS(target, endsWith, display, startDelay);
    KV_OPERATIONS(Show, Hide);
  }

 private:
  Routine ShowLater();

  bool hidden_ = false;
};

}  // namespace kv
