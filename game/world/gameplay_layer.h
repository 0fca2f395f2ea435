#pragma once

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/scene/layer.h"

// The layer that holds the player's map; its position, anchor and scale are
// the camera. Found in the game scene by its name.
//
// Only the two forced camera moves that tutorials and the truck ask for are
// declared so far, and they do not move yet: the camera, its bounds and its
// gestures come with the world framework.
class GameplayLayer : public eng::Layer {
public:
    static constexpr const char kNodeName[] = "GameplayLayer";

    static GameplayLayer* create();

    // Bring the given point of the map root to the window centre: gliding in
    // forceMoveTo, at once in focusOn. freeze asks that input stay off while
    // the camera moves.
    virtual void forceMoveTo(const eng::Vec2& point, bool freeze);
    virtual void focusOn(const eng::Vec2& point, bool freeze);

protected:
    GameplayLayer() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
