#pragma once

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"

// The tutorials' bobbing arrow that points at a farm object. It follows its
// owner: each frame it moves to the owner's position, and its picture bobs
// between the offset and 20 above it.
class ClickHereArrow : public eng::Node {
public:
    static constexpr const char kPicture[] = "UI/ui_images/click_here_arrow.png";
    static constexpr float kBobHeight = 20.0f;
    static constexpr float kBobDuration = 0.8f;

    static ClickHereArrow* create(const eng::Vec2& offset);

    // Retained, so that an owner taken off the map while the arrow still
    // shows cannot leave the arrow reading a freed node.
    virtual eng::Node* getOwner() const { return _owner; }
    virtual void setOwner(eng::Node* owner);
    ~ClickHereArrow() override;

    bool init(const eng::Vec2& offset);
    void update(float dt) override;

protected:
    ClickHereArrow() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::Vec2 _offset;
    eng::Node* _owner = nullptr;
};
