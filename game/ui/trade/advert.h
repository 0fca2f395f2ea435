#pragma once

#include "engine/core/create.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

class AdvertPhoto;
class SaleOrder;

// One advert of the newspaper: the goods, quantity and price of another
// player's sale with the seller's name and photo. A tap visits the seller's
// farm and marks the advert seen (greyed).
class Advert : public eng::ui::Widget {
public:
    static constexpr const char kTemplateFile[] = "UI/advert.csb";
    static constexpr const char kTemplateName[] = "advert_blank";
    static constexpr const char kProductFolder[] = "product/";

    // A copy of the template's size, anchor and children; null for a null
    // template.
    static Advert* create(const eng::ui::Widget* advertTemplate);
    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* advertTemplate);

    // Shows the order; null empties the slot. The order belongs to the
    // advertisement manager, whose next list frees it, so a slot that is
    // hidden must be given null and keep no pointer to it.
    void setUI(SaleOrder* order);
    SaleOrder* getSaleOrder() const { return _order; }
    // The photo becomes a child of the advert.
    void addAdvertPhoto(AdvertPhoto* photo);
    AdvertPhoto* getAdvertPhoto() const { return _photo; }

    // On a release on the advert: visits the seller, marks the order seen
    // and closes the newspaper.
    void advertOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::ui::Text* getCoinText() const { return _coinText; }
    eng::ui::Text* getQuantityText() const { return _quantityText; }
    eng::ui::Text* getItemText() const { return _itemText; }
    eng::ui::Text* getNameText() const { return _nameText; }
    eng::ui::ImageView* getProductItem() const { return _productItem; }
    eng::ui::Widget* getGrayCover() const { return _grayCover; }

protected:
    Advert() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::Text* _coinText = nullptr;
    eng::ui::Text* _quantityText = nullptr;
    eng::ui::Text* _itemText = nullptr;
    eng::ui::Text* _nameText = nullptr;
    eng::ui::ImageView* _productItem = nullptr;
    eng::ui::Widget* _grayCover = nullptr;
    AdvertPhoto* _photo = nullptr;
    SaleOrder* _order = nullptr;  // the advertisement manager's
};
