#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "game/objects/skin_tap.h"
#include "game/world/free_run_object.h"

namespace eng {
class FiniteTimeAction;
class SkeletonAnimation;
}  // namespace eng

// The delivery truck of the player's own farm. It waits at home, drives the
// goods of a filled truck order off the map and comes back carrying gold
// (the delivery run), or arrives on the farm for the truck tutorial (the
// arrival run). A tap collects the gold of a delivered order or opens the
// truck order menu; while it drives it cannot be tapped and a second run is
// refused.
class Truck : public FreeRunObject {
public:
    // Its node name on the map root.
    static constexpr const char kNodeName[] = "truck";
    // Pixels per second of the arrival run's legs.
    static constexpr float kSpeed = 374.0f;
    // The tag of the arrival run.
    static constexpr int kArrivalActionTag = 1;
    // Levels up to this one have no truck to show.
    static constexpr int kHiddenUpToLevel = 3;
    // Where the truck waits.
    static const eng::Vec2 kHomePosition;

    static Truck* create() { return eng::createAutoreleased<Truck>(); }

    bool init() override;
    // Shows the gold while a delivered order waits to be collected.
    void onEnter() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    virtual const std::string& getSubMenuFileName() const { return _subMenuFileName; }
    virtual void setSubMenuFileName(const std::string& name) { _subMenuFileName = name; }
    virtual const eng::Vec2& getSubMenuAnchorPoint() const { return _subMenuAnchorPoint; }
    virtual void setSubMenuAnchorPoint(const eng::Vec2& anchor) { _subMenuAnchorPoint = anchor; }

    bool isTruckMoving() const { return _isTruckMoving; }
    void setIsTruckMoving(bool moving) { _isTruckMoving = moving; }
    // A delivered order's gold waits to be collected.
    bool isHasGoldToCollect() const;
    // After a successful collect: the empty truck at rest.
    bool collectGold();
    // Seconds from a to b at the truck's speed.
    float getDurationBySpeed(const eng::Vec2& a, const eng::Vec2& b) const;
    // An instant step: the x-flip, the animation on track 0 and the skin by
    // name (an empty name selects no named skin).
    eng::FiniteTimeAction* createAnimationCallback(const std::string& animation, bool flipX,
                                                   bool loop, const std::string& skin);
    // The delivery run: 28.43 s from home, off the map and back with gold.
    eng::FiniteTimeAction* getSendGoodAction();
    // Starts the delivery run; false while a run is under way.
    virtual bool tryCallTruckSendGood();
    // The arrival run, from the road to home, ending the tutorial's freeze.
    eng::FiniteTimeAction* getTutorialComeAction();
    // At home, with or without gold; shown only above level 3.
    void putTruckToHome(bool hasGold);
    // Starts the arrival run with the camera on the truck; nothing while a
    // run is under way.
    void callToAppear();
    void callOnClickMenu();
    // While on, every frame centres the camera on the truck.
    void setIsFocuse(bool focus) { _isFocuse = focus; }
    bool getIsFocuse() const { return _isFocuse; }
    void addTouchEvents();
    void createSkinNode();

    eng::SkeletonAnimation* getSkin() const;

protected:
    Truck() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void showAnimation(const std::string& animation, bool flipX, bool loop,
                       const std::string& skin);

    std::string _subMenuFileName;
    eng::Vec2 _subMenuAnchorPoint;
    float _skinScale = 1.0f;
    SkinTap _tap;
    bool _isTruckMoving = false;
    bool _isFocuse = false;
};
