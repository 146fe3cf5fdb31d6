/*
 * Registers the UI component types with the registry passed in, one call per type, keeping nothing
 * itself. The abstract base Selectable has no line here; Toggle, for one, brings the base's fields
 * along in its own fields().
 */
#include "engine/ui/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {

void registerUiTypes(TypeRegistry& types) {
  types.component<Canvas>();
  types.component<RectTransform>();
  types.component<CanvasGroup>();
  types.component<Image>();
  types.component<RawImage>();
  types.component<Text>();
  types.component<Button>();
  types.component<Toggle>();
  types.component<FloatingJoystick>();
}

}  // namespace engine
