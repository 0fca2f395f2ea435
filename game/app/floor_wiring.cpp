/*
 * Runs the per-floor fillers once, lowest floor first; later calls return at once.
 */
#include "game/app/floor_wiring.h"

#include "game/app/floor_wiring_parts.h"

void wireFloors() {
    static bool wired = false;
    if (wired) return;
    wired = true;
    wireDataFloor();
    wireNetFloor();
    wireWorldFloor();
    wireObjectsFloor();
    wireUiFloor();
}
