#include "app/content_for_run.hpp"

#include <fmt/format.h>

#include <vector>

#include "app/check_content.hpp"
#include "engine/core/error_policy.hpp"
#include "engine/core/log.hpp"
#include "game/register_types.hpp"

namespace island {

namespace {

// A problem the game would only meet once it plays there (a template missing in a world, a world
// name that is not there) ends the run before it starts, as the content check would.
void refuseProblems(const std::vector<engine::ContentProblem>& problems) {
  if (problems.empty()) return;
  for (const auto& problem : problems) engine::log::error("{}", problem.text());
  engine::failStartup("the content has problems", "run island --check-content");
}

}  // namespace

void loadContentForRun(GameApp& app) {
  refuseProblems(findContentProblems(app.content(), app.settings().contentDir));
  const std::string& world = app.settings().startWorld;
  if (!app.content().hasWorld(world)) {
    engine::failStartup(
        fmt::format("there is no world '{}' in {}", world, app.settings().contentDir.string()),
        fmt::format("give --world one of {}", fmt::join(app.content().worldNames(), ", ")), 2);
  }
}

void refuseBrokenContent(const std::filesystem::path& contentDir) {
  engine::TypeRegistry types;
  RegisterGameTypes(types);
  engine::ContentLibrary library(types);
  refuseProblems(findContentProblems(library, contentDir));
}

}  // namespace island
