#pragma once
// A line or block of UTF-8 text drawn in an element's rectangle. A change of what it shows or
// how counts as a change of its element: the next layout pass places the element (and what hangs
// under it) again.
#include <string>
#include <tuple>

#include "engine/ui/graphic.hpp"

namespace engine {

// Where the text sits in its rectangle: rows top to bottom, each left to right.
enum class TextAlignment : int {
  upperLeft = 0,
  upperCenter = 1,
  upperRight = 2,
  middleLeft = 3,
  middleCenter = 4,
  middleRight = 5,
  lowerLeft = 6,
  lowerCenter = 7,
  lowerRight = 8,
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  // The font's asset id; empty is the default font.
  const std::string& font() const { return font_; }
  void setFont(std::string font);
  // In canvas units.
  float fontSize() const { return fontSize_; }
  void setFontSize(float size);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment);
  // Breaks lines at the rectangle's width; otherwise the text overflows it.
  bool wrap() const { return wrap_; }
  void setWrap(bool wrap);

  static constexpr auto fields() {
    return std::tuple_cat(
        Graphic::fields(),
        std::tuple{field("text", &Text::text_), field("font", &Text::font_),
                   field("fontSize", &Text::fontSize_), field("alignment", &Text::alignment_),
                   field("wrap", &Text::wrap_)});
  }

 private:
  std::string text_;
  std::string font_;
  float fontSize_ = 36.0f;
  TextAlignment alignment_ = TextAlignment::middleCenter;
  bool wrap_ = true;
};

}  // namespace engine
