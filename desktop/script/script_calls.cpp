#include "desktop/script/script_calls.h"

#include <cstdlib>

#include "desktop/script/script_world.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/actions/player_actions.h"
#include "game/objects/ranch.h"
#include "game/ui/farm/shop_placement.h"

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

bool build(const std::string& model, const std::string& x, const std::string& y,
           std::string* error) {
    const eng::Vec2 tile(static_cast<float>(std::atoi(x.c_str())),
                         static_cast<float>(std::atoi(y.c_str())));
    std::string refusal;
    if (!shop_placement::buyAndPlace(model, tile, &refusal)) return fail(error, refusal);
    return true;
}

bool buyAnimal(const std::string& ranchName, std::string* error) {
    auto* ranch = objectOf<Ranch>(ranchName, error);
    if (!ranch) return false;
    std::string refusal;
    if (!shop_placement::buyAnimal(ranch, &refusal)) return fail(error, refusal);
    return true;
}

}  // namespace

bool runScriptCall(const std::vector<std::string>& args, std::string* error) {
    const std::string& entry = args[0];
    const size_t n = args.size();
    if (entry == "build" && n == 4) return build(args[1], args[2], args[3], error);
    if (entry == "buy-animal" && n == 2) return buyAnimal(args[1], error);
    if (entry == "join-guild" && n == 1) {
        MQTTManager::getInstance()->joinGuild();
        return true;
    }
    return fail(error, "unknown call or wrong words: " + entry);
}
