#pragma once
// A portal as its location sees it: a unit whose entity is switched on once it has been
// activated. Travelling through it comes with the travel work.
#include "game/units/main.hpp"

class PortalMain : public BaseUnitComponent::Main {};
