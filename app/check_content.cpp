#include "app/check_content.hpp"

#include <iostream>

#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "game/register_types.hpp"

namespace island {

int runContentCheck(const std::filesystem::path& contentDir) {
  engine::TypeRegistry types;
  RegisterGameTypes(types);
  engine::ContentLibrary library(types);
  const bool loaded = library.load(contentDir);
  const bool worlds = loaded && library.checkWorlds();
  for (const auto& problem : library.problems()) std::cerr << problem.text() << '\n';
  if (!loaded || !worlds) {
    std::cerr << "check-content: " << library.problems().size() << " problem(s) in "
              << contentDir.string() << '\n';
    return 1;
  }
  std::cout << "check-content: " << library.worldNames().size() << " worlds, all references "
            << "resolved, no problems\n";
  return 0;
}

}  // namespace island
