#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/ref_vector.h"
#include "engine/core/size.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"
#include "game/ui/trade/sale_popup_parts.h"

namespace eng::ui {
class ImageView;
class ListView;
class Text;
}  // namespace eng::ui

class RoadsideShopItem;

// Puts stored goods on sale in an empty box of the player's own roadside
// shop: the player picks goods from the silo or barn page, sets quantity
// and price with steppers (within the sale rules the server judges by too),
// may switch on a free advert, and confirms. While the free advert cools
// down, a paid advert replaces the switch and posts the sale at once. The
// box takes the goods and makes the order; the popup then closes.
class SellPopupMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "SellPopupMenu";
    static constexpr const char kLayoutFile[] = "sell_popup";
    static constexpr const char kRowFile[] = "sell_popup_item_row";
    static constexpr int kCellsPerRow = 2;

    static SellPopupMenu* create();
    // Opens the popup over the box's shop on the silo page; one at a time.
    static SellPopupMenu* tryOpen(RoadsideShopItem* box);
    static void tryClose();

    // The box that opened it; not retained: the shop closes its popups
    // before its boxes go.
    RoadsideShopItem* getOwner() const { return _owner; }
    void setOwner(RoadsideShopItem* box) { _owner = box; }
    // The page shown (ItemData::StorageType: 0 the silo, 1 the barn).
    int getType() const { return _type; }
    void setType(int type) { _type = type; }

    const std::string& getSelectedItemId() const { return _itemId; }
    int getQuantity() const { return _quantity; }
    int getPrice() const { return _price; }
    bool isAdvertOn() const { return _advertOn; }
    const eng::RefVector<eng::ui::Widget*>& getRows() const { return _rows; }

    // Chooses the goods: half the stock (1 to 10) at the proposed price.
    void selectItem(const std::string& itemId);
    // The steppers (delta -1 or +1; 0 re-checks the bounds).
    void changeNumOfItem(int delta);
    void changePrice(int delta);
    // Shows the other store's goods; the selection and advert start anew.
    void changePage(int type);
    void changeAdvPanel();
    // Hands the chosen sale to the box; false without a choice or when the
    // box cannot take the goods.
    bool addNewOrder(bool paidAdvert);
    // The sale with a paid advert while the free one cools down: the
    // diamonds are spent only once the box took the sale.
    bool postWithPaidAdvert();

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    void onExit() override;

    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void onSaleBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void advBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void advColddownBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void changePageBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void adjNumBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void adjPriceBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    SellPopupMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    bool hasChoice() const { return !_itemId.empty() && _quantity > 0 && _price > 0; }
    int stock() const;
    int unitPrice() const;
    int priceCeiling() const;
    void fillRows();
    void clearSelection();
    void showTabs();

    RoadsideShopItem* _owner = nullptr;
    int _type = 0;
    int _capacity = 0;

    std::string _itemId;
    int _quantity = 0;
    int _price = 0;
    bool _advertOn = false;

    eng::ui::ListView* _list = nullptr;
    eng::RefVector<eng::ui::Widget*> _rows;
    eng::ui::Widget* _closeButton = nullptr;
    AdvertOffer _offer;
    eng::ui::Widget* _saleButton = nullptr;
    eng::ui::Widget* _barnOff = nullptr;
    eng::ui::Widget* _barnOn = nullptr;
    eng::ui::Widget* _siloOff = nullptr;
    eng::ui::Widget* _siloOn = nullptr;
    eng::ui::Text* _titleText = nullptr;
    eng::ui::Widget* _bar = nullptr;
    eng::Size _barFullSize;
    eng::ui::Text* _fillText = nullptr;
    eng::ui::Text* _quantityText = nullptr;
    eng::ui::ImageView* _itemIcon = nullptr;
    eng::ui::Widget* _minusQuantity = nullptr;
    eng::ui::Widget* _plusQuantity = nullptr;
    eng::ui::Text* _priceText = nullptr;
    eng::ui::Widget* _minusPrice = nullptr;
    eng::ui::Widget* _plusPrice = nullptr;
};

class SellPopupMenuReader : public eng::ui::ClassNodeReader<SellPopupMenuReader, SellPopupMenu> {};
