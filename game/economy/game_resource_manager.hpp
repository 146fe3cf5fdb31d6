#pragma once
// The world's inventory manager. It is registered with the world's container from the start; its
// counts, saving and display events arrive with the inventory work.
#include "engine/core/component.hpp"

class GameResourceManager : public engine::Component {};
