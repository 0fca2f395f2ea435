#pragma once

#include "engine/core/create.h"
#include "game/world/gameplay_layer.h"

// The layer that shows a visited farm, above the visit's touch filter; found
// in the game scene by its name while a visit lasts.
//
// Its camera is the player's layer's, over the visited map. It only looks:
// no depth sort, no menu glide, no sound, and no save point, since nothing
// of a visited world is the player's to save.
class OtherWorldLayer : public GameplayLayer {
public:
    static constexpr const char* kNodeName = GameplayLayer::kVisitedFarmNodeName;
    static constexpr int kMapZOrder = -900;

    static OtherWorldLayer* create() { return eng::createAutoreleased<OtherWorldLayer>(); }

    bool init() override;
    void update(float dt) override;
    void onExit() override;
    void forceMoveTo(const eng::Vec2& point, bool freeze) override;

protected:
    OtherWorldLayer() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    eng::Node* shownMapRoot() const override;
};
