#pragma once

#include "engine/scene/component.h"

namespace kv {

class Image;
class Text;

/// One warning, and the step that sent it.
struct MissionFeedbackMessage {
  int senderID = 0;
  std::string message;
};

/// The HUD's panel of warnings: one line for each step that has something to say, the oldest leaving first.
class MissionFeedbackUI : public Component {
 public:
  float shiftMessageTimer = 2.5f;  ///< s
  std::vector<MissionFeedbackMessage> messageList;
  Ref<Image> backgroundImage;
  Ref<Text> uiText;
  float shiftCounter = 0;  ///< s

  void AddMessage(MissionFeedbackMessage message);
  /// Drops the oldest.
  void UpdateList();

  void Describe(Fields& fields) override { KV_FIELDS(shiftMessageTimer); }
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void ApplyVisibility() const;
};

}  // namespace kv
