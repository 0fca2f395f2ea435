#include "game/ui/farm/ranch_on_click_menu.h"

#include <new>

#include "engine/core/ref_vector.h"
#include "game/data/static/game_globals.h"
#include "game/objects/actions/ranch_actions.h"
#include "game/objects/ranch.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/farm/not_enough_res_opener.h"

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
    if (!owner || !ProductionMenu::init()) return false;
    _ranch = owner;
    setOwner(owner);
    setName(kNodeName);
    loadDataToNode();
    return true;
}

void RanchOnClickMenu::onRanchGone() {
    _ranch = nullptr;
    setOwner(nullptr);
    removeFromParent();
}

void RanchOnClickMenu::loadDataToNode() {
    _isFeedActive = false;
    _isCollectorActive = false;
    if (!_ranch) return;
    for (RanchAnimal* animal : _ranch->getAnimalList()) {
        _isFeedActive = _isFeedActive || animal->getIsStarve();
        _isCollectorActive = _isCollectorActive || animal->getIsFinish();
    }
}

bool RanchOnClickMenu::addNewJob(const std::string& itemId, eng::Node* target,
                                 const bool& dragged) {
    auto* animal = dynamic_cast<RanchAnimal*>(target);
    const ActionResult fed = player_actions::feedAnimal(_ranch, animal, itemId);
    if (!fed) {
        offerMissing(itemId, fed, target);
        return false;
    }
    UIAction::dropItem(itemId, 1, 0.5f, 0.0f, animal);
    if (dragged) {
        setVisible(true);
        loadDataToNode();
        animal->callProgressBar();
    }
    return true;
}

std::vector<RanchAnimal*> RanchOnClickMenu::animalsAt(const eng::Vec2& worldPoint) const {
    std::vector<RanchAnimal*> found;
    if (!_ranch) return found;
    for (RanchAnimal* animal : _ranch->getAnimalList()) {
        if (Utils::nodeContainsPoint(animal, worldPoint)) found.push_back(animal);
    }
    return found;
}

bool RanchOnClickMenu::feedAt(const eng::Vec2& worldPoint) {
    if (!_ranch) return false;
    const std::string feed = _ranch->getItemIDList().front();
    for (RanchAnimal* animal : animalsAt(worldPoint)) {
        if (animal->getIsStarve()) return addNewJob(feed, animal, true);
    }
    return false;
}

int RanchOnClickMenu::collectAt(const eng::Vec2& worldPoint) {
    int collected = 0;
    for (RanchAnimal* animal : animalsAt(worldPoint)) {
        if (!_ranch) break;
        if (_ranch->harvestAnimal(animal)) ++collected;
        loadDataToNode();
    }
    return collected;
}
