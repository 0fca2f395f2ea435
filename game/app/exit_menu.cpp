/*
 * Puts a leave-the-game question on the running scene and acts on the answer. tryOpen loads the
 * layout and adds it; initFromRootNode finds the widgets by node name, loadDataToNode puts the
 * language texts into them and addTouchEvent attaches the touch handlers. The last two work on the
 * pointers the first one stored, so it has to run before them. Both buttons answer through
 * pressFeedback, and okay leads to the end of the application.
 */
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
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"

void ExitMenu::tryOpen() {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    // With no scene, or with the freeze node on it, the call ends here and the sending below is
    // skipped too.
    if (!scene || scene->getChildByName(Utils::kFreezeNodeName)) return;
    if (!scene->getChildByName(kNodeName)) {
        if (ExitMenu* menu = loadMenuLayout<ExitMenu, ExitMenuReader>()) {
            const eng::Size window = director->getWinSize();
            menu->setPosition(window.width / 2, window.height / 2);
            scene->addChild(menu, kZOrder, kNodeName);
        }
    }
    // Outside the branch above, so it also runs when the menu is already open or its layout did
    // not load. Pushing comes before sending, so that the send can take along what was just
    // pushed.
    ServerActionManager::getInstance()->pushGeneralAction();
    SendActionManager::getInstance()->sendAction();
}

void ExitMenu::initFromRootNode() {
    layoutFrame();
    eng::Node* background = getChildByName("popup_bg");
    if (!background) eng::log("popup_bg is null");
    _closeButton =
        findNamedChild<eng::ui::Button>(background, "button_close", "closeBtnPtr is null");
    addMenuPressFeedback(_closeButton);
    eng::Node* title = background ? background->getChildByName("title") : nullptr;
    _titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    _contentText = findNamedChild<eng::ui::Text>(background, "content_text", "contentText is null");
    _okayButton = findNamedChild<eng::ui::Button>(background, "okay_button", "okayBtnPtr is null");
    // The label sits inside the okay button, so the button must be looked up first.
    _okayText = findNamedChild<eng::ui::Text>(_okayButton, "text", "okayText is null");
    makeLabel(_titleText);
    makeLabel(_contentText);
    makeLabel(_okayText);
    addMenuPressFeedback(_okayButton);
}

void ExitMenu::loadDataToNode() {
    LanguageManager* texts = LanguageManager::getInstance();
    if (_titleText) _titleText->setString(texts->getStringForKey("normalPhase.exit"));
    if (_contentText) _contentText->setString(texts->getStringForKey("normalPhase.exitGame"));
    if (_okayText) _okayText->setString(texts->getStringForKey("normalPhase.confirm"));
}

void ExitMenu::addTouchEvent() {
    addCatchAllListener();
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
    if (pressFeedback(sender, type)) close();
}

void ExitMenu::okayBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // The notifications are set before the director is told to end, while the app is still
    // running.
    LocalNotificationManager::setLocalNotification();
    eng::Director::getInstance()->end();
}
