#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component_type.h"
#include "engine/scene/layers.h"

namespace kv {

/// Whether a search also looks at inactive objects.
enum class Search { Active, All };

/// A node of the scene: a name, a pose, children and components. The scene owns it; keep a `Ref<Object>`.
class Object final : public Tracked {
 public:
  /// A new, empty, active object.
  static Object* Create(std::string name, Object* parent = nullptr);
  ~Object() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerWithChildren(int layer);

  /// Active itself, and so is every ancestor.
  bool IsActive() const { return active_; }
  bool IsActiveSelf() const { return activeSelf_; }
  void SetActive(bool active);
  /// Keeps this object's root, with all below it, when another scene is loaded.
  void KeepAcrossScenes();

  Object* Parent() const { return parent_; }
  Object* Root();
  void SetParent(Object* parent, bool keepWorldPose = true);
  /// Copy the list before a loop that adds, moves or immediately destroys children.
  const std::vector<Object*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Null when out of range.
  Object* Child(int index) const { return index >= 0 && index < ChildCount() ? children_[index] : nullptr; }
  int SiblingIndex() const;
  /// Later siblings draw on top. An index past the end means last.
  void SetSiblingIndex(int index);
  /// True for the object itself too.
  bool IsWithin(const Object* ancestor) const;
  /// By a path of child names such as "Panel/Title", active or not; null when there is none.
  Object* Find(std::string_view path) const;
  /// The first of this name at any depth, active or not.
  Object* FindDescendant(std::string_view name) const;
  /// The names from the root down, joined by "/".
  std::string Path() const;

  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  Vec3 LocalAngles() const { return EulerAngles(localRotation_); }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);
  void SetLocalAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

  /// From local space to scene space.
  const Mat4& Matrix() const { return Resolved().matrix_; }
  Vec3 Position() const { return Matrix()[3]; }
  /// The chain of local rotations; a mirroring scale doesn't enter it.
  Quat Rotation() const { return Resolved().rotation_; }
  /// The product of the local scales.
  Vec3 Scale() const { return Resolved().scale_; }
  Vec3 Angles() const { return EulerAngles(Rotation()); }
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetPose(Vec3 position, Quat rotation);
  void SetAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
  /// Turns about the object's own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(Normalized(localRotation_ * Euler(degrees))); }
  /// Turns about an axis through a point, both in scene space.
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 point, Vec3 up = kUp);
  /// Changes whenever the pose in the scene may have.
  uint32_t PoseVersion() const { return Resolved().poseVersion_; }

  Vec3 TransformPoint(Vec3 local) const { return Matrix() * Vec4(local, 1); }
  /// With scale.
  Vec3 TransformVector(Vec3 local) const { return Matrix() * Vec4(local, 0); }
  /// Without scale.
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformPoint(Vec3 point) const;
  Vec3 InverseTransformDirection(Vec3 direction) const { return Inverse(Rotation()) * direction; }

  /// On an active object its `OnCreate` and `OnEnable` run before this returns.
  template <class T>
  T* Add() {
    return static_cast<T*>(Add(ComponentTypeOf<T>()));
  }
  Component* Add(const ComponentType& type);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// The first component that is a `T` (a class or an interface), or null.
  template <class T>
  T* Get() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  T* GetInParent() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParent<T>();
  }
  /// On this object or below it, depth first.
  template <class T>
  T* GetInChildren(Search search = Search::Active) const {
    T* found = Get<T>();
    for (size_t index = 0; !found && index < children_.size(); ++index) {
      if (search == Search::All || children_[index]->activeSelf_) found = children_[index]->GetInChildren<T>(search);
    }
    return found;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> all;
    Collect(all, false, Search::All);
    return all;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(Search search = Search::Active) const {
    std::vector<T*> all;
    Collect(all, true, search);
    return all;
  }

 private:
  friend class World;
  Object() = default;

  template <class T>
  void Collect(std::vector<T*>& all, bool deep, Search search) const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) all.push_back(found);
    }
    for (const Object* child : children_) {
      if (deep && (search == Search::All || child->activeSelf_)) child->Collect(all, deep, search);
    }
  }
  const Object& Resolved() const {
    if (poseStale_) ResolvePose();
    return *this;
  }
  void ResolvePose() const;
  void InvalidatePose();
  std::vector<Object*>& Siblings() const;

  std::string name_;
  std::string tag_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1};
  mutable Mat4 matrix_;
  mutable Quat rotation_;
  mutable Vec3 scale_{1};
  mutable uint32_t poseVersion_ = 0;
  size_t storageIndex_ = 0;
  int layer_ = 0;
  mutable bool poseStale_ = true;
  bool activeSelf_ = true;
  bool active_ = false;
  bool kept_ = false;
  bool watched_ = false;
  bool dying_ = false;
};

}  // namespace kv
