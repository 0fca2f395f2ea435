#include "game/ui/player/friend_item.h"

#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/player/friend_menu.h"
#include "game/world/world_object_manager.h"

FriendItem* FriendItem::create(const eng::ui::Widget* itemTemplate) {
    return eng::createAutoreleased<FriendItem>(itemTemplate);
}

bool FriendItem::init(const eng::ui::Widget* itemTemplate) {
    if (!itemTemplate || !eng::ui::Widget::init()) return false;
    setContentSize(itemTemplate->getContentSize());
    setAnchorPoint(itemTemplate->getAnchorPoint());
    copyClonedChildren(itemTemplate);
    // The whole entry is the button; its parts only draw.
    addMenuPressFeedback(this);
    setSwallowTouches(true);

    eng::Node* star = getChildByName("level_star");
    _levelText = findNamedChild<eng::ui::Text>(star, "player_level", "levelText is null");
    _friendPhoto = findNamedChild<eng::ui::ImageView>(this, "friend_photo", "friendPhoto is null");
    _nameText = findNamedChild<eng::ui::Text>(this, "player_name", "nameText is null");
    if (auto* photoFrame = getChildByName<eng::ui::Widget*>("photo_bg")) {
        photoFrame->setTouchEnabled(false);
    }
    if (_levelText) _levelText->setTouchEnabled(false);
    if (_friendPhoto) _friendPhoto->setTouchEnabled(false);
    if (_nameText) {
        _nameText->setTouchEnabled(false);
        // Farm names are typed in any script; the game font has them all.
        Utils::forceSetFontStyle(_nameText);
    }
    addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { itemOnTouch(sender, type); });
    return true;
}

void FriendItem::showFarmer(const std::string& userId, const std::string& name, int level) {
    _userID = userId;
    setName(userId);
    if (_nameText) _nameText->setString(name);
    if (_levelText) _levelText->setString(std::to_string(level));
}

void FriendItem::itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // The character's farm is a stop of its own: the bar waits there until
    // the player goes home.
    if (WorldObjectManager::getInstance()->getCurWorldUserType() == WorldObjectManager::NPC) return;
    const std::string userId = _userID;
    // Closing the bar frees its entries, this one among them; it lives on
    // until the frame ends.
    retain();
    autorelease();
    if (_ownerMenu) _ownerMenu->close();
    Utils::loadOtherWorld(userId);
}
