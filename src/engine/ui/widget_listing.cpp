/*
 * Turns the visible controls and texts of the canvases into Widget records. A Lister walks the
 * nodes of one canvas but keeps the whole list of canvases, since another one may take the touch.
 * ListControl and ListText fill in what is particular to their kind, and Add clips the area, tests
 * what a touch would hit and appends the record. A node and all that lies below it occupy the
 * indices from its own up to, but not including, its end.
 */
#include "engine/ui/widget_listing.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/widgets.h"

namespace kv {
namespace {

constexpr float kFaintestVisible = 0.02f;

// Rects that lie apart give a negative size, which IsEmpty also counts as empty: 0 to 10 and 15 to
// 20 give a width of -5.
Rect Intersection(const Rect& a, const Rect& b) {
  const Vec2 low = glm::max(a.Min(), b.Min());
  const Vec2 size = glm::min(a.Max(), b.Max()) - low;
  return {low.x, low.y, size.x, size.y};
}

bool IsEmpty(const Rect& rect) { return rect.width <= 0 || rect.height <= 0; }

// Empty for a node without text, for blank text and for text too faint to see. The alphas
// multiply, so 0.1 on the node and 0.1 in the colour make 0.01, which is below the limit.
std::string VisibleText(const CanvasNode& node) {
  return node.text && node.alpha * node.text->color.a > kFaintestVisible ? std::string(Trim(node.text->PlainText()))
                                                                         : "";
}

class Lister {
 public:
  Lister(std::span<Canvas* const> canvases, const Canvas& canvas, std::vector<Widget>& widgets)
      : canvases_(canvases), canvas_(canvas), nodes_(canvas.Tree().Nodes()), widgets_(widgets) {}

  void ListAll() {
    for (int index = 0; index < static_cast<int>(nodes_.size()); ++index) {
      const CanvasNode& node = nodes_[index];
      if (node.alpha <= kFaintestVisible) continue;
      // A node that takes touches and has text of its own is listed twice, first as a control and
      // then as a text.
      if (node.takesPresses || node.takesDrags) ListControl(index);
      if (!VisibleText(node).empty()) ListText(index);
    }
  }

 private:
  void ListControl(int index) {
    const CanvasNode& node = nodes_[index];
    Widget widget;
    // The checks below replace this kind, so a node with several of these components is named by
    // the first of slider, toggle, button and list.
    widget.kind = node.object->Get<Button>() ? "button" : node.object->Get<ScrollList>() ? "list" : "control";
    if (const auto* slider = node.object->Get<Slider>()) {
      widget.kind = "slider";
      widget.value = slider->Value();
    } else if (const auto* toggle = node.object->Get<Toggle>()) {
      widget.kind = "toggle";
      widget.value = toggle->IsOn() ? 1 : 0;
    }
    // The search begins at the control itself, so its own text goes before that of its children.
    for (int below = index; below < node.end && widget.text.empty(); ++below) widget.text = VisibleText(nodes_[below]);
    Add(widget, index, node.frame.rect);
  }

  void ListText(int index) {
    constexpr float kTolerance = 1;
    const CanvasNode& node = nodes_[index];
    const Rect bounds = node.text->TextBounds();
    // At size 20 and line height 1.3 a line is 26 high and the limit 39, which two lines exceed
    // with 52. A single line is never reported for its height, just as TextLayout never shrinks
    // one for it.
    const bool severalLines = bounds.height > 1.5f * node.text->size * node.text->lineHeight;
    Widget widget;
    widget.kind = "text";
    widget.text = VisibleText(node);
    widget.overflows = bounds.width > node.frame.rect.width + kTolerance ||
                       (severalLines && bounds.height > node.frame.rect.height + kTolerance);
    Add(widget, index, bounds);
  }

  void Add(Widget widget, int index, const Rect& area) {
    const CanvasNode& node = nodes_[index];
    Rect rect = node.frame.ScreenBounds(area);
    // Nested masks each cut the rect further. The node's own mask is left out, as the walk starts
    // at its parent.
    for (int above = node.parent; above != CanvasNode::kNone; above = nodes_[above].parent) {
      if (!nodes_[above].mask) continue;
      rect = Intersection(rect, nodes_[above].frame.ScreenBounds(nodes_[above].frame.rect));
      widget.masked = true;
    }
    const Vec2 screen = Screen::Size();
    // What lies wholly off the screen or is masked away is not listed. The rect itself is not cut
    // to the screen.
    if (IsEmpty(Intersection(rect, {0, 0, screen.x, screen.y}))) return;

    const UiHit hit = UiHit::At(rect.Center(), canvases_);
    const bool laterCanvas =
        hit.canvas && std::ranges::find(canvases_, hit.canvas) > std::ranges::find(canvases_, &canvas_);
    // A hit inside the node's own range doesn't cover it: for node 4 with end 7, a hit on node 5
    // is its own child, while one on node 7 lies over it.
    widget.covered = laterCanvas || (hit.canvas == &canvas_ && hit.node >= node.end);
    widget.interactable = widget.kind != "text" && (hit.pressTarget == node.object || hit.dragTarget == node.object);
    widget.object = node.object;
    widget.path = node.object->Path();
    // Flips the vertical axis: on a screen 1080 high, a rect from 100 to 150 gets a y of 930.
    widget.rect = {rect.x, screen.y - rect.Max().y, rect.width, rect.height};
    widgets_.push_back(std::move(widget));
  }

  std::span<Canvas* const> canvases_;
  const Canvas& canvas_;
  const std::vector<CanvasNode>& nodes_;
  std::vector<Widget>& widgets_;
};

}  // namespace

std::vector<Widget> ListWidgets(std::span<Canvas* const> canvases) {
  std::vector<Widget> widgets;
  for (const Canvas* canvas : canvases) Lister(canvases, *canvas, widgets).ListAll();
  return widgets;
}

}  // namespace kv
