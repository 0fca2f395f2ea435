#pragma once

#include "engine/scene/scene.h"

// The whole farm as the world builder makes it: the offline demo farm built
// on the packaged map, scaled down so the map fits the window. The asset
// pack must be loaded first.
class FarmOverviewScene : public eng::Scene {
public:
    // Null (logged) when the map or the demo data cannot be loaded.
    static FarmOverviewScene* create();

protected:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
};
