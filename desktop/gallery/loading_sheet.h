#pragma once

#include "engine/core/create.h"
#include "game/app/loading_scene.h"

// The game's loading scene in the offline demo mode, so nothing contacts a
// server, with the story marked as read: the loading screen shows at once.
// As soon as it has entered, the screen is held still with its bar at
// kShownAssets of the loader's total, so every frame shows the same moment
// part way through loading (and the scene never moves on to the farm).
class LoadingSheet : public LoadingScene {
public:
    static constexpr int kShownAssets = 85;

    static LoadingSheet* create() { return eng::createAutoreleased<LoadingSheet>(); }

    void onEnter() override;

protected:
    LoadingSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
};
