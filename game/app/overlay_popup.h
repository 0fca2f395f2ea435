#pragma once

#include <functional>
#include <string>

#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"
#include "engine/ui/widget.h"

class ButtonComponent;

namespace eng {
class EventListenerTouchOneByOne;
namespace ui {
class Text;
}  // namespace ui
}  // namespace eng

// The common part of the popups that stand above everything else in the
// running scene (the error popup, the exit menu): the design frame scaled to
// fit the screen, a dimming backdrop, a listener that takes every touch, and
// closing at most once.
class OverlayPopup : public eng::Node {
public:
    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // Kept for whoever opened the popup; the popup itself never reads it.
    eng::Node* getOwner() const { return _owner; }
    void setOwner(eng::Node* owner) { _owner = owner; }
    // Retained: dropping every listener at a reconnect must not leave the
    // popup pointing at a freed one.
    eng::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }
    void setTouchListener(eng::EventListenerTouchOneByOne* listener);

    bool isOpen() const { return _isOpen; }
    bool isClosing() const { return _isClosing; }

    void onExit() override;

    // Press feedback of a button from its touch callback: the "Button"
    // component shrinks or restores the widget by event kind. True for an
    // ended touch after its feedback, the moment a button acts; false, and
    // nothing happens, when the sender has no such component.
    static bool buttonFeedback(eng::Ref* sender, eng::ui::TouchEventType type);
    // Whether the sender is a widget with that component.
    static bool hasPressFeedback(eng::Ref* sender) { return pressFeedbackOf(sender) != nullptr; }

protected:
    OverlayPopup() = default;
    ~OverlayPopup() override;

    // Records the screen, marks the popup open, switches the design frame
    // "screen_size" off for touches, fits the popup to the visible screen,
    // hides the frame's editing colour outside the demo mode and lays one
    // dimming backdrop under the popup.
    void initFrame();
    // One dimming backdrop more, placed over the whole visible screen.
    void addBackdrop();
    // A swallowing listener at the popup's place in the scene graph that
    // claims every touch; onEnded (may be empty) gets each claimed touch's
    // end.
    void addSwallowingTouchListener(const std::function<void()>& onEnded);
    // Removes the popup, once: later calls and calls during the removal do
    // nothing.
    void close();

    // The widget becomes touchable and gets the menus' usual press feedback.
    static void makePressable(eng::ui::Widget* button);
    // The widget takes no touches and gets the game's font style.
    static void makeLabel(eng::ui::Text* text);

    eng::Vec2 _visibleOrigin;
    eng::Size _winSize;
    eng::Size _visibleSize;

private:
    static ButtonComponent* pressFeedbackOf(eng::Ref* sender);

    std::string _sourceFileName;
    eng::Node* _owner = nullptr;
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _isOpen = false;
    bool _isClosing = false;
};
