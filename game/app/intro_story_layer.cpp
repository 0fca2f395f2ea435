/*
 * Plays the story steps against a clock: startStep begins an animation and sets how long the step
 * lasts, update adds up frame time and moves on once that is reached, and a touch changes the end
 * time through skipStep. _step picks both the row of kSteps and the skeleton. Both skeletons are
 * made in init, but the second joins the layer only when step 3 ends. finishStory stores the read
 * flag, hands over to the loading screen and removes the layer.
 */
#include "game/app/intro_story_layer.h"

#include <algorithm>

#include "engine/actions/ease_actions.h"
#include "engine/actions/fade_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/app/loading_scene.h"
#include "game/app/loading_screen.h"
#include "game/services/language_manager.h"
#include "game/services/sound_manager.h"
#include "game/services/utils.h"

namespace {

// One step of the story: the animation it plays, the closing pose a touch
// cuts it to, its caption ("" keeps the last one, without a fade) and the
// time it lingers after its animation.
struct StoryStep {
    const char* play;
    const char* stop;
    const char* textKey;
    float linger;
};

// Steps 1 to 3 are played by part one, 4 to 7 by part two.
constexpr StoryStep kSteps[IntroStoryLayer::kLastStep] = {
    {"01s_play", "01s_stop", "story.text.01", 0.0f},
    {"02s_play", "02s_stop", "story.text.02", 0.0f},
    {"03s_play", "03s_stop", "story.text.03", 0.0f},
    {"04s_play", "04s_stop", "story.text.04", 0.0f},
    {"05s_01_play", "05s_01_stop", "story.text.05", 0.0f},
    {"05s_02_play", "05s_02_stop", "", 0.0f},
    {"05s_03_play", "05s_03_stop", "story.text.06", 0.5f},
};
constexpr int kLastStepOfPartOne = 3;
// A skipped step shows its closing pose this long before the next begins.
constexpr float kSkipLinger = 0.5f;
constexpr float kFadeSeconds = 1.5f;
constexpr float kFadeEaseRate = 3.0f;
constexpr float kDesignWidth = 1920.0f;
constexpr float kDesignHeight = 1080.0f;

eng::SkeletonAnimation* createStoryPart(const char* json, const char* atlas, const char* name,
                                        const eng::Size& visible, const eng::Size& layerSize) {
    eng::SkeletonAnimation* part = eng::SkeletonAnimation::createWithJsonFile(json, atlas, 1.0f);
    if (!part) return nullptr;
    part->setName(name);
    part->setContentSize(eng::Size(kDesignWidth, kDesignHeight));
    part->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The larger ratio makes the part cover the whole visible area, and what runs over is cut off.
    // A visible size of 1600 x 1200 gives 0.83 and 1.11, so 1.11 is used and the part becomes
    // about 2133 wide.
    part->setScale(std::max(visible.width / kDesignWidth, visible.height / kDesignHeight));
    part->setPosition(layerSize.width / 2, layerSize.height / 2);
    part->setSlotsToSetupPose();
    return part;
}

}  // namespace

IntroStoryLayer::~IntroStoryLayer() {
    // Still held only if the layer goes before step 3 has ended; later the part is an ordinary
    // child.
    if (_partTwoHeld && _partTwo) _partTwo->release();
    setTouchListener(nullptr);
}

void IntroStoryLayer::setTouchListener(eng::EventListenerTouchOneByOne* listener) {
    // Retaining the new listener before releasing the old one keeps it alive when both are the
    // same object. Passing null just lets go of the old one.
    if (listener) listener->retain();
    if (_touchListener) _touchListener->release();
    _touchListener = listener;
}

bool IntroStoryLayer::init() {
    if (!eng::Node::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _visibleSize = director->getVisibleSize();
    _winSize = director->getWinSize();
    setPosition(_winSize.width / 2, _winSize.height / 2);
    setContentSize(_winSize);
    _step = 0;
    _skipAllowed = true;
    initTextPanel();
    initStoryPartOne();
    initStoryPartTwo();
    eng::AudioEngine::getInstance()->preloadBackgroundMusic("sound/bgm/bgm.mp3");
    SoundManager::getInstance()->playMainWorldBGM();
    return true;
}

void IntroStoryLayer::initTextPanel() {
    _textPanel = eng::ui::Layout::create();
    _textPanel->setBackGroundImage("UI/intro_story/storyTextBox.png");
    _textPanel->setName("TextPanel");
    _textPanel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _textPanel->setContentSize(eng::Size(764, 120));
    _textPanel->setScale(_visibleSize.width / kDesignWidth);
    _textPanel->setPosition(eng::Vec2(0, 0.4f * getContentSize().height));

    _text = eng::ui::Text::create("Test", "UI/GROBOLD.ttf", 30);
    _text->setName("Text");
    _text->setTextColor(eng::Color4B(74, 42, 0, 255));
    _text->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The centre of the 764 x 120 box. The text area below is 704 wide, which leaves 30 on either
    // side.
    _text->setPosition(eng::Vec2(764 / 2.0f, 120 / 2.0f));
    // A long caption wraps inside the box rather than running past its sides.
    _text->setTextAreaSize(eng::Size(704, 110));
    _text->setTextHorizontalAlignment(eng::TextHAlignment::CENTER);
    _text->setTextVerticalAlignment(eng::TextVAlignment::CENTER);
    Utils::setFontStyle(_text);
    _textPanel->addChild(_text);

    // Under the box, over the sky or the ground: white with a dark rim.
    _tapHint = eng::ui::Text::create(
        LanguageManager::getInstance()->getStringForKey("story.tapToContinue"), "UI/GROBOLD.ttf",
        28);
    _tapHint->setName("TapHint");
    _tapHint->setAnchorPoint(eng::Vec2(1.0f, 1.0f));
    _tapHint->setPosition(eng::Vec2(764 - 12, -8));
    _tapHint->enableOutline(eng::Color4B(74, 42, 0, 255), 3);
    Utils::setFontStyle(_tapHint);
    _textPanel->addChild(_tapHint);
    // The order of 10 keeps the box above both story parts, even though part two is added much
    // later.
    addChild(_textPanel, 10);
}

void IntroStoryLayer::initStoryPartOne() {
    _partOne = createStoryPart("UI/intro_story/intro_story_s1s2s3.json",
                               "UI/intro_story/intro_story_s1s2s3_images/storyPartOne.atlas",
                               "StoryPartOne", _visibleSize, getContentSize());
    if (_partOne) addChild(_partOne);
}

void IntroStoryLayer::initStoryPartTwo() {
    _partTwo = createStoryPart("UI/intro_story/intro_story_s4s5.json",
                               "UI/intro_story/intro_story_s4s5_images/storyPartTwo.atlas",
                               "StoryPartTwo", _visibleSize, getContentSize());
    if (_partTwo) {
        // Not a child yet: this reference keeps the part alive until update adds it after step 3.
        _partTwo->retain();
        _partTwoHeld = true;
    }
}

void IntroStoryLayer::onEnter() {
    eng::Node::onEnter();
    startStep(1);
    addTouchEvent();
    scheduleUpdate();
}

void IntroStoryLayer::onExit() {
    // restartGame drops every listener before the scene is replaced, so it is the layer's own
    // reference that keeps this access valid.
    if (_touchListener) _touchListener->setEnabled(false);
    eng::Node::onExit();
}

void IntroStoryLayer::textPanelFadeIn() {
    // The caption is the panel's child and fades with it; fading it as well
    // would square its opacity and keep it faint for most of the fade. Eased
    // out, the caption can be read within half a second of the fade's start.
    _text->stopAllActions();
    _text->setOpacity(255);
    _textPanel->setOpacity(0);
    _textPanel->runAction(eng::EaseOut::create(eng::FadeIn::create(kFadeSeconds), kFadeEaseRate));
}

void IntroStoryLayer::textPanelComplete() {
    for (eng::Node* node : {static_cast<eng::Node*>(_textPanel), static_cast<eng::Node*>(_text)}) {
        // The fade has to stop first, or its next frame would overwrite the full opacity set here.
        node->stopAllActions();
        node->setOpacity(255);
    }
}

void IntroStoryLayer::addTouchEvent() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        if (_skipAllowed) skipStep();
        // Claimed even when the step can't be skipped any more, so a second tap doesn't reach what
        // lies under the story.
        return true;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    setTouchListener(listener);
}

eng::SkeletonAnimation* IntroStoryLayer::partOf(int step) const {
    // Null when that skeleton could not be loaded, so callers check the result.
    return step <= kLastStepOfPartOne ? _partOne : _partTwo;
}

// The step must lie in 1 to kLastStep, as it indexes kSteps directly. Without a skeleton or its
// animation the step lasts only its linger, so the next updates move on and the story can't hang
// on a missing picture.
void IntroStoryLayer::startStep(int step) {
    _step = step;
    _elapsed = 0.0f;
    _skipAllowed = true;
    _tapHint->setVisible(true);
    const StoryStep& data = kSteps[step - 1];
    _stepDuration = data.linger;
    if (eng::SkeletonAnimation* part = partOf(step)) {
        part->clearTrack(0);
        if (part->setAnimation(0, data.play, false)) {
            _stepDuration += part->findAnimation(data.play)->getDuration();
        }
    }
    if (data.textKey[0] != '\0') {
        _text->setString(LanguageManager::getInstance()->getStringForKey(data.textKey));
        textPanelFadeIn();
    }
}

void IntroStoryLayer::skipStep() {
    if (eng::SkeletonAnimation* part = partOf(_step)) {
        part->clearTrack(0);
        part->setAnimation(0, kSteps[_step - 1].stop, false);
    }
    // Counted from the touch, not from the step's start: a touch at 2.0 s ends the step at 2.5 s.
    // A late touch can lengthen a step, as one at 2.8 s of a 3.0 s step moves its end to 3.3 s.
    _stepDuration = _elapsed + kSkipLinger;
    textPanelComplete();
    // One cut per step: otherwise each further touch would push the end another half second away.
    // startStep allows it again.
    _skipAllowed = false;
    _tapHint->setVisible(false);
}

void IntroStoryLayer::update(float dt) {
    if (_step < 1) return;
    _elapsed += dt;
    // At most one step ends per frame, and startStep sets the clock back to zero, so a long frame
    // can't jump over a step.
    if (_elapsed < _stepDuration) return;
    if (_step == kLastStep) {
        finishStory();
        return;
    }
    if (_step == kLastStepOfPartOne) {
        if (_partOne) {
            _partOne->clearTracks();
            _partOne->removeFromParent();
            // Removal may have destroyed the part, so the pointer must not outlive it.
            _partOne = nullptr;
        }
        if (_partTwo) {
            // The layer takes its own reference before the extra one is released; the other way
            // round the part could be destroyed first. Clearing the flag keeps the destructor from
            // releasing it again.
            addChild(_partTwo);
            _partTwo->release();
            _partTwoHeld = false;
        }
    }
    startStep(_step + 1);
}

void IntroStoryLayer::finishStory() {
    eng::UserDefault::getInstance()->setBoolForKey(kReadStoryKey, true);
    unscheduleUpdate();
    setVisible(false);
    // Looked up while the layer still has a parent. The loading screen hid itself for the story
    // and won't open the game scene until the flag is set, so it needs both calls.
    if (eng::Node* scene = getParent()) {
        if (auto* screen =
                scene->getChildByName<LoadingScreen*>(LoadingScene::kLoadingScreenName)) {
            screen->setIsStoryComplete(true);
            screen->setVisible(true);
        }
    }
    // Comes last, since it may destroy the layer.
    removeFromParent();
}
