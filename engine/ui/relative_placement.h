#pragma once

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/component.h"

namespace eng::ui {

// A node's position and size as fractions of its parent's content size,
// kept by the layout loader for the layout step (LayoutLoader::doLayout).
// It rides on the node as a component under NAME.
class RelativePlacement : public Component {
public:
    static constexpr const char* NAME = "eng.ui.RelativePlacement";

    static RelativePlacement* create();
    bool init() override;

    void setPosition(const Vec2& fraction);
    bool hasPosition() const { return _hasPosition; }
    const Vec2& getPosition() const { return _position; }
    void setSize(const Size& fraction);
    bool hasSize() const { return _hasSize; }
    const Size& getSize() const { return _size; }

    // Sizes, then places, the owner against its parent's content size.
    void apply(const Size& parentSize) const;

protected:
    RelativePlacement() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    Vec2 _position;
    Size _size;
    bool _hasPosition = false;
    bool _hasSize = false;
};

}  // namespace eng::ui
