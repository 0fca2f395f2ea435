#include "desktop/script/tutorials_done.h"

#include "game/tutorials/tutorial_manager.h"

void TutorialsDoneManagers::startTutorials() {
    TutorialManager::getInstance()->markEveryTutorialDone();
    GameSceneManagers::startTutorials();
}
