/*
 * Holds the frame loop and the scenes it moves between. Requests to replace, push or pop only
 * record what is wanted; mainLoop() acts on them through switchScenes(), between the scheduler
 * pass and the drawing, so no scene is swapped while its own callbacks run in the scheduler. The
 * pending, running and stacked scenes each hold a reference, which is handed on as a scene moves
 * from one place to another.
 */
#include "engine/scene/director.h"

#include "engine/core/autorelease_pool.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace eng {

Director* Director::getInstance() {
    // Lives for the process: nodes reach it from their destructors.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _renderer(std::make_unique<Renderer>()) {
    _scheduler->setActionManager(_actionManager.get());
}

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Director::getWinSize() const {
    if (!_view) return GLView::getDefaultFrameSize();
    return _view->getDesignResolutionSize();
}

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

// The last request wins: it replaces a waiting scene and cancels a waiting pop. The new scene is
// retained before the old one is released, so asking again for the scene already waiting is
// harmless.
void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    _nextKeepsOld = false;
    _popPending = false;
}

void Director::pushScene(Scene* scene) {
    replaceScene(scene);
    // Set after replaceScene(), which clears it.
    _nextKeepsOld = true;
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    _popPending = true;
}

// Only a start from the stopped state zeroes the next dt; calling this while running loses no
// time.
void Director::startAnimation() {
    if (!_animating) _nextDeltaZero = true;
    _animating = true;
}

void Director::end() {
    _endRequested = true;
    _animating = false;
}

void Director::switchScenes() {
    Scene* incoming = _nextScene;
    bool keepOld = _nextKeepsOld;
    // The request is cleared before any callback runs, so a scene asked for in onExit() or
    // onEnter() stays pending until the next frame.
    _nextScene = nullptr;
    _nextKeepsOld = false;
    if (_popPending) {
        _popPending = false;
        incoming = _sceneStack.back();  // the stack's reference moves to running
        _sceneStack.pop_back();
    }
    if (!incoming) return;

    Scene* outgoing = _runningScene;
    if (outgoing) {
        outgoing->onExit();
        if (keepOld) {
            _sceneStack.push_back(outgoing);  // keeps the running reference
        } else {
            // Only a scene that is not kept is cleaned up; a pushed-over one must be able to enter
            // again.
            outgoing->cleanup();
            outgoing->release();
        }
    }
    _runningScene = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::drawScene() {
    _renderer->beginFrame();
    // Set before the visit, because nodes compare their boxes with this rectangle to skip what is
    // off the screen.
    _renderer->setScreenRect(Rect(getVisibleOrigin(), getVisibleSize()));
    if (_runningScene) _runningScene->visit(_renderer.get(), Mat4::IDENTITY, 0);
    _renderer->render();
}

void Director::mainLoop(float dt) {
    if (!_animating) return;
    if (_nextDeltaZero) {
        dt = 0.0f;
        _nextDeltaZero = false;
    }
    _deltaTime = dt;
    _scheduler->update(dt);
    if (_nextScene || _popPending) switchScenes();
    drawScene();
    AutoreleasePool::getInstance()->drain();
    ++_totalFrames;
}

void Director::reset() {
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    _popPending = false;
    if (_runningScene) {
        // Stacked scenes had their onExit() when they were pushed over, so the loop below only
        // cleans them up.
        if (_runningScene->isRunning()) _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
        _runningScene = nullptr;
    }
    for (Scene* scene : _sceneStack) {
        scene->cleanup();
        scene->release();
    }
    _sceneStack.clear();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    setOpenGLView(nullptr);
    _animating = true;
    _nextDeltaZero = false;
    _endRequested = false;
    AutoreleasePool::getInstance()->drain();
}

}  // namespace eng
