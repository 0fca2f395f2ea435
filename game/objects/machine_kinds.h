#pragma once

#include <string>
#include <vector>

#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "game/objects/machine.h"

class CustomSpineAnimation;

// What sets one machine kind apart from another: its model, size, footprint,
// skeleton, products, menu offset and the animation a tap plays.
struct MachineKindInfo {
    const char* modelId;
    eng::Size contentSize;
    eng::Size gridSize;
    eng::Vec2 completedMenuPosOffset;
    const char* skeleton;
    const char* tapAnimation;
    // Queued after the tap animation; null for none.
    const char* tapFollowUp;
    std::vector<std::string> items;
};

// A machine with a skeleton skin of its own: "stop" while idle, "working"
// while its queue holds a job, and a tap animation over it. The seven kinds
// differ only in their MachineKindInfo, plus the bakery's tutorial messages
// and the feed mill's rectangle test.
class SkinnedMachine : public Machine {
public:
    static constexpr int kStartTrack = 0;
    static constexpr int kTapTrack = 1;
    static constexpr int kStopTrack = 2;
    static constexpr int kWorkingTrack = 3;
    static constexpr float kSkinScale = 1.25f;

    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onIdle() override;
    void onWorking() override;
    void createSkinNode() override;
    void setUpItemIDList() override;

    const MachineKindInfo& getKindInfo() const { return _kind; }
    // The "Skin" child, or null (the construction box replaces it).
    CustomSpineAnimation* getSkin() const;

protected:
    explicit SkinnedMachine(const MachineKindInfo& kind) : _kind(kind) {}

private:
    // Plays the animation looping on the state's track, once per state change.
    void showState(int track, const char* animation);

    const MachineKindInfo& _kind;
    eng::SkeletonBounds _skinBounds;
};

// One kind: its create() and its data, Kind::kInfo.
template <class Kind>
class MachineKind : public SkinnedMachine {
public:
    static Kind* create() { return eng::createAutoreleased<Kind>(); }

protected:
    MachineKind() : SkinnedMachine(Kind::kInfo) {}
};

// Tells the construction tutorial when its box turns ready and when its
// skin replaces the opened box.
class Bakery : public MachineKind<Bakery> {
public:
    static const MachineKindInfo kInfo;
    void update(float dt) override;
    void createSkinNode() override;
};

// Refuses touches outside its rectangle before testing its skeleton.
class Feedmill : public MachineKind<Feedmill> {
public:
    static const MachineKindInfo kInfo;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
};

// The kinds that are their data alone.
class Dairy : public MachineKind<Dairy> {
public:
    static const MachineKindInfo kInfo;
};
class SugarMill : public MachineKind<SugarMill> {
public:
    static const MachineKindInfo kInfo;
};
class PopcornPot : public MachineKind<PopcornPot> {
public:
    static const MachineKindInfo kInfo;
};
class BbqGrill : public MachineKind<BbqGrill> {
public:
    static const MachineKindInfo kInfo;
};
class PieOven : public MachineKind<PieOven> {
public:
    static const MachineKindInfo kInfo;
};
