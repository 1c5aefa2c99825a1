/*
 * Moves objects a step each frame: a swing that follows a curve, a slow turn, and a walk along
 * recorded points.
 */
#include "framework/motion_scripts.h"

#include "engine/scene/scene.h"

namespace kv {

void ObjectShake::OnUpdate() {
  elapsed += Time::Delta();
  // Subtracting keeps the overshoot: with a period of 2, 2.1 becomes 0.1.
  if (elapsed >= period) elapsed -= period;
  Owner()->SetRotation(AngleAxis(shake.Evaluate(InverseLerp(0, period, elapsed)), axis));
}

void RAround::LoadScene(std::string_view scene) { Scene::Load(scene); }

void RAround::OnUpdate() {
  constexpr float kDegreesPerSecond = 2;
  Owner()->Rotate({0, kDegreesPerSecond * Time::Delta(), 0});
}

void SetPositionTo::CopyCurrent() {
  // A new point leads to the one before it, and the first to -1, so the path runs from later
  // points back to the first and stops there.
  next.push_back(static_cast<int>(points.size()) - 1);
  points.push_back(Owner()->Position());
}

void SetPositionTo::OnUpdate() {
  elapsed += Time::Delta();
  const auto isPoint = [this](int index) { return index >= 0 && index < std::ssize(points); };
  if (!isPoint(current) || current >= std::ssize(next) || !isPoint(next[current])) return;
  const Vec3 from = points[current];
  const Vec3 to = points[next[current]];
  const float share = interval > 0 ? elapsed / interval : 1;
  Owner()->SetPose(Lerp(from, to, share), Lerp(Owner()->Rotation(), LookRotation(to - from), share));
  if (elapsed < interval) return;
  elapsed -= interval;
  current = next[current];
}

}  // namespace kv
