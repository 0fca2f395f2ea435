#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/app/overlay_popup.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

// Tells the player that the link to the server has failed. Its one way out,
// the reconnect button, throws the running game away and starts again from a
// new loading scene.
class ErrorPopup : public OverlayPopup {
public:
    // The popup's name among the running scene's children, as the game has
    // always spelt it.
    static constexpr const char kNodeName[] = "ErrorPupup";
    static constexpr const char kClassName[] = "ErrorPopup";
    static constexpr const char kLayoutFile[] = "error_popup";
    static constexpr int kZOrder = 11000;

    static ErrorPopup* create() { return eng::createAutoreleased<ErrorPopup>(); }

    // Opens the popup unless the running scene already shows one.
    static void tryOpen();
    // The open popup, or null.
    static ErrorPopup* findOpen();
    // Removes the open popup, if any.
    static void tryClose();
    void close() { OverlayPopup::close(); }

    // Shown in the layout's "error_text", over its fixed texts.
    void setErrorText(const std::string& text);
    const std::string& getErrorText() const { return _errorText; }

    void onEnter() override;
    void initFromRootNode();
    void loadDataToNode() {}
    void addTouchEvent();
    void reconnectBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    // Null when the layout has none.
    eng::ui::Button* getReconnectButton() const { return _reconnectButton; }

protected:
    ErrorPopup() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::Button* _reconnectButton = nullptr;
    eng::ui::Text* _errorTextWidget = nullptr;
    std::string _errorText;
};

class ErrorPopupReader : public eng::ui::ClassNodeReader<ErrorPopupReader, ErrorPopup> {};
