/*
 * Turns down each direct entry call a script makes: the first word goes into the error text as the
 * entry's name and the result is false.
 */
#include "desktop/script/script_calls.h"

#include "desktop/script/script_world.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/objects/actions/player_actions.h"
#include "game/objects/ranch.h"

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

}  // namespace

bool runScriptCall(const std::vector<std::string>& args, std::string* error) {
    // The caller must pass at least one word, since args[0] is read without a size test.
    const std::string& entry = args[0];
    return fail(error, "unknown call or wrong words: " + entry);
}
