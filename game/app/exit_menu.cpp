#include "game/app/exit_menu.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/language_manager.h"
#include "game/services/local_notification_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/utils.h"

namespace {

// The named child of parent, or null; logs the given line when it is missing.
template <class T>
T* findOrLog(eng::Node* parent, const char* name, const char* missingLine) {
    T* child = parent ? parent->getChildByName<T*>(name) : nullptr;
    if (!child) eng::log("%s", missingLine);
    return child;
}

// The press feedback of the menu's buttons; true when the button acts.
bool buttonEnded(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!OverlayPopup::hasPressFeedback(sender)) {
        eng::log("Button component is null ptr");
        return false;
    }
    return OverlayPopup::buttonFeedback(sender, type);
}

}  // namespace

void ExitMenu::tryOpen() {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!scene || scene->getChildByName(Utils::kFreezeNodeName)) return;
    if (!scene->getChildByName(kNodeName)) {
        if (ExitMenu* menu = loadMenuLayout<ExitMenu, ExitMenuReader>()) {
            const eng::Size window = director->getWinSize();
            menu->setPosition(window.width / 2, window.height / 2);
            scene->addChild(menu, kZOrder, kNodeName);
        }
    }
    ServerActionManager::getInstance()->pushGeneralAction();
    SendActionManager::getInstance()->sendAction();
}

void ExitMenu::onEnter() {
    OverlayPopup::onEnter();
    initFromRootNode();
    loadDataToNode();
    addTouchEvent();
}

void ExitMenu::initFromRootNode() {
    initFrame();
    eng::Node* background = getChildByName("popup_bg");
    if (!background) eng::log("popup_bg is null");
    _closeButton = findOrLog<eng::ui::Button>(background, "button_close", "closeBtnPtr is null");
    makePressable(_closeButton);
    eng::Node* title = background ? background->getChildByName("title") : nullptr;
    _titleText = findOrLog<eng::ui::Text>(title, "title_text", "titleText is null");
    _contentText = findOrLog<eng::ui::Text>(background, "content_text", "contentText is null");
    _okayButton = findOrLog<eng::ui::Button>(background, "okay_button", "okayBtnPtr is null");
    _okayText = findOrLog<eng::ui::Text>(_okayButton, "text", "okayText is null");
    makeLabel(_titleText);
    makeLabel(_contentText);
    makeLabel(_okayText);
    makePressable(_okayButton);
}

void ExitMenu::loadDataToNode() {
    LanguageManager* texts = LanguageManager::getInstance();
    if (_titleText) _titleText->setString(texts->getStringForKey("normalPhase.exit"));
    if (_contentText) _contentText->setString(texts->getStringForKey("normalPhase.exitGame"));
    if (_okayText) _okayText->setString(texts->getStringForKey("normalPhase.confirm"));
}

void ExitMenu::addTouchEvent() {
    addSwallowingTouchListener([this] { close(); });
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtnOnTouch(sender, type);
        });
    }
    if (_okayButton) {
        _okayButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            okayBtnOnTouch(sender, type);
        });
    }
}

void ExitMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (buttonEnded(sender, type)) close();
}

void ExitMenu::okayBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!buttonEnded(sender, type)) return;
    LocalNotificationManager::setLocalNotification();
    eng::Director::getInstance()->end();
}
