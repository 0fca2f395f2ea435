#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

// One cell of the storage menu's contents: an item's icon and how many the
// store holds. Holding the icon shows the item's detail popup; it goes when
// the finger lifts or wanders off.
class StorageItem : public eng::ui::Widget {
public:
    static constexpr const char kTemplateFile[] = "UI/storage_product_icon.csb";
    static constexpr const char kTemplateName[] = "item_panel";
    // How far the finger may wander before the detail popup goes.
    static constexpr float kDetailSlack = 50.0f;

    // Built from the cell template (its size, anchor and a copy of its
    // children) for the item held in that quantity; null for a null
    // template.
    static StorageItem* create(const eng::ui::Widget* cellTemplate, const std::string& itemId,
                               int quantity);

    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* cellTemplate, const std::string& itemId, int quantity);

    virtual eng::ui::ImageView* getItemIcon() const { return _itemIcon; }
    virtual void setItemIcon(eng::ui::ImageView* icon) { _itemIcon = icon; }
    virtual eng::ui::Text* getQtyText() const { return _qtyText; }
    virtual void setQtyText(eng::ui::Text* text) { _qtyText = text; }
    virtual eng::Node* getOwnerMenuPtr() const { return _ownerMenu; }
    virtual void setOwnerMenuPtr(eng::Node* menu) { _ownerMenu = menu; }

    void itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    StorageItem() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::ImageView* _itemIcon = nullptr;
    eng::ui::Text* _qtyText = nullptr;
    eng::Node* _ownerMenu = nullptr;  // the menu holds the cell
    eng::Vec2 _touchBegan;
};
