#pragma once

#include "engine/scene/scene.h"

class Ranch;

// The three ranches side by side, each with animals in the states a player
// meets: walking, hungry, eating and ready to collect. The animals stand on
// free cells of their pen's grid; after kHoldSeconds the pens stop, so any
// later frame shows the same picture. The chicken pen is tapped once the
// scene runs: its feed and collector menu stands above it. The asset pack
// must be loaded first.
class RanchScene : public eng::Scene {
public:
    static constexpr float kHoldSeconds = 0.5f;

    // Null (logged) when a pen or an animal skeleton is missing.
    static RanchScene* create();

    void update(float dt) override;

protected:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;

private:
    eng::Node* _farm = nullptr;  // a child; not retained
    Ranch* _tapped = nullptr;    // on the farm until tapped; not retained
    float _elapsed = 0.0f;
    bool _held = false;
};
