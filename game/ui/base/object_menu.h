#pragma once

#include <string>

#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"

namespace eng {
class EventListenerTouchOneByOne;
}  // namespace eng

// A menu built in code over the farm object that opened it, placed in world
// space above the object. Its catch-all listener claims every touch that
// begins and closes the menu at that moment, once; whether the touch then
// goes on to the farm below is the class's row of the touch table. The item
// widgets drawn over the menu take their own touches first, so pressing or
// dragging an item keeps the menu open.
//
// Classes keep a typed owner of their own (create(owner), init(owner)).
class ObjectMenu : public eng::Node {
public:
    static constexpr const char kIconFolder[] = "product/";

    const std::string& getClassName() const { return _className; }
    bool isClosing() const { return _closing; }
    // The ratio of the visible width to the window width, read at init.
    float getVisibleRatio() const { return _ratio; }

    // Closes the menu once: the class's own closing step (ending its
    // owner's highlight), its per-frame step stopped, the menu removed with
    // its listeners. Later calls do nothing.
    void closeMenu();

    // Installs the menu's touches; run last on entering. The base installs
    // nothing: a menu calls addCatchAllListener from its own.
    virtual void addTouchEvents() {}

    void onEnter() override;
    void onExit() override;

protected:
    ObjectMenu(const char* className, const char* nodeName);
    ~ObjectMenu() override;

    // The engine node's init, the screen's sizes and ratio, the closing
    // flag cleared, and the scale of the production menus (the ratio times
    // the layout set's menu scale).
    bool initObjectMenu();
    // Builds the menu's panels when it enters the scene, before its touches.
    virtual void buildMenu() {}
    // What closing does besides removing the menu.
    virtual void onMenuClosing() {}

    // The listener described above, attached to this menu.
    void addCatchAllListener();

    eng::Vec2 _visibleOrigin;
    eng::Size _winSize;
    eng::Size _visibleSize;

private:
    std::string _className;
    std::string _nodeName;
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;
    float _ratio = 1.0f;
    bool _closing = false;
};
