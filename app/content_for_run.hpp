#pragma once
// What every run of the game needs before it starts: its content, and in it the world it starts in.
#include <filesystem>

#include "app/game_app.hpp"

namespace island {

// Loads the app's content and holds it to everything island --check-content checks, worlds built
// once included. Start-up fails when the content has problems (exit status 1) or has no world of
// the start world's name (exit status 2: the option named one that is not there).
void loadContentForRun(GameApp& app);

// The same check for a run that loads its content itself (a scenario does, for every run it
// starts): start-up fails when the content in `contentDir` has problems.
void refuseBrokenContent(const std::filesystem::path& contentDir);

}  // namespace island
