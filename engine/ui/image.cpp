#include "engine/ui/image.hpp"

namespace engine {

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
