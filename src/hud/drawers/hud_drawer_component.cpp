/*
 * Provides the sliding drawer that the HUD's drawers build on, with its on/off items and their
 * layout. A drawer goes from closed to opening, opened, closing and back to closed; Enter sets
 * what is visible in each state, and moveDrawer, which the derived drawer calls every frame, does
 * the sliding. An item's click changes the item first and then goes to the drawer's OnItemClick.
 * Items must be laid out before init, which takes the closed position from the drawer's width.
 */
#include "hud/drawers/hud_drawer_component.h"

#include "engine/scene/template.h"
#include "engine/ui/widgets.h"
#include "hud/hud_support.h"
#include "menus/menu_audio_manager.h"

namespace kv {
namespace {

constexpr float kSlackPerItem = 18;
// The open handle's background, in opacity a frame.
constexpr float kFadeInStep = 0.05f;
constexpr float kFadeOutStep = 0.005f;

}  // namespace

void HUDOnOffComponent::Describe(Fields& fields) {
  KV_REQUIRED(myRect, buttonOn, buttonOff, label);
  KV_OPERATIONS(onClick);
}

void HUDOnOffComponent::setDrawerComponent(HUDDrawerComponent* component) { drawerComponent = component; }

void HUDOnOffComponent::onClick() {
  MenuAudioManager::playClickSound();
  // The state changes before the drawer is told, because OnItemClick reads the new state. An item
  // that is Switching keeps its state, but the click is still passed on.
  if (state != OnOffState::Switching) SetOn(!IsOn());
  drawerComponent->OnItemClick(*this);
}

void HUDOnOffComponent::changeState(OnOffState newState) {
  state = newState;
  // While switching, the item keeps the picture it had.
  if (state == OnOffState::Switching) return;
  buttonOn->Owner()->SetActive(IsOn());
  buttonOff->Owner()->SetActive(!IsOn());
}

void HUDDrawerCreateAutomatically::Describe(Fields& fields) {
  KV_REQUIRED(rectBackgroundBlack, rectDrawer, rectMascaraLayout, itemTemplate);
  KV_FIELDS(widthElement, offsetFromStart);
}

void HUDDrawerCreateAutomatically::createDrawer(const std::vector<Ref<HUDOnOffComponent>>& lst) const {
  for (RectTransform* rect : {rectBackgroundBlack, rectDrawer, rectMascaraLayout}) {
    // With the default width of 160, three items give 3 * 178 = 534, and they stand at 145, 305
    // and 465.
    rect->sizeDelta.x = (widthElement + kSlackPerItem) * static_cast<float>(lst.size());
  }
  for (size_t index = 0; index < lst.size(); ++index) {
    lst[index]->myRect->anchoredPosition = {offsetFromStart + widthElement * static_cast<float>(index), 0};
  }
}

void HUDDrawerCreateAutomatically::Widen(float width) const {
  // Adds to the present width, so it has to follow createDrawer, which overwrites it.
  for (RectTransform* rect : {rectBackgroundBlack, rectDrawer, rectMascaraLayout}) rect->sizeDelta.x += width;
}

void HUDDrawerComponent::Describe(Fields& fields) {
  KV_REQUIRED(myRect, drawer, imgBackgroundSelected, imgDrawerDeselected, imgDrawerSelected);
  KV_REQUIRED(btnDrawerDeselected, btnDrawerSelected);
  KV_FIELDS(drawerAutomatic);
  KV_OPERATIONS(showDrawer, hideDrawer);
}

HUDOnOffComponent* HUDDrawerComponent::AddItem(int index, std::string_view label, bool on) {
  auto* item = Instantiate(drawerAutomatic->itemTemplate, drawerAutomatic->Owner())->Get<HUDOnOffComponent>();
  item->Owner()->SetName(std::string(label));
  item->index = index;
  item->label->text = label;
  item->setDrawerComponent(this);
  // Sets the state directly, so building a drawer doesn't trigger OnItemClick.
  item->SetOn(on);
  return item;
}

void HUDDrawerComponent::init() {
  // The panel must still be where the scene put it, since this becomes the open position. A second
  // call would record the closed one.
  firstPosition = drawer->anchoredPosition;
  // Far enough left to clear its own width and the handle's: widths of 534 and 60 give -594.
  closedPosition = {-drawer->Size().x - myRect->Size().x, 0};
  drawer->anchoredPosition = closedPosition;
  Enter(STATE_CLOSED);
}

void HUDDrawerComponent::showDrawer() {
  // Presses during a slide are ignored, so a move always runs to its end.
  if (state != STATE_CLOSED) return;
  MenuAudioManager::playClickSound();
  Enter(STATE_OPENING);
}

void HUDDrawerComponent::hideDrawer() {
  if (state != STATE_OPENED) return;
  MenuAudioManager::playClickSound();
  Enter(STATE_CLOSING);
}

void HUDDrawerComponent::Enter(State next) {
  state = next;
  const bool closed = state == STATE_CLOSED;
  drawer->Owner()->SetActive(!closed);
  imgDrawerDeselected->SetEnabled(closed);
  btnDrawerDeselected->Owner()->SetActive(closed);
  imgDrawerSelected->SetEnabled(!closed);
  btnDrawerSelected->Owner()->SetActive(!closed);
  // The closing button is visible during a slide but can be pressed only when the drawer is fully
  // open.
  btnDrawerSelected->interactable = state == STATE_OPENED;
  imgBackgroundSelected->SetEnabled(!closed);
  // Opening starts from transparent and closing from opaque, and moveDrawer fades from there.
  imgBackgroundSelected->color.a = closed || state == STATE_OPENING ? 0 : 1;
}

void HUDDrawerComponent::moveDrawer() {
  // Taken before the state can change below, so the frame in which the drawer arrives still counts
  // as animating for the derived drawers.
  animating = state == STATE_OPENING || state == STATE_CLOSING;
  if (!animating) return;
  const bool opening = state == STATE_OPENING;
  const float goal = opening ? firstPosition.x : closedPosition.x;
  float& x = drawer->anchoredPosition.x;
  x = MoveTowards(x, goal, SlideStep());
  // With the closed position at -594, an x of -297 gives 0.5.
  percentMovement = x / closedPosition.x;
  float& opacity = imgBackgroundSelected->color.a;
  opacity = Clamp01(opacity + (opening ? kFadeInStep : -kFadeOutStep));
  // The exact comparison relies on MoveTowards returning the goal itself once it is within a step.
  if (x == goal) Enter(opening ? STATE_OPENED : STATE_CLOSED);
}

}  // namespace kv
