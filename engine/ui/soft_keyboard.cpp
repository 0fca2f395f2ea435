/*
 * Passes typed input to the one client that holds the keyboard, and moves that hold between
 * inputs. Clients are told of a dismissal only after they have lost the hold.
 */
#include "engine/ui/soft_keyboard.h"

namespace eng::ui {

SoftKeyboard* SoftKeyboard::getInstance() {
    static SoftKeyboard instance;
    return &instance;
}

void SoftKeyboard::attach(KeyboardClient* client) {
    if (!client || client == _client) return;
    if (KeyboardClient* previous = _client) {
        // Cleared first, because a client may answer by calling detach(), which then finds nothing
        // to do.
        _client = nullptr;
        previous->keyboardDismissed();
    }
    _client = client;
    ++_showCount;
}

void SoftKeyboard::detach(KeyboardClient* client) {
    // A late detach from an earlier holder must not take the keyboard from the present one.
    if (client == _client) _client = nullptr;
}

bool SoftKeyboard::typeText(const std::string& text) {
    if (!_client) return false;
    _client->keyboardInsertText(text);
    return true;
}

bool SoftKeyboard::deleteBackward() {
    if (!_client) return false;
    _client->keyboardDeleteBackward();
    return true;
}

bool SoftKeyboard::pressReturn() {
    if (!_client) return false;
    _client->keyboardReturn();
    return true;
}

bool SoftKeyboard::dismiss() {
    KeyboardClient* client = _client;
    if (!client) return false;
    _client = nullptr;
    client->keyboardDismissed();
    return true;
}

void SoftKeyboard::reset() {
    _client = nullptr;
    _showCount = 0;
}

}  // namespace eng::ui
