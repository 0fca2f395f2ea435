#pragma once

#include <string>

#include "engine/core/create.h"
#include "game/ui/farm/machine_overhead_menu.h"

// The guild helpers' photo cards over a machine, until the player collects
// them: one card named "helper_" + i per helper, with the member's photo
// and farm name, in the layout "UI/machine_askhelp_" + k + "helper.csb".
class MachineHelperMenu : public MachineOverheadMenu {
public:
    static constexpr const char kSavedFont[] = "UI/GROBOLD.ttf";

    static MachineHelperMenu* create();
    bool init() override;

    // Rebuilds the cards from the owner's helper id list; the layout's slots
    // beyond the helpers show nothing.
    void initFromRootNode() override;
    // The shown cards fly off and the time the helpers saved falls below
    // the bubble; the caller empties the helper list and rebuilds the node
    // afterwards.
    void pickUpHelpers();

    // The "-" + time text of the last pickUpHelpers; "" before.
    const std::string& getLastSavedTimeText() const { return _lastSavedText; }
    // The seconds n helpers save: n shares of the guild's total boost, none
    // when the guild allows no helpers.
    static long long savedSeconds(int helpers, int totalBoostSeconds, int helperLimit);
    // The helper's photo: the built-in friend's own, a member's picture
    // when the game has one; "" (the card's own photo) otherwise.
    static std::string photoPathOf(const std::string& userId);

protected:
    MachineHelperMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void getHelper(eng::Node* card, float delay);

    std::string _lastSavedText;
};
