/*
 * Feeds touches to a gesture recognizer and answers the gestures it calls back with by moving,
 * scaling or turning the gameplay layer. Camera moves from pans, pinches, swipes and edge
 * scrolling pass through the layer's keepInScreenBoundary before they are applied. Pan, pinch and
 * rotation each keep a memory of where their current gesture began, so a gesture that started
 * outside the handler is ignored to its end. The last touch point is shared with the per-frame
 * update, which scrolls the map while an object is carried. A gameplay layer has to be set first;
 * without one the camera code does nothing.
 */
#include "game/world/gameplay_touch_handler.h"

#include <algorithm>
#include <utility>

#include "engine/actions/ease_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "game/data/static/game_globals.h"
#include "game/services/utils.h"
#include "game/world/gameplay_layer.h"
#include "game/world/simple_gesture_recognizer.h"

namespace {

// Edge scrolling: how near an edge the finger must be, and how far the map
// slides per frame.
constexpr float kEdgeBand = 100.0f;
constexpr float kEdgeStep = 10.0f;

// A fling travels this many times the swipe's length, for at least the
// shortest duration, eased out.
constexpr float kFlingReach = 1.6f;
constexpr float kShortestFling = 0.5f;
constexpr float kFlingEaseRate = 2.5f;

float pinchStep() { return _padPhone == "pad" ? 0.02f : 0.015f; }

}  // namespace

GameplayTouchHandler* GameplayTouchHandler::create() {
    return eng::createAutoreleased<GameplayTouchHandler>();
}

// Dropping the delegate takes the listener out of the dispatcher, which matters because its
// callbacks capture this handler.
GameplayTouchHandler::~GameplayTouchHandler() {
    setTouchDelegate(nullptr);
    if (_gestureRecognizer) _gestureRecognizer->release();
}

bool GameplayTouchHandler::init() {
    if (!eng::Layer::init()) return false;
    initGestureRecognizer();
    scheduleUpdate();
    return true;
}

void GameplayTouchHandler::initGestureRecognizer() {
    // A second call would leak the retained recognizer and register another listener, so it
    // returns at once.
    if (_gestureRecognizer) return;
    _gestureRecognizer = TSimpleGestureRecognizer::create();
    _gestureRecognizer->retain();
    _gestureRecognizer->setGestureHandler(this);
    _gestureRecognizer->setTapEnabled(true);
    _gestureRecognizer->setLongPressEnabled(true);
    _gestureRecognizer->setPanEnabled(true);
    _gestureRecognizer->setPinchEnabled(true);
    _gestureRecognizer->setSwipeEnabled(true);
    _gestureRecognizer->setDoubleTapEnabled(false);
    _gestureRecognizer->setRotationEnabled(false);
    _gestureRecognizer->setTapRequiresDoubleTapRecognitionToFail(false);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Touches go on to the objects below, which can then react to the same finger.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return TouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { TouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { TouchEnded(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { TouchCancelled(t, e); };
    setTouchDelegate(listener);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void GameplayTouchHandler::setTouchDelegate(eng::EventListenerTouchOneByOne* delegate) {
    // Setting the same delegate again must not reach the release below, which could free the very
    // object about to be kept.
    if (delegate == _touchDelegate) return;
    if (_touchDelegate) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchDelegate);
        _touchDelegate->release();
    }
    _touchDelegate = delegate;
    if (_touchDelegate) _touchDelegate->retain();
}

bool GameplayTouchHandler::setGameplayLayer(GameplayLayer* layer) {
    if (!layer) return false;
    _gameplayLayer = layer;
    return true;
}

bool GameplayTouchHandler::contains(const eng::Vec2& point) const {
    return Utils::nodeContainsPoint(this, point);
}

// Ids are numbered per kind, so each kind needs its own memory. The initial -1 matches no id from
// nextID, which starts at 0, so the first gesture counts as new. The inside test is made only on a
// new id: a pan may later leave the handler and still move the map.
bool GameplayTouchHandler::remember(GestureMemory& memory, const TGesture* gesture) {
    if (memory.id == gesture->getID()) return false;
    memory.id = gesture->getID();
    memory.beganInside = contains(gesture->getLocation());
    return true;
}

void GameplayTouchHandler::stopFling() {
    if (_gameplayLayer) _gameplayLayer->stopActionByTag(GameplayLayer::kFlingTag);
}

bool GameplayTouchHandler::TouchBegan(eng::Touch* touch, eng::Event* event) {
    eng::trace("TouchHandler is touched %f", getGlobalZOrder());
    // Cleared for each new touch, even a refused one; while it stays false, the move and end of
    // the touch call quitCurMovingObject.
    _isGameObjectTouched = false;
    if (!_isTouchable) return false;
    eng::trace("isTouchable");
    _gestureRecognizer->onTouchBegan(touch, event);
    _currentTouching = touch->getLocation();
    // A finger put down catches a map that is still gliding.
    stopFling();
    return true;
}

void GameplayTouchHandler::TouchMoved(eng::Touch* touch, eng::Event* event) {
    if (!_isGameObjectTouched) Utils::quitCurMovingObject();
    if (!_isTouchable) return;
    _gestureRecognizer->onTouchMoved(touch, event);
    _currentTouching = touch->getLocation();
}

void GameplayTouchHandler::TouchEnded(eng::Touch* touch, eng::Event* event) {
    if (!_isGameObjectTouched) Utils::quitCurMovingObject();
    if (GameplayLayer* layer = _gameplayLayer) {
        const float s = layer->getScale();
        // A pinch may leave the scale in the overshoot zone, so lifting a finger there requests
        // the ease back. The pending flag can also have been set elsewhere, hence the separate
        // test below.
        if (s < layer->getMinScale() || s > layer->getMaxScale()) {
            layer->setScaleCorrectionPending(true);
        }
        if (layer->isScaleCorrectionPending()) {
            layer->scheduleOnce([layer](float dt) { layer->forceScaling(dt); }, 0.0f,
                                "forceScaling");
            layer->setScaleCorrectionPending(false);
        }
    }
    _gestureRecognizer->onTouchEnded(touch, event);
}

void GameplayTouchHandler::TouchCancelled(eng::Touch* touch, eng::Event* event) {
    _gestureRecognizer->onTouchCancelled(touch, event);
}

void GameplayTouchHandler::onGestureLongPress(TGestureLongPress* gesture) {
    if (contains(gesture->getLocation())) eng::trace("Long Press detected");
}

void GameplayTouchHandler::onGesturePan(TGesturePan* gesture) {
    // While an object is carried the finger drags that object, and the map scrolls only through
    // update.
    if (_gameState == kCarryingObjectState) return;
    remember(_pan, gesture);
    if (!_pan.beganInside || !_gameplayLayer) return;
    const eng::Vec2 target = _gameplayLayer->keepInScreenBoundary(_gameplayLayer->getPosition() +
                                                                  gesture->getTranslation());
    // A running fling would overwrite the position set here on its next frame.
    stopFling();
    _gameplayLayer->setPosition(target);
}

void GameplayTouchHandler::onGesturePinch(TGesturePinch* gesture) {
    if (remember(_pinch, gesture)) {
        // Starting from the gesture's own scale makes the direction of the first event 0, so a new
        // pinch never jumps by comparison with the previous one.
        _lastPinchScale = gesture->getScale();
        Utils::quitCurMovingObject();
    }
    GameplayLayer* layer = _gameplayLayer;
    if (!_pinch.beganInside || !layer) return;
    // The zoom is easing back into its limits.
    if (layer->getActionByTag(GameplayLayer::kScalingTag)) return;
    stopFling();

    // One step per event, however fast the fingers move.
    const float scale = gesture->getScale();
    const float direction =
        scale > _lastPinchScale ? 1.0f : (scale < _lastPinchScale ? -1.0f : 0.0f);
    // The limits are widened by the overshoot: with a minimum of 0.5 and an overshoot of 0.1, a
    // pinch can reach 0.4 before TouchEnded has it eased back.
    float low = layer->getMinScale() - layer->getZoomOutOvershoot();
    float high = layer->getMaxScale() + layer->getZoomInOvershoot();
    // std::clamp is undefined when its lower bound exceeds the upper one.
    if (low > high) std::swap(low, high);
    const float newScale = std::clamp(layer->getScale() + pinchStep() * direction, low, high);

    // Zoom about the window centre: the point under it becomes the anchor.
    const eng::Size& window = layer->getWindowSize();
    const eng::Vec2 centre(window.width / 2, window.height / 2);
    // Must be converted before setScale, while the old transform still tells which map point lies
    // under the centre.
    const eng::Vec2 local = layer->convertToNodeSpace(centre);
    const eng::Size& size = layer->getContentSize();
    // An empty layer would divide by zero; it keeps its old anchor.
    if (size.width > 0.0f && size.height > 0.0f) {
        layer->setAnchorPoint(eng::Vec2(local.x / size.width, local.y / size.height));
    }
    layer->setScale(newScale);
    // The boundary depends on scale and anchor, so it is refreshed after both change and before
    // the position is limited by it. Placing the layer at the centre puts the new anchor, and so
    // the same map point, back there unless a margin interferes.
    layer->updateScreenBoundary();
    layer->setPosition(layer->keepInScreenBoundary(centre));
    _lastPinchScale = scale;
}

void GameplayTouchHandler::onGestureRotation(TGestureRotation* gesture) {
    if (!_gameplayLayer) return;
    // The gesture's rotation is added to the starting value, not to the current one, so events do
    // not pile up: from 10 degrees, reports of 5 and then 8 give 15 and 18.
    if (remember(_rotation, gesture)) _rotation.startRotation = _gameplayLayer->getRotation();
    if (_rotation.beganInside) {
        _gameplayLayer->setRotation(_rotation.startRotation + gesture->getRotation());
    }
}

void GameplayTouchHandler::onGestureSwipe(TGestureSwipe* gesture) {
    if (!_isTouchable || !_gameplayLayer) return;
    const eng::Vec2 test =
        _gestureRecognizer->getPanEnabled() ? gesture->getEndLocation() : gesture->getLocation();
    if (!contains(test)) return;
    const eng::Vec2 travel = gesture->getEndLocation() - gesture->getLocation();
    const float length = travel.length();
    if (length <= 0.0f) return;
    GameplayLayer* layer = _gameplayLayer;
    // A swipe 300 long aims 480 further in the same direction, before the margins cut it short.
    const eng::Vec2 target = layer->keepInScreenBoundary(layer->getPosition() +
                                                         travel / length * (kFlingReach * length));
    // The camera already rests against the margins that way, so there is nothing to animate.
    if (target == layer->getPosition()) return;
    stopFling();
    // With a visible width of 1000, a swipe of 800 glides for 0.8 s, while one of 300 would give
    // 0.3 and is raised to 0.5.
    const float duration = std::max(kShortestFling, length / layer->getVisibleSize().width);
    layer->runAction(eng::EaseOut::create(eng::MoveTo::create(duration, target), kFlingEaseRate))
        ->setTag(GameplayLayer::kFlingTag);
}

// Runs by frame because a finger held still sends no move events; the last known touch point
// stands in for them.
void GameplayTouchHandler::update(float) {
    if (_gameState != kCarryingObjectState || !_gameplayLayer) return;
    if (!contains(_currentTouching)) return;
    const eng::Vec2& origin = _gameplayLayer->getVisibleOrigin();
    const eng::Size& visible = _gameplayLayer->getVisibleSize();
    // The map moves away from the edge the finger is near. With low 0 and extent 1000, 950 gives
    // -10, 50 gives 10 and 500 gives 0. Both axes are tested, so a corner scrolls diagonally.
    auto step = [](float at, float low, float extent) {
        if (at > low + extent - kEdgeBand) return -kEdgeStep;
        if (at < low + kEdgeBand) return kEdgeStep;
        return 0.0f;
    };
    const eng::Vec2 delta(step(_currentTouching.x, origin.x, visible.width),
                          step(_currentTouching.y, origin.y, visible.height));
    _gameplayLayer->setPosition(
        _gameplayLayer->keepInScreenBoundary(_gameplayLayer->getPosition() + delta));
}
