#pragma once

#include <string>

#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "game/world/game_object.h"

namespace eng {
class SkeletonAnimation;
}  // namespace eng

class ObstacleOnClickMenu;

// What sets one obstacle kind apart: its model and tool, its skeleton in the
// asset cache ("idle", "click" and "action"), its size and footprint, where
// the skin stands, where its menu opens and the dust its removal raises.
struct ObstacleKindInfo {
    enum class Dust { NONE, IN_PARENT, ON_SKIN };

    const char* modelId;
    const char* toolId;
    const char* skeleton;
    eng::Size contentSize;
    eng::Size gridSize;
    float skinY;
    eng::Vec2 subMenuOffset;
    Dust dust;
};

// A tree, a stone or the pond that covers part of the farm until the player
// clears it with its tool. World building places it from the map (named
// model id + "." + x + "," + y, the name the server's "destruct" knows);
// it has no record. A tap plays its click animation and, from the tool's
// unlock level, opens the obstacle menu, which takes the tool, sends
// "destruct" and calls onDestory: the removal animation, the experience, the
// tiles freed and the node gone.
class Obstacle : public GameObject {
public:
    static constexpr int kIdleTrack = 1;
    static constexpr int kClickTrack = 2;
    static constexpr int kActionTrack = 3;
    static constexpr const char kSkinName[] = "Skin";
    static constexpr const char kMenuName[] = "ProductionMenu";
    static constexpr const char kDustEffect[] = "effect/bomb.plist";
    static constexpr const char kDustName[] = "ObstacleDust";

    bool init() override;
    void onExit() override;
    void update(float dt) override;
    // Only touches on the skin's bounding boxes (on the content rectangle
    // when the skeleton is missing).
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    // A tap on the content rectangle plays the tap sound and calls
    // callOnClickMenu; a touch that was dragged or long-pressed does
    // neither.
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // The click animation, then: below the tool's unlock level only the
    // "warning.unlock.clearland" text; else any open object menu is
    // replaced by this obstacle's.
    virtual void callOnClickMenu();
    // The removal: touches off, "action" played, the dust of the stones,
    // the removal sound; when the animation ends, the experience and the
    // node leaves the map with its tiles freed. Once only.
    virtual void onDestory();
    // The model's experience to the player, with the flying icon, a
    // level-up check and a possible item drop.
    virtual void getExp();
    // The running scene's obstacle menu when it is this obstacle's; null
    // otherwise. Looked up, not kept: the menu keeps the obstacle instead,
    // so neither ever points at the other once gone.
    virtual ObstacleOnClickMenu* getSubMenu() const;
    // Added to the menu's position; the kind's offset at creation.
    virtual const eng::Vec2& getSubMenuOffset() const { return _subMenuOffset; }
    virtual void setSubMenuOffset(const eng::Vec2& offset) { _subMenuOffset = offset; }

    // The item that clears it.
    const std::string& getToolID() const { return _toolId; }
    // onDestory has run: the obstacle is on its way out.
    bool getIsRemoving() const { return _isRemoving; }
    const ObstacleKindInfo& getKindInfo() const { return _kind; }
    // The "Skin" child; null when the skeleton is missing.
    eng::SkeletonAnimation* getSkin() const;
    // Where the menu opens, in world space: a quarter tile left of and one
    // tile above the obstacle, moved by the sub-menu offset.
    eng::Vec2 getSubMenuPosition() const;

protected:
    explicit Obstacle(const ObstacleKindInfo& kind);

private:
    void createSkinNode();
    void playClickAnimation();
    void burstDust();
    eng::Vec2 worldPosition() const;

    const ObstacleKindInfo& _kind;
    std::string _toolId;
    eng::Vec2 _subMenuOffset;
    eng::SkeletonBounds _skinBounds;
    bool _isRemoving = false;
};

class ObstacleTreeASmall final : public Obstacle {
public:
    ObstacleTreeASmall();
};
class ObstacleTreeABig final : public Obstacle {
public:
    ObstacleTreeABig();
};
class ObstacleTreeBSmall final : public Obstacle {
public:
    ObstacleTreeBSmall();
};
class ObstacleTreeBBig final : public Obstacle {
public:
    ObstacleTreeBBig();
};
class ObstacleStoneA final : public Obstacle {
public:
    ObstacleStoneA();
};
class ObstacleStoneB final : public Obstacle {
public:
    ObstacleStoneB();
};
class ObstacleStoneC final : public Obstacle {
public:
    ObstacleStoneC();
};
class ObstaclePond final : public Obstacle {
public:
    ObstaclePond();
};
