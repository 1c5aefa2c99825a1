#pragma once

#include "engine/scene/object.h"

namespace kv {

/// The local rotation of each model.
inline std::vector<Quat> RestRotations(const std::vector<Ref<Object>>& models) {
  std::vector<Quat> rotations;
  rotations.reserve(models.size());
  for (const auto& model : models) rotations.push_back(model->LocalRotation());
  return rotations;
}

/// Turns each model from its rest rotation, about an axis in its own frame.
inline void TurnFromRest(const std::vector<Ref<Object>>& models, const std::vector<Quat>& rest, float degrees,
                         Vec3 axis) {
  if (rest.empty()) return;
  const Quat turn = AngleAxis(degrees, axis);
  for (size_t index = 0; index < rest.size(); ++index) models[index]->SetLocalRotation(rest[index] * turn);
}

}  // namespace kv
