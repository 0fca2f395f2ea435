#pragma once

#include "engine/scene/layer.h"

namespace eng {
class Event;
class Label;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

// A developer tool: two experience icons glide across the screen, and a touch
// tells whether it caught the one that carries a physics outline. Only the
// developer scenes program opens it.
class TouchTestScene : public eng::Layer {
public:
    // A new scene holding the layer.
    static eng::Scene* createScene();
    static TouchTestScene* create();
    bool init() override;

    // The target when one of the running scene's physics shapes under the
    // touch belongs to it, else null.
    eng::Node* nodeUnderTouch(eng::Touch* touch) const;
    // Ends the program.
    void menuCloseCallback(eng::Ref* sender);

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

    eng::Sprite* getTarget() const { return _target; }
    eng::Label* getStatusLabel() const { return _status; }

protected:
    TouchTestScene() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::Sprite* _target = nullptr;
    eng::Label* _status = nullptr;
};
