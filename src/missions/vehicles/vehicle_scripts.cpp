/*
 * Moves parts of the scenery with no physics: wheels that turn at a constant rate, and a boat that
 * rocks. The boat's x and z axes work alike but apart, each heading for its own random target and
 * drawing another once it gets there.
 */
#include "missions/vehicles/vehicle_scripts.h"

#include "engine/core/random.h"

namespace kv {

void VTBusWheels::OnStart() {
  for (Object* child : Owner()->Children()) {
    if (child->Name().starts_with("Wheel")) WheelTransforms.emplace_back(child);
  }
}

void VTBusWheels::OnUpdate() {
  constexpr float kDegreesPerSecond = 250;
  // The rate does not depend on how fast the vehicle moves; a frame of 0.02 s turns a wheel by 5
  // degrees.
  for (Object* wheel : WheelTransforms) wheel->Rotate({kDegreesPerSecond * Time::Delta(), 0, 0});
}

VTWave::Swing VTWave::Draw(float sign, float positionAmplitude, float rotationAmplitude) const {
  return {sign, sign * Random::Range(minPositionIntensity, positionAmplitude),
          sign * Random::Range(minRotationIntensity, rotationAmplitude)};
}

void VTWave::OnStart() {
  x_ = Draw(1, positionAmplitudeX, rotationAmplitudeX);
  z_ = Draw(1, positionAmplitudeZ, rotationAmplitudeZ);
  for (Swing* swing : {&x_, &z_}) swing->sign = Sign(Random::Range(-1, 1));
}

void VTWave::OnUpdate() {
  Vec3 position = Owner()->LocalPosition();
  const auto sway = [this](Swing& swing, float& place, float& angle, float positionAmplitude, float rotationAmplitude) {
    // Both must arrive before a new swing is drawn. From rest, a target of 0.5 m and 3 degrees
    // takes 0.5 s and 3 s, so the position waits for the angle.
    if (Approximately(place, swing.position) && Approximately(angle, swing.rotation)) {
      swing = Draw(-swing.sign, positionAmplitude, rotationAmplitude);
    }
    // The frame time is the largest step, which makes 1 m and 1 degree per second.
    place = MoveTowards(place, swing.position, Time::Delta());
    angle = MoveTowards(angle, swing.rotation, Time::Delta());
  };
  sway(x_, position.x, correctedEuler.x, positionAmplitudeX, rotationAmplitudeX);
  sway(z_, position.z, correctedEuler.z, positionAmplitudeZ, rotationAmplitudeZ);
  Owner()->SetLocalPosition(position);
  Owner()->SetLocalAngles(correctedEuler);
}

}  // namespace kv
