#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;
class Text;

/// Height above the sea, speed and engine speed, at the top of the screen.
class HUDHeaderInfo : public Component {
 public:
  Ref<Text> textAltitude, textSpeed, textRpm;
  Ref<KVAircraft> aircraft;

  void Describe(Fields& fields) override { KV_REQUIRED(textAltitude, textSpeed, textRpm); }
  void OnUpdate() override;

 private:
  static constexpr float kPeriod = 0.1f;
  float sinceRefresh_ = kPeriod;
};

/// The pause screen's line of flight times.
class HUDShowFlightHours : public Component {
 public:
  Ref<Text> textHours;

  /// Both are seconds.
  void updateFlightHours(float totalHours, float timeOfThisFlight) const;

  void Describe(Fields& fields) override { KV_REQUIRED(textHours); }
};

}  // namespace kv
