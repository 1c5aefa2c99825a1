#pragma once

#include "engine/scene/component.h"

namespace kv {

class RectTransform;
class Text;

/// The message box: it slides in from the side with one message and slides out after a time or when told.
class HUDChatBox : public Component {
 public:
  /// Who speaks.
  enum class ChatBoxPrefix { Instructor, Tower, None, AirForceOne, Antonov };
  enum State { STATE_HIDE, STATE_SHOW, STATE_SHOW_TO_HIDE, STATE_HIDE_TO_SHOW };

  static constexpr std::array<std::string_view, 5> prefixes = {
      "<#7FCAEF>Instructor: </color>", "<#FCFF92>Tower: </color>", "", "<#FCFF92>Air Force One: </color>",
      "<#FCFF92>Antonov: </color>"};

  Ref<Text> texto;
  /// Its height follows the text.
  Ref<RectTransform> background;
  Ref<RectTransform> myRect;
  Ref<Object> SkipButton;
  /// Where the box is when shown, and when hidden.
  Vec2 firstPosition, closedPosition;
  State state = STATE_SHOW;
  Event<> OnShown;
  Event<> OnHidden;

  /// Stays until it is hidden; a mission's message has a skip button.
  void showBox(std::string_view text, bool isMissionMessage, ChatBoxPrefix prefix);
  void showBox(std::string_view text, float timeInSeconds, ChatBoxPrefix prefix);
  void hideBox();
  /// Completes the running mission's step.
  void SkipMessage();

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Show(std::string_view text, ChatBoxPrefix prefix, float seconds, bool skippable);
  void FitBackground() const;

  float timeInSecondsToClose = 0;
  float time = 0;  ///< s shown so far
};

}  // namespace kv
