#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/scene/layer.h"
#include "game/ui/base/popup_opening.h"

// The head-up display of the game scene, found there by its name.
//
// Only what the flying rewards rely on is here so far: the four screen
// positions they fly to and the refresh after a landing. The counters,
// buttons and badges come with the HUD.
class MainUI : public eng::Layer {
public:
    static constexpr const char kNodeName[] = "MainUI";

    static MainUI* create();

    // World positions of the level text, the coin text, the diamond text and
    // the shop button; the origin until the HUD lays itself out.
    virtual eng::Vec2 getExpPositionOnScreen() const { return eng::Vec2::ZERO; }
    virtual eng::Vec2 getCoinPositionOnScreen() const { return eng::Vec2::ZERO; }
    virtual eng::Vec2 getPremiumCoinPositionOnScreen() const { return eng::Vec2::ZERO; }
    virtual eng::Vec2 getShopIconPositionOnScreen() const { return eng::Vec2::ZERO; }

    // Shows the player's current numbers again.
    virtual void loadDataToNode() {}

    // Opens the popup the HUD's buttons open (settings, shop, friends) from
    // the layout at `path` under `name`, replacing a hidden copy that an
    // earlier close left in the scene. Null when a copy shows already.
    template <class Reader, class Popup>
    static Popup* callPopupMenu(const std::string& name, const std::string& path) {
        return openFreshPopup<Reader, Popup>(name, path);
    }

protected:
    MainUI() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
