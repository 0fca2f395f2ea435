#include "game/tutorials/tutorial_factory.h"

#include "game/tutorials/stand_in_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

std::unique_ptr<Tutorial> createTutorialOfKey(const std::string& key) {
    const TutorialKeyInfo* info = tutorial_keys::find(key);
    if (!info || !info->starts) return nullptr;
    // Each tutorial's own class takes its key's place here as its steps
    // are built.
    return std::make_unique<StandInTutorial>(key);
}
