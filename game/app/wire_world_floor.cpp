#include "game/app/floor_wiring_parts.h"

// The seams game/world declares for its calls upward.
void wireWorldFloor() {}
