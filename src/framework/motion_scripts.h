#pragma once

// Single-purpose components that move their object.

#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace kv {

/// Rocks its object about an axis.
class ObjectShake : public Component {
 public:
  Curve shake;       ///< degrees over one period, 0..1
  float period = 1;  ///< s
  Vec3 axis = kForward;
  float elapsed = 0;

  void Describe(Fields& fields) override { KV_FIELDS(shake, period, axis); }
  void OnEnable() override { elapsed = 0; }
  void OnUpdate() override;
};

/// Moves its object straight ahead.
class MoveForward : public Component {
 public:
  float speed = 0;  ///< m/s

  void Describe(Fields& fields) override { KV_FIELDS(speed); }
  void OnUpdate() override { Owner()->SetPosition(Owner()->Position() + Owner()->Forward() * (speed * Time::Delta())); }
};

/// Turns its object slowly about its own vertical axis.
class RAround : public Component {
 public:
  /// Directly, without the loading screen.
  static void LoadScene(std::string_view scene);

  void Describe(Fields& fields) override { KV_OPERATIONS(LoadScene); }
  void OnUpdate() override;
};

/// Moves its object from point to point.
class SetPositionTo : public Component {
 public:
  std::vector<Vec3> points;
  /// For each point, the index of the one to go to; -1 ends the path.
  std::vector<int> next;
  float interval = 1;  ///< s for each leg
  float elapsed = 0;
  int current = 0;

  /// Records the object's position as a point that leads to the one recorded before it.
  void CopyCurrent();

  void Describe(Fields& fields) override {
    KV_FIELDS(points, next, interval, current);
    KV_OPERATIONS(CopyCurrent);
  }
  void OnUpdate() override;
};

}  // namespace kv
