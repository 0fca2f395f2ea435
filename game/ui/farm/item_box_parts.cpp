/*
 * Turns a layout into live item boxes and carries them through a drag. addPanel() and cloneBox()
 * copy pieces out of what loadLayout() returns, and showItem() hangs on the icon a component that
 * remembers where the box and its badge rest. liftBox(), followFinger() and putBack() are the
 * start, middle and end of a drag, and putBack() reads those remembered places. Whether an item is
 * usable is kept as the icon's grey state, which showUsable() writes and isUsable() reads.
 */
#include "game/ui/farm/item_box_parts.h"

#include "engine/core/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_cloning.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/static/game_globals.h"
#include "game/services/ui_action.h"
#include "game/ui/base/named_child.h"
#include "game/ui/farm/prod_item_component.h"

namespace item_boxes {

namespace {

using eng::ui::Widget;

// Above the order 0 that putBack() restores, so the dragged box draws over neighbours at 0.
constexpr int kDraggedZ = 10;
// Where a dragged box's badge jumps to, in the box's space: well above the
// finger, where it stays readable.
const eng::Vec2 kBadgeJumpTarget(90.0f, 220.0f);
constexpr float kBadgeJumpSeconds = 0.2f;

// The layout's editing colour is for the layout tool only.
void dropEditingColour(Widget* widget) {
    if (auto* panel = dynamic_cast<eng::ui::Layout*>(widget); panel && !_debug)
        panel->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
}

}  // namespace

Widget* cloneWidget(const eng::Node* model) {
    return dynamic_cast<Widget*>(eng::ui::cloneNode(model));
}

eng::Node* loadLayout(int items) {
    const std::string file = "UI/production_menu_" + std::to_string(items) + "item.csb";
    eng::Node* layout = eng::ui::LayoutLoader::createNode(file);
    if (!layout) eng::log("%s does not load", file.c_str());
    return layout;
}

Widget* addPanel(eng::Node* menu, const eng::Node* layout) {
    const auto* model =
        layout ? findNamedChild<Widget>(layout, "drop_product_box", "itemPanel is null") : nullptr;
    if (!layout) eng::log("itemPanel is null");
    Widget* panel = cloneWidget(model);
    if (!panel) return nullptr;
    // The menu takes the size at which the panel appears: a 400 by 200 panel at scale 0.5 makes a
    // 200 by 100 menu.
    menu->setContentSize(eng::Size(model->getContentSize().width * model->getScaleX(),
                                   model->getContentSize().height * model->getScaleY()));
    menu->setAnchorPoint(model->getAnchorPoint());
    panel->setTouchEnabled(false);
    dropEditingColour(panel);
    menu->addChild(panel);
    return panel;
}

Widget* cloneBox(const eng::Node* layout, int position, const char* missingLine) {
    const eng::Node* place =
        layout ? layout->getChildByName("pd" + std::to_string(position)) : nullptr;
    const auto* model = place ? findNamedChild<Widget>(place, "item_box", missingLine) : nullptr;
    if (!place) eng::log("%s", missingLine);
    Widget* box = cloneWidget(model);
    if (!box) return nullptr;
    const eng::Size size = model->getContentSize();
    // The position is moved from the corner to the centre: a place at (40, 30) and a 120 by 100
    // box give (100, 80).
    box->setPosition(place->getPosition() + eng::Vec2(size.width / 2, size.height / 2));
    box->setTouchEnabled(true);
    dropEditingColour(box);
    return box;
}

Widget* iconOf(const Widget* box, const char* missingLine) {
    return box ? findNamedChild<Widget>(box, "product_icon", missingLine) : nullptr;
}

Widget* badgeOf(const Widget* box) {
    return box ? box->getChildByName<Widget*>("qty_background") : nullptr;
}

eng::Node* dropMarkerOf(const Widget* box) { return box ? box->getChildByName("drop") : nullptr; }

void showQuantity(const Widget* box, int quantity) {
    Widget* badge = badgeOf(box);
    auto* qty = badge ? findNamedChild<eng::ui::Text>(badge, "qty", "qty") : nullptr;
    if (!badge) eng::log("qty");
    if (qty) qty->setString(std::to_string(quantity));
}

ProdItemComponent* showItem(Widget* box, const std::string& picture, const std::string& itemId) {
    auto* icon =
        dynamic_cast<eng::ui::ImageView*>(box ? box->getChildByName("product_icon") : nullptr);
    if (!icon) return nullptr;
    icon->loadTexture(picture);
    icon->setScale9Enabled(false);
    icon->setTouchEnabled(false);
    // A box that is filled again may still carry the last item's component; it goes first, so that
    // itemOf() finds the new one under that name.
    icon->removeComponent(ProdItemComponent::kName);
    // The box's position at this moment becomes its resting place, so the box must be placed
    // before it is filled.
    ProdItemComponent* item = ProdItemComponent::create(itemId, box->getPosition());
    if (!item) return nullptr;
    // Without a badge these stay unset, and putBack() reads them only when it finds a badge.
    if (const Widget* badge = badgeOf(box)) {
        item->setQtyInitPos(badge->getPosition());
        item->setQtyInitScale(badge->getScale());
    }
    icon->addComponent(item);
    UIAction::itemInitAnimation(icon);
    return item;
}

ProdItemComponent* itemOf(const Widget* box) {
    const Widget* icon = box ? box->getChildByName<Widget*>("product_icon") : nullptr;
    return icon ? dynamic_cast<ProdItemComponent*>(icon->getComponent(ProdItemComponent::kName))
                : nullptr;
}

void liftBox(Widget* box, bool jumpBadge) {
    if (!box) return;
    box->setLocalZOrder(kDraggedZ);
    ProdItemComponent* item = itemOf(box);
    if (!item) return;
    item->onTouchBegan();
    if (jumpBadge) item->itemQtyMoveUpAnimation(badgeOf(box), kBadgeJumpSeconds, kBadgeJumpTarget);
}

void followFinger(Widget* box) {
    if (!box) return;
    if (eng::Node* drop = dropMarkerOf(box)) drop->setVisible(false);
    // The touch is in world coordinates but a position is relative to the parent, so it is
    // converted; a box without a parent stays where it is.
    if (eng::Node* parent = box->getParent())
        box->setPosition(parent->convertToNodeSpace(box->getTouchMovePosition()));
}

void putBack(Widget* box) {
    if (!box) return;
    box->setLocalZOrder(0);
    // Actions are stopped before the position is set, or one still running could carry the box
    // away again. The badge gets the same treatment below, as its 0.2 second jump may not have
    // ended when the finger lifts.
    box->stopAllActions();
    // A box without the component has no remembered place: it drops back in order but stays where
    // the finger left it.
    if (ProdItemComponent* item = itemOf(box)) {
        item->onTouchEnded();
        box->setPosition(item->getItemInitPos());
        if (Widget* badge = badgeOf(box)) {
            badge->stopAllActions();
            badge->setPosition(item->getQtyInitPos());
            badge->setScale(item->getQtyInitScale());
        }
    }
    if (eng::Node* drop = dropMarkerOf(box)) drop->setVisible(isUsable(box));
}

void showUsable(const Widget* box, bool usable) {
    if (Widget* icon = box ? box->getChildByName<Widget*>("product_icon") : nullptr)
        icon->setGrey(!usable);
    if (eng::Node* drop = dropMarkerOf(box)) drop->setVisible(usable);
}

bool isUsable(const Widget* box) {
    const Widget* icon = box ? box->getChildByName<Widget*>("product_icon") : nullptr;
    // A box without an icon counts as not usable, so putBack() keeps its drop marker hidden.
    return icon && !icon->isGrey();
}

}  // namespace item_boxes
