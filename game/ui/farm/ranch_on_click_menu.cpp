/*
 * Lets the player feed and collect from a pen's animals by dragging one of two boxes over them.
 * Each move of a usable box turns the finger's position into the list of animals under it, and
 * feedAt or collectAt then acts on them one by one and refreshes the boxes. Stock and animal state
 * are read afresh at each step, because one drag can change both many times. The pen pointer is
 * not owned and may be cleared while the menu lives, so the methods test it before use.
 */
#include "game/ui/farm/ranch_on_click_menu.h"

#include <algorithm>
#include <new>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/storage_data_manager.h"
#include "game/objects/actions/ranch_actions.h"
#include "game/objects/ranch.h"
#include "game/objects/ranch_animal.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/resource_ids.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/farm/item_box_parts.h"

namespace {

using eng::ui::TouchEventType;
using eng::ui::Widget;

const char kNotEnoughResMenu[] = "NotEnoughResMenu";

// Feeding asks this before each animal, so one drag cannot stack a second offer on the first.
bool notEnoughMenuShows() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && scene->getChildByName(kNotEnoughResMenu);
}

int feedStock(const std::string& feedId) {
    return StorageDataManager::getInstance()->getItemQtyByID(feedId);
}

// Whether the tutorial runs at the step for a pen of the model.
bool tutorialPointsAt(const char* key, const std::string& penModel, const char* model, int step) {
    if (penModel != model) return false;
    // The step is optional: a tutorial that is not running has none, which must not match a step
    // number.
    const std::optional<int> running = TutorialProgress::get().runningStep(key);
    return running && *running == step;
}

void highlight(Widget* box, bool on) {
    Widget* icon = box ? box->getChildByName<Widget*>("product_icon") : nullptr;
    if (!icon) return;
    if (on) {
        UIAction::itemHighlightAnimation(icon);
        return;
    }
    // Stopping the animation can leave the icon tinted midway, so its plain colour is put back by
    // hand.
    icon->stopActionByTag(UIAction::kItemHighlightTag);
    icon->setColor(eng::Color3B::WHITE);
}

}  // namespace

// Written out because init needs the pen; a menu whose init fails is deleted here, since it has
// not yet been handed to the autorelease pool.
RanchOnClickMenu* RanchOnClickMenu::create(Ranch* owner) {
    auto* menu = new (std::nothrow) RanchOnClickMenu();
    if (menu && menu->init(owner)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool RanchOnClickMenu::init(Ranch* owner) {
    if (!owner || !initObjectMenu()) return false;
    _ranch = owner;
    setOwner(owner);
    setName(kNodeName);
    // The boxes do not exist yet, so this sets only the two active flags; buildMenu calls it again
    // to paint the boxes.
    loadDataToNode();
    return true;
}

void RanchOnClickMenu::onRanchGone() {
    // The pointers are cleared first because leaving the scene may run other code of this menu,
    // and removal comes last because it may free the menu.
    _ranch = nullptr;
    setOwner(nullptr);
    removeFromParent();
}

// Needs a live pen with at least one id in its list, so callers test the pen first.
const std::string& RanchOnClickMenu::feedId() const { return _ranch->getItemIDList().front(); }

// ---- layout ----

void RanchOnClickMenu::buildMenu() {
    // The list is read by position: the first id is the feed, the second gives the collector's
    // picture. With fewer than two no box is made, and the null tests elsewhere turn the menu's
    // touches and refreshes into no-ops.
    if (!_ranch || _ranch->getItemIDList().size() < 2) return;
    eng::Node* layout = item_boxes::loadLayout(2);
    _itemPanel = item_boxes::addPanel(this, layout);
    if (!_itemPanel) return;
    _feedBox = item_boxes::cloneBox(layout, 1, "itemRoot is null");
    if (_feedBox) {
        _feedBox->setName(kFeedBoxName);
        addChild(_feedBox);
        item_boxes::iconOf(_feedBox);
        item_boxes::showItem(_feedBox, picturePathForId(kIconFolder, feedId()), feedId());
        // The quantity badge lies on the box, and must not take the touch that should start a
        // drag.
        if (Widget* badge = item_boxes::badgeOf(_feedBox)) badge->setTouchEnabled(false);
    }
    _collectorBox = item_boxes::cloneBox(layout, 2, "itemRoot is null");
    if (_collectorBox) {
        _collectorBox->setName(kCollectorBoxName);
        addChild(_collectorBox);
        item_boxes::iconOf(_collectorBox);
        item_boxes::showItem(
            _collectorBox, picturePathForId(kIconFolder, _ranch->getItemIDList()[1]), kCollectorId);
        // A collector is not used up, so it has no quantity to show.
        if (Widget* badge = item_boxes::badgeOf(_collectorBox)) badge->setVisible(false);
    }
    loadDataToNode();
    showTutorialHighlights();
}

bool RanchOnClickMenu::isFeedable() const {
    if (!_ranch) return false;
    const auto& animals = _ranch->getAnimalList();
    // One hungry animal is enough, and an empty pen answers false.
    return std::any_of(animals.begin(), animals.end(),
                       [](const RanchAnimal* animal) { return animal->getIsStarve(); });
}

bool RanchOnClickMenu::isCollectable() const {
    if (!_ranch) return false;
    const auto& animals = _ranch->getAnimalList();
    return std::any_of(animals.begin(), animals.end(),
                       [](const RanchAnimal* animal) { return animal->getIsFinish(); });
}

void RanchOnClickMenu::loadDataToNode() {
    // Set before the pen is tested, so that both flags fall to false once the pen is gone.
    _isFeedActive = isFeedable();
    _isCollectorActive = isCollectable();
    if (!_ranch) return;
    if (_feedBox) {
        item_boxes::showUsable(_feedBox, _isFeedActive);
        item_boxes::showQuantity(_feedBox,
                                 StorageDataManager::getInstance()->getBarnItemQtyByID(feedId()));
    }
    if (_collectorBox) item_boxes::showUsable(_collectorBox, _isCollectorActive);
}

void RanchOnClickMenu::showTutorialHighlights() {
    if (!_ranch) return;
    const std::string& model = _ranch->getWorldObjectModelID();
    TutorialProgress& tutorials = TutorialProgress::get();
    // Once true this stays true for the menu's life, so a feeding repeated after a purchase still
    // refreshes the highlights even if the tutorial has ended meanwhile, which is how an old
    // highlight gets switched off.
    _inTutorial = _inTutorial || tutorials.isRunning("ranch_feed_tutorial") ||
                  tutorials.isRunning("cowranch_buy_tutorial") ||
                  tutorials.isRunning("ranch_collect_tutorial");
    // Each call switches its highlight on or off. With the feeding tutorial at step 1, a
    // "ranchbuilding-01" pen lights its feed while a "ranchbuilding-02" pen puts its own back to
    // plain.
    highlight(_feedBox,
              tutorialPointsAt("ranch_feed_tutorial", model, "ranchbuilding-01", 1) ||
                  tutorialPointsAt("cowranch_buy_tutorial", model, "ranchbuilding-02", 3));
    highlight(_collectorBox,
              tutorialPointsAt("ranch_collect_tutorial", model, "ranchbuilding-01", 1));
}

// ---- touches ----

void RanchOnClickMenu::addTouchEvents() {
    addCatchAllListener();
    if (_feedBox) {
        // Swallowing keeps a touch claimed by the box from also reaching the listeners behind it.
        _feedBox->setSwallowTouches(true);
        _feedBox->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { feedOnTouch(sender, type); });
    }
    if (_collectorBox) {
        _collectorBox->setSwallowTouches(true);
        _collectorBox->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { collectorOnTouch(sender, type); });
    }
}

void RanchOnClickMenu::feedOnTouch(eng::Ref*, TouchEventType type) {
    if (!_feedBox || !_ranch || isClosing()) return;
    switch (type) {
        case TouchEventType::BEGAN:
            item_boxes::liftBox(_feedBox, true);
            // Remembered for the whole drag, because a stock of zero later on can mean two things.
            // Starting with 2 feeds, two animals eat and a third gets nothing; starting with 0,
            // the first hungry animal brings up the offer.
            _feedEmptyAtStart = feedStock(feedId()) < 1;
            return;
        case TouchEventType::MOVED:
            if (!item_boxes::isUsable(_feedBox)) return;
            item_boxes::followFinger(_feedBox);
            // The last feed was eaten during this drag: the rest of it
            // feeds nothing and offers nothing. A drag that began without
            // feed goes on, so that its first animal offers the feed.
            if (!_feedEmptyAtStart && feedStock(feedId()) <= 0) return;
            if (notEnoughMenuShows()) return;
            feedAt(_feedBox->getTouchMovePosition());
            return;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            // A canceled touch is treated like a finished one, so the box returns to its place and
            // the flag is reset for the next drag either way.
            loadDataToNode();
            item_boxes::putBack(_feedBox);
            _feedEmptyAtStart = false;
            showTutorialHighlights();
            return;
    }
}

void RanchOnClickMenu::collectorOnTouch(eng::Ref*, TouchEventType type) {
    if (!_collectorBox || !_ranch || isClosing()) return;
    switch (type) {
        case TouchEventType::BEGAN:
            item_boxes::liftBox(_collectorBox, false);
            return;
        case TouchEventType::MOVED:
            // A grey box stays where it is and collects nothing.
            if (!item_boxes::isUsable(_collectorBox)) return;
            item_boxes::followFinger(_collectorBox);
            collectAt(_collectorBox->getTouchMovePosition());
            return;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            loadDataToNode();
            item_boxes::putBack(_collectorBox);
            return;
    }
}

void RanchOnClickMenu::onExit() {
    // The boxes are children of this menu and these are plain pointers to them; once null, later
    // refreshes and touches skip them.
    _itemPanel = nullptr;
    _feedBox = nullptr;
    _collectorBox = nullptr;
    ObjectMenu::onExit();
}

// ---- feeding and collecting ----

bool RanchOnClickMenu::addNewJob(const std::string& itemId, eng::Node* target,
                                 const bool& repeated) {
    auto* animal = dynamic_cast<RanchAnimal*>(target);
    const ActionResult fed = player_actions::feedAnimal(_ranch, animal, itemId);
    // Feeding either happens as a whole or is refused; a refusal that lists missing feed hides the
    // menu and passes the animal along, so that the purchase can feed that same one.
    if (!fed) {
        offerMissing(itemId, fed, target);
        return false;
    }
    UIAction::dropItem(itemId, 1, 0.5f, 0.0f, animal);
    // In a drag, feedAt refreshes the boxes itself. After a purchase no drag is running and the
    // menu is still hidden, so both are dealt with here.
    if (repeated) {
        setVisible(true);
        loadDataToNode();
        if (_inTutorial) showTutorialHighlights();
        animal->callProgressBar();
    }
    return true;
}

// Returns a separate list, so feeding or collecting may change the pen's own list while the caller
// walks this one.
std::vector<RanchAnimal*> RanchOnClickMenu::animalsAt(const eng::Vec2& worldPoint) const {
    std::vector<RanchAnimal*> found;
    if (!_ranch) return found;
    for (RanchAnimal* animal : _ranch->getAnimalList()) {
        if (Utils::nodeContainsPoint(animal, worldPoint)) found.push_back(animal);
    }
    return found;
}

int RanchOnClickMenu::feedAt(const eng::Vec2& worldPoint) {
    if (!_ranch) return 0;
    int fed = 0;
    // Animals crowd: the last feed eaten by one of them under the finger
    // leaves the others hungry without an offer, as the rest of a drag does.
    const bool hadFeed = feedStock(feedId()) > 0;
    for (RanchAnimal* animal : animalsAt(worldPoint)) {
        // Tested again for each animal, since feeding the previous one may have opened the offer.
        // With no feed and three hungry animals under the finger, the first opens it, the loop
        // stops at the second and the result is 0.
        if (!_ranch || notEnoughMenuShows()) break;
        // With one feed and three hungry animals, the first eats, the stock falls to 0 and the
        // loop ends here with 1 fed.
        if (hadFeed && feedStock(feedId()) <= 0) break;
        // Animals that are eating or full are passed by without a word.
        if (!animal->getIsStarve()) continue;
        if (addNewJob(feedId(), animal, false)) ++fed;
        loadDataToNode();
        showTutorialHighlights();
    }
    return fed;
}

int RanchOnClickMenu::collectAt(const eng::Vec2& worldPoint) {
    int collected = 0;
    for (RanchAnimal* animal : animalsAt(worldPoint)) {
        if (!_ranch) break;
        // No test for readiness is made here; the harvest's answer decides whether the animal
        // counts.
        if (_ranch->harvestAnimal(animal)) ++collected;
        // Refreshed after each animal, so the collector turns grey as soon as the last finished
        // one is emptied.
        loadDataToNode();
    }
    return collected;
}
