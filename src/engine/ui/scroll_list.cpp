/*
 * Moves a content rect by adding to its anchoredPosition, on pointer events and once a frame from
 * OnLateUpdate. While a finger holds the list, OnDrag moves the content and sums the movement in
 * dragged_, which the late update turns into a smoothed velocity_. After release Glide spends that
 * velocity and closes the gap that Overshoot reports. SnapList overrides Glide with a pull toward
 * the current page, so there the velocity only helps to choose a page at release.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <utility>

#include "engine/ui/layout_group.h"

namespace kv {
namespace {

// Rates of exponential decay, per second.
constexpr float kFriction = 3;
constexpr float kSpring = 14;
constexpr float kVelocitySmoothing = 25;

constexpr float kRestingSpeed = 4;
constexpr float kRestingDistance = 0.25f;
/// The share of a finger's movement that the content follows beyond its ends.
constexpr float kStretch = 0.35f;
constexpr float kUnitsPerNotch = 80;
/// A flick carries a snapping list as far as its speed would in this many seconds.
constexpr float kFlickSeconds = 0.15f;

// The exponential makes the pace independent of the frame rate: at 60 frames a second a step
// covers 1 - exp(-14 / 60), about 21 percent. That alone would never quite arrive, so a short rest
// is covered whole.
Vec2 Approach(Vec2 distance, float seconds) {
  return Length(distance) < kRestingDistance ? distance : distance * (1 - std::exp(-kSpring * seconds));
}

void ArrangeNow(const RectTransform& content) {
  if (auto* layout = content.Get<LayoutGroup>(); layout && layout->IsEnabled()) layout->Arrange();
}

}  // namespace

void ScrollList::Describe(Fields& fields) {
  KV_REQUIRED(content);
  KV_FIELDS(horizontal, vertical);
  KV_OPERATIONS(ScrollToStart);
}

void ScrollList::OnLateUpdate() {
  const float seconds = Time::UnscaledDelta();
  // Without elapsed time the division below has no meaning; dragged_ keeps its sum for the next
  // frame.
  if (seconds <= 0) return;
  if (!held_) return Glide(seconds);
  // Emptying dragged_ makes a frame without movement count as speed 0, so a finger that pauses
  // before lifting leaves little to glide on.
  velocity_ = Lerp(velocity_, std::exchange(dragged_, Vec2(0)) / seconds, 1 - std::exp(-kVelocitySmoothing * seconds));
}

void ScrollList::Glide(float seconds) {
  const Vec2 overshoot = Overshoot();
  velocity_ *= std::exp(-(overshoot == Vec2(0) ? kFriction : 2 * kSpring) * seconds);
  if (Length(velocity_) < kRestingSpeed) velocity_ = Vec2(0);
  content->anchoredPosition += velocity_ * seconds + Approach(overshoot, seconds);
}

void ScrollList::OnBeginDrag(const PointerEvent& /*event*/) {
  held_ = true;
  // A release before the late update leaves movement in dragged_, which would otherwise count
  // toward the new drag's speed.
  velocity_ = dragged_ = Vec2(0);
}

void ScrollList::OnDrag(const PointerEvent& event) {
  const UiFrame view = UiFrame::Of(Owner());
  Vec2 movement = (view.ScreenToLocal(event.position) - view.ScreenToLocal(event.position - event.delta)) * Axes();
  // Overshoot points back inside, so a negative product means pulling further out: 10 units then
  // move the content 3.5.
  if (Dot(Overshoot(), movement) < 0) movement *= kStretch;
  content->anchoredPosition += movement;
  dragged_ += movement;
}

void ScrollList::OnEndDrag(const PointerEvent& /*event*/) { held_ = false; }

void ScrollList::OnScroll(const PointerEvent& event) {
  velocity_ = Vec2(0);
  content->anchoredPosition += (vertical ? Vec2(0, -1) : Vec2(1, 0)) * event.scroll * kUnitsPerNotch;
  // Adding the whole overshoot stops the wheel hard at the ends, with no spring.
  content->anchoredPosition += Overshoot();
}

void ScrollList::CenterOn(const Object* item) {
  ArrangeNow(*content);
  velocity_ = Vec2(0);
  content->anchoredPosition += DistanceToCenter(item);
  content->anchoredPosition += Overshoot();
}

void ScrollList::ScrollToStart() { CenterOn(content->Owner()->Child(0)); }

Vec2 ScrollList::DistanceToCenter(const Object* item) const {
  if (!item) return Vec2(0);
  const UiFrame view = UiFrame::Of(Owner());
  const UiFrame frame = UiFrame::Of(item);
  return (view.rect.Center() - view.toCanvas.Undo(frame.toCanvas(frame.rect.Center()))) * Axes();
}

// Limits the content's lower corner. With a view of 0..100 and content of 300, spare is -200 and
// the corner may lie in -200..0, so a corner at 30 gives -30. With content of 60 and a pivot of
// 0.5, both limits are 20, which pins it there.
Vec2 ScrollList::Overshoot() const {
  const Rect view = UiFrame::Of(Owner()).rect;
  const Vec2 size = content->SizeIn(view);
  const Vec2 corner = content->PositionIn(view) - size * content->pivot;
  // Content smaller than the view rests where its pivot says.
  const Vec2 spare = view.Size() - size;
  const Vec2 highest = view.Min() + glm::max(spare, Vec2(0)) * content->pivot;
  return (glm::clamp(corner, highest + glm::min(spare, Vec2(0)), highest) - corner) * Axes();
}

void SnapList::Describe(Fields& fields) {
  ScrollList::Describe(fields);
  KV_FIELDS(startingPage, onPageChanged);
  KV_OPERATIONS(GoToPage, NextPage, PreviousPage);
}

// A page chosen before the start wins over startingPage. The jump raises onPageChanged only if
// clamping alters the page.
void SnapList::OnStart() {
  page_ = CurrentPage();
  JumpToPage(*page_);
}

void SnapList::OnEndDrag(const PointerEvent& event) {
  ScrollList::OnEndDrag(event);
  // Scores a page by its distance after the flick: at 1000 units a second, a page 150 units away
  // scores 0.
  const auto miss = [this](const Object* page) { return Length(DistanceToCenter(page) - velocity_ * kFlickSeconds); };
  const std::vector<Object*>& pages = content->Owner()->Children();
  // Without pages the index is 0, which GoToPage accepts.
  GoToPage(static_cast<int>(std::ranges::min_element(pages, {}, miss) - pages.begin()));
}

void SnapList::OnScroll(const PointerEvent& event) { GoToPage(CurrentPage() - static_cast<int>(Sign(event.scroll))); }

void SnapList::GoToPage(int page) {
  const int before = CurrentPage();
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  page_ = std::clamp(page, 0, std::max(PageCount() - 1, 0));
  if (page_ != before) onPageChanged.Raise(*page_);
}

void SnapList::JumpToPage(int page) {
  GoToPage(page);
  ArrangeNow(*content);
  // Reads CurrentPage rather than the argument, which may have been clamped.
  content->anchoredPosition += DistanceToCenter(content->Owner()->Child(CurrentPage()));
}

// Leaves Overshoot out, so the first and last page can reach the middle even where the ends would
// hold a plain list back.
void SnapList::Glide(float seconds) {
  content->anchoredPosition += Approach(DistanceToCenter(content->Owner()->Child(CurrentPage())), seconds);
}

}  // namespace kv
