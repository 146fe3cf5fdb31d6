#pragma once
// What every run of the game needs before it starts: its content, and in it the world it starts in.
#include "app/game_app.hpp"

namespace island {

// Loads the app's content. Start-up fails when the content has problems (exit status 1) or has no
// world of the start world's name (exit status 2: the option named one that is not there).
void loadContentForRun(GameApp& app);

}  // namespace island
