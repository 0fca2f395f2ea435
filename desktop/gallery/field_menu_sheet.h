#pragma once

#include "engine/scene/scene.h"

// The field menus as the player meets them, side by side over three
// fields at level 6: a free field's seed menu (the first of its two pages,
// the next-page button and the page dots), a ripe field's sickle and a
// growing field's countdown bar with its speed-up price. The asset pack
// must be loaded first.
class FieldMenuSheet : public eng::Scene {
public:
    // Null (logged) when a field or a menu cannot be made.
    static FieldMenuSheet* create();

protected:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
};
