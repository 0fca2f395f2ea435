#pragma once

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/services/menu_loader.h"

// How popups are opened and closed from anywhere in the game: one copy at
// a time in the running scene, found by the class name.

// The popup in the running scene, or null.
template <class Popup>
Popup* findPopup() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<Popup*>(Popup::kClassName) : nullptr;
}

// Opens Popup's layout of the current layout set unless the running scene
// shows it already. A hide-on-close popup found there is shown again and
// refreshed instead (built hidden when told). `configure` gets a new popup
// before it enters the scene, for the values its opener passes. The popup
// stands at the window's centre at z, under its class name. Null when
// nothing new opened.
template <class Popup, class Reader>
Popup* tryOpenPopup(const std::function<void(Popup*)>& configure = {}, bool buildHidden = false,
                    int z = _onClickMenuZOrder) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!scene) {
        eng::log("No running scene for %s", Popup::kClassName);
        return nullptr;
    }
    if (eng::Node* shown = scene->getChildByName(Popup::kClassName)) {
        auto* popup = dynamic_cast<Popup*>(shown);
        if (popup && popup->hidesOnClose()) popup->reopen(buildHidden);
        return nullptr;
    }
    Popup* popup = loadMenuLayout<Popup, Reader>();
    if (!popup) return nullptr;
    popup->setBuildHidden(buildHidden);
    if (configure) configure(popup);
    const eng::Size window = director->getWinSize();
    popup->setPosition(window.width * 0.5f, window.height * 0.5f);
    scene->addChild(popup, z, Popup::kClassName);
    return popup;
}

// Closes the popup when the running scene shows it.
template <class Popup>
void tryClosePopup() {
    if (Popup* popup = findPopup<Popup>()) popup->close();
}

// The HUD's way of opening the settings, shop and friends popups: a hidden
// copy left by an earlier close is thrown away and a fresh one built from
// the layout at `path`, under `name`. Nothing while a visible copy shows.
template <class Reader, class Popup>
Popup* openFreshPopup(const std::string& name, const std::string& path) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!scene) return nullptr;
    if (eng::Node* hidden = scene->getChildByName(name); hidden && !hidden->isVisible()) {
        hidden->stopAllActions();
        hidden->unscheduleUpdate();
        hidden->removeFromParentAndCleanup(true);
    }
    if (scene->getChildByName(name)) return nullptr;
    Popup* popup = loadLayoutAs<Popup, Reader>(name, path, name);
    if (!popup) return nullptr;
    popup->setName(name);
    const eng::Size window = director->getWinSize();
    popup->setPosition(window.width * 0.5f, window.height * 0.5f);
    scene->addChild(popup, _onClickMenuZOrder, name);
    return popup;
}
