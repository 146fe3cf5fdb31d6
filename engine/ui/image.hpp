#pragma once
// A sprite drawn in an element's rectangle, tinted by the colour, optionally only partly filled
// (bars, cooldowns, radial timers). A new sprite or image type counts as a change of its
// element, as a new text does; colour and fill, which bars change every frame, do not.
#include <string>
#include <string_view>
#include <tuple>

#include "engine/ui/graphic.hpp"

namespace engine {

enum class ImageType : int { simple = 0, filled = 1 };
enum class FillMethod : int { horizontal = 0, vertical = 1, radial = 2 };

class Image : public Graphic {
 public:
  // The sprite's asset id; empty draws a plain rectangle of the colour.
  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite);
  // What the renderer shows: the sprite, or the disabled sprite of a button that cannot be used.
  std::string_view shownSprite() const {
    return swappedSprite_.empty() ? std::string_view(sprite_) : std::string_view(swappedSprite_);
  }

  ImageType imageType() const { return type_; }
  void setImageType(ImageType type);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  // Always within [0, 1]: bars may be fed any ratio.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  static constexpr auto fields() {
    return std::tuple_cat(Graphic::fields(), std::tuple{field("sprite", &Image::sprite_),
                                                        field("imageType", &Image::type_),
                                                        field("fillMethod", &Image::fillMethod_),
                                                        field("fillAmount", &Image::fillAmount_)});
  }

 protected:
  // Authored amounts are clamped like any other.
  void onCreate() override { setFillAmount(fillAmount_); }

 private:
  friend class Selectable;
  void swapSprite(std::string_view sprite) {
    if (swappedSprite_ != sprite) swappedSprite_ = sprite;
  }

  std::string sprite_;
  ImageType type_ = ImageType::simple;
  FillMethod fillMethod_ = FillMethod::horizontal;
  float fillAmount_ = 1.0f;
  std::string swappedSprite_;
};

}  // namespace engine
