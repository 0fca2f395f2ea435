/*
 * Finds farm objects for the tutorials by walking the world's object list and testing each entry's
 * type, and finds open menus by name in the running scene. The template firstOf does the searching
 * for the object lookups, with an extra test where the type alone is not enough. Nothing is
 * cached, so answers match the farm at the moment of the call, and a request whose ranch or menu
 * is absent does nothing.
 */
#include "game/tutorials/tutorial_targets.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/objects/crop.h"
#include "game/objects/farm_slot.h"
#include "game/objects/home.h"
#include "game/objects/ranch.h"
#include "game/objects/storage_building.h"
#include "game/ui/farm/product_progress_bar_menu.h"
#include "game/ui/farm/shop_menu.h"
#include "game/world/world_object_manager.h"

namespace {

TutorialTargets* standInInstance = nullptr;

// The cast also accepts classes derived from Object, and the test runs only on entries that passed
// it. The search stops at the first match.
template <class Object, class Test>
Object* firstOf(Test test) {
    for (GameObject* object : WorldObjectManager::getInstance()->getWorldObjectList()) {
        auto* found = dynamic_cast<Object*>(object);
        if (found && test(*found)) return found;
    }
    return nullptr;
}

template <class Object>
Object* firstOf() {
    return firstOf<Object>([](const Object&) { return true; });
}

eng::Node* runningSceneChild(const char* name) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(name) : nullptr;
}

}  // namespace

TutorialTargets& TutorialTargets::get() {
    if (standInInstance) return *standInInstance;
    static TutorialTargets* instance = new TutorialTargets();
    return *instance;
}

void TutorialTargets::replaceInstance(TutorialTargets* standIn) { standInInstance = standIn; }

// With two chicken ranches the earlier one in the list is returned. The animal count and the shop
// request search the same way, so all three mean the same ranch.
eng::Node* TutorialTargets::firstObject(Kind kind) {
    switch (kind) {
        case Kind::FIELD:
            return firstOf<FarmSlot>();
        case Kind::HOME:
            return firstOf<Home>();
        case Kind::SILO:
            return firstOf<Silo>();
        case Kind::BARN:
            return firstOf<Barn>();
        case Kind::CHICKEN_RANCH:
            return firstOf<ChickenRanch>();
        case Kind::COW_RANCH:
            return firstOf<CowRanch>();
    }
    return nullptr;
}

// A growing crop matches neither this search nor the one for an empty field, so both can give null
// on a farm full of fields.
eng::Node* TutorialTargets::firstRipeField() {
    return firstOf<FarmSlot>([](const FarmSlot& field) {
        auto* crop = dynamic_cast<Crop*>(field.getChildByName(FarmSlot::kCropName));
        return crop && crop->getIsReady();
    });
}

eng::Node* TutorialTargets::firstEmptyField() {
    return firstOf<FarmSlot>(
        [](const FarmSlot& field) { return !field.getChildByName(FarmSlot::kCropName); });
}

int TutorialTargets::numOfObject(const std::string& modelId) {
    return WorldObjectManager::getInstance()->getNumOfObject(modelId);
}

// 0 means a ranch without animals, which callers must tell apart from the -1 for no ranch.
int TutorialTargets::chickenCount() {
    ChickenRanch* ranch = firstOf<ChickenRanch>();
    return ranch ? static_cast<int>(ranch->getAnimalList().size()) : -1;
}

void TutorialTargets::askRanchToCallShopMenu() {
    if (ChickenRanch* ranch = firstOf<ChickenRanch>()) ranch->callShopMenu();
}

void TutorialTargets::showChickenSpeedUp() {
    if (auto* bar = dynamic_cast<ProductProgressBarMenu*>(
            runningSceneChild(ProductProgressBarMenu::kNodeName))) {
        bar->setupForTutorial();
        return;
    }
    for (GameObject* object : WorldObjectManager::getInstance()->getWorldObjectList()) {
        if (auto* ranch = dynamic_cast<ChickenRanch*>(object)) ranch->callProgressBarMenu();
    }
}

void TutorialTargets::removeProgressBar() {
    eng::Node* bar = runningSceneChild(ProductProgressBarMenu::kNodeName);
    if (!bar) return;
    // Updates stop before the removal, since removing the bar may free it.
    bar->unscheduleUpdate();
    bar->removeFromParentAndCleanup(true);
}

// Does nothing while the shop is closed, so it has to be called after the shop has opened.
void TutorialTargets::pointShopForTutorial() {
    if (auto* shop = dynamic_cast<ShopMenu*>(runningSceneChild(ShopMenu::kNodeName)))
        shop->setupForTutorial();
}
