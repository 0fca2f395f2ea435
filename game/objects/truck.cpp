#include "game/objects/truck.h"

#include <memory>

#include "game/world/virtual_3d_bounding.h"

const eng::Vec2 Truck::kHomePosition(4985.0f, 3450.0f);

bool Truck::init() {
    if (!FreeRunObject::init()) return false;
    setIsMovable(false);
    auto box = std::make_unique<FreeRunObjectBounding>();
    box->setBoundingSizeWidthPixel(200, 100, 150);
    setVirtual3DBounding(std::move(box));
    registerTouchListener();
    return true;
}

void Truck::putTruckToHome(bool) {
    setPosition(kHomePosition);
    if (Virtual3DBounding* box = getVirtual3DBounding())
        box->setPro2D(kHomePosition.x, kHomePosition.y);
}

bool Truck::tryCallTruckSendGood() { return true; }

void TruckOrderBoard::setTaskView(int, bool, bool) {}
