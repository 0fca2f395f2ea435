/*
 * Copies a single item box out of a production menu layout and hands it back unattached, so the
 * caller must add it to a parent.
 */
#include "game/ui/farm/item_box_cloning.h"

#include "engine/core/log.h"
#include "engine/ui/node_cloning.h"
#include "game/ui/base/named_child.h"

std::string itemBoxLayoutFor(int boxes) {
    return "UI/production_menu_" + std::to_string(boxes) + "item.csb";
}

eng::ui::Widget* cloneWidget(const eng::Node* model) {
    return dynamic_cast<eng::ui::Widget*>(eng::ui::cloneNode(model));
}

eng::ui::Widget* cloneItemBox(eng::Node* layout, int position, const char* missingLine) {
    eng::Node* place = layout ? layout->getChildByName("pd" + std::to_string(position)) : nullptr;
    auto* model = place ? findNamedChild<eng::ui::Widget>(place, "item_box", missingLine) : nullptr;
    // A missing place never reaches findNamedChild(), so its line is logged here.
    if (!place) eng::log("%s", missingLine);
    eng::ui::Widget* box = cloneWidget(model);
    if (!box) return nullptr;
    const eng::Size size = model->getContentSize();
    // A place at (100, 50) with an 80 by 60 box gives the centre (140, 80).
    box->setPosition(place->getPosition() + eng::Vec2(size.width / 2, size.height / 2));
    box->setTouchEnabled(true);
    return box;
}
