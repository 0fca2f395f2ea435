#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "game/objects/attached_node.h"
#include "game/world/game_object.h"

namespace eng {
class SkeletonAnimation;
class TrackEntry;
}  // namespace eng

class CustomSpineAnimation;
class MachineCompletedMenu;
class MachineHelperMenu;
class MachineOnClickMenu;
class ProductionBuildingData;
class ProductionData;

// A production building on the farm: built from a construction box that the
// player launches once its time is up, then making products one job after
// another against the server clock. Finished products wait over the machine
// until a tap collects the newest into storage. A player in a guild may ask
// the guild to shorten the construction or the queued jobs; the helpers'
// photos wait over the machine until a tap collects them.
//
// Children by name: "Skin" (made by the kind), "CBSkin" (the box),
// "HelpMark", "HelpParticleEffect" and the launch butterflies. The completed
// bubble and the helper photos stand on the machine's parent and follow it.
class Machine : public GameObject {
public:
    // Box animation tracks.
    static constexpr int kBoxWorkingTrack = 0;
    static constexpr int kBoxPushTrack = 1;
    static constexpr int kBoxReadyTrack = 2;
    static constexpr int kBoxOpenTrack = 3;
    static constexpr const char kBoxName[] = "CBSkin";
    static constexpr const char kHelpMarkName[] = "HelpMark";
    static constexpr const char kHelpParticleName[] = "HelpParticleEffect";
    static constexpr const char kProgressBarLayout[] = "UI/production_waiting_bar_mc.csb";

    static Machine* create();
    ~Machine() override;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    // A newly bought machine placed on the map: a new record, "construct"
    // and the construction box.
    void createNewInstance() override;
    // The machine as the stored record says (not owned: the world's record
    // list keeps it).
    void createNewInstanceByDataClass(WorldObjectData* record) override;
    void setDataRotated() override;

    // ---- menus ----
    virtual void callOnClickMenu();
    virtual void createItemCompletedMenu();
    virtual void refreshItemCompletedMenu();
    virtual void createHelperMenu();
    virtual void refreshHelperMenu();
    void callConstructionProgressBarMenu();

    // ---- state ----
    virtual bool getIsWorking() const { return _isWorking; }
    virtual void setIsWorking(bool working) { _isWorking = working; }
    virtual bool getIsAskingForHelp() const { return _isAskingForHelp; }
    virtual void setIsAskingForHelp(bool asking) { _isAskingForHelp = asking; }
    // Per frame once launched: idle with an empty queue, working otherwise.
    // Turning idle after working ends an open help request.
    virtual void onIdle();
    virtual void onWorking();

    // ---- guild help ----
    // Whether the player may ask the guild to help this machine now.
    bool isHelpAvaliable() const;
    // Opens a help request on the construction or on the queued jobs.
    virtual void onHelp();
    // A guild member's help: the construction or the requested jobs end
    // reduceMs earlier. Help beyond the guild's helper limit, a helper
    // already counted, or help without a request changes nothing.
    virtual void userHelp(const std::string& helperUserId, int64_t reduceMs);
    // Ends the request's marks; the request stays in the record.
    virtual void removeHelp();
    virtual bool pickUpHelperIcon();
    void addHelpID(const std::string& userId) { _helperIds.push_back(userId); }
    const std::vector<std::string>& getHelperIDList() const { return _helperIds; }
    virtual void createHelpMark();
    void createGetHelpParticleEffect();
    void removeGetHelpParticleEffect();

    // ---- record ----
    // Null only between construction and init. Not owned unless the machine
    // made it (init or a new purchase).
    virtual ProductionBuildingData* getProductionBuildingInfo() const { return _info; }
    virtual void setProductionBuildingInfo(ProductionBuildingData* info) { _info = info; }
    void createNewProductionBuildingInfo();
    WorldObjectData* getWorldRecord() const override;
    const HelpRequestData* getGuildHelpRequest() const override;

    // ---- construction ----
    void initConstructionBox();
    void completeConstructionBox();
    // The launch: experience, the box opening, then the kind's skin.
    void removeConstructionBox();
    // The construction paid with diamonds: ready on the next frame.
    void instantFinish();
    // The box or null.
    CustomSpineAnimation* getConstructionBox() const { return _box; }
    // "3x3" for a 3 x 3 machine: the prefix of the box animations.
    std::string getBoxAnimationPrefix() const;
    float getBoxScale() const { return _boxScale; }

    // ---- production ----
    // Moves the front job to the completed list once it is due; at most one
    // job per frame, and only on the player's own farm.
    virtual void checkCurProduction();
    // Takes the newest completed product off the tray with its icons, once
    // collectMachineProduct has stored it; false with nothing on the tray.
    virtual bool pickUpCompletedItem();
    virtual void getItemAction(const std::string& itemId);
    // Copies are kept: the queue frees its own jobs.
    void addCompletedItem(ProductionData* job);
    const std::vector<ProductionData*>& getCompletedItemList() const { return _completedView; }
    const std::vector<std::string>& getItemIDList() const { return _itemIds; }

    bool setHighlight(bool on) override;
    bool getIsHighlight() const { return _isHighlight; }

    // ---- kind hooks ----
    virtual void createSkinNode() {}
    virtual eng::Node* createButterfly(const std::string& name);
    virtual void addTouchEvents();
    virtual void setUpItemIDList() { _itemIds.clear(); }

    // ---- layout ----
    virtual const eng::Vec2& getSubMenuAnchorPoint() const { return _subMenuAnchorPoint; }
    virtual void setSubMenuAnchorPoint(const eng::Vec2& p) { _subMenuAnchorPoint = p; }
    virtual float getPickUpOffset() const { return _pickUpOffset; }
    virtual void setPickUpOffset(float offset) { _pickUpOffset = offset; }
    virtual const eng::Vec2& getHelpMarkPosition() const { return _helpMarkPosition; }
    virtual void setHelpMarkPosition(const eng::Vec2& p) { _helpMarkPosition = p; }
    // The menus the machine opened; null once someone else removed them.
    virtual MachineOnClickMenu* getSubMenu();
    virtual void setSubMenu(MachineOnClickMenu* menu);
    virtual MachineCompletedMenu* getCompletedMenu();
    virtual void setCompletedMenu(MachineCompletedMenu* menu);
    virtual const eng::Vec2& getCompletedMenuPosOffset() const { return _completedMenuOffset; }
    virtual void setCompletedMenuPosOffset(const eng::Vec2& p) { _completedMenuOffset = p; }
    virtual MachineHelperMenu* getHelperMenu();
    virtual void setHelperMenu(MachineHelperMenu* menu);
    virtual const eng::Vec2& getHelperMenuPosOffset() const { return _helperMenuOffset; }
    virtual void setHelperMenuPosOffset(const eng::Vec2& p) { _helperMenuOffset = p; }

protected:
    // Out of line, where the menus' types are complete.
    Machine();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    // Whether the point (world space) lies on the skeleton's boxes.
    static bool skeletonContains(eng::SkeletonAnimation* skeleton, eng::SkeletonBounds& bounds,
                                 const eng::Vec2& worldPoint);
    // Plays the box animation of that suffix on the track, tracks cleared
    // first; null when the box has none.
    eng::TrackEntry* playBoxAnimation(const std::string& suffix, int track, bool loop);
    // Both follower menus at the machine's position plus their offsets.
    void placeFollowerMenus();

    std::vector<std::string> _itemIds;

private:
    void takeRecord(std::unique_ptr<ProductionBuildingData> record);
    void finishBoxOpening();
    void startLaunchEffects(float openDuration, int exp);
    void collectNewestItem();
    bool isOnPlayersWorld() const;

    bool _isWorking = false;
    bool _isAskingForHelp = false;
    ProductionBuildingData* _info = nullptr;
    std::unique_ptr<ProductionBuildingData> _ownedInfo;
    float _boxScale = 1.0f;
    CustomSpineAnimation* _box = nullptr;  // the "CBSkin" child
    eng::SkeletonBounds _boxBounds;
    std::vector<std::unique_ptr<ProductionData>> _completed;
    std::vector<ProductionData*> _completedView;
    std::vector<std::string> _helperIds;
    eng::Vec2 _subMenuAnchorPoint;
    float _pickUpOffset = 0.0f;
    eng::Vec2 _helpMarkPosition;
    AttachedNode<MachineOnClickMenu> _subMenu;
    AttachedNode<MachineCompletedMenu> _completedMenu;
    eng::Vec2 _completedMenuOffset;
    AttachedNode<MachineHelperMenu> _helperMenu;
    eng::Vec2 _helperMenuOffset;
    bool _isHighlight = false;
};
