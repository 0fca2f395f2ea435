#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene.h"

class ProductionBuildingData;

// The machine menus as the player meets them, over three machines of the
// packaged game data at level 10: a dairy's menu with three jobs queued, a
// free slot and the button that buys the next one; a bakery's construction
// bar; and a sugar mill's bubble of three finished products. The asset
// pack must be loaded first.
class MachineMenuSheet : public eng::Scene {
public:
    // Null (logged) when a machine or a menu cannot be made.
    static MachineMenuSheet* create();
    ~MachineMenuSheet() override;

protected:
    MachineMenuSheet();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;

private:
    std::vector<std::unique_ptr<ProductionBuildingData>> _records;
};
