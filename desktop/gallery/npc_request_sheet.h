#pragma once

#include "engine/scene/scene.h"

// The visitor request menu over the demo farm: Penny asks for three eggs
// for 60 coins while the barn holds two. The asset pack must be loaded
// first.
class NPCRequestSheet : public eng::Scene {
public:
    // Null (logged) when the farm cannot be made.
    static NPCRequestSheet* create();
    void onEnterTransitionDidFinish() override;

protected:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
};
