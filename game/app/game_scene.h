#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/scene.h"

// The scene of the farm itself, with its layers, HUD and visits.
//
// Only the start of a visit is declared so far, and it does nothing yet: the
// layers, the back key and visiting come with the game scene.
class GameScene : public eng::Scene {
public:
    static GameScene* create() { return eng::createAutoreleased<GameScene>(); }

    // Leaves for the farm of that user.
    virtual void loadOtherWorld(const std::string& userId);

protected:
    GameScene() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
