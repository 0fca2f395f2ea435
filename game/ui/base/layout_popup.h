#pragma once

#include <string>

#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"

namespace eng {
class EventListenerTouchOneByOne;
namespace ui {
class Text;
}  // namespace ui
}  // namespace eng

// A popup whose content is a layout file: the layout loader builds the
// popup itself through the class's reader (the class name + "Reader"), so
// the layout's root is the popup. Entering the scene runs its layout pass
// (initFromRootNode), fills it from the game state (loadDataToNode) and
// installs its touches (addTouchEvent), in that order.
//
// A popup closes once: the closing flag guards its close button and its
// outside-touch listener alike, even when both fire in one frame. The
// hide-on-close kind stays in the scene hidden, and the next opener shows
// it again refreshed (reopen) instead of building it anew.
class LayoutPopup : public eng::Node {
public:
    enum class OnClose { Removes, Hides };
    enum class OutsideTouch { Closes, Stays };

    // The layout path the popup was loaded from.
    virtual const std::string& getSourceFileName() const { return _sourceFileName; }
    virtual void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // The catch-all listener; null until addTouchEvent. Retained: dropping
    // every listener of the scene must not leave the popup pointing at a
    // freed one.
    virtual eng::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }
    virtual void setTouchListener(eng::EventListenerTouchOneByOne* listener);

    const std::string& getClassName() const { return _className; }
    // Set at the end of the layout pass; nothing closes before it.
    bool isReady() const { return _ready; }
    bool isClosing() const { return _closing; }
    // Hide-on-close popups: built hidden when opened with true.
    bool getBuildHidden() const { return _buildHidden; }
    void setBuildHidden(bool hidden) { _buildHidden = hidden; }
    bool hidesOnClose() const { return _onClose == OnClose::Hides; }
    // A hide-on-close popup that must really go (its owner leaves) is
    // removed by its next close instead.
    void setRemoveOnClose(bool remove) { _removeOnClose = remove; }

    // Closes the popup once; later calls do nothing.
    void close();
    // Shows a hidden popup again: visible, no longer closing, built hidden
    // as told, back to its first state (reset) and refilled.
    void reopen(bool buildHidden);

    // The layout pass. The base fits the "screen_size" frame to the screen
    // and lays a black screen behind the popup.
    virtual void initFromRootNode();
    // Fills the looked-up children from the game state.
    virtual void loadDataToNode() {}
    // The catch-all listener; classes add their buttons' handlers after it.
    virtual void addTouchEvent();

    void onEnter() override;
    void onExit() override;

protected:
    explicit LayoutPopup(const char* className, OutsideTouch outside = OutsideTouch::Closes,
                         OnClose onClose = OnClose::Removes);
    ~LayoutPopup() override;

    // Back to the first state before a reopened popup is refilled (the
    // first page, no selection).
    virtual void reset() {}

    // fitToScreenFrame, then one black screen behind the popup.
    void layoutFrame();
    // Reads the screen's sizes; switches the "screen_size" frame off for
    // touches, fits the popup to the visible screen by it and hides its
    // editing colour outside the debug mode. Popups that leave the farm
    // beside them in view lay no black screen and call this alone.
    void fitToScreenFrame();
    // One more black screen over the whole visible screen.
    void addBlackScreen();
    // The swallowing or passing listener of the class's row in the touch
    // table, claiming every touch; a touch that ends outside the popup's
    // widgets closes it unless the popup stays on outside touches.
    void addCatchAllListener();
    // The text takes no touches and gets the language's font.
    static void makeLabel(eng::ui::Text* text);

    eng::Vec2 _visibleOrigin;
    eng::Size _winSize;
    eng::Size _visibleSize;

private:
    std::string _className;
    std::string _sourceFileName;
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;
    OutsideTouch _outsideTouch;
    OnClose _onClose;
    bool _ready = false;
    bool _closing = false;
    bool _buildHidden = false;
    bool _removeOnClose = false;
};
