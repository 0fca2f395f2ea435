#pragma once

#include <memory>
#include <vector>

#include "engine/core/size.h"
#include "engine/core/vec2.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Runs the frame loop and owns the running scene. One frame, in order:
//   1. the scheduler pass (actions, per-frame steps, timers, main-thread queue);
//   2. a pending scene switch;
//   3. visit and draw into the renderer;
//   4. the autorelease pool is drained.
// Scene switches requested at any time take effect at step 2: the old scene
// exits (while still the running scene) and is released before the new one
// enters.
class Director {
public:
    static Director* getInstance();

    GLView* getOpenGLView() const { return _view; }
    void setOpenGLView(GLView* view);

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Null before the first switch.
    Scene* getRunningScene() const { return _runningScene; }
    bool hasPendingScene() const { return _nextScene != nullptr || _popPending; }

    // The design size, or the frame size before one is set.
    Size getWinSize() const;
    Size getWinSizeInPixels() const { return getWinSize(); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setDisplayStats(bool shown) { _displayStats = shown; }
    bool isDisplayStats() const { return _displayStats; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }

    // While stopped, frames do nothing at all. The first frame after a start
    // gets dt 0, so the time spent stopped never reaches the game.
    void stopAnimation() { _animating = false; }
    void startAnimation();
    bool isAnimating() const { return _animating; }

    // Asks the host to quit; the loop stops.
    void end();
    bool isEndRequested() const { return _endRequested; }

    // Runs one frame of dt seconds.
    void mainLoop(float dt);
    unsigned long getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    Renderer* getRenderer() const { return _renderer.get(); }

    // Ends the running and stacked scenes, removes every event listener,
    // enables input and forgets the view, so the next test starts afresh.
    void reset();

private:
    Director();
    void switchScenes();
    void drawScene();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Renderer> _renderer;
    GLView* _view = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _nextKeepsOld = false;
    bool _popPending = false;
    std::vector<Scene*> _sceneStack;  // pushed-over scenes, retained
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    bool _nextDeltaZero = false;
    bool _displayStats = false;
    bool _endRequested = false;
    unsigned long _totalFrames = 0;
    float _deltaTime = 0.0f;
};

}  // namespace eng
