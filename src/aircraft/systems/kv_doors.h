#pragma once

#include "engine/scene/component.h"

namespace kv {

class Animator;
class KVAircraft;

/// Opens and closes the doors. They move only on the ground, and a travel can't be reversed before it has ended.
class KVDoors : public Component {
 public:
  Ref<KVAircraft> aircraft;
  Ref<Animator> myAnimation;
  float elapsedTime = 0;           ///< along the current travel, s
  float totalTimeToanimating = 0;  ///< of the current travel, s
  /// 0 closed, 1 open.
  float normalizedAnimationPosition = 0;
  /// Open or opening.
  bool isDoorOpening = false;
  bool animating = false;
  /// The animator's parameter.
  std::string animationDoors = "doors";
  float extensionTime = 2;   ///< s
  float retractionTime = 2;  ///< s

  /// The doors need no preparation.
  void StartCustom() {}
  void UpdateCustom(float deltaTime);
  void OpenCloseDoor();
  /// Only poses the doors, for aircraft that are driven from the network.
  void SetDoorState(bool isOpen);

  void Describe(Fields& fields) override;

 private:
  void Show(float position);
};

}  // namespace kv
