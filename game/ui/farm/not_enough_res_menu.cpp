#include "game/ui/farm/not_enough_res_menu.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/language_manager.h"
#include "game/services/resource_ids.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"

template <class T>
void NotEnoughResMenu::HeldNode<T>::hold(T* next) {
    if (next) next->retain();
    if (node) node->release();
    node = next;
    wasInScene = next && next->isRunning();
}

NotEnoughResMenu::~NotEnoughResMenu() {
    _owner.hold(nullptr);
    _actionTarget.hold(nullptr);
}

void NotEnoughResMenu::setOwner(ProductionMenu* owner) { _owner.hold(owner); }

void NotEnoughResMenu::setActionTarget(eng::Node* target) { _actionTarget.hold(target); }

void NotEnoughResMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    eng::Node* background = findNamedChild<eng::Node>(this, "popup_bg", "popup_bg is null");
    _itemPanel = findNamedChild<eng::ui::Layout>(background, "item_panel", "itemPanel is null");
    _itemTemplate =
        findNamedChild<eng::ui::ImageView>(_itemPanel, "item_icon", "itemIconTemplate is null");
    _closeButton =
        findNamedChild<eng::ui::Button>(background, "button_close", "closeBtnPtr is null");
    eng::Node* title = findNamedChild<eng::Node>(background, "title", "title is null");
    _titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    _descText = findNamedChild<eng::ui::Text>(background, "desc_text", "descText is null");
    _buyButton =
        findNamedChild<eng::ui::Button>(background, "increase_storage_button", "buyBtnPtr is null");
    _diamondQtyText =
        findNamedChild<eng::ui::Text>(_buyButton, "diamond_qty_text", "diamondQtyText is null");
    _diamondText = findNamedChild<eng::ui::Text>(_buyButton, "diamond_text", "diamondText is null");

    LanguageManager* texts = LanguageManager::getInstance();
    for (eng::ui::Text* label : {_titleText, _descText, _diamondQtyText, _diamondText})
        makeLabel(label);
    if (_titleText) _titleText->setString(texts->getStringForKey("normalPhase.notEnoughResources"));
    if (_descText) _descText->setString(texts->getStringForKey("normalPhase.instantBuy"));
    if (_diamondText) _diamondText->setString(texts->getStringForKey("normalPhase.toStartAction"));
    addMenuPressFeedback(_closeButton);
    addMenuPressFeedback(_buyButton);
}

void NotEnoughResMenu::loadDataToNode() {
    fillRows();
    long long total = 0;
    const StaticDataManager* prices = StaticDataManager::getInstance();
    for (const ConsumeItem& item : _missingItems)
        total +=
            static_cast<long long>(prices->getInstantBuyItemPremium(item.itemId)) * item.quantity;
    // Absurd prices must not wrap into a cheap or negative total.
    _total = static_cast<int>(std::clamp(total, 0LL, static_cast<long long>(INT_MAX)));
    if (_diamondQtyText) _diamondQtyText->setString(std::to_string(_total));
    if (_buyButton && !canAfford()) {
        _buyButton->setTouchEnabled(false);
        _buyButton->setGrey(true);
    }
}

void NotEnoughResMenu::fillRows() {
    if (!_itemTemplate || !_itemPanel) return;
    const float panelWidth = _itemPanel->getContentSize().width;
    const float slots = static_cast<float>(_missingItems.size() + 1);
    for (size_t i = 0; i < _missingItems.size(); ++i) {
        const ConsumeItem& item = _missingItems[i];
        auto* row = dynamic_cast<eng::ui::ImageView*>(_itemTemplate->clone());
        if (!row) continue;
        row->setPositionX(static_cast<float>(i + 1) * panelWidth / slots);
        // An id that is no id gets no picture rather than a path of its own
        // making; its quantity still shows.
        row->loadTexture(picturePathForId(ObjectMenu::kIconFolder, item.itemId));
        if (auto* qty = findNamedChild<eng::ui::Text>(row, "qty_text", "qtyText is null"))
            qty->setString(std::to_string(item.quantity));
        _itemPanel->addChild(row);
        _rows.pushBack(row);
    }
    _itemTemplate->removeFromParent();
    _itemTemplate = nullptr;
}

bool NotEnoughResMenu::canAfford() const {
    return StorageDataManager::getInstance()->getPremiumCoin() >= _total;
}

void NotEnoughResMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtnOnTouch(sender, type);
        });
    }
    // Too few diamonds: the grey button has no handler at all, so no tap
    // on it can spend.
    if (_buyButton && canAfford()) {
        _buyButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            buyBtnOnTouch(sender, type);
        });
    }
}

void NotEnoughResMenu::onExit() {
    _rows.clear();
    _itemPanel = nullptr;
    _itemTemplate = nullptr;
    _closeButton = nullptr;
    _buyButton = nullptr;
    _titleText = nullptr;
    _descText = nullptr;
    _diamondQtyText = nullptr;
    _diamondText = nullptr;
    LayoutPopup::onExit();
}

void NotEnoughResMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}

void NotEnoughResMenu::buyBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // Tested before anything is charged: a close that came first in the
    // same frame must leave the diamonds alone.
    if (isClosing()) return;
    if (!StorageDataManager::getInstance()->tryAddPremiumCoin(-_total)) return;
    Utils::changePremiumCoinProcess(-_total);
    addBoughtItems();
    setVisible(false);
    // Closed before the repeat: the menu is out of the scene (kept alive to
    // the frame's end), so a repeat refused once more shows its own offer,
    // and no later close or buy of this one acts.
    close();
    repeatRefusedStep();
}

void NotEnoughResMenu::addBoughtItems() const {
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (const ConsumeItem& item : _missingItems) {
        // Into storage without a capacity test: the repeated step takes
        // them out again at once.
        storage->addItemQtyByID(item.itemId, item.quantity);
        if (!_debug) {
            ServerActionManager::getInstance()->insertInstantBuyAction(Utils::generateUUID(),
                                                                       item.itemId, item.quantity);
        }
    }
}

void NotEnoughResMenu::repeatRefusedStep() {
    ProductionMenu* owner = _owner.node;
    if (!owner) return;
    if (_owner.hasLeft() || _actionTarget.hasLeft()) {
        // The items stay bought; there is nothing left to repeat the step on.
        eng::log("NotEnoughResMenu: the refused step's %s has left, not repeated",
                 _owner.hasLeft() ? "menu" : "target");
        return;
    }
    if (eng::Node* target = _actionTarget.node) {
        UIAction::usePremiumCoin(_total, 0.0f, target);
        owner->addNewJob(_productId, target, true);
        return;
    }
    eng::Node* farmObject = owner->getOwner();
    if (farmObject && farmObject->isRunning()) UIAction::usePremiumCoin(_total, 0.0f, farmObject);
    owner->addNewJob(_productId, true);
}
