#pragma once

#include "engine/scene/component.h"

namespace kv {

class Animator;
class KVAircraft;
class SphereCollider;
class WheelCollider;

/// One leg of the landing gear. With a travel time of 0 it is fixed.
class KVLandingGear : public Component {
 public:
  enum class KVLandingGearState { UNKNOWN, CLOSED, OPENING, CLOSING, OPEN, FIXED };

  Ref<WheelCollider> myWheelCollider;
  Ref<SphereCollider> mySphereCollider;
  Ref<Animator> myAnimation;
  std::string animationGear;
  float normalizedAnimationPosition = 0;  ///< 0 down, 1 up.
  float extensionTime = 1;                ///< s
  float retractionTime = 1;               ///< s
  Ref<KVAircraft> aircraft;
  float elapsedTime = 0;  ///< Counts up while retracting and down while extending.
  float totalTimeToanimating = 0;
  bool closeState = false;  ///< Commanded up.
  bool animating = false;
  float drag = 0;  ///< Added to the body's while the leg is down.
  int landingGearIndex = 0;
  KVLandingGearState landingGearState = KVLandingGearState::UNKNOWN;
  bool addedDrag = false;

  void StartCustom();
  /// Refused during a travel and on the ground.
  void OpenCloseGear(bool close, bool immediate);
  void UpdateCustom(float deltaTime);
  void SetLandingGearState(KVLandingGearState newState);
  /// Also reports the state again.
  bool IsDownAndLocked();
  void AddDrag(bool add);

  void Describe(Fields& fields) override;

 private:
  bool IsFixed() const { return extensionTime == 0 || retractionTime == 0; }
  void Travel(float deltaTime);
};

/// The animator parameter of a leg or a wheel: its object's name with "wheel_main" replaced by `word`.
std::string GearParameterName(const Object& object, std::string_view word);

}  // namespace kv
