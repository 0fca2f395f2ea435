#pragma once

#include <string>

namespace eng::ui {

// What the soft keyboard types into: an edit box or a text field while it
// is being edited.
class KeyboardClient {
public:
    virtual ~KeyboardClient() = default;
    virtual void keyboardInsertText(const std::string& text) = 0;
    virtual void keyboardDeleteBackward() = 0;
    virtual void keyboardReturn() = 0;
    // The keyboard went away without a return: dismissed, or taken by
    // another input.
    virtual void keyboardDismissed() = 0;
};

// The soft keyboard of the headless build. An input attaches when its
// editing begins and detaches when it ends; tests type through it. Showing
// and hiding are only recorded: the platform bridge has no call for them.
// Main thread only.
class SoftKeyboard {
public:
    static SoftKeyboard* getInstance();

    // Shows the keyboard for the client; a client that held it before is
    // told it was dismissed first.
    void attach(KeyboardClient* client);
    // Hides the keyboard when the client holds it; the client is not told.
    void detach(KeyboardClient* client);
    bool isShown() const { return _client != nullptr; }
    KeyboardClient* getClient() const { return _client; }
    // How often it was shown since the last reset.
    int getShowCount() const { return _showCount; }

    // ---- driven by tests; false when no input is attached ----
    bool typeText(const std::string& text);
    bool deleteBackward();
    bool pressReturn();
    bool dismiss();
    // Forgets the client without telling it, and the count.
    void reset();

private:
    SoftKeyboard() = default;

    KeyboardClient* _client = nullptr;  // not owned; detaches before it goes
    int _showCount = 0;
};

}  // namespace eng::ui
