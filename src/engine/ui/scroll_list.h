#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace kv {

/// Moves its content under a finger or the wheel, lets it glide on, and springs it back from beyond its ends. It runs
/// in real time. Give the object a `Mask` too.
class ScrollList : public Component, public DragHandler, public ScrollHandler {
 public:
  /// A child of this object.
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;

  void Describe(Fields& fields) override;
  void OnLateUpdate() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

  /// Jumps so that a child of the content is as near the middle as the ends allow.
  void CenterOn(const Object* item);
  void ScrollToStart();

 protected:
  /// How far the content has to move for an item to be in the middle.
  Vec2 DistanceToCenter(const Object* item) const;
  /// Moves the content for a frame in which no finger holds it.
  virtual void Glide(float seconds);
  Vec2 Axes() const { return {horizontal ? 1 : 0, vertical ? 1 : 0}; }

  /// Units a second.
  Vec2 velocity_;

 private:
  /// How far the content has to move to cover the view again.
  Vec2 Overshoot() const;

  Vec2 dragged_;
  bool held_ = false;
};

/// A list along one axis that comes to rest with one child of its content, a page, in the middle.
class SnapList : public ScrollList {
 public:
  /// Shown at the start.
  int startingPage = 0;
  Action<int> onPageChanged;

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

  int PageCount() const { return content->Owner()->ChildCount(); }
  int CurrentPage() const { return page_.value_or(startingPage); }
  /// Glides there.
  void GoToPage(int page);
  void JumpToPage(int page);
  void NextPage() { GoToPage(CurrentPage() + 1); }
  void PreviousPage() { GoToPage(CurrentPage() - 1); }

 private:
  void Glide(float seconds) override;

  std::optional<int> page_;
};

}  // namespace kv
