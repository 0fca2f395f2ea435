#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/scene/component.h"

namespace eng {
class Node;
class Touch;
}  // namespace eng

// Press feedback of a button, added to its widget under the name "Button":
// the widget shrinks while the finger is on it and grows back when the
// finger leaves or lets go. Holding an item icon may show a tooltip through
// it. The menus call it from their widgets' touch callbacks by event kind.
class ButtonComponent : public eng::Component {
public:
    static constexpr const char kName[] = "Button";

    // Menus pass, as a rule, (0.15 s, 0.8 x the widget's scale, 0.2 s, the
    // widget's scale).
    static ButtonComponent* create(float downDuration, float downScale, float upDuration,
                                   float upScale);
    bool init(float downDuration, float downScale, float upDuration, float upScale);

    virtual float getScaleDownDuration() const { return _scaleDownDuration; }
    virtual void setScaleDownDuration(float seconds) { _scaleDownDuration = seconds; }
    virtual float getScaleDown() const { return _scaleDown; }
    virtual void setScaleDown(float scale) { _scaleDown = scale; }
    virtual float getScaleUpDuration() const { return _scaleUpDuration; }
    virtual void setScaleUpDuration(float seconds) { _scaleUpDuration = seconds; }
    virtual float getScaleUp() const { return _scaleUp; }
    virtual void setScaleUp(float scale) { _scaleUp = scale; }
    // True between press and release.
    virtual bool getIsTouched() const { return _isTouched; }
    virtual void setIsTouched(bool touched) { _isTouched = touched; }

    void onTouchBegan();
    // The pressed scale while the point (world space) lies on the widget,
    // the released scale once it is off.
    void onTouchMoved(const eng::Vec2& point);
    void onTouchEnded();
    void onTouchCanceled();
    // Whether the touch lies on the widget.
    bool touchDetect(const eng::Touch* touch) const;
    // Swaps the widget for another one that takes over at the current scale
    // and plays its own release, scaled to the distance it has to go.
    void onButtonRelease(eng::Node* widget);

    // The tooltip with the message above the widget, unless one shows.
    void callDetailBoxMenu(const std::string& message);
    void removeDetailBoxMenu();
    // Changes the text of the tooltip that shows.
    void setDetailBoxString(const std::string& message);

protected:
    ButtonComponent() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    float _scaleDownDuration = 0.15f;
    float _scaleDown = 0.8f;
    float _scaleUpDuration = 0.2f;
    float _scaleUp = 1.0f;
    bool _isTouched = false;
};
