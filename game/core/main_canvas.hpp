#pragma once
// Marks the world's main screen canvas.
#include "engine/core/component.hpp"

class MainCanvas : public engine::Component {};
