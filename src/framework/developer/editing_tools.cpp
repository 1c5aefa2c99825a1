/*
 * Runs one-off checks and clean-ups on the objects below the one that holds the component. The
 * audit and the numbering wait in OnUpdate for executar and clear it as they start, so setting it
 * gives a single pass; the scenery methods do their work whenever they are called. Passes over the
 * whole subtree use a list gathered beforehand by Descendants.
 */
#include "framework/developer/editing_tools.h"

#include <algorithm>

#include "engine/assets/image_data.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/render/lod_group.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "hud/screens/pause_widgets.h"

namespace kv {
namespace {

constexpr float kLargestScale = 1.1f;

// Depth first, with each parent ahead of its children; the starting object is left out.
void CollectDescendants(const Object& object, std::vector<Object*>& all) {
  for (Object* child : object.Children()) {
    all.push_back(child);
    CollectDescendants(*child, all);
  }
}

std::vector<Object*> Descendants(const Object& object) {
  std::vector<Object*> all;
  CollectDescendants(object, all);
  return all;
}

void PrintPath(std::string_view prefix, const Object& object) {
  LogInfo("{}: {}", prefix, ReplaceAll(object.Path(), "/", "->"));
}

}  // namespace

void FindDrawCallOnCanvas::OnUpdate() {
  if (!std::exchange(executar, false)) return;
  const std::vector<Object*> objects = Descendants(*Owner());
  LogInfo("{}", objects.size());
  ArtNames art;
  // Keyed by picture and not by name, because Audit starts from the picture that a sprite holds.
  for (const std::string& name : Resources::Store().List("art/")) art[Resources::Load<ImageData>(name)] = name;
  for (Object* object : objects) Audit(*object, art);
}

void FindDrawCallOnCanvas::Audit(Object& object, const ArtNames& art) const {
  if (object.Get<RectTransform>()) {
    const Vec3 scale = object.LocalScale();
    // A largest side above 1.1 is only reported. Anything else is set to exactly 1, so 1.05 is
    // mended and 1.2 is printed.
    std::max({scale.x, scale.y, scale.z}) > kLargestScale ? PrintPath("Escala errada", object)
                                                          : object.SetLocalScale(Vec3(1));
  }
  Image* image = object.Get<Image>();
  if (!image) return;
  // The transparent colour keeps the replacement sprite from showing where there was none before.
  if (!image->sprite) {
    image->sprite = toReplaceWhenNull;
    image->color = kTransparent;
    return;
  }
  if (!image->sprite.Picture()) return;
  const auto found = art.find(image->sprite.Picture());
  if (found == art.end()) {
    LogWarning("The sprite is none of the packaged drawings");
    return PrintPath("Unpackage ", object);
  }
  // Case is ignored, so a file named "knob" would match "Knob".
  const auto isNamed = [&](const std::string& stock) { return ToLower(stock) == ToLower(FileName(found->second)); };
  if (std::ranges::any_of(toCompare, isNamed)) PrintPath("Forbiden Name", object);
}

// Looks at direct children alone, and takes away the component while the object stays.
void Gambiarras::RemoveControlTowerLods() const {
  for (const Object* child : Owner()->Children()) {
    if (Contains(child->Name(), "ControlTower")) Destroy(child->Get<LodGroup>());
  }
}

void Gambiarras::DestroyInactive() const {
  for (Object* object : Descendants(*Owner())) {
    // Goes by the object's own flag, so an active child of an inactive parent is not picked for
    // its own sake.
    if (!object->IsActiveSelf()) Destroy(object);
  }
}

void Gambiarras::ReplaceFingers() const {
  // The loop runs over a copy of the list, because Instantiate adds children to the same owner.
  for (Object* child : std::vector(Owner()->Children())) {
    const auto finger =
        std::ranges::find_if(FingersOk, [&](const auto& sound) { return Contains(child->Name(), sound->Name()); });
    // The first template whose name fits wins; a child that fits none stays as it is.
    if (finger == FingersOk.end()) continue;
    Instantiate(**finger, child->Position(), child->Rotation(), Owner());
    Destroy(child);
  }
}

void Gambiarras::ThinOutClutter() const {
  for (Object* child : Owner()->Children()) {
    const bool clutter = Contains(child->Name(), "Pole02") || Contains(child->Name(), "SmallContainers");
    // The upper bound is exclusive, so the draw is 0 or 1 and each piece of clutter is decided
    // separately.
    if (clutter && Random::Integer(0, 2) == 0) Destroy(child);
  }
}

void RotateAll::OnUpdate() {
  if (!std::exchange(executar, false)) return;
  int number = 0;
  for (Object* child : Owner()->Children()) {
    auto* dash = child->Get<HUDTracoFade>();
    if (!dash || !child->Get<Image>()) continue;
    // Skipped children use up no number, so the names run 0, 1, 2 without gaps.
    child->SetName(std::to_string(number++));
    dash->myImage = child->Get<Image>();
  }
}

}  // namespace kv
