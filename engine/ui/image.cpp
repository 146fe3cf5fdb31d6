#include "engine/ui/image.hpp"

#include "engine/ui/rect_transform.hpp"

namespace engine {

void Image::setSprite(std::string sprite) {
  if (sprite_ == sprite) return;
  sprite_ = std::move(sprite);
  requestLayoutOf(*this);
}

void Image::setImageType(ImageType type) {
  if (type_ == type) return;
  type_ = type;
  requestLayoutOf(*this);
}

void Image::setFillAmount(float amount) {
  // Written so that NaN lands on 0 rather than passing through.
  if (!(amount > 0.0f)) {
    fillAmount_ = 0.0f;
  } else if (amount > 1.0f) {
    fillAmount_ = 1.0f;
  } else {
    fillAmount_ = amount;
  }
}

}  // namespace engine
