#include "game/tutorials/tutorial_manager.h"

namespace {

TutorialManager* standInInstance = nullptr;

}  // namespace

TutorialManager* TutorialManager::getInstance() {
    if (standInInstance) return standInInstance;
    static TutorialManager* instance = new TutorialManager();
    return instance;
}

void TutorialManager::replaceInstance(TutorialManager* standIn) { standInInstance = standIn; }

bool TutorialManager::isTutorialExist(const std::string&) { return false; }

void TutorialManager::sendMessageToListener(const std::string&, const std::string&) {}

void TutorialManager::init() {}

void TutorialManager::writeTutorialProgressToFile() {}

Tutorial* TutorialManager::getTutorial(const std::string&) { return nullptr; }

rapidjson::Document TutorialManager::getTutorialJsonValue(const std::string&) {
    return rapidjson::Document();
}
