/*
 * Holds the one HudPopups object, built on the first call and shared by its callers.
 */
#include "game/ui/hud/hud_popups.h"

HudPopups& hudPopups() {
    static HudPopups popups;
    return popups;
}
