#include "game/app/floor_wiring_parts.h"

// The seams game/data declares for its calls upward.
void wireDataFloor() {}
