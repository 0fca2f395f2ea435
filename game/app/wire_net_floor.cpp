#include "game/app/floor_wiring_parts.h"

// The seams game/net declares for its calls upward.
void wireNetFloor() {}
