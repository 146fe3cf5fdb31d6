#pragma once
// The world's fog and water colours. Registered with the world's container from the start; the
// colour changes arrive with the environment work.
#include "engine/core/component.hpp"

class FogManager : public engine::Component {};
