#pragma once

#include "engine/core/create.h"
#include "engine/scene/scene.h"

// The first scene of the process, and the one the game restarts from (after
// a long absence, or through the error popup's reconnect button). On the
// first run the intro story plays over the loading screen.
class LoadingScene : public eng::Scene {
public:
    static constexpr const char kStoryName[] = "Story";
    static constexpr const char kLoadingScreenName[] = "LoadingScreen";

    // A new scene, or null when it cannot be made.
    static LoadingScene* create();
    // Starts the game again from a new loading scene: input off and every
    // listener dropped first, so nothing of the old game reacts while it
    // starts (the loading scene switches input on again). False, changing
    // nothing, when the scene cannot be made.
    static bool restartGame();

    void onEnter() override;
    // Adds the loading screen from its layout.
    void callLoadingScreen();

protected:
    LoadingScene() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
};
