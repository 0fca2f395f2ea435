#pragma once

#include "engine/scene/scene.h"

// The three visitors near their home points on the demo farm, each with the
// bubble of the item it asks for, and the scarecrow beside them with a hint.
// The visitors stand in their start animation and their bubbles stay, so
// any frame shows the same picture. The asset pack must be loaded first.
class VisitorsScene : public eng::Scene {
public:
    // Null (logged) when the farm or a visitor cannot be made.
    static VisitorsScene* create();

protected:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
};
