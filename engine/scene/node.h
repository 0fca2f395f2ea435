#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/color.h"
#include "engine/core/create.h"
#include "engine/core/mat4.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/core/ref_vector.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"

namespace eng {

class Action;
class ActionManager;
class Component;
class Renderer;
class Scheduler;

using SchedulerCallback = std::function<void(float)>;

// A scene-graph node. Children are kept in draw order: ascending local z,
// ties in order of addition. Position places the anchor point in the parent's
// space; scale and rotation pivot there.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // ---- children ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    // The children in draw order. Copy the vector before changing the
    // children while walking it.
    const RefVector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // Direct children only; the first match in child order.
    // Virtual so that containers with an inner content node (scroll views)
    // look up their content.
    virtual Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Changes whenever a lookup among the children could answer otherwise: a
    // child added, removed, renamed or given another local z. A caller that
    // looks a child up every frame keeps the answer while this stays the same.
    unsigned int getChildrenStamp() const { return _childrenStamp; }
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }

    const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name);
    int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }

    // ---- ordering ----
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }
    unsigned int getOrderOfArrival() const { return _orderOfArrival; }

    // ---- geometry ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // The x scale; meaningful when both scales are equal.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    // When set, position places the lower-left corner instead of the anchor
    // (scenes and layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // Applied first, in the node's own local space.
    void setAdditionalTransform(const Mat4& transform);
    void clearAdditionalTransform();
    const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The parent-space bounding box of the rectangle (0, 0, width, height).
    // Kept until the node's transform or size changes.
    Rect getBoundingBox() const;

    // ---- colour and opacity ----
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // ---- life cycle ----
    // Overrides call the base first in onEnter and onEnterTransitionDidFinish,
    // and last in onExit.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and timers of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    bool hasEnteredTransitionDidFinish() const { return _transitionFinished; }
    // Pauses or resumes this node's own steps, timers, actions and scene-graph
    // touch listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }
    // Not running, or explicitly paused.
    bool isInactive() const { return !_running || _paused; }

    // ---- per-frame step and timers ----
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(const SchedulerCallback& callback, float interval, const std::string& key);
    void schedule(const SchedulerCallback& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    size_t getNumberOfRunningActionsByTag(int tag) const;

    // ---- components (owned by the node) ----
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    bool removeComponent(const std::string& name);
    void removeAllComponents();

    // ---- drawing ----
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // The world transform computed by the last visit.
    const Mat4& getVisitedWorldTransform() const { return _worldTransform; }

    // Arbitrary pointer kept for the game; not owned.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

protected:
    Node();
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    void sortChildrenIfNeeded() const;
    // Whether a visit of this node could queue anything: false for one that
    // draws only through its children while none of them can. A holder keeps
    // its children's answer until one below it is added, removed, shown or
    // hidden, so the visit of a farm of hidden holders touches no more than
    // the holders themselves.
    bool mayDraw() const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty();
    // What this node's children may draw changed: it and the holders above
    // it, up to the first node that is not a holder, work their answers out
    // again.
    void forgetChildMayDraw();
    // For a node whose own drawing lies within its content rectangle in its
    // own space whatever its state, and is left out when that rectangle is
    // off the screen (sprites): while it has no children, its parent's visit
    // skips it when the rectangle lies off the screen. A subclass that draws
    // beyond the rectangle turns it off.
    void setDrawsWithinContentBox(bool within) { _drawsWithinContentBox = within; }
    // For a node that draws nothing of its own and only holds what draws (a
    // game object holding its skin and marks): its parent's visit skips it,
    // world transform and all, while none of its children can draw. A
    // subclass that draws or visits in its own way must not turn it on.
    void setDrawsOnlyThroughChildren(bool only);

    RefVector<Node*> _children;
    Node* _parent = nullptr;

private:
    // What a parent's visit and a farm object's per-frame culling read of
    // every node, drawn or passed by, kept together beside the reference
    // count and the children, in the node's first cache line or two: most of
    // a large farm's objects are passed by, and each then costs only those.
    int _localZOrder = 0;
    unsigned int _childrenStamp = 0;
    mutable bool _childrenNeedSort = false;
    bool _visible = true;
    bool _drawsWithinContentBox = false;
    bool _drawsOnlyThroughChildren = false;
    // A holder's kept answer to "may one of my children draw", see mayDraw.
    mutable bool _childMayDrawKnown = false;
    mutable bool _childMayDraw = false;
    bool _running = false;
    bool _paused = false;

    std::string _name;
    int _tag = INVALID_TAG;
    float _globalZOrder = 0.0f;
    unsigned int _orderOfArrival = 0;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    bool _ignoreAnchorPointForPosition = false;
    bool _hasAdditionalTransform = false;
    Mat4 _additionalTransform;
    mutable Mat4 _transform;
    mutable bool _transformDirty = true;
    mutable Rect _boundingBox;
    mutable bool _boundingBoxDirty = true;
    Mat4 _worldTransform;

    Color3B _realColor;
    Color3B _displayedColor;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;

    bool _transitionFinished = false;

    std::unordered_map<std::string, Component*> _components;
    void* _userData = nullptr;
};

}  // namespace eng
