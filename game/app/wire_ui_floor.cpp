#include "game/app/floor_wiring_parts.h"
#include "game/ui/farm/shop_menu.h"
#include "game/ui/hud/hud_popups.h"
#include "game/ui/hud/main_ui.h"
#include "game/ui/player/friend_menu.h"
#include "game/ui/player/setting_menu.h"
#include "game/ui/social/guild_chat_menu.h"
#include "game/ui/social/guild_join_popup.h"

// The HUD's buttons open the popups of the other menu folders through
// HudPopups; each is filled here once its popup exists.
void wireUiFloor() {
    hudPopups().openSettings = [](const std::string& name, const std::string& path) {
        MainUI::callPopupMenu<SettingMenuReader, SettingMenu>(name, path);
    };
    hudPopups().openFriends = [](const std::string& name, const std::string& path) {
        MainUI::callPopupMenu<FriendMenuReader, FriendMenu>(name, path);
    };
    hudPopups().openGuildChat = GuildChatMenu::tryOpen;
    hudPopups().openGuildJoin = GuildJoinPopup::tryOpen;
    hudPopups().openShop = [](const std::string& name, const std::string& path) {
        MainUI::callPopupMenu<ShopMenuReader, ShopMenu>(name, path);
    };
}
