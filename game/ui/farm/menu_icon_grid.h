#pragma once

#include "engine/core/vec2.h"

// Where the i-th of count icons sits in the bubbles over farm objects: rows
// of three, centred on the bubble's origin, the first row on top.
eng::Vec2 menuIconGridPosition(int index, int count);
