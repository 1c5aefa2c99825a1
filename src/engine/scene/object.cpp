/*
 * Keeps objects in a tree and works out their world poses from local ones. Changing a local pose
 * marks the object and all below it as stale, and `ResolvePose` later combines it with its
 * parent's. Setters in world space convert to the parent's space and take the same path. Changes
 * of activity or parent are handed to the world, which updates activation.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <glm/matrix.hpp>

#include "engine/scene/world.h"

namespace kv {

Object* Object::Create(std::string name, Object* parent) {
  return World::Current().NewObject(std::move(name), parent, true);
}

Object::~Object() = default;

void Object::SetLayerWithChildren(int layer) {
  layer_ = layer;
  for (Object* child : children_) child->SetLayerWithChildren(layer);
}

void Object::SetActive(bool active) {
  if (!dying_ && std::exchange(activeSelf_, active) != active) World::Current().UpdateActivation(*this);
}

void Object::KeepAcrossScenes() { Root()->kept_ = true; }

Object* Object::Root() { return parent_ ? parent_->Root() : this; }

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_ || dying_ || (parent && !parent->IsAlive())) return;
  // A loop in the tree would keep `Root`, `Path` and the other walks up the parents from ever
  // ending.
  if (parent && parent->IsWithin(this)) throw std::logic_error(Path() + " can't be put below itself");
  // Read before the parent changes, since afterwards the same calls would answer for the new
  // place.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = Scale();
  // `Siblings` follows `parent_`: this must run before the assignment to leave the old list, and
  // the insertion after it to join the new one.
  std::erase(Siblings(), this);
  parent_ = parent;
  Siblings().push_back(this);
  InvalidatePose();
  if (keepWorldPose) {
    SetPose(position, rotation);
    // A world scale of 2 below a parent of scale 4 becomes 0.5. A parent scale of 0 gives no
    // finite result, and the local scale then stays.
    const Vec3 localScale = parent ? scale / parent->Scale() : scale;
    if (IsFinite(localScale)) SetLocalScale(localScale);
  }
  World::Current().UpdateActivation(*this);
}

std::vector<Object*>& Object::Siblings() const { return parent_ ? parent_->children_ : World::Current().roots; }

int Object::SiblingIndex() const { return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin()); }

void Object::SetSiblingIndex(int index) {
  if (dying_) return;
  std::vector<Object*>& siblings = Siblings();
  std::erase(siblings, this);
  // The index counts among the other siblings, as this one is already out: moving A in A, B, C to
  // 1 gives B, A, C. Too large an index means last.
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
  ++World::Current().structureVersion;
}

bool Object::IsWithin(const Object* ancestor) const {
  // An object counts as within itself, which also stops `SetParent` from making it its own parent.
  return this == ancestor || (parent_ && parent_->IsWithin(ancestor));
}

Object* Object::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  // For "arm/hand" this looks for "arm" and leaves "hand" to that child. Only the first child of a
  // name is tried, even if a later namesake has the rest of the path.
  const auto child = std::ranges::find(children_, path.substr(0, slash), &Object::name_);
  if (child == children_.end()) return nullptr;
  return slash == std::string_view::npos ? *child : (*child)->Find(path.substr(slash + 1));
}

Object* Object::FindDescendant(std::string_view name) const {
  for (Object* child : children_) {
    // Goes depth first: a match far below the first child comes before the second child itself.
    if (Object* found = child->name_ == name ? child : child->FindDescendant(name)) return found;
  }
  return nullptr;
}

std::string Object::Path() const { return parent_ ? parent_->Path() + '/' + name_ : name_; }

void Object::SetLocalPosition(Vec3 position) {
  // Setting an equal value leaves the pose fresh and notifies nobody.
  if (std::exchange(localPosition_, position) != position) InvalidatePose();
}

void Object::SetLocalRotation(Quat rotation) {
  if (std::exchange(localRotation_, rotation) != rotation) InvalidatePose();
}

void Object::SetLocalScale(Vec3 scale) {
  if (std::exchange(localScale_, scale) != scale) InvalidatePose();
}

void Object::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quat rotation) {
  // A world rotation is the parent's times the local one, so the parent's is undone from the left.
  // Normalizing keeps rounding errors from building up.
  SetLocalRotation(parent_ ? Normalized(Inverse(parent_->Rotation()) * rotation) : rotation);
}

void Object::SetPose(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Object::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = AngleAxis(degrees, axis);
  SetPose(point + turn * (Position() - point), Normalized(turn * Rotation()));
}

void Object::LookAt(Vec3 point, Vec3 up) {
  // A point at the object's own position gives no direction, so the rotation stays.
  if (point != Position()) SetRotation(LookRotation(point - Position(), up));
}

Vec3 Object::InverseTransformPoint(Vec3 point) const {
  // Subtracting first keeps the precision of a point that is near a distant object.
  const Vec3 local = glm::inverse(Mat3(Matrix())) * (point - Position());
  // An object scaled to 0 on some axis has no inverse; the origin stands in for the infinite
  // result.
  return IsFinite(local) ? local : Vec3(0);
}

Component* Object::Add(const ComponentType& type) {
  Component* component = World::Current().NewComponent(*this, type);
  if (component) World::Current().UpdateActivation(*component);
  return component;
}

void Object::ResolvePose() const {
  matrix_ = Compose(localPosition_, localRotation_, localScale_);
  rotation_ = localRotation_;
  scale_ = localScale_;
  if (parent_) {
    // `Matrix` must come first: it brings the parent up to date, and the next two lines read the
    // parent's fields directly.
    matrix_ = parent_->Matrix() * matrix_;
    rotation_ = parent_->rotation_ * rotation_;
    scale_ *= parent_->scale_;
  }
  ++poseVersion_;
  poseStale_ = false;
}

void Object::InvalidatePose() {
  // Everything below a stale object is stale already.
  if (std::exchange(poseStale_, true)) return;
  for (Object* child : children_) child->InvalidatePose();
  if (!watched_) return;
  for (const auto& component : components_) {
    // Runs while a change may be half done, as between the two setters in `SetPose`. Reading the
    // pose here would resolve it too early and cause a second notice.
    if (component->Type().watchesPose && component->IsAlive()) component->OnPoseChanged();
  }
}

}  // namespace kv
