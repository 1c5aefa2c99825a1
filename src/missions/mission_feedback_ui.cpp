/*
 * Keeps a list of at most one warning per sender. A new message replaces its sender's earlier one
 * and goes to the end, while a timer takes entries off the front. Background and text are enabled
 * only while the list holds something.
 */
#include "missions/mission_feedback_ui.h"

#include "engine/ui/widgets.h"

namespace kv {

void MissionFeedbackUI::OnCreate() {
  backgroundImage = Get<Image>();
  uiText = Owner()->GetInChildren<Text>(Search::All);
  ApplyVisibility();
}

void MissionFeedbackUI::AddMessage(MissionFeedbackMessage message) {
  constexpr float kLineHeight = 24;
  constexpr float kMargins = 16;
  std::erase_if(messageList, [&](const MissionFeedbackMessage& each) { return each.senderID == message.senderID; });
  messageList.push_back(std::move(message));
  std::string lines;
  for (const MissionFeedbackMessage& each : messageList) lines += (lines.empty() ? "" : "\n") + each.message;
  uiText->text = lines;
  // Two messages give a height of 24 * 2 + 16 = 64.
  Get<RectTransform>()->sizeDelta.y = kLineHeight * static_cast<float>(messageList.size()) + kMargins;
  ApplyVisibility();
  // Every new message restarts the wait for the next removal.
  shiftCounter = 0;
}

void MissionFeedbackUI::UpdateList() {
  if (!messageList.empty()) messageList.erase(messageList.begin());
  ApplyVisibility();
}

void MissionFeedbackUI::OnUpdate() {
  shiftCounter += Time::Delta();
  if (shiftCounter < shiftMessageTimer) return;
  UpdateList();
  shiftCounter = 0;
}

void MissionFeedbackUI::ApplyVisibility() const {
  backgroundImage->SetEnabled(!messageList.empty());
  uiText->SetEnabled(!messageList.empty());
}

}  // namespace kv
