/*
 * Shows an error popup over the running scene and offers a restart from it. tryOpen() adds the
 * popup under a fixed node name, and findOpen() and tryClose() find it again by that name, so no
 * pointer to it is kept. The wording and the error text are held in members as well as written to
 * the widgets, which lets initFromRootNode() apply them when it binds the layout.
 */
#include "game/app/error_popup.h"

#include <string>

#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/loading_scene.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"

void ErrorPopup::tryOpen() {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!scene) {
        eng::log("No running scene to show the error popup in");
        return;
    }
    // The name doubles as the guard against duplicates: a further error while a popup is open
    // leaves the first one in place.
    if (scene->getChildByName(kNodeName)) return;
    // A failed visit leaves the dispatcher switched off; the reconnect
    // button must still take touches.
    director->getEventDispatcher()->setEnabled(true);
    ErrorPopup* popup = loadMenuLayout<ErrorPopup, ErrorPopupReader>();
    if (!popup) {
        // Without its layout the popup still stops the game and keeps the
        // error text, rather than letting the failure pass unseen.
        popup = create();
    }
    const eng::Size window = director->getWinSize();
    popup->setPosition(window.width / 2, window.height / 2);
    scene->addChild(popup, kZOrder, kNodeName);
}

ErrorPopup* ErrorPopup::findOpen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<ErrorPopup*>(kNodeName) : nullptr;
}

void ErrorPopup::tryClose() {
    if (ErrorPopup* popup = findOpen()) popup->close();
}

// The text is kept even while there is no widget, so that initFromRootNode() can write it later.
void ErrorPopup::setErrorText(const std::string& text) {
    _errorText = text;
    if (_errorTextWidget) _errorTextWidget->setString(text);
}

// Only the network error code counts as a lost connection; every other code shares the refused
// wording. The results are language keys, which showWords() looks up.
ErrorPopup::Words ErrorPopup::wordsFor(int code) {
    if (code == SendActionManager::kNetworkErrorCode) {
        return {"errorPopup.lost.title", "errorPopup.lost.message"};
    }
    return {"errorPopup.refused.title", "errorPopup.refused.message"};
}

void ErrorPopup::showErrorCode(int code) {
    _words = wordsFor(code);
    showWords();
    setErrorText("Error " + std::to_string(code));
}

void ErrorPopup::showWords() {
    eng::Node* background = getChildByName("bg");
    // A popup that came up without its layout has no background to write on. The chosen keys stay
    // in _words.
    if (!background) return;
    const LanguageManager* language = LanguageManager::getInstance();
    if (auto* title = background->getChildByName<eng::ui::Text*>("title_text")) {
        title->setString(language->getStringForKey(_words.titleKey));
    }
    if (auto* message = background->getChildByName<eng::ui::Text*>("message_text")) {
        message->setString(language->getStringForKey(_words.messageKey));
    }
}

void ErrorPopup::onEnter() {
    LayoutPopup::onEnter();
    // A running freeze would keep the player from the reconnect button.
    Utils::freezeGame(true, true);
}

// Either widget may be missing and is then null, so later uses of the error text and the button's
// listener test for that first.
void ErrorPopup::initFromRootNode() {
    layoutFrame();
    eng::Node* background = getChildByName("bg");
    _reconnectButton =
        background ? background->getChildByName<eng::ui::Button*>("reconnect_button") : nullptr;
    _errorTextWidget =
        background ? background->getChildByName<eng::ui::Text*>("error_text") : nullptr;
    addMenuPressFeedback(_reconnectButton);
    if (_errorTextWidget) {
        _errorTextWidget->setTouchEnabled(false);
        // Text set earlier replaces the layout's own; an empty one leaves the layout's text as it
        // is.
        if (!_errorText.empty()) _errorTextWidget->setString(_errorText);
    }
    showWords();
    // Laid twice on purpose: the screen behind is darkened twice.
    addBlackScreen();
}

void ErrorPopup::addTouchEvent() {
    addCatchAllListener();
    if (_reconnectButton) {
        // The callback holds a bare pointer to this popup, which relies on the button, a node
        // below it, not outliving it.
        _reconnectButton->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) {
                reconnectBtnOnTouch(sender, type);
            });
    }
}

void ErrorPopup::reconnectBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // Touch events for which pressFeedback() returns false end here, without a restart.
    if (!pressFeedback(sender, type)) return;
    // If the restart fails, the popup stays open and the player can press the button again.
    if (!LoadingScene::restartGame()) {
        eng::log("ErrorPopup: the loading scene could not be made");
        return;
    }
    close();
}
