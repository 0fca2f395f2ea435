#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/net/send_action_manager.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

// Tells the player that the link to the server has failed. Its one way out,
// the reconnect button, throws the running game away and starts again from a
// new loading scene.
class ErrorPopup : public LayoutPopup {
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

    // Shown in the layout's "error_text", under the title and message.
    void setErrorText(const std::string& text);
    const std::string& getErrorText() const { return _errorText; }

    // The language keys of the title and message for a failure's code: a
    // lost link (the sending queue's network code) or, for any other code,
    // a step the server refused. A popup opened without a code says the
    // link was lost.
    struct Words {
        const char* titleKey;
        const char* messageKey;
    };
    static Words wordsFor(int code);
    // "Error " and the code, under the words for the code.
    void showErrorCode(int code);

    void onEnter() override;
    void initFromRootNode() override;
    void addTouchEvent() override;
    void reconnectBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    // Null when the layout has none.
    eng::ui::Button* getReconnectButton() const { return _reconnectButton; }

protected:
    // Only the reconnect button closes it.
    ErrorPopup() : LayoutPopup(kClassName, OutsideTouch::Stays) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Writes the words into the layout's title and message, when it has them.
    void showWords();

    eng::ui::Button* _reconnectButton = nullptr;
    eng::ui::Text* _errorTextWidget = nullptr;
    std::string _errorText;
    Words _words = wordsFor(SendActionManager::kNetworkErrorCode);
};

class ErrorPopupReader : public eng::ui::ClassNodeReader<ErrorPopupReader, ErrorPopup> {};
