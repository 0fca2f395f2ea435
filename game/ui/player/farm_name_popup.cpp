/*
 * Builds the popup's edit box in code, fills it with the farm's current name and passes an
 * accepted name on to the user data, the server queue and the tutorial. The popup is the edit
 * box's delegate, so typing comes back through editBoxTextChanged, which sets the lock that both
 * button handlers test. initFromRootNode has to come first, since it creates the box and finds the
 * buttons; onExit cuts the link to the box again.
 */
#include "game/ui/player/farm_name_popup.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/player/user_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/language_manager.h"
#include "game/services/platform_info_manager.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"

namespace {

constexpr const char kInputBackground[] = "UI/ui_images/transparent.png";
// A name may be written in any script, whatever the game's language.
constexpr const char kInputFont[] = "Noto";

}  // namespace

void FarmNamePopup::tryOpen() { tryOpenPopup<FarmNamePopup, FarmNamePopupReader>(); }

void FarmNamePopup::tryClose() { tryClosePopup<FarmNamePopup>(); }

void FarmNamePopup::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    eng::Node* background = findNamedChild<eng::Node>(this, "bg", "bg is null");
    if (auto* field =
            findNamedChild<eng::ui::Widget>(background, "text_input", "textInput is null")) {
        // The box is 20 narrower than its field and starts 10 in from the left: a field 300 wide
        // gets a box of 280 reaching from 10 to 290, with equal margins.
        const eng::Size size = field->getContentSize();
        _input =
            eng::ui::EditBox::create(eng::Size(size.width - 20, size.height), kInputBackground);
        // With the anchor in the lower left corner, the position below is that corner and not the
        // box's middle.
        _input->setAnchorPoint(eng::Vec2(0, 0));
        _input->setPosition(eng::Vec2(10, 0));
        _input->setFontName(kInputFont);
        _input->setFontSize(kInputFontSize);
        _input->setFontColor(eng::Color4B(0, 0, 0, 255));
        _input->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
        _input->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
        _input->setReturnType(eng::ui::EditBox::KeyboardReturnType::SEND);
        _input->setMaxLength(kMaxNameLength);
        // The box now calls back into this popup, and onExit has to undo this before the popup
        // goes.
        _input->setDelegate(this);
        field->addChild(_input);
    }
    _doneButton = findNamedChild<eng::ui::Button>(background, "done_button", "doneBtnPtr is null");
    _closeButton =
        findNamedChild<eng::ui::Button>(background, "button_close", "closeBtnPtr is null");
    addMenuPressFeedback(_doneButton);
    addMenuPressFeedback(_closeButton);
    eng::Node* title = background ? background->getChildByName("title") : nullptr;
    _titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    makeLabel(_titleText);
}

void FarmNamePopup::loadDataToNode() {
    const std::string& name = UserDataManager::getInstance()->getFarmName(UserDataManager::PLAYER);
    if (_input) {
        _input->setText(name);
        _input->openKeyboard();
    }
    // Sets the lock from the stored name directly, so the first state does not depend on setText
    // reporting a change.
    setDoneBtLock(name.empty());
    if (_titleText) {
        _titleText->setString(LanguageManager::getInstance()->getStringForKey("ui.farmNameInput"));
    }
}

void FarmNamePopup::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_doneButton) {
        _doneButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            doneBtnOnTouch(sender, type);
        });
    }
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtOnToucn(sender, type);
        });
    }
}

void FarmNamePopup::onExit() {
    // The field may still hold the keyboard; it must not report to a popup
    // that is going.
    if (_input) {
        // The delegate goes first: in the other order, closing the keyboard could still call
        // editBoxEditingDidEnd on this popup.
        _input->setDelegate(nullptr);
        _input->closeKeyboard();
        // doneBtnOnTouch checks for this null, so a late tap stores nothing.
        _input = nullptr;
    }
    LayoutPopup::onExit();
}

// Keeps the look and the flag in step. The touch handlers rely on _locked rather than on the grey
// or hidden state of the buttons.
void FarmNamePopup::setDoneBtLock(bool lock) {
    if (_doneButton) _doneButton->setGrey(lock);
    if (_closeButton) _closeButton->setVisible(!lock);
    _locked = lock;
}

void FarmNamePopup::doneBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // The lock is tested before pressFeedback, so a tap on a locked button does not even get its
    // press effect.
    if (_locked || !pressFeedback(sender, type) || !_input) return;
    // Taken as typed, blanks included; only an empty name is refused, which
    // the lock alone misses when the platform reports the last deletion late.
    const std::string name = _input->getText();
    if (name.empty()) return;
    UserDataManager::getInstance()->setFarmName(UserDataManager::PLAYER, name);
    ServerActionManager::getInstance()->insertRenameAction(name);
    // The name is stored and queued before the popup closes, and the tutorial hears of it last.
    // Nothing after close() uses a member of the popup.
    close();
    Utils::sendMessageToTutorialListener("farm_name_tutorial", "named");
}

void FarmNamePopup::closeBtOnToucn(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (_locked || !pressFeedback(sender, type)) return;
    close();
}

void FarmNamePopup::editBoxEditingDidBegin(eng::ui::EditBox* box) {
    box->setFontSize(kInputFontSize);
}

void FarmNamePopup::editBoxEditingDidEnd(eng::ui::EditBox*) {
    PlatformInfoManager::getInstance()->hideActionBar();
}

// The two lengths are added, so either one being non-empty unlocks. Typing "A" while the field
// still reads empty gives 1 + 0, unlocked at once. Deleting it while the field still holds "A"
// gives 0 + 1, also unlocked, which is why doneBtnOnTouch checks the name again.
void FarmNamePopup::editBoxTextChanged(eng::ui::EditBox* box, const std::string& text) {
    // Some platforms report the change before the field holds it: locked
    // only once both are empty.
    setDoneBtLock(text.size() + box->getText().size() < 1);
}
