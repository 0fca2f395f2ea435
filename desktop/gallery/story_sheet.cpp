#include "desktop/gallery/story_sheet.h"

#include "engine/events/event_dispatcher.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "game/app/intro_story_layer.h"
#include "game/data/static/game_globals.h"

namespace {

// Stops the node and everything under it: the skeletons and the caption's
// fade run on the layer's children.
void pauseTree(eng::Node* node) {
    node->pause();
    for (eng::Node* child : node->getChildren()) pauseTree(child);
}

}  // namespace

bool StorySheet::init() {
    _debug = true;
    eng::UserDefault::getInstance()->setBoolForKey(IntroStoryLayer::kReadStoryKey, false);
    return LoadingScene::init();
}

void StorySheet::update(float dt) {
    LoadingScene::update(dt);
    auto* story = getChildByName<IntroStoryLayer*>(kStoryName);
    if (!story || _held) return;
    if (story->getStep() < kShownStep) {
        // One touch cuts the running step; the next begins half a second on.
        if (story->getSkipAllowed()) {
            eng::Size window = eng::Director::getInstance()->getWinSize();
            eng::Vec2 centre(window.width / 2, window.height / 2);
            eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
            events->touchBegan(0, centre);
            events->touchEnded(0, centre);
        }
        return;
    }
    _intoStep += dt;
    if (_intoStep < kSecondsIntoStep) return;
    pauseTree(story);
    _held = true;
}
