#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {
class Label;
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace eng

// The bubble over a visitor that shows the item the visitor asks for, its
// name above it in outlined letters large enough to read at the map's zoom.
// The layout is loaded when the bubble enters the scene, so the visitor may
// set the item before or after adding it.
class ItemBubble : public eng::Node {
public:
    static constexpr const char kLayoutPath[] = "UI/item_bubble.csb";
    static constexpr const char kImageName[] = "item_image";
    static constexpr const char kItemNameLabel[] = "item_name";

    static ItemBubble* create();

    // A missing layout is logged and leaves the bubble empty.
    void onEnter() override;
    // "product/" + itemId + ".png"; shown at once when the layout is loaded.
    void setItemImage(const std::string& itemId);
    const std::string& getItemId() const { return _itemId; }
    // Null before the layout is loaded, or when it lacks the image.
    eng::ui::ImageView* getItemImageView() const { return _itemImage; }
    // Null before the layout is loaded.
    eng::Label* getItemNameLabel() const { return _itemName; }

protected:
    ItemBubble() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void showItem();

    std::string _itemId;
    eng::ui::ImageView* _itemImage = nullptr;  // a child of the layout
    eng::Label* _itemName = nullptr;           // a child of the bubble
};
