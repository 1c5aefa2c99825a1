#pragma once

#include "engine/ui/graphic.h"

namespace kv {

/// A label in UTF-8. Rich text knows <#RRGGBB>, <color=#RRGGBB>, <b>, <size=24>, <size=80%>, <link="id"> (each closed
/// by its name, as in </color>) and <icon=flight>. It is laid out again only when something about it changed.
class Text : public Graphic {
 public:
  enum class Font { Sans, Mono };
  /// Which side of the object's rect follows the text.
  enum class Fit { None, Width, Height };

  std::string text;
  /// Turn it off for what other people wrote, such as a player's name.
  bool richText = true;
  Font font = Font::Sans;
  bool bold = false;
  float size = 20;
  /// Above 0, the text shrinks as far as this to fit the rect.
  float minimumSize = 0;
  /// In ems.
  float letterSpacing = 0;
  float lineHeight = 1.3f;
  Anchor alignment = Anchor::Center;
  bool wrap = false;
  Fit fit = Fit::None;
  /// An outline of this width behind the letters; with `shadowOffset` it becomes their shadow.
  float outline = 0;
  Color outlineColor{0, 0, 0, 0.6f};
  Vec2 shadowOffset{0};

  Text();
  ~Text() override;
  void Describe(Fields& fields) override;
  void Paint(Painter& painter, const Rect& rect) override;

  void SetText(std::string_view value) { text = value; }
  /// Formats into the label's own storage, so a readout allocates nothing once it has reached its length.
  template <class... Args>
  void Format(fmt::format_string<Args...> format, Args&&... args) {
    text.clear();
    fmt::vformat_to(std::back_inserter(text), format, fmt::make_format_args(args...));
  }

  /// The text without its tags.
  std::string PlainText();
  /// The box around the lines, in the object's own space.
  Rect TextBounds();
  /// The id of the link under a point in pixels from the bottom left.
  std::optional<std::string> LinkAt(Vec2 screenPoint);
  /// Applies `fit`; true when the rect changed.
  bool FitRect(RectTransform& transform, Vec2 rectSize);

 private:
  struct Cache;
  const Cache& LayOut(Vec2 box);

  std::unique_ptr<Cache> cache_;
};

}  // namespace kv
