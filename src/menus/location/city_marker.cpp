/*
 * Runs a city marker and its airport label as a small state machine. A tap on a marker selects it,
 * has the canvas manager close the other cities, and tells the menu, which in turn clicks one of
 * the city's airports; that click comes back through the city and ends in the menu's
 * `earthSetAirport`. `setState` snaps the bars to the start of a phase, and `OnUpdate` then slides
 * them until the next state is due. The bars, texts, airports and opened sizes share one index, so
 * they have to be filled in step, and before `init`.
 */
#include "menus/location/city_marker.h"

#include "engine/scene/template.h"
#include "engine/ui/widgets.h"
#include "menus/location/earth_canvas_managers.h"
#include "menus/location/menu_free_flight_location.h"

namespace kv {
namespace {

constexpr float kOpaqueFrom = 0.8f;
constexpr float kFaintest = 0.3f;
constexpr float kTappableFrom = 0.45f;
constexpr float kOpeningSpeed = 500;  // canvas units a second
constexpr float kClosingSpeed = 1000;
constexpr float kBarGap = 2;

/// Writing fades faster than shapes, and is gone when they are at their faintest.
float TextAlpha(float fade) {
  // For a fade of 0.5 this gives 0.5 - 0.09 / 0.5 = 0.32, and for 0.3 exactly 0. Below 0.05 the
  // fixed 1.8, which is 0.09 / 0.05, keeps a fade of 0 from dividing by zero.
  if (fade >= 0.9f) return fade;
  return Clamp01(fade - (fade < 0.05f ? 1.8f : 0.09f / std::min(fade, 0.7f)));
}

template <class T>
std::vector<Ref<T>> AllBelow(const Object& object) {
  const std::vector<T*> found = object.GetAllInChildren<T>(Search::All);
  return {found.begin(), found.end()};
}

}  // namespace

void UIEarthAirportComponent::Describe(Fields& fields) {
  KV_REQUIRED(sptIsSelected, sptIsNotSelected, myImage);
  KV_OPERATIONS(onClick);
}

void UIEarthAirportComponent::onClick() {
  // A label that is sliding shut belongs to a city that is no longer the choice.
  if (isSelected || !earthCityComponent->isSelected) return;
  setSelected(true);
  earthCityComponent->toggleEarthAirportComponents(this);
}

void UIEarthAirportComponent::setSelected(bool isCitySelected) {
  isSelected = isCitySelected;
  myImage->sprite = isSelected ? sptIsSelected : sptIsNotSelected;
}

void UIEarthCityComponent::Describe(Fields& fields) {
  KV_REQUIRED(myRect, imageSelected, baseObj);
  KV_OPERATIONS(onClick);
}

void UIEarthCityComponent::AddAirport(const std::string& id, const std::string& title) {
  Object* entry = Instantiate("menus/airport_entry", baseObj);
  entry->SetName(id);
  entry->GetInChildren<Text>(Search::All)->text = title;
  auto* airport = entry->Get<UIEarthAirportComponent>();
  airport->earthCityComponent = this;
  airport->myAirportName = title;
  lstAirports.emplace_back(airport);
  lstTexts.emplace_back(entry->Child(0));
  // The label grows upwards, which keeps it clear of the cities further south.
  auto* bar = entry->Get<RectTransform>();
  // Each new bar lifts all the earlier ones, so the first airport ends up on top. With bars 20
  // high, three of them stand 44, 22 and 0 above the template's place.
  for (RectTransform* earlier : lstLines) earlier->anchoredPosition.y += bar->sizeDelta.y + kBarGap;
  lstLines.emplace_back(bar);
}

// Needs at least one airport, since `at(0)` throws on an empty label. The flag is set before
// anything else because `setState` calls back into `init`. The full sizes must be recorded before
// `setState(kClosed)` narrows the bars, or the label would have no width to open to.
void UIEarthCityComponent::init() {
  if (std::exchange(inited, true)) return;
  sizeDeltaClosed = {0, lstLines.at(0)->sizeDelta.y};
  for (const RectTransform* line : lstLines) sizeDeltaOpened.push_back(line->sizeDelta);
  myRect->anchoredPosition = Vec2(0);
  setState(kClosed);
  lstImages = AllBelow<Image>(*Owner());
  lstButtons = AllBelow<Button>(*Owner());
  lstTextLabels = AllBelow<Text>(*Owner());
}

void UIEarthCityComponent::setState(int newState) {
  init();
  state = newState;
  for (size_t index = 0; index < lstLines.size(); ++index) {
    // Opening starts from zero width and closing from full width, whatever width the bars had
    // before. A half-open label therefore jumps to full size before it slides shut.
    lstLines[index]->sizeDelta = state == kOpen || state == kClosing ? sizeDeltaOpened[index] : sizeDeltaClosed;
    lstTexts[index]->SetActive(state == kOpen);
  }
  if (state == kClosed) baseObj->SetActive(false);
}

void UIEarthCityComponent::setSelected(bool isCitySelected, bool lastSelected) {
  isSelected = isCitySelected;
  // The bars are narrowed before the label is activated, so it does not appear at an old width. An
  // unselected city that was closed already runs through `kClosing` too, but with its label
  // inactive.
  setState(isSelected ? kOpening : kClosing);
  if (isSelected) baseObj->SetActive(true);
  imageSelected->SetActive(lastSelected || isSelected);
}

void UIEarthCityComponent::onClick() {
  if (isSelected) return;
  // Must come before `earthSetCity`: the airport click which that sets off is ignored while its
  // city is unselected.
  setSelected(true, false);
  earthCanvas->toggleEarthCityComponents(this);
  menuFreeFlightLocation->earthSetCity(this);
}

void UIEarthCityComponent::toggleEarthAirportComponents(UIEarthAirportComponent* earthAirport) {
  for (UIEarthAirportComponent* airport : lstAirports) {
    if (airport != earthAirport) airport->setSelected(false);
  }
  menuFreeFlightLocation->earthSetAirport(false, earthAirport);
}

void UIEarthCityComponent::OnUpdate() {
  if (!inited) return;
  Fade();
  KeepLabelOnPicture();
  if (state == kOpening) Open();
  if (state == kClosing) Close();
}

// `fadeValue` comes in raw from `FadeMarkers` and is clamped in place, while the text works from
// the unclamped copy. A raw 0.1 gives shapes an alpha of 0.3, hides the text and stops taps; a raw
// 0.8 or more counts as 1.
void UIEarthCityComponent::Fade() {
  fadeValueUnclamped = fadeValue >= kOpaqueFrom ? 1 : fadeValue;
  fadeValue = Clamp(fadeValueUnclamped, kFaintest, 1);
  for (Image* image : lstImages) image->color.a = fadeValue;
  for (Text* text : lstTextLabels) text->color.a = TextAlpha(fadeValueUnclamped);
  const bool tappable = fadeValue >= kTappableFrom;
  for (Button* button : lstButtons) button->interactable = tappable;
  if (auto* group = Get<CanvasGroup>()) group->blocksTouches = tappable;
}

void UIEarthCityComponent::KeepLabelOnPicture() {
  auto* label = baseObj->Get<RectTransform>();
  if (!label || lstLines.empty() || !Owner()->Parent()) return;
  const RectTransform& highest = *lstLines.front();
  // Leaves out the label's own shift, so the result does not feed back into the next frame. With
  // the marker at 250, the highest bar at 44 and 20 high, the top is 304; a picture that ends at
  // 300 moves the label down by 4.
  const float top = myRect->LocalPosition().y + highest.anchoredPosition.y + highest.sizeDelta.y / 2;
  label->anchoredPosition.y = -std::max(0.0f, top - UiFrame::Of(Owner()->Parent()).rect.Max().y);
}

void UIEarthCityComponent::Open() {
  bool allOpen = true;
  for (size_t index = 0; index < lstLines.size(); ++index) {
    float& width = lstLines[index]->sizeDelta.x;
    width = std::min(width + kOpeningSpeed * Time::Delta(), sizeDeltaOpened[index].x);
    // The exact comparison works because `std::min` returns the target itself once it is reached.
    // Shorter bars finish first and show their text at once: a width of 150 takes 0.3 s, one of
    // 250 takes 0.5 s.
    const bool open = width == sizeDeltaOpened[index].x;
    lstTexts[index]->SetActive(open);
    allOpen = allOpen && open;
  }
  if (allOpen) setState(kOpen);
}

void UIEarthCityComponent::Close() {
  // All bars take the first one's size and so shut together. The width may overshoot below zero
  // here; `setState(kClosed)` puts it back to exactly 0.
  const Vec2 size = lstLines[0]->sizeDelta - Vec2(kClosingSpeed * Time::Delta(), 0);
  for (RectTransform* line : lstLines) line->sizeDelta = size;
  if (size.x <= sizeDeltaClosed.x) setState(kClosed);
}

}  // namespace kv
