#pragma once

#include <memory>
#include <string>

#include "engine/core/vec2.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/sub_menu_layout.h"
#include "game/world/game_object.h"

// The base of the fixed buildings every farm has: the home, the truck order
// board, the guild house, the newspaper stand and the roadside shop. The
// world places them itself at fixed tiles; they are neither bought nor moved
// and have no construction or production.
class Building : public GameObject, public SubMenuLayout {
public:
    ~Building() override;

    bool init() override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void createNewInstance() override;
    void createNewInstanceByDataClass(WorldObjectData* record) override;

    // The building's record: an empty one of its own after init, or the one
    // the world hands it (owned by the world's record list).
    virtual WorldObjectData* getBuildingInfo() const { return _info; }
    virtual void setBuildingInfo(WorldObjectData* info) { _info = info; }
    WorldObjectData* getWorldRecord() const override { return getBuildingInfo(); }
    // A new record at the building's tile; the node takes its id as name.
    virtual void createNewBuildingInfo();
    // Registers the four touch handlers at the object's touch priority.
    virtual void addTouchEvents();

protected:
    Building() = default;

    // A tap: a touch end while not long-pressed and not moved last frame.
    bool isTap() const { return !getIsLongPressed() && getLastFrameGameObjectState() != MOVED; }
    // The building's position in world space, where its popup texts show.
    eng::Vec2 worldPosition() const;

private:
    WorldObjectData* _info = nullptr;
    std::unique_ptr<WorldObjectData> _emptyInfo;
};
