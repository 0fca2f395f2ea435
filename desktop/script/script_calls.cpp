#include "desktop/script/script_calls.h"

#include "desktop/script/script_world.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/actions/player_actions.h"
#include "game/objects/machine.h"
#include "game/objects/obstacle.h"
#include "game/objects/ranch.h"
#include "game/objects/ranch_animal.h"
#include "game/services/utils.h"
#include "game/ui/farm/game_object_long_press_menu.h"
#include "game/ui/farm/machine_on_click_menu.h"
#include "game/ui/farm/obstacle_on_click_menu.h"
#include "game/ui/farm/ranch_on_click_menu.h"
#include "game/ui/social/guild_help_button.h"

namespace {

bool fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
}

template <class T>
T* openMenu(const char* name) {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    return running ? dynamic_cast<T*>(running->getChildByName(name)) : nullptr;
}

template <class T>
T* objectOf(const std::string& name, std::string* error) {
    auto* object = dynamic_cast<T*>(scriptworld::findObject(name));
    if (!object) *error = "no such object on the farm: " + name;
    return object;
}

bool produce(const std::string& machineName, const std::string& item, std::string* error) {
    auto* machine = objectOf<Machine>(machineName, error);
    if (!machine) return false;
    if (!machine->getSubMenu()) return fail(error, "the menu of " + machineName + " is not open");
    const ActionResult started = player_actions::startMachineJob(machine, item);
    if (!started) return fail(error, "the menu refused " + item + ": " + started.reason);
    return true;
}

// The pen's open menu, or null with the reason in error.
RanchOnClickMenu* ranchMenu(const std::string& ranchName, std::string* error) {
    auto* ranch = objectOf<Ranch>(ranchName, error);
    if (!ranch) return nullptr;
    RanchOnClickMenu* menu = ranch->getSubMenu();
    if (!menu) *error = "the menu of " + ranchName + " is not open";
    return menu;
}

eng::Vec2 middleOf(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// The feed dragged over every animal of the pen: the hungry ones eat.
bool feed(const std::string& ranchName, std::string* error) {
    RanchOnClickMenu* menu = ranchMenu(ranchName, error);
    if (!menu) return false;
    int fed = 0;
    for (RanchAnimal* animal : menu->getRanch()->getAnimalList())
        fed += menu->feedAt(middleOf(animal)) ? 1 : 0;
    return fed > 0 || fail(error, "no hungry animal in " + ranchName + " took the feed");
}

// The collector dragged over every animal of the pen.
bool collect(const std::string& ranchName, std::string* error) {
    RanchOnClickMenu* menu = ranchMenu(ranchName, error);
    if (!menu) return false;
    int collected = 0;
    for (RanchAnimal* animal : menu->getRanch()->getAnimalList()) {
        collected += menu->collectAt(middleOf(animal));
        // The last collection may close the menu with the pen's state.
        if (!menu->getRanch()) break;
    }
    return collected > 0 || fail(error, "nothing to collect in " + ranchName);
}

// The obstacle's tool dragged onto it from its open menu.
bool clear(const std::string& obstacleName, std::string* error) {
    auto* obstacle = objectOf<Obstacle>(obstacleName, error);
    if (!obstacle) return false;
    auto* menu = openMenu<ObstacleOnClickMenu>(Obstacle::kMenuName);
    if (!menu || menu->getObstacle() != obstacle)
        return fail(error, "the menu of " + obstacleName + " is not open");
    if (!menu->addNewJob(obstacle->getToolID(), true))
        return fail(error, "the menu did not take " + obstacle->getToolID());
    return true;
}

bool rotate(std::string* error) {
    auto* menu = openMenu<GameObjectLongPressMenu>("LongPressMenu");
    if (!menu) return fail(error, "no long-press menu is open");
    menu->rotateOwner();
    return true;
}

bool askHelp(const std::string& machineName, std::string* error) {
    auto* machine = objectOf<Machine>(machineName, error);
    if (!machine) return false;
    if (!machine->isHelpAvaliable()) return fail(error, machineName + " cannot ask for help");
    machine->onHelp();
    return true;
}

bool helpMember(std::string* error) {
    for (const auto& command : MQTTManager::getInstance()->getMQTTCommandInBuffer()) {
        if (command->getType() == MQTTCommand::guildMarkHelpType &&
            command->getUserId() != account_user_id && guild_help_button::press(*command))
            return true;
    }
    return fail(error, "no member's help request to answer");
}

}  // namespace

bool runScriptCall(const std::vector<std::string>& args, std::string* error) {
    const std::string& entry = args[0];
    const size_t n = args.size();
    if (entry == "produce" && n == 3) return produce(args[1], args[2], error);
    if (entry == "feed" && n == 2) return feed(args[1], error);
    if (entry == "collect" && n == 2) return collect(args[1], error);
    if (entry == "clear" && n == 2) return clear(args[1], error);
    if (entry == "rotate" && n == 1) return rotate(error);
    if (entry == "ask-help" && n == 2) return askHelp(args[1], error);
    if (entry == "join-guild" && n == 1) {
        MQTTManager::getInstance()->joinGuild();
        return true;
    }
    if (entry == "help-member" && n == 1) return helpMember(error);
    return fail(error, "unknown call or wrong words: " + entry);
}
