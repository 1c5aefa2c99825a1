#pragma once

#include "hud/drawers/hud_drawer_component.h"

namespace kv {

class HUDAutoPilot;
class KVAircraft;
class Selectable;

/// One row of the autopilot's drawer: a hold's switch, and two arrows that change its target faster the longer they
/// are held.
class AutoPilotTypeController : public Component {
 public:
  enum class AutoPilotType { Altitude, Speed, Heading, VerticalSpeed };

  Ref<HUDAutoPilot> hudauto;
  AutoPilotType autoPilotType = AutoPilotType::Altitude;
  /// Set by the drawer; until then the row does nothing.
  Ref<KVAircraft> aircraft;
  bool IAmEnabled = false;

  void OnClickEnableDisable(bool DesiredState);
  void OnClickArrow(int value);
  void OnArrowUp();

  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  /// Moves the target, and shows what the aircraft made of it.
  void Send(float change);

  bool Clicked = false;
  int SumValue = 0;
  float Sumtimer = 0;
};

/// The autopilot's drawer.
class HUDAutoPilot : public HUDDrawerComponent {
 public:
  /// A cloud passes the handle's little aircraft while the drawer moves.
  Ref<RectTransform> rectCloud;
  Ref<Image> imgCloud;
  /// The speed row's controls.
  std::vector<Ref<Selectable>> SpeedGroup;
  Ref<Text> speedHeader, altitudeText, speedText, headingText, verticalSpeedText;
  std::vector<Ref<AutoPilotTypeController>> autoPilotTypes;
  /// The little aircraft's bobbing: its step in a frame, and its height.
  float speed = 0.15f;
  float amount = 3;

  float altitudeValue = 0;       ///< m above the sea
  float SpeedValue = 0;          ///< km/h
  float HeadingValue = 0;        ///< degrees
  float VerticalSpeedValue = 0;  ///< m/s

  void StartCustom(KVAircraft* desiredAircraft);
  /// The first opening in a flight fills the targets with the present values.
  void OnOpenBar();
  void ShowValues() const;

  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  void DisableSpeedRow() const;
  void AnimateHandle();

  Ref<KVAircraft> aircraft;
  bool Initialized = false;
  bool subindo = true;  ///< The little aircraft is rising.
  int ctd = 0;          ///< Frames of this move.
};

}  // namespace kv
