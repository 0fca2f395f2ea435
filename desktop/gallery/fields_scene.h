#pragma once

#include "engine/scene/scene.h"

// Growing fields and the truck on its delivery run over a farm-green ground:
// six fields in two rows, empty, just planted, in the second stage and ripe,
// beside the truck's home, with the truck driving off with its load. The
// truck stops on its way after kTruckSeconds, so any later frame shows the
// same picture. The asset pack must be loaded first.
class FieldsScene : public eng::Scene {
public:
    static constexpr float kTruckSeconds = 5.0f;

    // Null (logged) when the skeletons are missing.
    static FieldsScene* create();

    void update(float dt) override;

protected:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;

private:
    eng::Node* _truck = nullptr;  // a child of the farm; not retained
    float _elapsed = 0.0f;
};
