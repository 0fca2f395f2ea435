#pragma once

#include "engine/core/create.h"
#include "engine/scene/scene.h"

class Barn;

// The old buildings being painted, over a farm-green ground: a barn with
// half its parts painted and the brush the tap on it opened, a silo painted to the end
// and launched, and a home with two parts painted. The parts are painted in
// the first second, one after another as the brush would. The asset pack
// must be loaded first.
class PaintingScene : public eng::Scene {
public:
    // Null (logged) when a building cannot be made.
    static PaintingScene* create() { return eng::createAutoreleased<PaintingScene>(); }

protected:
    PaintingScene() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
    void update(float dt) override;

private:
    Barn* _barn = nullptr;  // on the map until tapped; not retained
};
