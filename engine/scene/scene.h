#pragma once

#include "engine/scene/node.h"

namespace eng {

// The root of what is shown. Placed by its lower-left corner and as large as
// the window.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace eng
