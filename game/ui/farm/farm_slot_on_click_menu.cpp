/*
 * Builds a field's menu and turns drags across the map into planting or harvesting. The state of
 * the owning field picks the content: a sickle for a field in use, pages of seeds for a free one.
 * Touch handlers move the dragged box, ask the shared sweep for each newly reached field and act
 * on it; flags set during the drag decide on release whether the menu closes. Every box has a rest
 * record with its item id and starting place, which must stay in step with the box list.
 */
#include "game/ui/farm/farm_slot_on_click_menu.h"

#include <algorithm>
#include <new>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_cloning.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/actions/field_actions.h"
#include "game/objects/farm_slot.h"
#include "game/services/button_component.h"
#include "game/services/language_manager.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"

namespace {

using eng::ui::TouchEventType;
using eng::ui::Widget;

constexpr int kDraggedZ = 10;
constexpr float kCurrentDotScale = 1.2f;
const char kNotEnoughResMenu[] = "NotEnoughResMenu";

// Three items give "UI/production_menu_3item.csb".
std::string layoutFileFor(int items) {
    return "UI/production_menu_" + std::to_string(items) + "item.csb";
}

Widget* cloneWidget(const eng::Node* model) {
    return dynamic_cast<Widget*>(eng::ui::cloneNode(model));
}

Widget* iconOf(const Widget* box) {
    return findNamedChild<Widget>(box, "product_icon", "item is null");
}

// Looked up without a log line, as callers treat a missing badge as normal.
Widget* badgeOf(const Widget* box) {
    return box ? box->getChildByName<Widget*>("qty_background") : nullptr;
}

eng::Node* dropMarkerOf(const Widget* box) { return box ? box->getChildByName("drop") : nullptr; }

void showQuantity(const Widget* box, int quantity) {
    auto* qty = findNamedChild<eng::ui::Text>(badgeOf(box), "qty", "qty");
    if (qty) qty->setString(std::to_string(quantity));
}

int siloStockOf(const std::string& seedId) {
    return StorageDataManager::getInstance()->getSiloItemQtyByID(seedId);
}

int playerLevel() { return UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER); }

bool notEnoughMenuShows() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && scene->getChildByName(kNotEnoughResMenu);
}

// The holder is attached in showSeed; null when the icon or its component is missing, so callers
// must test it.
ButtonComponent* tooltipOf(const Widget* icon) {
    return icon ? dynamic_cast<ButtonComponent*>(icon->getComponent(ButtonComponent::kName))
                : nullptr;
}

}  // namespace

FarmSlotOnClickMenu* FarmSlotOnClickMenu::create(FarmSlot* owner) {
    auto* menu = new (std::nothrow) FarmSlotOnClickMenu();
    if (menu && menu->init(owner)) {
        menu->autorelease();
        return menu;
    }
    // A menu that failed init was not yet autoreleased, so it is deleted directly.
    delete menu;
    return nullptr;
}

bool FarmSlotOnClickMenu::init(FarmSlot* owner) {
    if (!owner || !initObjectMenu()) return false;
    _farmSlot = owner;
    setOwner(owner);
    setName(kNodeName);
    // The member starts with a null layer, which finds nothing; the real layer is known only once
    // the owner is.
    _sweep = FarmObjectSweep(owner->getMapLayer());
    _currentPage = 1;
    return true;
}

// ---- layout ----

void FarmSlotOnClickMenu::buildMenu() {
    if (!_farmSlot) return;
    // A growing crop gets the sickle too; whether it can be cut is left to harvestCrop.
    if (_farmSlot->getIsUsing()) {
        buildSickle();
    } else {
        buildSeedPages();
    }
}

bool FarmSlotOnClickMenu::takePanelFrom(eng::Node* layout) {
    auto* model =
        layout ? findNamedChild<Widget>(layout, "drop_product_box", "itemPanel is null") : nullptr;
    if (!layout) eng::log("itemPanel is null");
    _itemPanel = cloneWidget(model);
    if (!_itemPanel) return false;
    // The menu takes the panel's size as drawn, scale included: a 400 by 200 model at scale 0.5
    // makes it 200 by 100.
    setContentSize(eng::Size(model->getContentSize().width * model->getScaleX(),
                             model->getContentSize().height * model->getScaleY()));
    setAnchorPoint(model->getAnchorPoint());
    _itemPanel->setTouchEnabled(false);
    if (auto* panel = dynamic_cast<eng::ui::Layout*>(_itemPanel); panel && !_debug)
        panel->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
    addChild(_itemPanel);
    return true;
}

// The box of position F, cloned from "pdF" and centred where the layout
// puts its corner.
static Widget* cloneBox(eng::Node* layout, int position, const char* missingLine) {
    eng::Node* place = layout->getChildByName("pd" + std::to_string(position));
    auto* model = place ? findNamedChild<Widget>(place, "item_box", missingLine) : nullptr;
    if (!place) eng::log("%s", missingLine);
    Widget* box = cloneWidget(model);
    if (!box) return nullptr;
    const eng::Size size = model->getContentSize();
    // A place at (100, 40) with an 80 by 60 box gives (140, 70).
    box->setPosition(place->getPosition() + eng::Vec2(size.width / 2, size.height / 2));
    box->setTouchEnabled(true);
    return box;
}

FarmSlotOnClickMenu::BoxRest FarmSlotOnClickMenu::restOf(const Widget* box) {
    FarmSlotOnClickMenu::BoxRest rest;
    // Must be read while the box is still at rest, since putBack restores exactly these values.
    rest.box = box->getPosition();
    if (const Widget* badge = badgeOf(box)) {
        rest.badge = badge->getPosition();
        rest.badgeScale = badge->getScale();
    }
    return rest;
}

void FarmSlotOnClickMenu::buildSickle() {
    eng::Node* layout = eng::ui::LayoutLoader::createNode(layoutFileFor(1));
    if (!takePanelFrom(layout)) return;
    _sickleBox = cloneBox(layout, 1, "collectorRoot is null");
    if (!_sickleBox) return;
    addChild(_sickleBox);
    if (auto* icon = dynamic_cast<eng::ui::ImageView*>(iconOf(_sickleBox))) {
        icon->loadTexture(kSickleIcon);
        icon->setTouchEnabled(false);
        UIAction::itemInitAnimation(icon);
    }
    if (Widget* badge = badgeOf(_sickleBox)) {
        badge->setVisible(false);
        badge->setTouchEnabled(false);
    }
    _sickleRest = restOf(_sickleBox);
    // Set after restOf, whose fresh record has an empty item id and would wipe it.
    _sickleRest.itemId = kSickleId;
}

void FarmSlotOnClickMenu::buildSeedPages() {
    const std::vector<std::string>& seeds = _farmSlot->getItemIDList();
    int unlocked = 0;
    // Counting stops at the first locked seed, so the list order matters: an unlocked seed behind
    // a locked one is not counted. With seven seeds and the fourth locked, unlocked is 3 and
    // _count is 4.
    while (unlocked < static_cast<int>(seeds.size()) &&
           !isLocked(seeds[static_cast<size_t>(unlocked)]))
        ++unlocked;
    // One locked seed shows as a preview of what the next levels bring.
    _count = unlocked + (unlocked < static_cast<int>(seeds.size()) ? 1 : 0);
    const int shown = std::min(kPageSize, _count);
    // With no seeds at all the menu stays without panel or boxes.
    if (shown == 0) return;
    eng::Node* layout = eng::ui::LayoutLoader::createNode(layoutFileFor(shown));
    if (!takePanelFrom(layout)) return;
    for (int position = 1; position <= shown; ++position) {
        Widget* box = cloneBox(layout, position, "itemRoot is null");
        if (!box) continue;
        box->setName("item_box_" + std::to_string(position));
        addChild(box);
        _seedBoxes.push_back(box);
        // Pushed right after its box because restOfBox pairs the two lists by index, and before
        // showSeed, which writes the seed id into this record.
        _seedRests.push_back(restOf(box));

        showSeed(box, position - 1);
    }
    // Comes after the boxes, since addPageControls shifts the children and rest records that exist
    // by then.
    if (_count > kPageSize) addPageControls(layout);
    _currentPage = 1;
}

void FarmSlotOnClickMenu::addPageControls(eng::Node* layout) {
    _nextPageButton =
        cloneWidget(findNamedChild<Widget>(layout, "button_next_page", "button_next_page is null"));
    if (!_nextPageButton) return;
    addMenuPressFeedback(_nextPageButton);
    addChild(_nextPageButton);
    const float h = _nextPageButton->getContentSize().height * _nextPageButton->getScaleY();
    _nextPageButtonHeight = h;

    // The menu grows downwards by the button's row, its panel staying
    // where the anchor put it.
    const eng::Size before = getContentSize();
    const eng::Size after(before.width, before.height + h);
    const eng::Vec2 anchor = getAnchorPoint();
    setContentSize(after);
    // The anchor is recomputed to mark the same spot on the panel. With a height of 200, an anchor
    // of 0.5 and a button row of 50, it becomes (100 + 50) / 250 = 0.6, which is 150 above the new
    // bottom and still 100 above the old one.
    if (after.height > 0)
        setAnchorPoint(eng::Vec2(anchor.x, (anchor.y * before.height + h) / after.height));

    const Widget* dot = findNamedChild<Widget>(layout, "page_off", "page_off is null");
    for (int page = 1; dot && page <= getPageCount(); ++page) {
        Widget* copy = cloneWidget(dot);
        if (!copy) break;
        copy->setName("page_off_" + std::to_string(page));
        // Each dot one dot width further on than the step before it.
        const float steps = static_cast<float>(page * (page + 1) / 2);
        // Pages 1, 2 and 3 land 1, 3 and 6 dot widths to the right of the model dot.
        copy->setPosition(dot->getPositionX() + steps * dot->getContentSize().width,
                          dot->getPositionY());
        copy->setTouchEnabled(true);
        addChild(copy);
        _pageDots.push_back(copy);
    }
    if (!_pageDots.empty()) _pageDots.front()->setScale(kCurrentDotScale);

    // The new row lies at the bottom, so panel, boxes, button and dots all move up by its height.
    // The rest records move along, or putBack would drop a box one row too low. Badge positions
    // need no shift, being relative to their box.
    for (eng::Node* child : getChildren()) child->setPositionY(child->getPositionY() + h);
    for (BoxRest& rest : _seedRests) rest.box.y += h;
}

bool FarmSlotOnClickMenu::isLocked(const std::string& seedId) const {
    return StaticDataManager::getInstance()->getItemUnlockLevel(seedId) > playerLevel();
}

void FarmSlotOnClickMenu::showSeed(Widget* box, int entry) {
    const std::vector<std::string>& seeds = _farmSlot->getItemIDList();
    if (entry < 0 || entry >= static_cast<int>(seeds.size())) return;
    const std::string& seedId = seeds[static_cast<size_t>(entry)];
    const bool locked = isLocked(seedId);
    // The drag handler plants whatever id stands here, so it has to change together with the icon
    // on a page turn.
    if (BoxRest* rest = restOfBox(box)) rest->itemId = seedId;
    if (auto* icon = dynamic_cast<eng::ui::ImageView*>(iconOf(box))) {
        icon->loadTexture(std::string(kIconFolder) + seedId + ".png");
        icon->setTouchEnabled(false);
        // Grey is also the locked flag: itemOnTouch and putBack read it back from the icon instead
        // of asking for the level again.
        icon->setGrey(locked);
        // A fresh tooltip holder for this seed; a page turn replaces it.
        icon->removeComponent(ButtonComponent::kName);
        icon->addComponent(ButtonComponent::create(0.15f, 0.8f, 0.2f, 1.0f));
        UIAction::itemInitAnimation(icon);
    }
    if (Widget* badge = badgeOf(box)) {
        badge->setVisible(!locked);
        badge->setTouchEnabled(false);
    }
    if (eng::Node* drop = dropMarkerOf(box)) drop->setVisible(!locked);
    showQuantity(box, siloStockOf(seedId));
}

FarmSlotOnClickMenu::BoxRest* FarmSlotOnClickMenu::restOfBox(const Widget* box) {
    if (box && box == _sickleBox) return &_sickleRest;
    const auto at = std::find(_seedBoxes.begin(), _seedBoxes.end(), box);
    if (at == _seedBoxes.end()) return nullptr;
    // Points into the vector, so it must not be kept across a push_back or clear.
    return &_seedRests[static_cast<size_t>(at - _seedBoxes.begin())];
}

void FarmSlotOnClickMenu::changePage() {
    const int pages = getPageCount();
    if (pages == 0) return;
    // Twelve entries make three pages: the third shows entries 10 and 11 in its first two boxes
    // and hides the other three, and the next turn wraps to page 1.
    _currentPage = _currentPage + 1 > pages ? 1 : _currentPage + 1;
    for (size_t i = 0; i < _pageDots.size(); ++i)
        _pageDots[i]->setScale(static_cast<int>(i) + 1 == _currentPage ? kCurrentDotScale : 1.0f);
    for (size_t l = 0; l < _seedBoxes.size(); ++l) {
        Widget* box = _seedBoxes[l];
        const int entry = kPageSize * (_currentPage - 1) + static_cast<int>(l);
        const bool shown = entry < _count;
        box->setVisible(shown);
        // Hidden boxes also lose touch, so an empty place on the last page cannot start a drag.
        box->setTouchEnabled(shown);
        if (shown) showSeed(box, entry);
    }
}

// Parts are hidden, not removed, so the dragged box goes on receiving its touch events. Nothing
// here shows them again; the menu is expected to close when the finger lifts. A null keep hides
// every seed box.
void FarmSlotOnClickMenu::hideMenu(Widget* keep) {
    if (_itemPanel) _itemPanel->setVisible(false);
    if (_nextPageButton) _nextPageButton->setVisible(false);
    for (Widget* dot : _pageDots) dot->setVisible(false);
    for (Widget* box : _seedBoxes) {
        if (box == keep) continue;
        box->setVisible(false);
        if (eng::Node* drop = dropMarkerOf(box)) drop->setVisible(false);
    }
}

// ---- touches ----

void FarmSlotOnClickMenu::addTouchEvents() {
    addCatchAllListener();
    if (_nextPageButton) {
        _nextPageButton->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { nextPageBtnOnTouch(sender, type); });
    }
    if (_sickleBox) {
        // Swallowing keeps a drag that starts on the box from also reaching what lies beneath it.
        _sickleBox->setSwallowTouches(true);
        _sickleBox->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { collectorOnTouch(sender, type); });
    }
    for (Widget* box : _seedBoxes) {
        box->setSwallowTouches(true);
        box->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { itemOnTouch(sender, type); });
    }
}

void FarmSlotOnClickMenu::nextPageBtnOnTouch(eng::Ref* sender, TouchEventType type) {
    // The page turns just on the event for which pressFeedback returns true.
    if (pressFeedback(sender, type)) changePage();
}

void FarmSlotOnClickMenu::followFinger(Widget* box) {
    if (eng::Node* drop = dropMarkerOf(box)) drop->setVisible(false);
    // The touch position is in world space while a node's position is relative to its parent,
    // hence the conversion.
    if (eng::Node* parent = box->getParent())
        box->setPosition(parent->convertToNodeSpace(box->getTouchMovePosition()));
}

void FarmSlotOnClickMenu::putBack(Widget* box) {
    const BoxRest* rest = restOfBox(box);
    if (!rest) return;
    box->setPosition(rest->box);
    box->setLocalZOrder(0);
    if (Widget* badge = badgeOf(box)) {
        // Actions stop first, or a running one would go on moving the badge after it is reset.
        badge->stopAllActions();
        badge->setPosition(rest->badge);
        badge->setScale(rest->badgeScale);
    }
    const Widget* icon = box->getChildByName<Widget*>("product_icon");
    // A locked seed had no drag marker to begin with, so it does not gain one here.
    if (eng::Node* drop = dropMarkerOf(box)) drop->setVisible(!(icon && icon->isGrey()));
}

void FarmSlotOnClickMenu::itemOnTouch(eng::Ref* sender, TouchEventType type) {
    auto* box = dynamic_cast<Widget*>(sender);
    if (!box || isClosing()) return;
    Widget* icon = box->getChildByName<Widget*>("product_icon");
    const bool grey = icon && icon->isGrey();
    const BoxRest* rest = restOfBox(box);
    if (!rest) return;
    // Copied rather than referenced, because onExit clears the records.
    const std::string seedId = rest->itemId;
    switch (type) {
        case TouchEventType::BEGAN: {
            // A locked seed answers a press with its unlock level between two translated texts.
            // Without a tooltip holder nothing is shown.
            if (ButtonComponent* tooltip = grey ? tooltipOf(icon) : nullptr) {
                LanguageManager* texts = LanguageManager::getInstance();
                tooltip->callDetailBoxMenu(
                    texts->getStringForKey("normalPhase.unlockAt.head") + " " +
                    std::to_string(StaticDataManager::getInstance()->getItemUnlockLevel(seedId)) +
                    " " + texts->getStringForKey("normalPhase.unlockAt.tail"));
            }
            box->setLocalZOrder(kDraggedZ);
            _sweep.begin();
            // Remembers whether the drag began without stock. This separates a player who had no
            // seed, and should be offered some, from one who has just planted the last.
            _noStock = StorageDataManager::getInstance()->getItemQtyByID(seedId) < 1;
            return;
        }
        case TouchEventType::MOVED: {
            if (eng::Node* drop = dropMarkerOf(box)) drop->setVisible(false);
            // A locked box stays where it is and reaches no field.
            if (grey) return;
            followFinger(box);
            // The last seed went into the ground: the rest of this drag
            // plants nothing, and offers nothing either.
            if (!_noStock && StorageDataManager::getInstance()->getItemQtyByID(seedId) == 0) return;
            // Tested before reach(), so fields passed while that menu is open are not marked as
            // reached.
            if (notEnoughMenuShows()) return;
            auto* field = dynamic_cast<FarmSlot*>(_sweep.reach(box->getTouchMovePosition()));
            // A busy field has already been marked by reach() and is not offered again in this
            // drag.
            if (!field || field->getIsUsing()) return;
            if (addNewJob(seedId, field, false)) {
                showQuantity(box, siloStockOf(seedId));
                // From the first planting on, just the dragged box stays visible, leaving the map
                // clear for further fields.
                hideMenu(box);
                _planted = true;
            }
            return;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            // The box returns to its place even when the menu is about to close. A drag that
            // planted nothing thus leaves the menu ready for another try.
            putBack(box);
            _noStock = false;
            if (ButtonComponent* tooltip = grey ? tooltipOf(icon) : nullptr) {
                tooltip->removeDetailBoxMenu();
            } else if (_planted) {
                closeMenu();
            }
            return;
    }
}

void FarmSlotOnClickMenu::collectorOnTouch(eng::Ref* sender, TouchEventType type) {
    auto* box = dynamic_cast<Widget*>(sender);
    if (!box || isClosing()) return;
    switch (type) {
        case TouchEventType::BEGAN:
            SoundManager::getInstance()->playCropSickleTapOnEffect();
            box->setLocalZOrder(kDraggedZ);
            _sweep.begin();
            return;
        case TouchEventType::MOVED: {
            followFinger(box);
            auto* field = dynamic_cast<FarmSlot*>(_sweep.reach(box->getTouchMovePosition()));
            // A full silo is the field's to say, at that field; the drag
            // goes on over the others.
            if (field && field->harvestCrop()) {
                if (_itemPanel) _itemPanel->setVisible(false);
                if (_farmSlot) _farmSlot->setHighlight(false);
                _harvested = true;
            }
            return;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            // After a harvest the sickle is not put back, since the whole menu goes; otherwise it
            // returns to its rest place for another drag.
            if (_harvested) {
                closeMenu();
            } else {
                putBack(box);
            }
            return;
    }
}

void FarmSlotOnClickMenu::onMenuClosing() {
    // Covers menus closed without planting or harvesting, where the highlight is still on.
    if (_farmSlot) _farmSlot->setHighlight(false);
}

void FarmSlotOnClickMenu::onExit() {
    // These are plain pointers to child widgets, dropped so that none is used after the menu has
    // left the scene. With the lists empty restOfBox returns null, and itemOnTouch and putBack
    // then do nothing.
    _pageDots.clear();
    _seedBoxes.clear();
    _seedRests.clear();
    _itemPanel = nullptr;
    _sickleBox = nullptr;
    _nextPageButton = nullptr;
    ObjectMenu::onExit();
}

// ---- planting ----

bool FarmSlotOnClickMenu::addNewJob(const std::string& itemId, eng::Node* target, const bool&) {
    if (_farmSlot) _farmSlot->setHighlight(false);
    auto* field = dynamic_cast<FarmSlot*>(target);
    if (!field) return false;
    // The planting door makes the decision; its result tests false on refusal and is handed on
    // whole, so that offerMissing can see why. The target goes along to name the field that was
    // refused.
    const ActionResult planted = player_actions::plantCrop(field, itemId);
    if (!planted) {
        offerMissing(itemId, planted, target);
        return false;
    }
    // Reached only once the seed is planted, so a refusal shows no item drop.
    UIAction::dropItem(itemId, 1, 0.5f, 0.0f, field);
    return true;
}
