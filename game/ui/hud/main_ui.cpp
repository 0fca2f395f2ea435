/*
 * Builds the HUD from three edge panels and fills it for either the player's own farm or a visited
 * one. Entering the scene first finds the widgets, then loads the data, then attaches the touch
 * listeners, as the later steps work on the widgets found. Taps from six buttons meet in one
 * handler, which tells them apart by node name and opens popups through hudPopups(). The chat
 * badge is polled every frame, while the other values change when loadDataToNode or a more
 * specific refresh method is called.
 */
#include "game/ui/hud/main_ui.h"

#include <algorithm>
#include <string>

#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/player/friend_data_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/shop_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/scene_port.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/hud/hud_popups.h"
#include "game/world/world_object_manager.h"
#include "shared/social_rules/follow_limit.h"

namespace {

using eng::ui::Button;
using eng::ui::ImageView;
using eng::ui::Layout;
using eng::ui::Text;

// The world position of the node's anchor; the origin for a missing node.
eng::Vec2 worldPositionOf(const eng::Node* node) {
    // A node's position is in its parent's space, so the parent converts it, and a node without a
    // parent also gives the origin.
    if (!node || !node->getParent()) return eng::Vec2::ZERO;
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

void untouchable(eng::ui::Widget* widget) {
    if (widget) widget->setTouchEnabled(false);
}

std::string badgeText(int count) {
    // The limit itself is still shown as a plain number; one more shows the limit with a plus
    // sign.
    return count > MainUI::kMostBadgeCount ? std::to_string(MainUI::kMostBadgeCount) + "+"
                                           : std::to_string(count);
}

void showBadge(eng::Node* badge, Text* countText, int count) {
    if (!badge) return;
    // At zero or below the badge is hidden and its old text left alone, since the next positive
    // count writes the text again.
    badge->setVisible(count >= 1);
    if (count >= 1 && countText) countText->setString(badgeText(count));
}

std::string textOf(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

}  // namespace

MainUI* MainUI::create() { return eng::createAutoreleased<MainUI>(); }

bool MainUI::init() {
    if (!eng::Layer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The layout methods place their panels half the visible size up, down and left of this
    // layer's origin, which relies on the layer standing at the middle of the window.
    setPosition(_winSize.width * 0.5f, _winSize.height * 0.5f);
    // Each pair is a popup's node name and layout path, handed on unchanged by btnOnTouch.
    _friendMenu = {"FriendMenu", menuLayoutPath("friends_bar")};
    _settingMenu = {"SettingMenu", menuLayoutPath("setting_popup")};
    _shopMenu = {"ShopMenu", menuLayoutPath("shop_menu")};
    scheduleUpdate();
    return true;
}

// The three steps depend on each other: filling and listening both use the widget pointers that
// initFromRootNode stores.
void MainUI::onEnter() {
    eng::Layer::onEnter();
    initFromRootNode();
    loadDataToNode();
    addTouchEvent();
}

// The shop badge is not polled here; it changes through updateUnreadShopNotification, which
// loadDataToNode calls.
void MainUI::update(float dt) {
    eng::Layer::update(dt);
    updateUnreadMsgNotification();
}

// ---- layout pass ----

Layout* MainUI::addEdgePanel(const char* file, const eng::Vec2& position, bool byHeight,
                             const char* missingLine) {
    // Loads a layout, takes out its "screen_size" panel and scales it to the screen. A missing
    // file or panel is logged and gives null, on which the calling layout method returns before
    // looking anything up.
    const std::string path = menuLayoutPath(file);
    eng::Node* root = eng::ui::LayoutLoader::createNode(path);
    if (!root) {
        eng::log("%s", missingLine);
        return nullptr;
    }
    // Done on the whole tree while the panel still has its parent, and before its size is read for
    // the scale.
    eng::ui::LayoutLoader::doLayout(root);
    auto* panel = root->getChildByName<Layout*>("screen_size");
    if (!panel) {
        eng::log("%s: screen_size is null", path.c_str());
        return nullptr;
    }
    // The panel moves over; the rest of the loaded tree goes with the
    // autorelease pool.
    panel->retain();
    panel->removeFromParent();
    panel->setPosition(position);
    panel->setBackGroundColorType(Layout::BackGroundColorType::NONE);
    panel->setTouchEnabled(false);
    addChild(panel);
    // addChild now holds the panel, so the reference taken before the removal is given back.
    // Without that reference the panel could be destroyed while it had no parent.
    panel->release();
    const eng::Size size = panel->getContentSize();
    const float edge = byHeight ? size.height : size.width;
    // The scale is the same in both directions: a panel 960 wide on a visible width of 1200 is
    // scaled by 1.25, its height too. An edge of zero would divide by zero, so such a panel keeps
    // its scale.
    if (edge > 0) panel->setScale((byHeight ? _visibleSize.height : _visibleSize.width) / edge);
    return panel;
}

// The fly targets come last because their world positions depend on the panels being placed and
// scaled.
void MainUI::initFromRootNode() {
    layoutUpper();
    layoutLower();
    layoutLeft();
    storeFlyTargets();
}

void MainUI::layoutUpper() {
    _upperRoot = addEdgePanel(kUpperLayoutFile, eng::Vec2(0, _visibleSize.height * 0.5f), false,
                              "upperRoot is null");
    if (!_upperRoot) return;
    _settingBtn = findNamedChild<Button>(_upperRoot, "setting_button", "settingBtnPtr is null");
    addHudPressFeedback(_settingBtn);

    // Two nodes share the name "xp_bar": the holder directly under the root and the bar inside
    // "xp_panel". Walking down step by step picks the right one each time.
    eng::Node* expHolder = _upperRoot->getChildByName("xp_bar");
    _expPanel = expHolder ? expHolder->getChildByName("xp_panel") : nullptr;
    untouchable(dynamic_cast<eng::ui::Widget*>(_expPanel));
    eng::Node* expBar = _expPanel ? _expPanel->getChildByName("xp_bar") : nullptr;
    _levelText = findNamedChild<Text>(expBar, "player_level", "levelText is null");
    _expText = findNamedChild<Text>(expBar, "xp_text", "expText is null");
    _expProgress = findNamedChild<ImageView>(expBar, "xp_progress", "expProgress is null");
    if (_expProgress) {
        // Kept before showOwnFarm narrows the image, since each fill is a fraction of this full
        // width.
        _expProgressFullSize = _expProgress->getContentSize();
        // Keeps the image at the size set by code rather than at that of its picture.
        _expProgress->ignoreContentAdaptWithSize(false);
    }

    eng::Node* moneyHolder = _upperRoot->getChildByName("player_coin_diamond");
    auto* money = moneyHolder ? moneyHolder->getChildByName<Layout*>("top_r") : nullptr;
    if (money) {
        money->setBackGroundColorType(Layout::BackGroundColorType::NONE);
        money->setTouchEnabled(false);
    }
    _coinText = findNamedChild<Text>(money, "coin_text", "coinText is null");
    _diamondText = findNamedChild<Text>(money, "diamond_text", "diamondText is null");

    eng::Node* farmerHolder = _upperRoot->getChildByName("other_player_farm_name");
    _friendPanel = farmerHolder ? farmerHolder->getChildByName("friend_panel") : nullptr;
    untouchable(dynamic_cast<eng::ui::Widget*>(_friendPanel));
    _friendPhoto = findNamedChild<ImageView>(_friendPanel, "friend_photo", "friendPhoto is null");
    _friendPhotoBG = findNamedChild<ImageView>(_friendPanel, "photo_bg", "friendPhotoBG is null");
    untouchable(_friendPhoto);
    untouchable(_friendPhotoBG);
    eng::Node* star = _friendPanel ? _friendPanel->getChildByName("level_star") : nullptr;
    _friendLevelText = findNamedChild<Text>(star, "player_level", "friendLevelText is null");
    _friendNameText = findNamedChild<Text>(_friendPanel, "name_text", "friendNameText is null");
    if (_friendNameText) {
        _friendNameText->setTouchEnabled(false);
        // Farm names come in any script, whatever the player's language.
        Utils::forceSetFontStyle(_friendNameText);
    }
    _followBtn = findNamedChild<Button>(_friendPanel, "follow_button", "followBtn is null");
    addHudPressFeedback(_followBtn);
    _followText = findNamedChild<Text>(_upperRoot, "follow_text", "followText is null");
    _unfollowText = findNamedChild<Text>(_upperRoot, "unfollow_text", "unfollowText is null");
    for (Text* notice : {_followText, _unfollowText}) {
        if (!notice) continue;
        notice->setVisible(false);
        // The layout's own font is remembered here, before applyLanguageFonts can replace it.
        _layoutFonts.emplace_back(notice, notice->getFontName());
    }
    applyLanguageFonts();
}

void MainUI::applyLanguageFonts() {
    for (const auto& [text, layoutFont] : _layoutFonts) {
        // Going back to the layout's font first makes each call start from the same point, instead
        // of styling a font left by an earlier call. It runs again for each visited farm, so a
        // language changed in between is picked up.
        text->setFontName(layoutFont);
        Utils::setFontStyle(text);
    }
}

void MainUI::layoutLower() {
    _lowerRoot = addEdgePanel(kLowerLayoutFile, eng::Vec2(0, -_visibleSize.height * 0.5f), false,
                              "lowerRoot is null");
    if (!_lowerRoot) return;
    _backHomeBtn = findNamedChild<Button>(_lowerRoot, "button_backhome", "backHomeBtnPtr is null");
    addHudPressFeedback(_backHomeBtn);
    // Hidden until showVisitedFarm shows it, as there is nowhere to go back to from the player's
    // own farm.
    if (_backHomeBtn) _backHomeBtn->setVisible(false);
    _friendBtn = findNamedChild<Button>(_lowerRoot, "friends_bar_button", "friendBtnPtr is null");
    addHudPressFeedback(_friendBtn);
}

void MainUI::layoutLeft() {
    // This panel runs along the side of the screen, so it is scaled by height, unlike the upper
    // and lower ones.
    _leftRoot = addEdgePanel(kLeftLayoutFile, eng::Vec2(-_visibleSize.width * 0.5f, 0), true,
                             "leftRoot is null");
    if (!_leftRoot) return;
    _chatRmBtn = findNamedChild<Button>(_leftRoot, "button_chat_reveal", "chatRmBtnPtr is null");
    addHudPressFeedback(_chatRmBtn);
    // Sets the state for the current level at once; loadDataToNode repeats the check, so a level
    // gained later reveals the button on the next refresh.
    setChatRmBtnVisible();
    _chatBadge =
        findNamedChild<eng::Node>(_chatRmBtn, "notification_bg", "notificationPanel is null");
    untouchable(dynamic_cast<eng::ui::Widget*>(_chatBadge));
    _chatBadgeText = findNamedChild<Text>(_chatBadge, "count_text", "unreadNumText is null");
    _shopBtn = findNamedChild<Button>(_leftRoot, "shop_button", "shopBtnPtr is null");
    addHudPressFeedback(_shopBtn);
    // The chat and shop badges have the same node names, so each is looked up through its own
    // button.
    _shopBadge =
        findNamedChild<eng::Node>(_shopBtn, "notification_bg", "shopNotificationPanel is null");
    untouchable(dynamic_cast<eng::ui::Widget*>(_shopBadge));
    _shopBadgeText = findNamedChild<Text>(_shopBadge, "count_text", "unreadShopText is null");
}

void MainUI::storeFlyTargets() {
    // These are snapshots: if a panel is moved or scaled afterwards, the targets stay where they
    // were until this method runs again.
    _expPosition = worldPositionOf(_levelText);
    _coinPosition = worldPositionOf(_coinText);
    _premiumCoinPosition = worldPositionOf(_diamondText);
    _shopIconPosition = worldPositionOf(_shopBtn);
}

// ---- filling ----

void MainUI::loadDataToNode() {
    StorageDataManager* storage = StorageDataManager::getInstance();
    // Coins and diamonds are the player's own and are shown on visited farms as well.
    if (_coinText) _coinText->setString(std::to_string(storage->getCoin()));
    if (_diamondText) _diamondText->setString(std::to_string(storage->getPremiumCoin()));
    const int worldUserType = WorldObjectManager::getInstance()->getCurWorldUserType();
    // Each branch sets the shared panels and buttons both ways, visible or hidden, so switching
    // farms needs no reset in between.
    if (worldUserType == WorldObjectManager::SELF) {
        showOwnFarm();
    } else {
        showVisitedFarm(worldUserType);
    }
    setChatRmBtnVisible();
    updateUnreadShopNotification();
}

void MainUI::showOwnFarm() {
    if (_expPanel) _expPanel->setVisible(true);
    if (_friendPanel) _friendPanel->setVisible(false);
    if (_backHomeBtn) _backHomeBtn->setVisible(false);
    if (_shopBtn) _shopBtn->setVisible(true);
    // A notice still on screen from a visited farm must not linger here.
    if (_followText) _followText->setVisible(false);
    if (_unfollowText) _unfollowText->setVisible(false);

    UserDataManager* users = UserDataManager::getInstance();
    const int level = users->getUserLevel(UserDataManager::PLAYER);
    const int exp = users->getUserExp(UserDataManager::PLAYER);
    // 0 when the level has no record or no positive target (the top level):
    // the bar is then empty rather than a division by zero.
    const int target = users->getLevelUpExp(UserDataManager::PLAYER);
    if (_levelText) _levelText->setString(std::to_string(level));
    // The text shows the raw numbers: 700 of 600 reads "700/600" although the bar stops at full.
    if (_expText) _expText->setString(std::to_string(exp) + "/" + std::to_string(target));
    if (_expProgress) {
        // Experience 150 of 600 gives 0.25 of the full width. The lower bound below keeps a
        // negative value from producing a negative width.
        const float filled =
            target > 0 ? std::min(1.0f, static_cast<float>(exp) / static_cast<float>(target))
                       : 0.0f;
        _expProgress->setContentSize(eng::Size(std::max(0.0f, filled) * _expProgressFullSize.width,
                                               _expProgressFullSize.height));
    }
}

void MainUI::showVisitedFarm(int worldUserType) {
    if (_expPanel) _expPanel->setVisible(false);
    if (_friendPanel) _friendPanel->setVisible(true);
    if (_backHomeBtn) _backHomeBtn->setVisible(true);
    if (_shopBtn) _shopBtn->setVisible(false);
    // Runs before the notice texts are set, so that they appear in the font for the current
    // language.
    applyLanguageFonts();
    if (_followText) _followText->setString(textOf("warning.follow"));
    if (_unfollowText) _unfollowText->setString(textOf("warning.unfollow"));

    UserDataManager* users = UserDataManager::getInstance();
    const bool friendFarm = worldUserType == WorldObjectManager::FRIEND;
    // A world that is neither the player's own nor a friend's is treated as the NPC's, for level,
    // name and photo frame.
    const auto owner = friendFarm ? UserDataManager::FRIEND : UserDataManager::NPC;
    if (_friendLevelText) _friendLevelText->setString(std::to_string(users->getUserLevel(owner)));
    // The NPC's farm takes its name from _randyName rather than from the user data.
    if (_friendNameText)
        _friendNameText->setString(friendFarm ? users->getFarmName(owner) : _randyName);
    FriendDataManager* friends = FriendDataManager::getInstance();
    if (_followBtn) {
        // The button needs both a friend's farm and a number of followed farms that the shared
        // follow rule still accepts.
        _followBtn->setVisible(friendFarm &&
                               socialrules::mayFollowAnother(friends->getFollowedBys().size()));
    }
    // On the NPC's farm the first condition is false, so no id is looked up and the plain frame is
    // used.
    const bool followed = friendFarm && friends->isFollowedBy(users->getUserID(owner));
    if (_friendPhotoBG) _friendPhotoBG->loadTexture(followed ? kFollowedPhotoFrame : kPhotoFrame);
}

void MainUI::setChatRmBtnVisible() {
    if (!_chatRmBtn) return;
    // Reaching kChatLevel exactly is enough.
    const bool shown =
        UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) >= kChatLevel;
    _chatRmBtn->setVisible(shown);
    // Touch follows visibility, so the hidden button cannot be pressed.
    _chatRmBtn->setTouchEnabled(shown);
}

void MainUI::updateUnreadMsgNotification() {
    showBadge(_chatBadge, _chatBadgeText, MQTTManager::getInstance()->getUnReadTotalCount());
}

void MainUI::updateUnreadShopNotification() {
    showBadge(_shopBadge, _shopBadgeText,
              ShopManager::getInstance()->getLevelUpNewItemListUnread());
}

// ---- highlights ----

void MainUI::highlight(eng::ui::Widget* button, bool on) {
    // A button missing from the layout is ignored, so the public highlight methods can be called
    // without checking.
    if (!button) return;
    if (on) {
        UIAction::itemHighlightAnimation(button);
        return;
    }
    // The animation must stop before scale and colour are reset, or it would change them again.
    // This stops all actions on the button, not just the highlight.
    button->stopAllActions();
    button->setScale(1.0f);
    button->setColor(eng::Color3B(255, 255, 255));
}

void MainUI::highlightShopMenuBtn(bool on) { highlight(_shopBtn, on); }
void MainUI::highlightFriendMenuBtn(bool on) { highlight(_friendBtn, on); }
void MainUI::highlightBackHomeMenuBtn(bool on) { highlight(_backHomeBtn, on); }
void MainUI::highlightChatRmBtn(bool on) { highlight(_chatRmBtn, on); }

// ---- touches ----

void MainUI::addTouchEvent() {
    // Buttons that were not found are skipped, so one missing widget does not cost the others
    // their listener.
    for (Button* button :
         {_settingBtn, _followBtn, _backHomeBtn, _friendBtn, _chatRmBtn, _shopBtn}) {
        if (!button) continue;
        button->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { btnOnTouch(sender, type); });
    }
}

void MainUI::btnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // A farm object holds the touch: the HUD does not react at all.
    if (_isGameObjectTouched) return;
    // Events for which pressFeedback returns false end here, before any popup is opened.
    if (!pressFeedback(sender, type)) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    // The names compared below are the layout's node names, the same ones used to look the buttons
    // up, so renaming a button in the layout means changing both places. A sender that is not a
    // node gives an empty name, which matches no branch.
    const std::string name = button ? button->getName() : "";
    if (name == "setting_button") {
        hudPopups().openSettings(_settingMenu.first, _settingMenu.second);
    } else if (name == "shop_button") {
        hudPopups().openShop(_shopMenu.first, _shopMenu.second);
    } else if (name == "friends_bar_button") {
        hudPopups().openFriends(_friendMenu.first, _friendMenu.second);
    } else if (name == "button_backhome") {
        scenePort().changeToPlayerWorld();
    } else if (name == "button_chat_reveal") {
        // Membership is checked at the moment of the tap, so the same button offers the join popup
        // before a guild is joined and the chat after.
        if (MQTTManager::getInstance()->hasJoinedGuild()) {
            Utils::sendMessageToTutorialListener("guild_chat_tutorial", "opened");
            // False asks for the chat to be shown right away instead of being built hidden.
            hudPopups().openGuildChat(false);
        } else {
            hudPopups().openGuildJoin();
        }
    } else if (name == "follow_button") {
        // Checked again at the tap, because the toggle works on the FRIEND user's id and makes
        // sense only on that farm.
        if (WorldObjectManager::getInstance()->getCurWorldUserType() ==
            WorldObjectManager::FRIEND) {
            toggleFollowing();
        }
    }
}

// Switches between following and not following the friend whose farm is shown. The local list
// changes first, then the server action is added, then photo frame and notice are updated, all
// without waiting for an answer from the server.
void MainUI::toggleFollowing() {
    UserDataManager* users = UserDataManager::getInstance();
    FriendDataManager* friends = FriendDataManager::getInstance();
    const std::string friendId = users->getUserID(UserDataManager::FRIEND);
    if (friends->isFollowedBy(friendId)) {
        friends->removeFollowedBy(friendId);
        // With _debug set the change stays local and no server action is added.
        if (!_debug) ServerActionManager::getInstance()->insertUnFollowAction(friendId);
        if (_friendPhotoBG) _friendPhotoBG->loadTexture(kPhotoFrame);
        showNotice(_unfollowText, _followText);
    } else {
        // Name and level come from the visited friend's user data, as the id alone would not fill
        // the entry; the third argument is left empty.
        friends->addFollowedBy(friendId, users->getFarmName(UserDataManager::FRIEND), "",
                               users->getUserLevel(UserDataManager::FRIEND));
        if (!_debug) ServerActionManager::getInstance()->insertFollowAction(friendId);
        if (_friendPhotoBG) _friendPhotoBG->loadTexture(kFollowedPhotoFrame);
        showNotice(_followText, _unfollowText);
    }
}

void MainUI::showNotice(Text* shown, Text* hidden) {
    // The two notices contradict each other, so the opposite one is hidden at once, even if its
    // own time has not run out.
    if (hidden) hidden->setVisible(false);
    if (!shown) return;
    shown->setLocalZOrder(10);
    // A notice shown shortly before still has its delayed Hide pending. Stopping it gives the new
    // showing its full kNoticeSeconds instead of being cut short by the old timer.
    shown->stopAllActions();
    shown->setVisible(true);
    shown->runAction(
        eng::Sequence::create(eng::DelayTime::create(kNoticeSeconds), eng::Hide::create()));
}
