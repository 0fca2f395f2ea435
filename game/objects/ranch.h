#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/ref_vector.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/attached_node.h"
#include "game/objects/ranch_animal_kinds.h"
#include "game/objects/tile_object.h"

class MapManager;
class RanchOnClickMenu;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

// What sets one kind of pen apart: its model, its animals, its footprint,
// its own grid with the cells the animals may not walk, its look and the two
// items of its menu.
struct RanchKindInfo {
    const char* modelId;
    const char* animalModelId;
    int maxAnimals;
    int footprint;
    int penColumns;
    int penRows;
    const char* layoutFile;
    const char* feedId;
    const char* shopItemId;
    // A new animal starts on one of these, chosen at random.
    std::vector<eng::Vec2> spawnTiles;
    std::vector<eng::Vec2> blockedCells;
    RanchAnimal* (*createAnimal)();
    // The pen's outline in the physics outline file.
    const char* bodyName;
};

// A fenced pen that houses animals of one kind; the base of the chicken, cow
// and pig ranches.
//
// The pen's skin is its layout, and its animals are children of the skin,
// wandering a small grid of the pen's own. A tap inside the pen's ground
// diamond opens the feeding and collecting menu (RanchOnClickMenu), or the
// build shop at the pen's animal while the pen is empty.
//
// The pen's record belongs to the world's record list once the pen has one;
// the animals' records belong to the pen's record.
class Ranch : public TileObject<RanchData> {
public:
    static constexpr const char kSkinName[] = "Skin";
    static constexpr const char kOnClickMenuName[] = "ProductionMenu";

    ~Ranch() override;

    bool init() override;
    void update(float dt) override;

    virtual int getAnimalListMaxSize() const { return _animalListMaxSize; }
    virtual void setAnimalListMaxSize(const int& size) { _animalListMaxSize = size; }
    // In the order they were added.
    virtual eng::RefVector<RanchAnimal*> getAnimalList() const { return _animalList; }
    virtual void setAnimalList(const eng::RefVector<RanchAnimal*>& animals) {
        _animalList = animals;
    }
    virtual std::string getRanchAnimalID() const { return _kind.animalModelId; }
    bool hasRoomForAnimal() const {
        return static_cast<int>(_animalList.size()) < _animalListMaxSize;
    }

    virtual void callOnClickMenu();
    // A new animal of the kind at a spawn tile; bought, its record joins the
    // pen's and the "spawn" action is queued. False, changing nothing, when
    // the pen is full or has no skin to house it.
    virtual bool addAnimals(bool bought);
    // Null only before init; an empty record of the pen's own until it is
    // given one.
    virtual RanchData* getRanchInfo() const { return _record; }
    virtual void setRanchInfo(RanchData* info) { _record = info; }
    // The feed item and the animal's shop item.
    const std::vector<std::string>& getItemIDList() const { return _itemIds; }
    // The open menu; null once it has left the scene.
    virtual RanchOnClickMenu* getSubMenu();
    virtual void setSubMenu(RanchOnClickMenu* menu);
    virtual const eng::Vec2& getSubMenuAnchorPoint() const { return _subMenuAnchorPoint; }
    // Held for whoever shows the pen's product and the quantity it takes;
    // not owned, and nothing of the pen's own uses them.
    virtual eng::Sprite* getProdIcon() const { return _prodIcon; }
    virtual void setProdIcon(eng::Sprite* icon) { _prodIcon = icon; }
    virtual eng::Label* getReduceQtyStr() const { return _reduceQtyStr; }
    virtual void setReduceQtyStr(eng::Label* label) { _reduceQtyStr = label; }
    // The holder of the pen's physics outline, retained; a child only once
    // createPolygonBodyNode has run.
    virtual eng::Node* getPolygonBody() const { return _polygonBody; }
    virtual void setPolygonBody(eng::Node* holder);
    virtual const eng::Size& getVirtualMapSize() const { return _virtualMapSize; }
    virtual void setVirtualMapSize(const eng::Size& size) { _virtualMapSize = size; }

    // The pen's own grid: the cells its animals walk, and its own cells
    // blocked.
    MapManager* getMapManager() const { return _ranchMap.get(); }
    void setMapManager(int width, int height);
    // The pen's skin, also while it is not shown.
    eng::Node* getSkinNode() const { return _skin; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    // A pen just placed from the build shop: its record and "construct".
    void createNewInstance() override;
    // A saved pen with its animals. At most the pen's maximum of animals is
    // housed (the others are logged and left in the record); each saved
    // animal with a job walks while it runs, or waits finished.
    void createNewInstanceByDataClass(WorldObjectData* record) override;

    // Places the animal at the tile of the pen's grid, a little off its
    // middle at random, as a child of the skin with a new record.
    void addAnimals(eng::Node* skin, RanchAnimal* animal, const eng::Vec2& tile);
    // The animal starts eating; false when it is not hungry or already
    // eating. The menu has taken the feed and made the job before.
    bool feedAnimal(RanchAnimal* animal);
    // The animal's product goes to storage; false when it is not finished,
    // already being collected, or the store is full (a popup says so).
    bool harvestAnimal(RanchAnimal* animal);
    // The build shop at its first page, the pen's animal highlighted.
    void callShopMenu();
    // The progress bar of the first animal whose job still runs.
    void callProgressBarMenu();
    // Whether the world point lies in the pen's ground diamond.
    bool checkIsInRanchGrid(const eng::Vec2& touch) const;
    // Gives the pen its outline from the physics outline file, a static
    // body that collides with nothing on the polygon-body holder, and shows
    // the holder over the skin. Without the file or the pen's outline the
    // holder is shown empty.
    void createPolygonBodyNode();

protected:
    explicit Ranch(const RanchKindInfo& kind);

    // Loads the pen's skin and shows it.
    virtual void createSkinNode();
    // Loads the pen's layout as its skin, kept by the pen whether shown or
    // not; false without the layout.
    bool loadSkin();
    // Shows the skin as the pen's child at the z-order.
    void attachSkin(int z);
    void storeTileInRecord();

    const RanchKindInfo& _kind;

private:
    void initRanchMap();
    // The new pen's record in the world's list, not rotated.
    void createNewRanchInfo();
    // The first animal whose job has not finished yet; null when none.
    RanchAnimal* firstProducingAnimal() const;

    std::unique_ptr<MapManager> _ranchMap;
    int _animalListMaxSize = 0;
    eng::RefVector<RanchAnimal*> _animalList;
    std::unique_ptr<RanchData> _emptyInfo;
    std::vector<std::string> _itemIds;
    AttachedNode<RanchOnClickMenu> _subMenu;
    eng::Vec2 _subMenuAnchorPoint;
    // Retained.
    eng::Node* _skin = nullptr;
    eng::Sprite* _prodIcon = nullptr;
    eng::Label* _reduceQtyStr = nullptr;
    eng::Node* _polygonBody = nullptr;  // retained
    eng::Size _virtualMapSize;
};

// Closed at the start of a new game: it shows a construction box until the
// ranch activation tutorial has the player touch it.
class ChickenRanch final : public Ranch {
public:
    static ChickenRanch* create() { return eng::createAutoreleased<ChickenRanch>(); }

    bool init() override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    virtual bool getIsLaunched() const { return _isLaunched; }
    // The building dust; only while not launched.
    void launchAnimation();

protected:
    ChickenRanch();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    void createSkinNode() override;

private:
    bool _isLaunched = false;
};

class CowRanch final : public Ranch {
public:
    static CowRanch* create() { return eng::createAutoreleased<CowRanch>(); }

protected:
    CowRanch();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

class PigRanch final : public Ranch {
public:
    static PigRanch* create() { return eng::createAutoreleased<PigRanch>(); }

protected:
    PigRanch();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
