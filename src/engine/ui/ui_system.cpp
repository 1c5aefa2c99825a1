/*
 * Takes the canvases through a frame: touches, wheel and mouse highlight before the updates,
 * arrangement after them, and then drawing. Hit tests, drawing and listing all start from
 * State::Sorted, which rebuilds one shared list of enabled canvases at each call. The static
 * questions of Ui reach that state through currentSystem, which is set while a UiSystem exists.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/draw/canvas_drawer.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/remap_screen.h"
#include "engine/ui/widget_listing.h"
#include "engine/ui/widgets.h"

namespace kv {
namespace {

// Not owned. The constructor sets it and the destructor clears it, so one system at a time is
// expected.
UiSystem* currentSystem = nullptr;

}  // namespace

struct UiSystem::State {
  PointerRouter router;
  CanvasDrawer drawer;
  // Sorted and Resolved return views of this vector, which hold only until the next call of
  // either.
  std::vector<Canvas*> canvases;

  /// The enabled canvases in drawing order: those in the world, then those on the screen.
  std::span<Canvas* const> Sorted() {
    // False sorts before true, so canvases in the world come first; sortOrder decides within each
    // group.
    const auto rank = [](const Canvas* canvas) { return std::pair(!canvas->IsInWorld(), canvas->sortOrder); };
    canvases.clear();
    for (Canvas* canvas : Canvas::Enabled()) {
      // Inserting at the upper bound keeps canvases of equal rank in the order in which Enabled
      // lists them.
      canvases.insert(std::ranges::upper_bound(canvases, rank(canvas), {}, rank), canvas);
    }
    return canvases;
  }

  // Hit tests and ListWidgets go through here rather than Sorted, because they need resolved
  // trees.
  std::span<Canvas* const> Resolved() {
    for (const Canvas* canvas : Sorted()) canvas->Tree().Resolve();
    return canvases;
  }

  UiHit HitAt(Vec2 point) { return UiHit::At(point, Resolved()); }
};

UiSystem::UiSystem() : state_(std::make_unique<State>()) {
  currentSystem = this;
  RegisterComponents<RectTransform, Canvas, CanvasScaler, CanvasGroup, Mask, LayoutGroup>();
  RegisterComponents<Graphic, Image, RawImage, Text, Lines, TickMarks>();
  RegisterComponents<Selectable, Button, Toggle, ToggleGroup, Slider, ScrollList, SnapList, PointerTrigger,
                     DragTrigger>();
  RegisterComponents<RemapScreen, RemapRow>();
  RegisterAsset<ImageData>({".png", ".jpg"}, [](const AssetFile& file) {
    // A scene's pictures are decoded ahead as textures, so a sprite of the same file need only copy the pixels.
    const Asset<Texture> texture = file.store.Cached<Texture>(file.name);
    // Without a cached texture, or when it has no file pixels to give, the file's own bytes are
    // decoded.
    if (const ImageData* pixels = texture ? texture->FilePixels() : nullptr)
      return std::make_shared<ImageData>(*pixels);
    return std::make_shared<ImageData>(ImageData::Decode(file.bytes));
  });
}

UiSystem::~UiSystem() { currentSystem = nullptr; }

void UiSystem::BeforeUpdate() {
  for (const Touch& touch : Input::Touches()) {
    // A hit test sorts and resolves all enabled canvases, so a touch that merely moves or rests is
    // routed with an empty hit.
    const bool needsHit = touch.phase == TouchPhase::Began || touch.IsLifted();
    state_->router.Route(touch, needsHit ? state_->HitAt(touch.position) : UiHit());
  }
  const Vec2 mouse = Input::MousePosition();
  if (Input::MouseWheel() != 0) state_->router.Scroll(mouse, Input::MouseWheel(), state_->HitAt(mouse));
  // A finger moves the mouse too, but leaves nothing highlighted behind.
  if (Input::TouchCount() > 0) {
    state_->drawer.highlighted = nullptr;
  } else if (Input::MouseDelta() != Vec2(0)) {
    // Looked up only when the mouse has moved, so a resting mouse keeps its highlight even if the
    // interface changes beneath it.
    state_->drawer.highlighted = state_->HitAt(mouse).pressTarget;
  }
}

void UiSystem::AfterLateUpdate() {
  for (const Canvas* canvas : Canvas::Enabled()) canvas->Tree().Arrange();
}

void UiSystem::Draw() { state_->drawer.DrawOnScreen(state_->Sorted()); }

Object* Ui::ObjectAt(Vec2 point) { return currentSystem ? currentSystem->state_->HitAt(point).object : nullptr; }

bool Ui::IsPointerOver() {
  if (Input::TouchCount() == 0) return IsOver(Input::MousePosition());
  return std::ranges::any_of(Input::Touches(), IsOver, &Touch::position);
}

std::vector<Widget> Ui::Widgets() {
  if (!currentSystem) return {};
  // Arranging first lets the list reflect changes made since the last frame's arrangement.
  currentSystem->AfterLateUpdate();
  return ListWidgets(currentSystem->state_->Resolved());
}

}  // namespace kv
