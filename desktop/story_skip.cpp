#include "desktop/story_skip.h"

#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/loading_scene.h"

void skipIntroStoryStep() {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* running = director->getRunningScene();
    if (!running || !running->getChildByName(LoadingScene::kStoryName)) return;
    const eng::Vec2 centre(640, 360);
    director->getEventDispatcher()->touchBegan(0, centre);
    director->getEventDispatcher()->touchEnded(0, centre);
}
