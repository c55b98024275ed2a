#pragma once

#include "core/live_content.h"

// Base of the level-complete bonuses, which a design names by template. The
// bonus kinds extend it.
class CompleteBonus : public Kestav::GameCore::ILiveContent {};
