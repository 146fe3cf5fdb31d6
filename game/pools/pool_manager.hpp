#pragma once
// The world's pools of reusable pieces. Registered with the world's container from the start;
// the pools themselves arrive with the pooling work.
#include "engine/core/component.hpp"

class PoolManager : public engine::Component {};
