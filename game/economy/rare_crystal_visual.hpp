#pragma once
// Marks the model of a rare crystal: the entity that floats and spins, and whose hiding takes the
// pickup volume with it.
#include "game/economy/game_resource_component.hpp"

class RareCrystalVisual : public GameResourceComponent::Visual {};
