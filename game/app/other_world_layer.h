#pragma once

#include "engine/core/create.h"
#include "game/world/gameplay_layer.h"

// The layer that shows a visited farm, above the visit's touch filter; found
// in the game scene by its name while a visit lasts.
//
// Only its name and the camera moves it shares with the player's layer are
// here so far; building the visited map on it comes with visiting. Until
// then it neither takes the player's map, nor steps, nor saves: a visited
// world has no save point.
class OtherWorldLayer : public GameplayLayer {
public:
    static constexpr const char kNodeName[] = "OtherWorldLayer";

    static OtherWorldLayer* create() { return eng::createAutoreleased<OtherWorldLayer>(); }

    bool init() override { return eng::Layer::init(); }
    void update(float) override {}
    void onExit() override { eng::Layer::onExit(); }

protected:
    OtherWorldLayer() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
