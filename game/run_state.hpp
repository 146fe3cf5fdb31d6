#pragma once
// What the game keeps for one run of the app only, in statics of several subsystems: the tutorial's
// once-per-run analytics flags, the clear-data switch, the settings switches and the static events
// of units. A process that runs the game more than once (scenarios, tests) resets them between
// runs. The hub's slots are not among them: they outlive every run, and each subscriber removes
// its own handlers.

// Puts every run-only static back as a fresh start of the app finds it.
void ResetRunState();
