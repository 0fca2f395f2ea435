// The three kinds of pen, and the chicken ranch's launch.

#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/resources/user_default.h"
#include "game/objects/building_effect.h"
#include "game/objects/ranch.h"
#include "game/services/utils.h"

namespace {

// Every instantiation returns RanchAnimal*, whichever class create() is called on, so all three
// rows can name their factory with the same function type.
template <class Animal>
RanchAnimal* createAnimal() {
    return Animal::create();
}

using eng::Vec2;

// Vectors at namespace scope are built in the order they are defined here. This list has to stay
// above kCowRanch, which uses it directly, and above kPigRanch, whose pigBlockedCells() call
// copies it.
const std::vector<Vec2> kCowBlockedCells = {
    Vec2(0, 0), Vec2(0, 1), Vec2(0, 2), Vec2(1, 0), Vec2(0, 6), Vec2(0, 7),
    Vec2(2, 0), Vec2(2, 1), Vec2(3, 0), Vec2(3, 1), Vec2(3, 2), Vec2(3, 3),
    Vec2(2, 7), Vec2(3, 5), Vec2(3, 6), Vec2(3, 7), Vec2(2, 2)};

// Works on a copy, so the cow pen's list keeps its 17 cells while the pig pen gets 18, the extra
// one being (2, 3).
std::vector<Vec2> pigBlockedCells() {
    std::vector<Vec2> cells = kCowBlockedCells;
    cells.emplace_back(2, 3);
    return cells;
}

// Shared by the cow and pig rows. None of these tiles appears in either blocked list, and an edit
// to one list should keep it so.
const std::vector<Vec2> kCowSpawnTiles = {Vec2(1, 4), Vec2(1, 5), Vec2(2, 4)};

const RanchKindInfo kChickenRanch{"ranchbuilding-01",
                                  "productproducer-01",
                                  6,
                                  3,
                                  3,
                                  5,
                                  "building/chicken_ranch.csb",
                                  "feed-01",
                                  "ranch-item-chicken",
                                  {Vec2(1, 2)},
                                  {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0), Vec2(2, 0), Vec2(2, 1),
                                   Vec2(0, 4), Vec2(2, 3), Vec2(2, 4)},
                                  createAnimal<Chicken>,
                                  "ChickenRanch"};

const RanchKindInfo kCowRanch{"ranchbuilding-02",
                              "productproducer-02",
                              5,
                              4,
                              4,
                              8,
                              "building/cow_ranch.csb",
                              "feed-02",
                              "ranch-item-cow",
                              kCowSpawnTiles,
                              kCowBlockedCells,
                              createAnimal<Cow>,
                              "CowRanch"};

const RanchKindInfo kPigRanch{"ranchbuilding-03",
                              "productproducer-03",
                              5,
                              4,
                              4,
                              8,
                              "building/pig_ranch.csb",
                              "feed-03",
                              "ranch-item-pig",
                              kCowSpawnTiles,
                              pigBlockedCells(),
                              createAnimal<Pig>,
                              "PigRanch"};

const char kConstructionBoxName[] = "CBSkin";
const char kConstructionBox[] = "building/construction_images/construction-box-chicken.png";
const char kLaunchTutorial[] = "ranch_activate_tutorial";

}  // namespace

// Each constructor only picks its row. Cow and pig pens add no behaviour here, while the chicken
// pen also overrides its init, skin and touch handling.
CowRanch::CowRanch() : Ranch(kCowRanch) {}
PigRanch::PigRanch() : Ranch(kPigRanch) {}
ChickenRanch::ChickenRanch() : Ranch(kChickenRanch) {}

bool ChickenRanch::init() {
    // The tutorial manager stores the flag once the player has opened the
    // pen; the pen itself never writes it.
    _isLaunched = eng::UserDefault::getInstance()->getBoolForKey(kLaunchTutorial, false);
    // Comes after the flag is read because createSkinNode() branches on _isLaunched, and a call to
    // it from the base init must already see the stored value. Without a stored key the pen starts
    // closed.
    return Ranch::init();
}

void ChickenRanch::createSkinNode() {
    // While closed, the pen's skin (and any animal in it) waits unattached.
    const bool loaded = loadSkin();
    // An open pen shows its skin at once and never creates the box. If the skin did not load,
    // nothing is attached.
    if (_isLaunched) {
        if (loaded) attachSkin(1);
        return;
    }
    eng::Sprite* box = eng::Sprite::create(kConstructionBox);
    if (!box) return;
    box->setName(kConstructionBoxName);
    box->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    // With the anchor at the bottom middle, half the width as x puts the box's left edge at the
    // pen's origin: a box 200 wide sits at x 100 and covers 0 to 200.
    box->setPosition(eng::Vec2(box->getContentSize().width * 0.5f, 0.0f));
    addChild(box, 2);
    // While closed, the pen takes the box's size as its own. This is skipped when the box image
    // could not be created.
    setContentSize(box->getContentSize());
}

void ChickenRanch::launchAnimation() {
    if (!_isLaunched) addBuildingEffect(this);
}

void ChickenRanch::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (_isLaunched) {
        Ranch::onTouchEnded(touch, event);
        return;
    }
    // Any touch end opens the closed pen, even one that ends a drag.
    launchAnimation();
    // Set only after launchAnimation(), which does nothing once the flag is true. From here on,
    // touch ends take the Ranch branch above.
    _isLaunched = true;
    if (eng::Node* box = getChildByName(kConstructionBoxName)) {
        box->stopAllActions();
        box->setVisible(false);
    }
    // The opening touch goes straight to GameObject and skips Ranch's handler, so it does not also
    // count as a touch on an open pen.
    GameObject::onTouchEnded(touch, event);
    if (getIsMovable()) storeTileInRecord();
    attachSkin(1);
    Utils::sendMessageToTutorialListener(kLaunchTutorial, "launched");
}
