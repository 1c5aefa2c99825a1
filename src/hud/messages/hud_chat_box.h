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

  /// Seconds that a pilot, who has an aircraft to fly meanwhile, needs to read a text calmly.
  static float ReadingSeconds(std::string_view text);

  /// Stays until it is hidden; a mission's message has a skip button. What someone says (a text with a speaker) stays
  /// until it has been read: a text or a hide that comes sooner waits for that, and the last one to come is done then.
  void showBox(std::string_view text, bool isMissionMessage, ChatBoxPrefix prefix);
  /// Stays at least as long as it takes to read, and takes the place of what was there at once.
  void showBox(std::string_view text, float timeInSeconds, ChatBoxPrefix prefix);
  void hideBox();
  /// Seconds until what someone says in the box has been read; 0 when nobody's text is there.
  float UnreadSeconds() const;
  /// Completes the running mission's step.
  void SkipMessage();

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  /// A show or a hide that waits for the text in the box to have been read.
  struct Waiting {
    bool hide = false;
    std::string text;
    ChatBoxPrefix prefix = ChatBoxPrefix::None;
    float seconds = 0;
    bool skippable = false;
  };

  void Show(std::string_view text, ChatBoxPrefix prefix, float seconds, bool skippable);
  void Hide();
  void FitBackground() const;

  float timeInSecondsToClose = 0;
  float time = 0;  ///< s shown so far
  std::string shown_;
  float readingSeconds_ = 0;  ///< 0 for a text without a speaker
  float readFor_ = 0;         ///< s since the text came
  std::optional<Waiting> waiting_;
};

}  // namespace kv
