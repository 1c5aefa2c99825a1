#pragma once

#include "engine/scene/component.h"

namespace kv {

class RigidBody;
class Shape;
struct ColliderProxy;
struct HeightfieldData;
struct MeshData;

/// A shape that rays hit and bodies rest on. Below a dynamic `RigidBody` it is a fixed part of that body; anywhere
/// else it follows its object.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// Stops nothing, and reports what is inside it to `TriggerListener`s.
  bool isTrigger = false;

  /// The nearest one at or above this object, or null.
  RigidBody* Body() const;
  /// In scene space.
  Bounds WorldBounds() const;
  /// Call after changing a field of an enabled collider.
  void Rebuild();

  void Describe(Fields& fields) override { KV_FIELDS(isTrigger); }
  void OnEnable() override;
  void OnDisable() override;
  void OnPoseChanged() override;

 private:
  friend class PhysicsWorld;

  /// Null when there is nothing to collide with.
  virtual std::unique_ptr<Shape> MakeShape(Vec3 scale) const = 0;
  virtual Bounds LocalBounds() const = 0;

  std::unique_ptr<ColliderProxy> proxy_;
};

class BoxCollider : public Collider {
 public:
  Vec3 center;
  Vec3 size{1};  ///< m

  void Describe(Fields& fields) override;

 private:
  std::unique_ptr<Shape> MakeShape(Vec3 scale) const override;
  Bounds LocalBounds() const override { return {center - size / 2.0f, center + size / 2.0f}; }
};

class SphereCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;  ///< m

  void Describe(Fields& fields) override;

 private:
  std::unique_ptr<Shape> MakeShape(Vec3 scale) const override;
  Bounds LocalBounds() const override { return {center - radius, center + radius}; }
};

class CapsuleCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;  ///< m
  float height = 2;     ///< m from end to end
  int axis = 1;         ///< 0 is x, 1 is y and 2 is z.

  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;

 private:
  std::unique_ptr<Shape> MakeShape(Vec3 scale) const override;
  Bounds LocalBounds() const override;
};

/// Triangles, solid from both sides. It can't be a trigger or part of a dynamic body.
class MeshCollider : public Collider {
 public:
  Asset<MeshData> mesh;

  void Describe(Fields& fields) override;

 private:
  std::unique_ptr<Shape> MakeShape(Vec3 scale) const override;
  Bounds LocalBounds() const override;
};

/// Terrain. It can't be a trigger or part of a dynamic body.
class HeightfieldCollider : public Collider {
 public:
  Asset<HeightfieldData> heightfield;
  /// Takes only the cells of this kind, so that each kind of ground can have an object and a tag; -1 takes all.
  int surface = -1;

  void Describe(Fields& fields) override;

 private:
  std::unique_ptr<Shape> MakeShape(Vec3 scale) const override;
  Bounds LocalBounds() const override;
};

}  // namespace kv
