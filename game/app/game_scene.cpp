#include "game/app/game_scene.h"

void GameScene::loadOtherWorld(const std::string&) {}
