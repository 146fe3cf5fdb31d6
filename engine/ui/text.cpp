#include "engine/ui/text.hpp"

#include "engine/ui/rect_transform.hpp"

namespace engine {

// Each setter leaves the layout alone when nothing changes: texts are set every frame.
void Text::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  requestLayoutOf(*this);
}

void Text::setFont(std::string font) {
  if (font_ == font) return;
  font_ = std::move(font);
  requestLayoutOf(*this);
}

void Text::setFontSize(float size) {
  if (fontSize_ == size) return;
  fontSize_ = size;
  requestLayoutOf(*this);
}

void Text::setAlignment(TextAlignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  requestLayoutOf(*this);
}

void Text::setWrap(bool wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  requestLayoutOf(*this);
}

}  // namespace engine
