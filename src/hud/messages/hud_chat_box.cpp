#include "hud/messages/hud_chat_box.h"

#include "engine/core/text.h"
#include "engine/ui/text.h"
#include "hud/hud_support.h"
#include "missions/mission.h"

namespace kv {
namespace {

constexpr float kUntilHidden = 10000;
constexpr float kMargins = 20;
constexpr float kSkipButtonRoom = 24;

/// The characters that one reads, without the markup of rich text.
size_t ReadCharacters(std::string_view text) {
  size_t characters = 0;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<') inTag = true;
    // One for each character of UTF-8, not for each byte.
    if (!inTag && (static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    if (c == '>') inTag = false;
  }
  return characters;
}

}  // namespace

float HUDChatBox::ReadingSeconds(std::string_view text) {
  // A glance to find the box and then a slow reader's pace, about 130 words a minute, since the aircraft needs eyes
  // too. Nothing is up for less than the shortest.
  constexpr float kGlance = 1.5f;  // s
  constexpr float kCharactersPerSecond = 12;
  constexpr float kShortest = 2.5f;  // s
  return std::max(kShortest, kGlance + static_cast<float>(ReadCharacters(text)) / kCharactersPerSecond);
}

void HUDChatBox::Describe(Fields& fields) {
  KV_REQUIRED(texto, background, myRect, SkipButton, firstPosition, closedPosition);
  KV_OPERATIONS(SkipMessage, hideBox);
}

void HUDChatBox::OnCreate() {
  myRect->anchoredPosition = closedPosition;
  hideBox();
}

void HUDChatBox::showBox(std::string_view text, bool isMissionMessage, ChatBoxPrefix prefix) {
  // The same text again is a progress display keeping itself up, and changes nothing that waits.
  if (UnreadSeconds() > 0 && text != shown_) {
    waiting_ = Waiting{false, std::string(text), prefix, kUntilHidden, isMissionMessage};
    return;
  }
  Show(text, prefix, kUntilHidden, isMissionMessage);
}

void HUDChatBox::showBox(std::string_view text, float timeInSeconds, ChatBoxPrefix prefix) {
  Show(text, prefix, std::max(timeInSeconds, ReadingSeconds(text)), false);
}

float HUDChatBox::UnreadSeconds() const {
  const bool up = state == STATE_SHOW || state == STATE_HIDE_TO_SHOW;
  return up ? std::max(readingSeconds_ - readFor_, 0.0f) : 0;
}

void HUDChatBox::Show(std::string_view text, ChatBoxPrefix prefix, float seconds, bool skippable) {
  waiting_.reset();
  if (text != shown_ || state == STATE_HIDE || state == STATE_SHOW_TO_HIDE) {
    shown_ = text;
    readFor_ = 0;
    readingSeconds_ = prefix == ChatBoxPrefix::None ? 0 : ReadingSeconds(text);
  }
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
  if (UnreadSeconds() > 0) {
    waiting_ = Waiting{.hide = true};
    return;
  }
  Hide();
}

void HUDChatBox::Hide() {
  waiting_.reset();
  SkipButton->SetActive(false);
  state = STATE_SHOW_TO_HIDE;
  OnHidden.Raise();
}

void HUDChatBox::SkipMessage() {
  // The pilot has read enough.
  readingSeconds_ = 0;
  if (Mission::Instance) Mission::Instance->OnModuleComplete(false, false);
}

void HUDChatBox::OnUpdate() {
  if (state != STATE_HIDE) readFor_ += Time::Delta();
  if (waiting_ && UnreadSeconds() <= 0) {
    const Waiting next = *std::exchange(waiting_, std::nullopt);
    next.hide ? Hide() : Show(next.text, next.prefix, next.seconds, next.skippable);
  }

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
    if (time > timeInSecondsToClose) Hide();
  }
}

void HUDChatBox::OnDisable() {
  // Hidden along with the HUD as a flight ends, it can't be read meanwhile: a hide that waited happens now, and a box
  // on its way out is put away, or it would stand half shown when the HUD comes back over the paused game.
  if (const std::optional<Waiting> next = std::exchange(waiting_, std::nullopt); next && next->hide) Hide();
  if (state != STATE_SHOW_TO_HIDE) return;
  myRect->anchoredPosition.x = closedPosition.x;
  state = STATE_HIDE;
  background->Owner()->SetActive(false);
}

}  // namespace kv
