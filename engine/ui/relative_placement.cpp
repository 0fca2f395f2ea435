/*
 * Keeps a node's position and size as fractions of its parent's content size and turns them into
 * absolute values on request.
 */
#include "engine/ui/relative_placement.h"

#include "engine/scene/node.h"

namespace eng::ui {

RelativePlacement* RelativePlacement::create() { return createAutoreleased<RelativePlacement>(); }

bool RelativePlacement::init() {
    setName(NAME);
    return true;
}

void RelativePlacement::setPosition(const Vec2& fraction) {
    _position = fraction;
    _hasPosition = true;
}

void RelativePlacement::setSize(const Size& fraction) {
    _size = fraction;
    _hasSize = true;
}

// In a 960 by 640 parent, a position of (0.5, 0.25) becomes (480, 160). The flags tell a fraction
// of zero from one never set.
void RelativePlacement::apply(const Size& parentSize) const {
    Node* owner = getOwner();
    if (!owner) return;
    if (_hasSize) {
        owner->setContentSize(
            Size(_size.width * parentSize.width, _size.height * parentSize.height));
    }
    if (_hasPosition) {
        owner->setPosition(_position.x * parentSize.width, _position.y * parentSize.height);
    }
}

}  // namespace eng::ui
