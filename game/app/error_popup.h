#pragma once

#include <string>

#include "engine/scene/node.h"

// Tells the player that the link to the server has failed.
//
// Only what the action queue needs is here so far: opening the popup once in
// the running scene and setting its error text. The layout, the backdrop and
// the reconnect button come with the rest of this popup.
class ErrorPopup : public eng::Node {
public:
    // The popup's name among the running scene's children, as the game has
    // always spelt it.
    static constexpr const char kNodeName[] = "ErrorPupup";
    static constexpr int kZOrder = 11000;

    // Opens the popup unless the running scene already shows one.
    static void tryOpen();
    // The open popup, or null.
    static ErrorPopup* findOpen();

    void setErrorText(const std::string& text) { _errorText = text; }
    const std::string& getErrorText() const { return _errorText; }

protected:
    ErrorPopup() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _errorText;
};
