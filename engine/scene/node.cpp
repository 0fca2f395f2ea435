/*
 * The scene tree's node: children, placement, inherited colour, life cycle and drawing. Setters
 * mostly mark cached results stale, and the getters or the next visit() work them out again.
 * Actions, timers and event listeners live in the director's managers under the node's pointer, so
 * entering, leaving and destroying a node must be passed on to them. Methods that call back into
 * children during the life cycle walk a copy of the list, since a callback may add or remove
 * nodes.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

#include "engine/events/event_dispatcher.h"
#include "engine/scene/action.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/screen_in_node_space.h"

namespace eng {

namespace {
// One counter for all nodes; it breaks ties between siblings of equal z order, so the one added
// later comes later.
unsigned int nextOrderOfArrival = 0;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

// Children may outlive this node through other references, so their parent pointer is cleared. The
// managers know the node by its address and must forget it before the memory goes.
Node::~Node() {
    for (Node* child : _children) child->_parent = nullptr;
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    removeAllComponents();
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

// ---- children ----

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

// The tag is set before the child is inserted, so the child's onEnter() can already read it.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->_name = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this) return;
    if (child->_parent) {
        log("Node::addChild: child already has a parent");
        return;
    }
    insertChild(child, localZOrder);
    // The inherited colour and opacity are brought up to date before onEnter(), so the child
    // enters with its final looks. If this node's own transition has not finished yet, the child
    // hears of it later, together with this node.
    if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++nextOrderOfArrival;
    child->_parent = this;
    child->markTransformDirty();
    _children.pushBack(child);
    _childrenNeedSort = true;
    // The stamp goes up whenever a child is added, removed, renamed or given another z order.
    ++_childrenStamp;
    forgetChildMayDraw();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

// The child is held because the list's reference may be the last one. It exits and is cleaned up
// while _parent is still set, so its callbacks can still reach the parent.
void Node::detachChild(Node* child, bool cleanup) {
    RefHold hold(child);
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    _children.eraseObject(child);
    ++_childrenStamp;
    forgetChildMayDraw();
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    RefVector<Node*> children = _children;
    for (Node* child : children) {
        // An earlier child's exit may already have removed this one or moved it to another parent.
        if (child->_parent == this) detachChild(child, cleanup);
    }
}

// Sorting waits until the order is needed, so many additions cost one sort. Children with z orders
// 0, 0 and -1, added in that turn, end up as third, first, second.
void Node::sortChildrenIfNeeded() const {
    if (!_childrenNeedSort) return;
    _childrenNeedSort = false;
    auto& children = const_cast<RefVector<Node*>&>(_children);
    children.sort([](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
}

const RefVector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return _children;
}

// Among children of the same name the first in drawing order is returned: lowest z order, then
// earliest added.
Node* Node::getChildByName(const std::string& name) const {
    sortChildrenIfNeeded();
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    sortChildrenIfNeeded();
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

// The order of arrival is kept, so a child moved to a z order already in use is placed among its
// equals by when it was added, not by when it was moved.
void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    _localZOrder = z;
    if (_parent) {
        _parent->_childrenNeedSort = true;
        ++_parent->_childrenStamp;
    }
}

void Node::setName(const std::string& name) {
    _name = name;
    if (_parent) ++_parent->_childrenStamp;
}

// ---- geometry ----

void Node::markTransformDirty() {
    // The bounding box is computed from the transform, so both go stale together. Descendants need
    // no mark: their cached transforms are relative to their parent, and world transforms are
    // multiplied out when asked for or visited.
    _transformDirty = true;
    _boundingBoxDirty = true;
}

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float sx, float sy) {
    _scaleX = sx;
    _scaleY = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) { setScale(sx, _scaleY); }
void Node::setScaleY(float sy) { setScale(_scaleX, sy); }

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setAdditionalTransform(const Mat4& transform) {
    _additionalTransform = transform;
    _hasAdditionalTransform = true;
    markTransformDirty();
}

void Node::clearAdditionalTransform() {
    _hasAdditionalTransform = false;
    markTransformDirty();
}

// Returns the cached matrix unless a setter has marked it stale. Both branches below put the
// anchor point at the chosen place and rotate and scale around it; the second also handles skew.
const Mat4& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    Vec2 anchor = getAnchorPointInPoints();
    // With the anchor ignored, the position is that of the lower-left corner. A 100x50 node with
    // its anchor in the middle and position (10, 20) gets place (60, 45); taking the anchor (50,
    // 25) off again puts the corner at (10, 20).
    Vec2 place = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    Mat4 t;
    if (_skewX == 0.0f && _skewY == 0.0f) {
        // translate(place) * rotate * scale * translate(-anchor), written out:
        // every node computes this when it moves, so it skips the products.
        float radians = -_rotation * kDegreesToRadians;
        // Unrotated nodes skip the trigonometry and get an exact 1 and 0.
        float c = _rotation == 0.0f ? 1.0f : std::cos(radians);
        float s = _rotation == 0.0f ? 0.0f : std::sin(radians);
        // Elements 0, 1 and 4, 5 are the images of the x and y axes; 12 and 13 are the
        // translation. Positive rotation is clockwise: at 90 degrees c is 0 and s is -1, so the x
        // axis points down.
        t.m[0] = c * _scaleX;
        t.m[1] = s * _scaleX;
        t.m[4] = -s * _scaleY;
        t.m[5] = c * _scaleY;
        // Subtracts where the rotated and scaled anchor would land, so that the anchor itself ends
        // up exactly on place.
        t.m[12] = place.x - (t.m[0] * anchor.x + t.m[4] * anchor.y);
        t.m[13] = place.y - (t.m[1] * anchor.x + t.m[5] * anchor.y);
    } else {
        t = Mat4::translation(place.x, place.y);
        if (_rotation != 0.0f) t *= Mat4::rotationZ(-_rotation * kDegreesToRadians);
        // Skew acts after the scale and before the rotation. With _skewX at 45 degrees the tangent
        // is 1, so a point (0, 10) moves to (10, 10).
        Mat4 skew;
        skew.m[4] = std::tan(_skewX * kDegreesToRadians);
        skew.m[1] = std::tan(_skewY * kDegreesToRadians);
        t *= skew;
        t *= Mat4::scaling(_scaleX, _scaleY);
        t *= Mat4::translation(-anchor.x, -anchor.y);
    }
    // Multiplied on the right, so it acts on the node's own points first, before scale, rotation
    // and position.
    if (_hasAdditionalTransform) t *= _additionalTransform;
    _transform = t;
    _transformDirty = false;
    return _transform;
}

// Walks up to the root, putting each ancestor's matrix on the left. It does not use
// _worldTransform, which is only as fresh as the last visit.
Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

// Walks the ancestors and inverts the result on every call, so code converting many points does
// better to fetch the matrix once.
Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

// The result is measured from the anchor point: with the anchor at (50, 25), a world point that
// falls on (60, 25) in the node gives (10, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// The box is in the parent's space and upright. All four corners are transformed because rotation
// or skew can make any of them the outermost: a 100x50 node turned by 90 degrees has a box of
// 50x100.
Rect Node::getBoundingBox() const {
    if (!_boundingBoxDirty) return _boundingBox;
    const Mat4& t = getNodeToParentTransform();
    Vec2 corners[4] = {t.transformPoint(Vec2(0, 0)), t.transformPoint(Vec2(_contentSize.width, 0)),
                       t.transformPoint(Vec2(0, _contentSize.height)),
                       t.transformPoint(Vec2(_contentSize.width, _contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    _boundingBox = Rect(minX, minY, maxX - minX, maxY - minY);
    _boundingBoxDirty = false;
    return _boundingBox;
}

// ---- colour and opacity ----

void Node::setColor(const Color3B& color) {
    _realColor = color;
    // Only a parent that cascades tints its children; otherwise white leaves the node's own colour
    // unchanged.
    bool inherit = _parent && _parent->_cascadeColorEnabled;
    updateDisplayedColor(inherit ? _parent->_displayedColor : Color3B::WHITE);
}

// Each channel is scaled by the parent's and rounded down: 200 under a parent's 128 gives 25600 /
// 255 = 100. The node's own colour stays in _realColor, so repeated updates do not darken it
// further.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColorEnabled) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    bool inherit = _parent && _parent->_cascadeOpacityEnabled;
    updateDisplayedOpacity(inherit ? _parent->_displayedOpacity : 255);
}

// Works like the colour: 128 under a parent's 128 shows as 64. The recursion stops at a node that
// does not cascade, since its children do not depend on its opacity.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    for (Node* child : _children) {
        // Switching off hands the children white, which returns them to their own colours; this
        // node's displayed colour does not change.
        child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their callbacks is entered by
    // addChild() itself.
    _running = true;
    // A node paused by pause() stays paused when it enters; resume() has to be called for it.
    if (!_paused) {
        getScheduler()->resumeTarget(this);
        getActionManager()->resumeTarget(this);
    }
    RefVector<Node*> children = getChildren();
    for (Node* child : children) {
        // A child that an earlier sibling's callback removed is skipped, and so is one removed and
        // added again, which has already entered.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    RefVector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    _transitionFinished = false;
    _running = false;
    // Actions and timers are paused, not removed, so a node taken out without cleanup carries on
    // from there when it enters again.
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    RefVector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
}

// Stops the actions and scheduled callbacks of the whole subtree, whether or not it is running.
// The children themselves stay attached.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    RefVector<Node*> children = _children;
    for (Node* child : children) child->cleanup();
}

void Node::pause() {
    // Remembered so that a later onEnter() does not start the node again. Children are not paused.
    _paused = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    // Outside a running tree only the flag is cleared; onEnter() then resumes the managers.
    if (_running) {
        getScheduler()->resumeTarget(this);
        getActionManager()->resumeTarget(this);
    }
}

// ---- per-frame step and timers ----

void Node::scheduleUpdate() { getScheduler()->scheduleUpdate(this, isInactive()); }

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const SchedulerCallback& callback, float interval, const std::string& key) {
    getScheduler()->schedule(callback, this, interval, Scheduler::REPEAT_FOREVER, 0.0f,
                             isInactive(), key);
}

void Node::schedule(const SchedulerCallback& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, isInactive(), key);
}

// Interval and repeat count are both 0, so the delay is the only wait.
void Node::scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key) {
    getScheduler()->schedule(callback, this, 0.0f, 0, delay, isInactive(), key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    // The last argument is the paused flag: an action given to an inactive node is added now but
    // waits for the node to be resumed.
    getActionManager()->addAction(action, this, isInactive());
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return getActionManager()->getNumberOfRunningActionsByTag(tag, this);
}

// ---- components ----

bool Node::addComponent(Component* component) {
    // The name at this moment becomes the key, so a component renamed later is still found and
    // removed under its old name. A second component of the same name is refused and not retained.
    if (!component || _components.count(component->getName())) return false;
    component->retain();
    component->setOwner(this);
    _components[component->getName()] = component;
    // Called last, so the component can already use its owner and be found through it.
    component->onAdd();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    auto it = _components.find(name);
    return it == _components.end() ? nullptr : it->second;
}

bool Node::removeComponent(const std::string& name) {
    auto it = _components.find(name);
    if (it == _components.end()) return false;
    Component* component = it->second;
    // The entry goes first, so onRemove() no longer finds the component here, though it still has
    // its owner. The name may refer to the erased key, as it does when removeAllComponents()
    // calls, so it must not be read from here on.
    _components.erase(it);
    component->onRemove();
    component->setOwner(nullptr);
    component->release();
    return true;
}

void Node::removeAllComponents() {
    while (!_components.empty()) removeComponent(_components.begin()->first);
}

// ---- drawing ----

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Hides the whole subtree, since children are reached only through their parent's visit.
    if (!_visible) return;
    _worldTransform = parentTransform * getNodeToParentTransform();
    sortChildrenIfNeeded();
    // The screen is expressed in this node's space because the children's bounding boxes are in
    // that space too.
    ScreenInNodeSpace screen(_worldTransform, renderer->getScreenRect());
    // A childless child that draws within its box is skipped when the box
    // is off the screen, before its world transform is worked out: most of
    // a large scene's leaves are off the screen.
    auto visitChild = [&](Node* child) {
        // A pure container with nothing visible below it is passed over without a visit.
        if (child->_drawsOnlyThroughChildren && !child->mayDraw()) return;
        // The child must have no children of its own, because those could reach outside its box.
        if (child->_drawsWithinContentBox && child->_visible && child->_children.empty() &&
            screen.excludes(child->getBoundingBox())) {
            return;
        }
        child->visit(renderer, _worldTransform, parentFlags);
    };
    const auto& children = _children.raw();
    size_t i = 0;
    // Children with a negative z order are drawn behind the node, the others in front: z orders
    // -1, 0 and 2 give -1, the node, 0, 2. The split relies on the list being sorted.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i) visitChild(children[i]);
    draw(renderer, _worldTransform, parentFlags);
    for (; i < children.size(); ++i) visitChild(children[i]);
}

// May say true for a node that turns out to draw nothing, but a false lets visit() skip the
// subtree. The cached answer covers only the children; the node's own visibility is checked afresh
// each time.
bool Node::mayDraw() const {
    if (!_visible) return false;
    if (!_drawsOnlyThroughChildren) return true;
    if (!_childMayDrawKnown) {
        _childMayDraw = std::any_of(_children.raw().begin(), _children.raw().end(),
                                    [](const Node* child) { return child->mayDraw(); });
        _childMayDrawKnown = true;
    }
    return _childMayDraw;
}

void Node::forgetChildMayDraw() {
    // Stops at the first ancestor that draws by itself: its answer does not depend on its
    // children, so nothing above it can change either.
    for (Node* node = this; node && node->_drawsOnlyThroughChildren; node = node->_parent) {
        node->_childMayDrawKnown = false;
    }
}

void Node::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    // This node's own cache stays valid, because it describes only the children; the parent's
    // answer is what may change.
    if (_parent) _parent->forgetChildMayDraw();
}

void Node::setDrawsOnlyThroughChildren(bool only) {
    if (only == _drawsOnlyThroughChildren) return;
    _drawsOnlyThroughChildren = only;
    // While the flag was off, forgetChildMayDraw() stopped short of this node, so an answer cached
    // earlier may be out of date.
    _childMayDrawKnown = false;
    if (_parent) _parent->forgetChildMayDraw();
}

// A plain node draws nothing itself; visit() calls this between the children behind and those in
// front.
void Node::draw(Renderer*, const Mat4&, uint32_t) {}

}  // namespace eng
