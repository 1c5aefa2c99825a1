/*
 * Collects the active children that have a `RectTransform`, hashes what their placement depends
 * on, and moves them only when that hash differs from the last one. The line and grid passes work
 * from the padded top left corner with y running down; `Put` then turns each place into fields of
 * the child. The hash is taken again after the move, because placing the children and fitting the
 * own size change values that it covers.
 */
#include "engine/ui/layout_group.h"

#include <bit>

namespace kv {
namespace {

/// The share of the free space that goes before the content, from the top left.
Vec2 Lead(Anchor alignment) { return {AnchorPoint(alignment).x, 1 - AnchorPoint(alignment).y}; }

}  // namespace

void LayoutGroup::Describe(Fields& fields) {
  KV_FIELDS(kind, spacing, padding, alignment, expand, stretch, fit, cellSize, columns);
}

bool LayoutGroup::Arrange() {
  children_.clear();
  for (const Object* child : Owner()->Children()) {
    auto* transform = child->IsActiveSelf() ? child->Get<RectTransform>() : nullptr;
    if (transform) children_.push_back(transform);
  }
  Vec2 size = UiFrame::Of(Owner()).rect.Size();
  if (Fingerprint(size) == arranged_) return false;

  const Vec2 margins(padding.x + padding.z, padding.y + padding.w);
  const Vec2 content = kind == Kind::Grid ? ArrangeGrid(size - margins) : ArrangeLine(size - margins);
  if (auto* own = Get<RectTransform>(); own && fit) {
    // A grid fits its height, as a column does, since its width may decide how many cells go in a
    // row.
    const int axis = kind == Kind::Row ? 0 : 1;
    size[axis] = content[axis] + margins[axis];
    own->SetSize(size);
  }
  arranged_ = Fingerprint(UiFrame::Of(Owner()).rect.Size());
  return true;
}

size_t LayoutGroup::Fingerprint(Vec2 size) const {
  size_t hash = 14695981039346656037u;
  const auto mix = [&hash](size_t value) { hash = (hash ^ value) * 1099511628211u; };
  const auto mixLengths = [&mix](std::initializer_list<float> lengths) {
    for (const float length : lengths) mix(std::bit_cast<uint32_t>(length));
  };
  mixLengths({size.x, size.y, spacing, padding.x, padding.y, padding.z, padding.w, cellSize.x, cellSize.y});
  for (const int setting : {static_cast<int>(kind), static_cast<int>(alignment), +expand, +stretch, +fit, columns}) {
    mix(setting);
  }
  for (const RectTransform* child : children_) {
    mix(reinterpret_cast<uintptr_t>(child));
    mixLengths({child->sizeDelta.x, child->sizeDelta.y, child->anchoredPosition.x, child->anchoredPosition.y});
  }
  return hash;
}

// With `expand`, three children in 320 units with a spacing of 10 get (320 - 20) / 3 = 100 each.
// Across the line the content counts as the whole inner size.
Vec2 LayoutGroup::ArrangeLine(Vec2 inner) {
  const int along = kind == Kind::Row ? 0 : 1;
  const int across = 1 - along;
  const auto count = static_cast<float>(children_.size());
  const float gaps = spacing * std::max(count - 1, 0.0f);
  const auto sizeOf = [&](const RectTransform& child) {
    // Once `Put` has pinned a child to a single point, this gives its `sizeDelta`, whatever the
    // size of the parent.
    Vec2 size = child.SizeIn({0, 0, inner.x, inner.y});
    if (expand) size[along] = (inner[along] - gaps) / count;
    if (stretch) size[across] = inner[across];
    return size;
  };
  Vec2 content = inner;
  content[along] = gaps;
  for (const RectTransform* child : children_) content[along] += sizeOf(*child)[along];

  Vec2 position(0);
  // With `fit` the own length becomes that of the content, so no free space is left to share out.
  position[along] = fit ? 0 : (inner[along] - content[along]) * Lead(alignment)[along];
  for (RectTransform* child : children_) {
    const Vec2 size = sizeOf(*child);
    position[across] = (inner[across] - size[across]) * Lead(alignment)[across];
    Put(*child, position, size);
    position[along] += size[along] + spacing;
  }
  return content;
}

Vec2 LayoutGroup::ArrangeGrid(Vec2 inner) {
  // At least 1, so that the division below never meets a zero.
  const Vec2 pitch = glm::max(cellSize + spacing, Vec2(1));
  const int count = static_cast<int>(children_.size());
  // The last cell of a row needs no gap after it, hence the added spacing: 320 units hold (320 +
  // 10) / 110 = 3 cells of 100, not 2.
  const int perRow = columns > 0 ? columns : std::max(1, static_cast<int>((inner.x + spacing) / pitch.x));
  const Vec2 cells(std::min(count, perRow), (count + perRow - 1) / perRow);
  const Vec2 content = glm::max(cells * pitch - spacing, Vec2(0));
  const Vec2 start = (inner - content) * Lead(alignment) * Vec2(1, fit ? 0 : 1);
  for (int index = 0; index < count; ++index) {
    Put(*children_[index], start + Vec2(index % perRow, index / perRow) * pitch, cellSize);
  }
  return content;
}

// The y axis turns over here. With a padding of 10, a first child of 100 by 40 has its lower left
// at (10, -50), and a central pivot puts `anchoredPosition` at (60, -30).
void LayoutGroup::Put(RectTransform& child, Vec2 fromTopLeft, Vec2 size) const {
  const Vec2 lowerLeft(padding.x + fromTopLeft.x, -padding.y - fromTopLeft.y - size.y);
  child.anchorMin = child.anchorMax = AnchorPoint(Anchor::TopLeft);
  child.sizeDelta = size;
  child.anchoredPosition = lowerLeft + size * child.pivot;
}

}  // namespace kv
