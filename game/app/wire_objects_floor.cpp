#include "game/app/floor_wiring_parts.h"

// The seams game/objects declares for its calls upward.
void wireObjectsFloor() {}
