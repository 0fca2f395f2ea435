#pragma once

#include <string>

namespace eng {
class Node;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace eng

class ProdItemComponent;

// The parts the code-built item menus (fields, pens, obstacles, the brush,
// the long-press buttons) take from "UI/production_menu_<n>item.csb": the
// layout is only a source of parts, never shown itself. Missing parts are
// logged with the caller's line and give null, so a broken package leaves
// an empty menu that still closes on the next touch.
namespace item_boxes {

// A copy of the model as a widget; null for a null model or one that is no
// widget.
eng::ui::Widget* cloneWidget(const eng::Node* model);

// The layout with n item places; null (logged) when it does not load.
eng::Node* loadLayout(int items);

// The layout's "drop_product_box" cloned into the menu: the menu takes its
// size (times its scale) and its anchor, the panel takes no touches and
// loses its editing colour outside the debug mode. Null, logged "itemPanel
// is null", when the layout or the panel is missing.
eng::ui::Widget* addPanel(eng::Node* menu, const eng::Node* layout);

// "pd<position>"'s "item_box" cloned, centred where the layout puts its
// corner, taking touches, without its editing colour outside the debug
// mode; not added to anything yet. Null, logged with missingLine.
eng::ui::Widget* cloneBox(const eng::Node* layout, int position, const char* missingLine);

// A box's children by the layout's names.
eng::ui::Widget* iconOf(const eng::ui::Widget* box, const char* missingLine = "item is null");
eng::ui::Widget* badgeOf(const eng::ui::Widget* box);
eng::Node* dropMarkerOf(const eng::ui::Widget* box);
// The badge's "qty" (logged "qty" when missing) shows the quantity.
void showQuantity(const eng::ui::Widget* box, int quantity);

// The box's icon shows the picture (nine-slice off, touch off), carries the
// item's ProdItemComponent resting at the box's place (its badge's resting
// place too) and pops in. Null without an icon.
ProdItemComponent* showItem(eng::ui::Widget* box, const std::string& picture,
                            const std::string& itemId);
// The component of the box's icon; null without one.
ProdItemComponent* itemOf(const eng::ui::Widget* box);

// A drag of the box begins: the icon's press growth and the box above its
// neighbours; with jumpBadge, the badge jumps up as well.
void liftBox(eng::ui::Widget* box, bool jumpBadge);
// The box under the finger, its drop marker hidden.
void followFinger(eng::ui::Widget* box);
// The drag ends: the icon, the box and its badge back at rest, the drop
// marker shown again unless the icon is grey.
void putBack(eng::ui::Widget* box);
// The icon grey (usable = false) or normal, its drop marker shown only
// while normal.
void showUsable(const eng::ui::Widget* box, bool usable);
bool isUsable(const eng::ui::Widget* box);

}  // namespace item_boxes
