#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "game/objects/ranch_animal.h"

namespace eng {
class SkeletonAnimation;
}

// What sets one kind of ranch animal apart: its size, pace, skin and the
// animations of its states.
struct RanchAnimalKindInfo {
    const char* modelId;
    const char* productId;
    eng::Size contentSize;
    float boundingSphereRadius;
    float speed;
    float walkPeriod;
    float skinScale;
    const char* skeleton;
    const char* firstPose;
    const char* idle;
    const char* walk;
    // One is chosen at random each time the animal starts to starve.
    std::vector<const char*> starve;
    const char* eat;
    // The finish animation: finishB when a draw in drawLow..drawHigh is
    // above drawThreshold, else finishA; a kind with no finishB always
    // plays finishA.
    const char* finishA;
    const char* finishB;
    int drawLow;
    int drawHigh;
    int drawThreshold;
    const char* harvest;
    // Null: the activate step plays nothing and goes back to Starve at once.
    const char* activate;
    // The cow settles its pose around eating and collecting and logs its
    // harvest and activate steps.
    bool settlesPose;
};

// A ranch animal dressed in its kind's skeleton, the one class behind the
// three kinds.
class SkinnedRanchAnimal : public RanchAnimal {
public:
    bool init() override;

    void onIdleAction() override;
    void onWalkAction() override;
    void onStarveAction() override;
    void onEatAction() override;
    void onFinishAction() override;
    void onHarvestAction() override;
    void onActivateAction() override;
    // False, doing nothing, when the animal is already finished; else it
    // finishes now.
    bool instantFinish() override;

    // The cached skeleton of the kind, named "Skin", in its first pose;
    // nothing when the skeleton is not loaded.
    void createSkinNode();
    eng::SkeletonAnimation* getSkin() const;
    const RanchAnimalKindInfo& getKindInfo() const { return _kind; }

protected:
    explicit SkinnedRanchAnimal(const RanchAnimalKindInfo& kind);

private:
    // Clears every track and starts the animation on its track; false, doing
    // nothing, without a skin or while the track is busy.
    bool startAnimation(int track, const std::string& name, bool loop);
    // Runs then on the animal once the animation has played once.
    void afterAnimation(const std::string& name, std::function<void()> then);
    void changeStateWhenStarving(State<RanchAnimal>& state);

    const RanchAnimalKindInfo& _kind;
};

class Chicken final : public SkinnedRanchAnimal {
public:
    static Chicken* create() { return eng::createAutoreleased<Chicken>(); }

protected:
    Chicken();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

class Cow final : public SkinnedRanchAnimal {
public:
    static Cow* create() { return eng::createAutoreleased<Cow>(); }

protected:
    Cow();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

class Pig final : public SkinnedRanchAnimal {
public:
    static Pig* create() { return eng::createAutoreleased<Pig>(); }

protected:
    Pig();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
