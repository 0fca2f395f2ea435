#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene.h"

class Machine;
class ProductionBuildingData;

// Three machines over a farm-green ground: a bakery under construction, a
// dairy producing with two finished products waiting over it, long-pressed
// once the scene runs (its turn menu above it), and a sugar mill whose guild
// help request has brought two helpers. The asset pack must be loaded first.
class MachinesScene : public eng::Scene {
public:
    // Null (logged) when a machine cannot be made.
    static MachinesScene* create();
    ~MachinesScene() override;

protected:
    MachinesScene();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
    void update(float dt) override;

private:
    Machine* _pressed = nullptr;  // on the map until pressed; not retained
    // The machines' records, which the world's record list keeps in the game.
    std::vector<std::unique_ptr<ProductionBuildingData>> _records;
};
