#pragma once

#include <memory>

#include "game/world/virtual_3d_bounding.h"

// The depth box of a figure standing on the farm (the visitors, the
// scarecrow): 40 x 40 pixels on the ground and 100 high, drawn from 20
// pixels below the figure's feet.
inline std::unique_ptr<FreeRunObjectBounding> makeFigureBounding() {
    auto bounding = std::make_unique<FreeRunObjectBounding>();
    bounding->setBoundingSizeWidthPixel(40, 40, 100);
    bounding->setOriginOffset(0, -20);
    return bounding;
}
