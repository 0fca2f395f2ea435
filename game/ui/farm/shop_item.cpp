/*
 * Runs one draggable row of the build shop, from filling its labels to buying what is dropped on
 * the farm. Filling the row compares the player's level and owned count with the item's limits,
 * and touches are ignored while it is not for sale. Dragging out of the list hides the shop panel
 * and puts a preview object on the map; later moves carry it. The end of the touch removes the
 * preview and tries the purchase at that point. A success refills the row, because the price
 * depends on how many are owned.
 */
#include "game/ui/farm/shop_item.h"

#include "engine/actions/repeat.h"
#include "engine/actions/scale_actions.h"
#include "engine/actions/sequence.h"
#include "engine/actions/spawn.h"
#include "engine/actions/tint_actions.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/shop_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/actions/action_result.h"
#include "game/objects/ranch.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/language_manager.h"
#include "game/services/resource_ids.h"
#include "game/services/tutorial_port.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/farm/farm_object_sweep.h"
#include "game/ui/farm/shop_placement.h"
#include "game/world/game_object.h"
#include "game/world/gameplay_touch_handler.h"
#include "game/world/world_object_manager.h"

namespace {

// Half brightness per colour channel (128 of 255), shared by the tint of a full row and the dark
// end of the pulse.
constexpr uint8_t kGrey = 128;

// The icon beside the price: the purse or the item (a ticket) the first
// cost line is paid with.
std::string priceIconOf(const std::string& itemId) {
    if (itemId == "premium-coin") return "UI/ui_images/icon_diamond.png";
    if (itemId == "coin") return "UI/ui_images/icon_coin.png";
    return picturePathForId("product/", itemId);
}

std::string text(const std::string& key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}

int playerLevel() { return UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER); }

// The tile under a point of the screen.
eng::Vec2 tileUnder(eng::TileMapLayer* layer, const eng::Vec2& point) {
    // Converting to the layer's own space takes its position and scale into account, so one finger
    // point gives different tiles as the map moves.
    return Utils::convertToTileCoord(layer, layer->convertToNodeSpace(point));
}

// Looks for the marker anywhere in the id: productproducer-01 is dropped into a pen,
// ranchbuilding-02 onto a tile.
bool isAnimal(const std::string& modelId) {
    return modelId.find("productproducer-") != std::string::npos;
}

// The tutorial each first purchase reports to; one message at most.
constexpr struct {
    // A key may stand in several entries: cowranch_buy_tutorial hears of both ranchbuilding-02 and
    // productproducer-02.
    const char* key;
    const char* modelId;
} kBoughtTutorials[] = {
    {"machine_buy_tutorial", "productionbuilding-01"},
    {"feedmill_buy_tutorial", "productionbuilding-02"},
    {"farmslot_buy_tutorial", "productionbuilding-farm"},
    {"cowranch_buy_tutorial", "ranchbuilding-02"},
    {"ranch_buyanimal_tutorial", "productproducer-01"},
    {"cowranch_buy_tutorial", "productproducer-02"},
    {"markhelp_construction_tutorial", "productionbuilding-03"},
};

}  // namespace

ShopItem* ShopItem::create(const eng::ui::Widget* rowTemplate, const std::string& modelId) {
    return eng::createAutoreleased<ShopItem>(rowTemplate, modelId);
}

// Finds the widgets, fills them, then attaches the touch listener; loadDataToNode relies on the
// pointers and _modelId being set. Returns false for a null template before the base widget is
// initialised.
bool ShopItem::init(const eng::ui::Widget* rowTemplate, const std::string& modelId) {
    if (!rowTemplate || !eng::ui::Widget::init()) return false;
    setContentSize(rowTemplate->getContentSize());
    setAnchorPoint(rowTemplate->getAnchorPoint());
    // The row works on copies of the children, which lets ShopMenu build all its rows from one
    // template.
    copyClonedChildren(rowTemplate);
    setTouchEnabled(false);
    _modelId = modelId;
    eng::Node* texts = findNamedChild<eng::Node>(this, "item_text", "itemText is null");
    setNameText(findNamedChild<eng::ui::Text>(texts, "item_name", "nameText is null"));
    setDetailText(findNamedChild<eng::ui::Text>(texts, "unlock_detail", "detailText is null"));
    // Each panel is stored before the lookups that search inside it, here for the price text and
    // the coin icon.
    setPricePanel(findNamedChild<eng::ui::Widget>(texts, "price_panel", "pricePanel is null"));
    setPriceText(findNamedChild<eng::ui::Text>(_pricePanel, "price", "priceText is null"));
    _priceIcon = findNamedChild<eng::ui::ImageView>(_pricePanel, "coin_icon", "coinIcon is null");
    setStoredPanel(findNamedChild<eng::ui::Widget>(texts, "stored_panel", "storedPanel is null"));
    setNumStoredText(
        findNamedChild<eng::ui::Text>(_storedPanel, "num_stored_text", "numStoredText is null"));
    _storedText = findNamedChild<eng::ui::Text>(_storedPanel, "stored_text", "storedText is null");
    setItemIcon(findNamedChild<eng::ui::ImageView>(this, "item_icon", "itemIcon is null"));
    setNumText(findNamedChild<eng::ui::Text>(this, "num_text", "numText is null"));
    setNewIcon(findNamedChild<eng::ui::ImageView>(this, "new_icon", "newIcon is null"));
    // Panels, badge and labels give up touches so that the icon alone starts a drag.
    for (eng::ui::Widget* quiet : {static_cast<eng::ui::Widget*>(_pricePanel), _storedPanel,
                                   static_cast<eng::ui::Widget*>(_newIcon)}) {
        if (quiet) quiet->setTouchEnabled(false);
    }
    for (eng::ui::Text* label :
         {_nameText, _detailText, _priceText, _numText, _numStoredText, _storedText}) {
        if (label) label->setTouchEnabled(false);
    }
    for (eng::ui::Text* label : {_nameText, _detailText, _storedText}) Utils::setFontStyle(label);
    if (_storedPanel) _storedPanel->setVisible(false);
    setSwallowTouches(true);
    if (_newIcon) _newIcon->setVisible(false);
    addMenuPressFeedback(_itemIcon);
    loadDataToNode();
    if (_itemIcon) {
        _itemIcon->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { itemOnTouch(sender, type); });
    }
    _isCreateObject = false;
    // ShopMenu::highlightItem finds a row by this name, so it has to stay equal to the model id.
    setName(modelId);
    return true;
}

// Runs at init and again after each successful drop, so it must also undo what an earlier pass
// left behind. The row starts as for sale and loses that when it is locked or full.
void ShopItem::loadDataToNode() {
    _isForSale = true;
    StaticDataManager* data = StaticDataManager::getInstance();
    WorldObjectManager* world = WorldObjectManager::getInstance();
    const int owned = world->getNumOfObject(_modelId);
    // The cost is looked up by the number already owned: with 2 on the farm, this is the price of
    // the next one.
    const std::vector<CostInfo>& costs = data->getWorldObjectConstructCost(_modelId, owned);
    // Only the first cost line is shown. With no cost lines the fields keep their earlier values,
    // at first 10000 and "coin".
    if (!costs.empty()) {
        _price = costs.front().amount;
        _priceItemId = costs.front().item_id;
    }
    _unlockLevel = data->getWorldObjectUnlockLevel(_modelId);
    if (_nameText) _nameText->setString(text("worldObject." + _modelId + ".name"));
    if (_itemIcon) _itemIcon->loadTexture(picturePathForId(kImageFolder, _modelId));
    const int level = playerLevel();
    // A locked row shows its unlock level instead of a description and price. At level 4 with an
    // unlock level of 5 this branch is taken; at level 5 it is not.
    if (level < _unlockLevel) {
        if (_pricePanel) _pricePanel->setVisible(false);
        if (_storedPanel) _storedPanel->setVisible(false);
        if (_detailText) {
            _detailText->setString(text("normalPhase.unlockAt.head") + " " +
                                   std::to_string(_unlockLevel) + " " +
                                   text("normalPhase.unlockAt.tail"));
        }
        if (_itemIcon) {
            _itemIcon->setTouchEnabled(false);
            _itemIcon->setGrey(true);
        }
        if (_numText) {
            _numText->setString("");
            _numText->setVisible(false);
        }
        _isForSale = false;
        setHighlight(false);
        // Leaves before the badge is updated, so a row locked since init keeps the badge hidden.
        return;
    }
    if (_detailText) _detailText->setString(text("worldObject." + _modelId + ".description"));
    if (_pricePanel) _pricePanel->setVisible(true);
    if (_priceText) _priceText->setString(std::to_string(_price));
    if (_priceIcon) _priceIcon->loadTexture(priceIconOf(_priceItemId));
    const int max = data->getMaxWorldObjectNum(_modelId, level);
    if (_numText) {
        _numText->setVisible(true);
        _numText->setString(std::to_string(owned) + "/" + std::to_string(max));
    }
    if (_itemIcon) {
        _itemIcon->setGrey(false);
        _itemIcon->setColor(eng::Color3B::WHITE);
        // With 2 owned of 3 allowed the icon takes touches; at 3 of 3 it does not, and the block
        // below greys it.
        _itemIcon->setTouchEnabled(owned < max);
    }
    if (owned >= max) {
        if (_itemIcon) _itemIcon->setColor(eng::Color3B(kGrey, kGrey, kGrey));
        _isForSale = false;
        setHighlight(false);
    }
    // Has to follow the general code above, since it overrides the visibility set there. With 0
    // stored the price shows; with 2 stored the price gives way to the stored panel reading "2".
    if (_modelId.find("decoration-") != std::string::npos) {
        if (_numText) _numText->setVisible(false);
        if (_storedText) _storedText->setString(text("normalPhase.inStorage"));
        const int stored = world->getNumOfDecorationInStore(_modelId);
        if (_numStoredText) _numStoredText->setString(std::to_string(std::max(0, stored)));
        if (_pricePanel) _pricePanel->setVisible(stored < 1);
        if (_storedPanel) _storedPanel->setVisible(stored >= 1);
    }
    // The badge stays until markKnown records the item as known, so refilling the row does not
    // clear it.
    if (_newIcon)
        _newIcon->setVisible(!ShopManager::getInstance()->getLevelUpNewItemIsKnown(_modelId));
}

// Asks the icon for the running action instead of keeping a flag, so stopping the pulse by any
// route is noticed.
bool ShopItem::isHighlighted() const {
    return _itemIcon && _itemIcon->getActionByTag(kHighlightTag);
}

void ShopItem::setHighlight(bool on) {
    if (!_itemIcon) return;
    if (on) {
        _unlockLevel = StaticDataManager::getInstance()->getWorldObjectUnlockLevel(_modelId);
        // A second call while the pulse runs must not stack another action on the same scale and
        // colour.
        if (playerLevel() < _unlockLevel || isHighlighted()) return;
        // One cycle takes a second: half a second to shrink to 85% and darken, then half a second
        // back to full size and white.
        auto* pulse = eng::RepeatForever::create(eng::Sequence::create(
            eng::Spawn::create(eng::ScaleTo::create(0.5f, 0.85f),
                               eng::TintTo::create(0.5f, kGrey, kGrey, kGrey)),
            eng::Spawn::create(eng::ScaleTo::create(0.5f, 1.0f),
                               eng::TintTo::create(0.5f, 255, 255, 255))));
        pulse->setTag(kHighlightTag);
        _itemIcon->runAction(pulse);
        return;
    }
    // Stopping can catch the icon mid-shrink, so the scale is reset. The icon is left grey, which
    // suits the two calls in loadDataToNode, both for rows that cannot be bought.
    _itemIcon->stopActionByTag(kHighlightTag);
    _itemIcon->setScale(1.0f);
    _itemIcon->setColor(eng::Color3B(kGrey, kGrey, kGrey));
}

void ShopItem::markKnown() {
    // The visible badge acts as the guard that lowers the tab's count once per row, however often
    // the icon is pressed.
    if (!_newIcon || !_newIcon->isVisible()) return;
    _newIcon->setVisible(false);
    ShopManager::getInstance()->setLevelUpNewItemIsKnown(_modelId, true);
    if (_ownerMenu) {
        // Three new rows on the page become two; the tab badge is redrawn only by the call that
        // follows.
        _ownerMenu->setNumOfNewItem(_shopPage, _ownerMenu->getNumOfNewItem(_shopPage) - 1);
        _ownerMenu->updateNumOfNewItem();
    }
    Utils::updateMainUI();
}

// One gesture runs BEGAN, any number of MOVED, then ENDED or CANCELED. _isCreateObject marks that
// the drag has left the list and links these calls.
void ShopItem::itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!_isForSale || !_itemIcon) return;
    switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            // Any object still being moved is let go before this row can start its own drag.
            Utils::quitCurMovingObject();
            pressFeedback(sender, type);
            _isCreateObject = false;
            markKnown();
            break;
        case eng::ui::TouchEventType::MOVED: {
            const eng::Vec2 point = _itemIcon->getTouchMovePosition();
            // The list's own window, not its scrolled content: a long page
            // reaches far above and below what shows.
            eng::Node* list = _ownerMenu && _ownerMenu->getItemList()
                                  ? static_cast<eng::Node*>(_ownerMenu->getItemList())
                                  : getParent();
            // Creates once per gesture. After that the finger may return over the list and the
            // object is still carried.
            if (!_isCreateObject && !Utils::nodeContainsPoint(list, point)) {
                pressFeedback(sender, eng::ui::TouchEventType::CANCELED);
                if (_ownerMenu) _ownerMenu->enterHiddenAction();
                createGameObject(point);
                // Set even when no object could be created, so the attempt is not repeated on each
                // move and drop still brings the panel back.
                _isCreateObject = true;
            }
            if (_isCreateObject && _obj) carry(point);
            break;
        }
        case eng::ui::TouchEventType::ENDED:
        case eng::ui::TouchEventType::CANCELED:
            pressFeedback(sender, type);
            // The list takes the touch over once the finger leaves the
            // icon, so a drop comes as a cancel; a carried object is dropped
            // however the touch ends.
            if (_isCreateObject) drop(_itemIcon->getTouchEndPosition());
            break;
    }
}

// Looks up the creator for the model id and puts the new object on the map under the finger. On
// failure _obj stays null, which carry's caller and drop both check.
void ShopItem::createGameObject(const eng::Vec2& point) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::TileMapLayer* layer = world->getMapLayer();
    eng::Node* root = world->getMapRoot();
    const auto& creators = world->getWorldObjectClassMap();
    const auto creator = creators.find(_modelId);
    if (creator == creators.end() || !layer || !root) {
        eng::log("ModelID %s", _modelId.c_str());
        return;
    }
    GameObject* object = creator->second();
    if (!object) return;
    object->setName(_modelId);
    object->setCurTouchPoint(point);
    object->addToMap(world->getMap(), layer, tileUnder(layer, point), false);
    root->addChild(object);
    object->enterMovingAction();
    // A plain pointer to a child of the map root; removeCarried clears it when the object is taken
    // off.
    _obj = object;
}

// Needs a non-null _obj. Each move hands the point to the object and to the scene's touch handler,
// if there is one.
void ShopItem::carry(const eng::Vec2& point) {
    _obj->setCurTouchPoint(point);
    _obj->onMovingAction();
    _obj->setLocalZOrder(_onClickMenuZOrder);
    _gameState = 4;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (auto* handler =
            scene ? scene->getChildByName<GameplayTouchHandler*>(GameplayTouchHandler::kNodeName)
                  : nullptr) {
        handler->setCurrentTouching(point);
    }
}

void ShopItem::removeCarried() {
    if (_obj) _obj->removeFromParent();
    _obj = nullptr;
}

void ShopItem::drop(const eng::Vec2& point) {
    if (!_obj) {
        // Nothing was carried (a model without a creator): the panel only
        // comes back.
        _isCreateObject = false;
        _gameState = 3;
        if (_ownerMenu) _ownerMenu->showUpAction();
        return;
    }
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::TileMapLayer* layer = world->getMapLayer();
    // Worked out before removeCarried, which clears _obj; the refusal message appears where the
    // object was last seen.
    const eng::Vec2 shownAt =
        _obj->getParent() ? _obj->getParent()->convertToWorldSpace(_obj->getPosition()) : point;
    // The preview goes first, so the purchase below is not made with it still on the map.
    removeCarried();
    std::string refusal;
    eng::Node* bought = nullptr;
    // The row offers a stored decoration before a new one (its price
    // hidden): that one was paid for already.
    const bool fromStore = world->getNumOfDecorationInStore(_modelId) > 0;
    if (isAnimal(_modelId)) {
        // Only a pen of the animal's own kind takes it; anywhere else the
        // animal is dropped silently.
        auto* pen = dynamic_cast<Ranch*>(FarmObjectSweep(layer).objectUnder(point));
        // The id check comes before buyAnimal, so a pen of another kind never reaches the purchase
        // and refusal stays empty.
        if (pen && pen->getRanchAnimalID() == _modelId && shop_placement::buyAnimal(pen, &refusal))
            bought = pen;
    } else if (layer) {
        const eng::Vec2 tile = tileUnder(layer, point);
        bought = fromStore ? shop_placement::placeFromStore(_modelId, tile, &refusal)
                           : shop_placement::buyAndPlace(_modelId, tile, &refusal);
    }
    if (bought) {
        // Must run before loadDataToNode, which replaces _price with the cost of the next one. A
        // stored decoration shows no payment.
        if (!fromStore) UIAction::dropItem(_priceItemId, _price, 0.5f, 0.0f, bought);
        loadDataToNode();
        tellTutorial();
    } else if (refusal == ActionResult::kNotEnoughCoin) {
        // Lack of coins is the one refusal shown to the player; other reasons only go to the
        // trace.
        UIAction::popupMessage(text(ActionResult::kNotEnoughCoin), shownAt);
    } else if (!refusal.empty()) {
        eng::trace("shop drop of %s refused: %s", _modelId.c_str(), refusal.c_str());
    }
    _gameState = 3;
    if (_ownerMenu) _ownerMenu->showUpAction();
    _isCreateObject = false;
}

void ShopItem::tellTutorial() const {
    TutorialProgress& tutorials = TutorialProgress::get();
    for (const auto& entry : kBoughtTutorials) {
        // Entries whose tutorial is not running are passed over, so an ordinary purchase sends
        // nothing.
        if (_modelId != entry.modelId || !tutorials.isRunning(entry.key)) continue;
        tutorialPort().sendMessageToListener(entry.key, "bought");
        return;
    }
}

// A row can leave the scene in mid-drag; without this the preview would stay on the map with no
// row to drop it.
void ShopItem::onExit() {
    removeCarried();
    eng::ui::Widget::onExit();
}
