#include "app/content_for_run.hpp"

#include <fmt/format.h>

#include "engine/core/error_policy.hpp"

namespace island {

void loadContentForRun(GameApp& app) {
  if (!app.loadContent()) {
    engine::failStartup("the content has problems", "run island --check-content");
  }
  const std::string& world = app.settings().startWorld;
  if (!app.content().hasWorld(world)) {
    engine::failStartup(
        fmt::format("there is no world '{}' in {}", world, app.settings().contentDir.string()),
        fmt::format("give --world one of {}", fmt::join(app.content().worldNames(), ", ")), 2);
  }
}

}  // namespace island
