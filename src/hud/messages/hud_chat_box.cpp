#include "hud/messages/hud_chat_box.h"

#include "engine/ui/text.h"
#include "hud/hud_support.h"
#include "missions/mission.h"

namespace kv {
namespace {

constexpr float kUntilHidden = 10000;
constexpr float kMargins = 20;
constexpr float kSkipButtonRoom = 24;

}  // namespace

void HUDChatBox::Describe(Fields& fields) {
  KV_REQUIRED(texto, background, myRect, SkipButton, firstPosition, closedPosition);
  KV_OPERATIONS(SkipMessage, hideBox);
}

void HUDChatBox::OnCreate() {
  myRect->anchoredPosition = closedPosition;
  hideBox();
}

void HUDChatBox::showBox(std::string_view text, bool isMissionMessage, ChatBoxPrefix prefix) {
  Show(text, prefix, kUntilHidden, isMissionMessage);
}

void HUDChatBox::showBox(std::string_view text, float timeInSeconds, ChatBoxPrefix prefix) {
  Show(text, prefix, timeInSeconds, false);
}

void HUDChatBox::Show(std::string_view text, ChatBoxPrefix prefix, float seconds, bool skippable) {
  texto->Format("{}{}", prefixes[static_cast<size_t>(prefix)], text);
  background->Owner()->SetActive(true);
  SkipButton->SetActive(skippable);
  FitBackground();
  timeInSecondsToClose = seconds;
  time = 0;
  state = STATE_HIDE_TO_SHOW;
  OnShown.Raise();
}

void HUDChatBox::FitBackground() const {
  background->sizeDelta.y = texto->TextBounds().height + (SkipButton->IsActiveSelf() ? kSkipButtonRoom : 0) + kMargins;
}

void HUDChatBox::hideBox() {
  SkipButton->SetActive(false);
  state = STATE_SHOW_TO_HIDE;
  OnHidden.Raise();
}

void HUDChatBox::SkipMessage() {
  if (Mission::Instance) Mission::Instance->OnModuleComplete(false, false);
}

void HUDChatBox::OnUpdate() {
  float& x = myRect->anchoredPosition.x;
  if (state == STATE_HIDE_TO_SHOW) {
    x = std::min(x + SlideStep(), firstPosition.x);
    if (x == firstPosition.x) state = STATE_SHOW;
  } else if (state == STATE_SHOW_TO_HIDE) {
    x = std::max(x - SlideStep(), closedPosition.x);
    if (x != closedPosition.x) return;
    state = STATE_HIDE;
    background->Owner()->SetActive(false);
  } else if (state == STATE_SHOW) {
    time += Time::Delta();
    if (time > timeInSecondsToClose) hideBox();
  }
}

}  // namespace kv
