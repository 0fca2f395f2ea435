/*
 * Fills the two detail panels of the truck order menu from plain values that the menu passes in.
 * Each wrap looks its children up once, in its constructor, and keeps bare pointers into the
 * layout, so it must not be used after the layout's nodes are gone. The setters skip a child that
 * was not found, so a panel with gaps still shows the rest. The wraps hold no order data: the menu
 * works out the numbers and calls again whenever they change.
 */
#include "game/ui/trade/truck_order_details.h"

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"
#include "game/services/resource_ids.h"
#include "game/services/utils.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/object_menu.h"
#include "game/ui/farm/prod_item_component.h"

namespace {

const eng::Color4B kShortColor(225, 0, 0, 255);
const eng::Color4B kEnoughColor(255, 255, 255, 255);

// Every text of a panel may be missing from a broken layout.
void setTextOf(eng::ui::Text* text, const std::string& value) {
    if (text) text->setString(value);
}

}  // namespace

// ---- TaskDetailWrap ----

std::unique_ptr<TaskDetailWrap> TaskDetailWrap::create(eng::ui::Widget* panel) {
    if (!panel) return nullptr;
    // The constructor is private and std::make_unique could not reach it, hence the plain new.
    return std::unique_ptr<TaskDetailWrap>(new TaskDetailWrap(panel));
}

TaskDetailWrap::TaskDetailWrap(eng::ui::Widget* panel) : _panel(panel) {
    for (int i = 1; i <= kLineCount; ++i) {
        const std::string name = "product_" + std::to_string(i);
        eng::Node* line = _panel->getChildByName(name);
        if (!line) eng::log("%s is null", name.c_str());
        // A missing line is stored as null rather than skipped, so that an index keeps its place:
        // without "product_3", index 2 is null and "product_4" is still index 3.
        _itemNodes.push_back(line);
    }
    _titleText = findNamedChild<eng::ui::Text>(_panel, "task_name_text", "taskNameText is null");
    _coinText = findNamedChild<eng::ui::Text>(_panel, "coin_text", "coinText is null");
    _xpText = findNamedChild<eng::ui::Text>(_panel, "xp_text", "xpText is null");
    _goButton = findNamedChild<eng::ui::Button>(_panel, "button_go", "goBt is null");
    _trashButton = findNamedChild<eng::ui::Button>(_panel, "button_trash", "trashBt is null");
    for (eng::ui::Text* text : {_titleText, _coinText, _xpText}) {
        if (text) text->setTouchEnabled(false);
    }
}

void TaskDetailWrap::setVisible(bool visible) { _panel->setVisible(visible); }

bool TaskDetailWrap::isVisible() const { return _panel->isVisible(); }

void TaskDetailWrap::setTitle(const std::string& text) { setTextOf(_titleText, text); }

void TaskDetailWrap::setCoinReward(int coin) { setTextOf(_coinText, std::to_string(coin)); }

void TaskDetailWrap::setExpReward(int exp) { setTextOf(_xpText, std::to_string(exp)); }

// Goes line, then "panel", then "item_image", and gives null as soon as one step is missing. The
// menu uses it to attach the press feedback, the item component and the touch listener.
eng::ui::ImageView* TaskDetailWrap::getItemImage(int index) const {
    if (index < 0 || index >= static_cast<int>(_itemNodes.size())) return nullptr;
    eng::Node* panel = _itemNodes[index] ? _itemNodes[index]->getChildByName("panel") : nullptr;
    return panel ? panel->getChildByName<eng::ui::ImageView*>("item_image") : nullptr;
}

void TaskDetailWrap::setItemUI(int index, bool show, const std::string& itemId, int need,
                               int have) {
    // The menu passes an index for each item of an order without a check of its own, so a sixth
    // item (index 5) is dropped here.
    if (index < 0 || index >= static_cast<int>(_itemNodes.size())) return;
    eng::Node* line = _itemNodes[index];
    if (!line) return;
    line->setVisible(show);
    // A hidden line keeps its old picture and numbers; the next call that shows it writes them
    // anew.
    if (!show) return;
    if (eng::ui::ImageView* image = getItemImage(index)) {
        image->loadTexture(picturePathForId(ObjectMenu::kIconFolder, itemId));
        // The menu attaches this component with an empty id when it is built. Without the id set
        // here, a touch on the picture would not refer to the item now shown.
        if (auto* item =
                dynamic_cast<ProdItemComponent*>(image->getComponent(ProdItemComponent::kName))) {
            item->setItemID(itemId);
        }
    } else {
        eng::log("itemImage is null");
    }
    auto* haveText = findNamedChild<eng::ui::Text>(line, "number_text_l", "numberTextL is null");
    auto* needText = findNamedChild<eng::ui::Text>(line, "number_text_r", "numberTextR is null");
    auto* tick = findNamedChild<eng::ui::ImageView>(line, "done", "done is null");
    // Equal counts as enough: need 3 and have 3 gives "3" in white, "/3" and the tick, while have
    // 2 gives "2" in red and no tick.
    const bool enough = need <= have;
    setTextOf(haveText, std::to_string(have));
    setTextOf(needText, "/" + std::to_string(need));
    if (haveText) haveText->setTextColor(enough ? kEnoughColor : kShortColor);
    if (tick) tick->setVisible(enough);
}

// ---- TaskTrashDetailWrap ----

std::unique_ptr<TaskTrashDetailWrap> TaskTrashDetailWrap::create(eng::ui::Widget* panel) {
    if (!panel) return nullptr;
    return std::unique_ptr<TaskTrashDetailWrap>(new TaskTrashDetailWrap(panel));
}

// The lookups run down a chain, each starting from the node found before it:
// "button_instant_trash", "button_add", "diamond_panel", "diamond". A renamed node therefore also
// affects the lookups below it.
TaskTrashDetailWrap::TaskTrashDetailWrap(eng::ui::Widget* panel) : _panel(panel) {
    _trashText = findNamedChild<eng::ui::Text>(_panel, "trash_text", "trashText is null");
    eng::Node* holder =
        findNamedChild<eng::Node>(_panel, "button_instant_trash", "instantTrashHolder is null");
    _instantTrashButton =
        findNamedChild<eng::ui::Button>(holder, "button_add", "instantTrashBt is null");
    eng::Node* price =
        findNamedChild<eng::Node>(_instantTrashButton, "diamond_panel", "diamondPanel is null");
    _priceText = findNamedChild<eng::ui::Text>(price, "diamond", "diamondText is null");
    for (eng::ui::Text* text : {_trashText, _priceText}) {
        if (text) {
            text->setTouchEnabled(false);
            Utils::setFontStyle(text);
        }
    }
}

void TaskTrashDetailWrap::setVisible(bool visible) { _panel->setVisible(visible); }

bool TaskTrashDetailWrap::isVisible() const { return _panel->isVisible(); }

void TaskTrashDetailWrap::updateUI() {
    if (_trashText) {
        _trashText->setString(
            LanguageManager::getInstance()->getStringForKey("ui.order.instantTrash"));
    }
}

void TaskTrashDetailWrap::setPrice(int diamonds) {
    if (_priceText) _priceText->setString(std::to_string(diamonds));
}
