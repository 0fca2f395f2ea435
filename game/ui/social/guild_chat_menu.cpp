#include "game/ui/social/guild_chat_menu.h"

#include "engine/core/create.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/net/mqtt_command.h"

GuildChatMenu* GuildChatMenu::create() {
    GuildChatMenu* menu = eng::createAutoreleased<GuildChatMenu>();
    if (menu) menu->setName(kName);
    return menu;
}

GuildChatMenu* GuildChatMenu::findInRunningScene() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<GuildChatMenu*>(kName) : nullptr;
}

void GuildChatMenu::addCommand(MQTTCommand* command, bool scroll) {
    if (!command) return;
    _addedTypes.push_back(command->getType());
    _scrollFlags.push_back(scroll);
}

void GuildChatMenu::updateMarkHelpCommand(const std::string& helpRequestId) {
    _updated.push_back(helpRequestId);
}

void GuildChatMenu::removeHelpSlotById(const std::string& helpRequestId) {
    _removed.push_back(helpRequestId);
}
