#pragma once

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"

namespace eng {
class EventListenerTouchOneByOne;
class SkeletonAnimation;
namespace ui {
class Layout;
class Text;
}  // namespace ui
}  // namespace eng

// The story shown on the first run, over the loading screen: seven steps
// played by two skeletons, each with its caption. A touch cuts the running
// step short once; after the last step the story is marked as read, shows
// the loading screen and removes itself.
class IntroStoryLayer : public eng::Node {
public:
    // The stored setting that says the story has been seen.
    static constexpr const char kReadStoryKey[] = "ReadStory";
    static constexpr int kLastStep = 7;

    static IntroStoryLayer* create() { return eng::createAutoreleased<IntroStoryLayer>(); }
    ~IntroStoryLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void initTextPanel();
    void initStoryPartOne();
    void initStoryPartTwo();
    // Panel and caption fade in together over 1.5 s.
    void textPanelFadeIn();
    // Panel and caption stop fading and show fully.
    void textPanelComplete();
    void addTouchEvent();

    // Retained: a reconnect during the story drops every listener.
    eng::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }
    void setTouchListener(eng::EventListenerTouchOneByOne* listener);

    // 0 before the story starts, then 1 to kLastStep.
    int getStep() const { return _step; }
    float getStepDuration() const { return _stepDuration; }
    bool getSkipAllowed() const { return _skipAllowed; }

protected:
    IntroStoryLayer() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Plays the step's animation from the start and shows its caption.
    void startStep(int step);
    // Cuts the running step to its closing pose; it ends half a second on.
    void skipStep();
    void finishStory();
    // The skeleton that plays the step.
    eng::SkeletonAnimation* partOf(int step) const;

    eng::Vec2 _visibleOrigin;
    eng::Size _visibleSize;
    eng::Size _winSize;
    eng::SkeletonAnimation* _partOne = nullptr;
    // Held by an extra reference until it is put on screen.
    eng::SkeletonAnimation* _partTwo = nullptr;
    bool _partTwoHeld = false;
    eng::ui::Layout* _textPanel = nullptr;
    eng::ui::Text* _text = nullptr;
    // Says a touch goes on; shown while the step can still be cut short.
    eng::ui::Text* _tapHint = nullptr;
    int _step = 0;
    float _elapsed = 0.0f;
    float _stepDuration = 0.0f;
    bool _skipAllowed = false;
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;
};
