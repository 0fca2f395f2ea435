#pragma once

#include "engine/scene/node.h"

namespace eng {

// A full-window node placed by its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace eng
