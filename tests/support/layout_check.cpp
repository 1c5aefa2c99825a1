/*
 * Finds faults in the interface as it is laid out on the current screen. A ScreenShape first sets
 * the screen's size and insets; once the game has followed, LayoutFaults collects the widgets,
 * drops those that do not count, and checks each of the rest by itself and against those before
 * it.
 */
#include "support/layout_check.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "framework/kv_tools.h"
#include "services/kv_ads.h"

namespace kv {
namespace {

/// In pixels at 1280x720, and in proportion on other screens.
constexpr float kSmallestControl = 44;
/// Pixels by which rects may be off; a text's box also has room above and below its letters.
constexpr float kSlack = 1;
constexpr float kTextSlack = 2.5f;

bool IsText(const Widget& widget) { return widget.kind == "text"; }

// Two widgets overlap only if they share more than the slack in both directions; a negative share
// is a gap. At scale 1, a shared strip 2 pixels wide is a fault between two controls but not if
// one is a text. An object within the other, such as a label on its button, is meant to lie there.
bool Overlap(const Widget& a, const Widget& b, float scale) {
  if (a.object->IsWithin(b.object) || b.object->IsWithin(a.object)) return false;
  const Vec2 shared = glm::min(a.rect.Max(), b.rect.Max()) - glm::max(a.rect.Min(), b.rect.Min());
  return std::min(shared.x, shared.y) > (IsText(a) || IsText(b) ? kTextSlack : kSlack) * scale;
}

// The safe area is measured from the bottom of the screen and widgets from the top, hence the
// subtractions from the screen's height. Widgets other than the ads' own also have to stay below
// the banner: if it is 100 high and there is no inset, they may start at 99 at the earliest, with
// the slack.
bool IsInFreeArea(const Widget& widget) {
  const Rect safe = Screen::SafeArea();
  const bool isAd = widget.object->Root() == KVTools::Instance()->Owner()->Root();
  const float top = Screen::Size().y - safe.Max().y + (isAd ? 0 : KVTools::Ads()->bannerHeight);
  return widget.rect.x >= safe.x - kSlack && widget.rect.Max().x <= safe.Max().x + kSlack &&
         widget.rect.y >= top - kSlack && widget.rect.Max().y <= Screen::Size().y - safe.y + kSlack;
}

}  // namespace

void ScreenShape::Apply() const {
  Screen::Resize(width, height);
  Screen::SetInsets(insets);
}

std::vector<std::string> LayoutFaults(const std::vector<std::string>& ignored) {
  std::vector<Widget> widgets = Ui::Widgets();
  const Vec2 screen = Screen::Size();
  std::erase_if(widgets, [&](const Widget& widget) {
    // A widget as wide as the screen and at least half as high is taken for a background. Others
    // lie on it by design, so keeping it would report them all as overlapping.
    const bool backdrop = widget.rect.width >= screen.x - kSlack && widget.rect.height >= screen.y / 2;
    return widget.covered || backdrop || widget.object->GetInParent<Canvas>()->IsInWorld() ||
           std::ranges::any_of(ignored, [&](const std::string& part) { return Contains(widget.path, part); });
  });
  const Vec2 ratio = screen / CanvasScaler::kDefaultResolution;
  // The tighter direction decides. With a default of 1280 by 720, a 1024 by 768 screen has ratios
  // of 0.8 and 1.07, so the smallest control there is 44 * 0.8 = 35.2 pixels.
  const float scale = std::min(ratio.x, ratio.y);

  std::vector<std::string> faults;
  for (auto widget = widgets.begin(); widget != widgets.end(); ++widget) {
    if (!IsInFreeArea(*widget)) faults.push_back(widget->path + " leaves the safe area");
    if (widget->overflows) faults.push_back(widget->path + " overflows its rect");
    // A list's edge may cut an item short, so it is the control's own size that counts.
    const UiFrame frame = UiFrame::Of(widget->object);
    const Rect whole = frame.ScreenBounds(frame.rect);
    if (widget->interactable && std::min(whole.width, whole.height) < kSmallestControl * scale - 0.01f) {
      faults.push_back(fmt::format("{} is only {:.0f} by {:.0f} pixels", widget->path, whole.width, whole.height));
    }
    // Stopping at the widget itself compares each pair once and no widget with itself.
    for (auto other = widgets.begin(); other != widget; ++other) {
      if (Overlap(*widget, *other, scale)) faults.push_back(widget->path + " overlaps " + other->path);
    }
  }
  return faults;
}

}  // namespace kv
