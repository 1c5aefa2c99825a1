/*
 * Turns touches into calls of press, drag and scroll handlers. A hit test finds the node under a
 * point and the objects that would take a press or a drag there. A touch that begins stores these
 * targets, and its later moves and its lift go to them wherever the finger is by then. `Release`
 * alone sends the up, and it may run when a drag takes over, when the finger lifts or when its id
 * begins anew.
 */
#include "engine/ui/pointer_router.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_tree.h"

namespace kv {
namespace {

/// How far a finger travels before a list takes it over, as a share of the screen's height.
constexpr float kDragThreshold = 0.014f;

// The first node upwards with the flag decides. If it is not interactable the result is null, so a
// press on a disabled button does not pass to what encloses it.
Object* NearestTarget(const std::vector<CanvasNode>& nodes, int index, bool CanvasNode::*takes) {
  for (; index != CanvasNode::kNone; index = nodes[index].parent) {
    const CanvasNode& node = nodes[index];
    if (node.*takes)
      return node.interactable && (!node.selectable || node.selectable->interactable) ? node.object : nullptr;
  }
  return nullptr;
}

// A throwing handler is logged and the others still get their call. An empty slot arrives here as
// null, which the cast passes on as null.
template <class Handler>
void Tell(Component* component, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
  try {
    if (auto* handler = dynamic_cast<Handler*>(component)) (handler->*method)(event);
  } catch (const std::exception& failure) {
    LogError("{}: {}", component->Owner()->Path(), failure.what());
  }
}

/// By index, since a handler may add components or destroy the object.
template <class Handler>
void TellAll(Ref<Object> object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
  for (size_t index = 0; object && index < object->Components().size(); ++index) {
    Component* component = object->Components()[index].get();
    if (component->IsEnabled()) Tell(component, method, event);
  }
}

}  // namespace

UiHit UiHit::At(Vec2 point, std::span<Canvas* const> canvases) {
  // The canvas drawn last lies on top, so it is asked first. The first one with a node at the
  // point ends the search, even if nothing there takes a touch.
  for (const Canvas* canvas : std::views::reverse(canvases)) {
    const CanvasTree& tree = canvas->Tree();
    const int index = tree.NodeAt(point);
    if (index == CanvasNode::kNone) continue;
    return {canvas, index, tree.Nodes()[index].object, NearestTarget(tree.Nodes(), index, &CanvasNode::takesPresses),
            NearestTarget(tree.Nodes(), index, &CanvasNode::takesDrags)};
  }
  return {};
}

void PointerRouter::Route(const Touch& touch, const UiHit& hit) {
  auto pointer =
      std::ranges::find(pointers_, touch.fingerId, [](const Pointer& known) { return known.event.pointerId; });
  if (touch.phase == TouchPhase::Began) {
    if (pointer == pointers_.end()) pointer = pointers_.emplace(pointer);
    // For a finger that is already known, the ups of its earlier touch go out before its event is
    // overwritten.
    Release(*pointer);
    pointer->event = {touch.fingerId, touch.position, Vec2(0), touch.position};
    return Begin(*pointer, hit);
  }
  if (pointer == pointers_.end()) return;

  pointer->event.delta = touch.position - std::exchange(pointer->event.position, touch.position);
  if (pointer->event.delta != Vec2(0)) Move(*pointer);
  if (!touch.IsLifted()) return;
  // Decided before `Release`, which clears `pressed`. The finger must lift over the object it
  // pressed, and a drag that has passed the threshold has cleared `pressed` already.
  const Ref<Object> clicked =
      touch.phase == TouchPhase::Ended && pointer->pressed == hit.pressTarget ? hit.pressTarget : nullptr;
  Release(*pointer);
  if (pointer->dragging) TellAll(pointer->dragged, &DragHandler::OnEndDrag, pointer->event);
  TellAll(clicked, &PressHandler::OnPointerClick, pointer->event);
  pointers_.erase(pointer);
}

void PointerRouter::Begin(Pointer& pointer, const UiHit& hit) {
  pointer.pressed = hit.pressTarget;
  pointer.dragged = hit.dragTarget;
  pointer.dragging = false;
  if (pointer.pressed) {
    size_t count = 0;
    for (const auto& component : pointer.pressed->Components()) {
      const bool handles = component->IsEnabled() && dynamic_cast<PressHandler*>(component.get()) != nullptr;
      if (handles && count < pointer.pressHandlers.size()) pointer.pressHandlers[count++] = component.get();
    }
  }
  // The slots are filled before any handler runs, so one that adds components cannot disturb the
  // loop above.
  for (Component* handler : pointer.pressHandlers) Tell(handler, &PressHandler::OnPointerDown, pointer.event);

  // A button inside a control that drags at once is still a button.
  const bool own = pointer.dragged && (!pointer.pressed || pointer.pressed == pointer.dragged);
  if (own && pointer.dragged->Get<DragHandler>()->DragsAtOnce()) {
    pointer.dragging = true;
    TellAll(pointer.dragged, &DragHandler::OnBeginDrag, pointer.event);
    // This first drag has a delta of zero; it gives the handler the place of the press without
    // waiting for a move.
    TellAll(pointer.dragged, &DragHandler::OnDrag, pointer.event);
  }
}

void PointerRouter::Move(Pointer& pointer) {
  if (!pointer.dragged || !pointer.dragged->IsActive()) return;
  if (!pointer.dragging) {
    // Measured from the press and not from the last event, so slow movement adds up. On a screen
    // 1080 pixels high it takes about 15 pixels.
    if (Distance(pointer.event.position, pointer.event.pressPosition) < kDragThreshold * Screen::Size().y) return;
    pointer.dragging = true;
    // A button inside a list gets its up as soon as the list takes over. When one object is both
    // pressed and dragged, its up waits for the lift.
    if (pointer.pressed != pointer.dragged) Release(pointer);
    pointer.pressed = nullptr;
    TellAll(pointer.dragged, &DragHandler::OnBeginDrag, pointer.event);
  }
  TellAll(pointer.dragged, &DragHandler::OnDrag, pointer.event);
}

void PointerRouter::Release(Pointer& pointer) {
  pointer.pressed = nullptr;
  for (Ref<Component>& handler : pointer.pressHandlers) {
    // Each slot is emptied before its call, so a second `Release` finds nothing to tell.
    Tell(std::exchange(handler, nullptr).Get(), &PressHandler::OnPointerUp, pointer.event);
  }
}

// Climbs from the hit object itself rather than from a press or drag target, so the wheel also
// works over a control that is not interactable.
void PointerRouter::Scroll(Vec2 point, float notches, const UiHit& hit) const {
  Object* target = hit.object;
  while (target && !target->Get<ScrollHandler>()) target = target->Parent();
  TellAll(target, &ScrollHandler::OnScroll, {Touch::kMouseFinger, point, Vec2(0), point, notches});
}

}  // namespace kv
