#pragma once

#include "engine/core/create.h"
#include "engine/scene/node.h"

// The build shop, sliding in from the left.
//
// Only what closing it from elsewhere relies on is here so far: onDestory.
// The pages, the rows, drag-to-place and the slide animations come with the
// build shop.
class ShopMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "ShopMenu";

    static ShopMenu* create();

    // Closes the shop: here it leaves its parent at once.
    virtual void onDestory();

protected:
    ShopMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
