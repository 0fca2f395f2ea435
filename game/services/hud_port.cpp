/*
 * Holds one process-wide port pointer that starts at a do-nothing object, so callers of get() need
 * no null test before calling through it. set() swaps the pointer and owns nothing.
 */
#include "game/services/hud_port.h"

#include "game/services/unfilled_seam.h"

namespace {

// Before the wiring: nothing shown, nothing opened.
class UnsetHudPort final : public HudPort {
public:
    // The position is left unwritten, so a caller must test the result before reading it.
    bool findTarget(Target, eng::Vec2*) const override {
        logUnfilledSeam("HudPort");
        return false;
    }
    void refreshHud() override { logUnfilledSeam("HudPort"); }
    void refreshStorageBar() override { logUnfilledSeam("HudPort"); }
    void refreshGuildBar() override { logUnfilledSeam("HudPort"); }
    void callGoToStorageMenu(int) override { logUnfilledSeam("HudPort"); }
    void callLevelUpMenu() override { logUnfilledSeam("HudPort"); }
    void callGuildExpMenu() override { logUnfilledSeam("HudPort"); }
    void callNotEnoughResMenu(ProductionMenu*, const std::string&, const std::vector<ConsumeItem>&,
                              eng::Node*) override {
        logUnfilledSeam("HudPort");
    }
    void closeShopMenu() override { logUnfilledSeam("HudPort"); }
};

UnsetHudPort unsetPort;
HudPort* currentPort = &unsetPort;

}  // namespace

HudPort* HudPort::get() { return currentPort; }

// Null goes back to the do-nothing port. A port passed in must stay alive until another replaces
// it.
void HudPort::set(HudPort* port) { currentPort = port ? port : &unsetPort; }
