#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "game/data/player/world_object_data.h"
#include "game/world/game_object.h"

class FarmSlotOnClickMenu;

// A one-tile field ("productionbuilding-farm") on which the player grows one
// crop at a time. Its record's queue holds at most the one growing job; the
// crop itself is the child "Crop".
//
// A tap on an empty field or a ripe crop opens the seed and sickle menu, a
// tap on a growing crop the progress bar. On a visited farm a field only
// shows its crop: taps, planting and harvesting belong to the owner.
class FarmSlot : public GameObject {
public:
    static constexpr const char kModelID[] = "productionbuilding-farm";
    static constexpr const char kCropName[] = "Crop";
    // Every harvest yields this many of the crop.
    static constexpr int kHarvestQuantity = 2;

    static FarmSlot* create() { return eng::createAutoreleased<FarmSlot>(); }
    ~FarmSlot() override;

    bool init() override;
    void update(float dt) override;

    virtual bool getIsUsing() const { return _isUsing; }
    virtual void setIsUsing(bool using_) { _isUsing = using_; }
    // The field's saved state; an empty record of its own until it is given
    // the stored one or a new one. Given records belong to the world's
    // record list.
    virtual ProductionBuildingData* getProductionBuildingInfo() const { return _info; }
    virtual void setProductionBuildingInfo(ProductionBuildingData* info) { _info = info; }
    WorldObjectData* getWorldRecord() const override { return getProductionBuildingInfo(); }
    virtual const eng::Vec2& getSubMenuAnchorPoint() const { return _subMenuAnchorPoint; }
    virtual void setSubMenuAnchorPoint(const eng::Vec2& anchor) { _subMenuAnchorPoint = anchor; }
    virtual float getPickUpOffset() const { return _pickUpOffset; }
    virtual void setPickUpOffset(float offset) { _pickUpOffset = offset; }
    virtual FarmSlotOnClickMenu* getSubMenu() const { return _subMenu; }
    virtual void setSubMenu(FarmSlotOnClickMenu* menu) { _subMenu = menu; }
    virtual void addTouchEvents();

    void flipX(bool flag) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    // A newly bought field: a new record and its "construct" action, which
    // carries finish time 0 because a field needs no construction.
    void createNewInstance() override;
    // A stored field: takes the record and replants its growing crop.
    void createNewInstanceByDataClass(WorldObjectData* record) override;
    void setDataRotated() override;

    void createSkinNode();
    // The seeds the menu's seed pages offer.
    const std::vector<std::string>& getItemIDList() const { return _itemIds; }
    void setUpItemIDList();
    void callOnClickMenu();
    void callProgressBar();
    // Puts a crop of the id on the field; false while one is there.
    bool plantCrop(const std::string& cropId);
    void createNewProductionBuildingInfo();
    // The sickle over this field: true when a ripe crop went to storage;
    // false for a field without a ripe crop or with a full store.
    bool harvestCrop();
    // After a paid finish: reopens the menu in place of the progress bar;
    // false when the crop was already ripe.
    bool instantFinish();
    // The outline of the plot and of its crop.
    bool setHighlight(bool on) override;
    bool getIsHighlight() const { return _isHighlight; }
    // The crop growing on the field; null when it is empty.
    class Crop* getCrop() const;

    static constexpr const char kProgressBarMenuName[] = "ProgressBarMenu";
    static constexpr const char kOnClickMenuName[] = "ProductionMenu";

protected:
    FarmSlot() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Whether the running scene's menu of the name belongs to this field.
    bool ownsOpenMenu(const char* name) const;
    void storeTileInRecord();

    bool _isUsing = false;
    ProductionBuildingData* _info = nullptr;
    std::unique_ptr<ProductionBuildingData> _emptyInfo;
    eng::Vec2 _subMenuAnchorPoint;
    float _pickUpOffset = 0.0f;
    FarmSlotOnClickMenu* _subMenu = nullptr;
    std::vector<std::string> _itemIds;
    bool _isHighlight = false;
};
