#pragma once
// The robber's role components that are a swordsman's as they are.
#include "game/enemies/robber_move.hpp"
#include "game/enemies/swordsman_roles.hpp"

class RobberHealth : public SwordsmanHealth {};
class RobberDetect : public SwordsmanDetect {};
class RobberZoneDetect : public SwordsmanZoneDetect {};
class RobberGUI : public SwordsmanGUI {};
class RobberVisual : public SwordsmanVisual {};
