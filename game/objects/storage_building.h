#pragma once

#include <memory>
#include <string>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/paintable_building.h"
#include "game/objects/sub_menu_layout.h"
#include "game/objects/tile_object.h"

namespace eng {
class SkeletonAnimation;
}  // namespace eng

// The barn and the silo: their records hold the capacities of the player's
// stores. Both start old and are painted part by part; once every part is
// painted the building launches, and from the next tap on it opens the
// storage menu of its store. Movable and flipable; a move or a flip is kept
// in the record.
//
// Children by name: "Skin", the building's skeleton.
class StorageBuilding : public TileObject<StorageBuildingData>,
                        public SubMenuLayout,
                        public PaintableBuilding {
public:
    // Skin tracks.
    static constexpr int kOldIdleTrack = 1;
    static constexpr int kIdleTrack = 2;
    static constexpr int kPushTrack = 3;
    static constexpr int kPaintTrack = 4;
    static constexpr const char kStorageMenuName[] = "StorageMenu";

    bool init() override;
    void update(float dt) override;
    // Only on the skeleton's bounding boxes.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    // A tap opens the building's menu; a finished move keeps the new tile.
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    // The stored record; on the player's own farm it also becomes the
    // store's capacity record.
    void createNewInstanceByDataClass(WorldObjectData* record) override;
    void setDataRotated() override;

    virtual StorageBuildingData* getStorageBuildingInfo() const { return _record; }
    virtual void setStorageBuildingInfo(StorageBuildingData* info) { _record = info; }

    // The storage menu once launched, the painting menu before.
    void callOnClickMenu();
    // The store the storage menu shows: 0 the silo, 1 the barn.
    int getStorageType() const { return _kind.storageType; }
    eng::SkeletonAnimation* getSkin() const;

protected:
    // How a kind looks and which store it holds.
    struct StorageKind {
        const char* modelId;
        eng::Size contentSize;
        eng::Size grid;
        const char* skeleton;
        PaintLook paint;
        int storageType;
    };
    explicit StorageBuilding(const StorageKind& kind);

    eng::Node* paintedNode() override { return this; }
    eng::SkeletonAnimation* paintedSkin() const override { return getSkin(); }
    // The launch effect and "push".
    void launchAnimation() override;

private:
    void createSkinNode();
    void openStorageMenu();
    // "push" once; the skin is not paused until it ends.
    void playPush();

    StorageKind _kind;
    float _skinScale = 1.0f;
    eng::SkeletonBounds _skinBounds;
    // The record until the world hands the building its own.
    std::unique_ptr<StorageBuildingData> _emptyInfo;
};

// The barn ("storage-a"): the barn's store, six parts to paint.
class Barn final : public StorageBuilding {
public:
    static Barn* create() { return eng::createAutoreleased<Barn>(); }

protected:
    Barn();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

// The silo ("storage-b"): the silo's store, four parts to paint.
class Silo final : public StorageBuilding {
public:
    static Silo* create() { return eng::createAutoreleased<Silo>(); }

protected:
    Silo();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
