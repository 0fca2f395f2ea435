#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

class RoadsideShopMenu;

// One box of the roadside shop: a slot of its menu's market, shown empty,
// on sale or sold. In the player's own shop a tap opens the sell popup on an
// empty box, the sell-edit popup on a box on sale, and collects the coins of
// a sold one; in a visited shop a tap buys the goods. The box follows its
// slot each frame, so a sale made elsewhere shows within a frame.
class RoadsideShopItem : public eng::ui::Widget {
public:
    static constexpr const char kSellPopupFile[] = "sell_popup.csb";
    static constexpr const char kSellEditPopupFile[] = "sell_edit_popup.csb";

    // A box with the template's size, anchor and copies of its children;
    // null without a template.
    static RoadsideShopItem* create(const eng::ui::Widget* templ);
    bool init(const eng::ui::Widget* templ);

    int getBoxIndex() const { return _boxIndex; }
    void setBoxIndex(int index) { _boxIndex = index; }
    // Not owned: the menu holds the rows that hold the boxes.
    RoadsideShopMenu* getOwnerMenuPtr() const { return _owner; }
    void setOwnerMenuPtr(RoadsideShopMenu* owner) { _owner = owner; }
    // The item id on sale ("" when empty), kept by the item component.
    std::string getItemId() const;
    int getItemQty() const { return _itemQty; }
    eng::ui::Widget* getEmptyPage() const { return _emptyPage; }
    eng::ui::Widget* getOnSalePage() const { return _onSalePage; }
    eng::ui::Widget* getSoldPage() const { return _soldPage; }
    eng::ui::ImageView* getBoxBackground() const { return _boxBackground; }
    eng::ui::ImageView* getItemIcon() const { return _itemIcon; }
    eng::ui::Text* getNumOfItem() const { return _numOfItem; }
    eng::ui::Text* getEmpty() const { return _empty; }
    eng::ui::ImageView* getPriceTag() const { return _priceTag; }
    eng::ui::Text* getPriceText() const { return _price; }
    eng::ui::ImageView* getNewsIcon() const { return _newsIcon; }
    eng::ui::ImageView* getDetailPanel() const { return _detailPanel; }
    eng::ui::Text* getDetail() const { return _detail; }
    eng::ui::ImageView* getSoldPanel() const { return _soldPanel; }
    eng::ui::Text* getSold() const { return _sold; }
    eng::ui::Widget* getBuyer() const { return _buyer; }
    eng::ui::Text* getBuyerName() const { return _buyerName; }
    eng::ui::Text* getCoin() const { return _coin; }

    // Shows the order on the on-sale page; an item above the player's level
    // takes no taps and tells the level it unlocks at.
    void setOrder(const std::string& itemId, int qty, int price, bool advertised);
    void setEmpty();
    void initOnSalePage();
    // The own shop's sold page, or the greyed on-sale page of a visited one.
    void initSoldPage();
    void setOthersItemIsSold();
    void enterEmptyPage();
    void enterOnSalePage();
    void enterSoldPage();

    // The goods out of storage and on sale in this box (from the sell
    // popup); false when storage does not hold them.
    bool addNewOrder(const std::string& itemId, int qty, int price, bool withAdvert,
                     bool paidAdvert);
    // Advertises the box's order (from the sell-edit popup); false for an
    // empty or sold box, and for a free advert while the last one cools
    // down. A paid advert's diamonds are the caller's to spend.
    bool createAdvOnOrder(bool paid);
    // Takes the order back for diamonds, its goods into storage (from the
    // sell-edit popup); false for an empty or sold box, short diamonds or a
    // store too full for the goods.
    bool dropOrder();
    // The coins of a sold order, once.
    void completeOrder();

    void callSellPopupMenu();
    void callSellEditPopupMenu();
    void itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    void onEnter() override;
    void update(float dt) override;

protected:
    RoadsideShopItem() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // The menu's market; -1 (no market) without a menu.
    int shopType() const;
    void findChildren();
    void setItemId(const std::string& itemId);
    // A visited shop's box: pays and buys unless coins or room are short.
    void buy();
    void popupAtBox(const char* textKey);
    static void setDrawnGrey(eng::ui::Widget* widget, bool grey);

    int _boxIndex = 0;
    int _itemQty = 0;
    RoadsideShopMenu* _owner = nullptr;

    eng::ui::Widget* _emptyPage = nullptr;
    eng::ui::Widget* _onSalePage = nullptr;
    eng::ui::Widget* _soldPage = nullptr;
    eng::ui::Text* _empty = nullptr;
    eng::ui::ImageView* _boxBackground = nullptr;
    eng::ui::ImageView* _itemIcon = nullptr;
    eng::ui::Text* _numOfItem = nullptr;
    eng::ui::ImageView* _priceTag = nullptr;
    eng::ui::Text* _price = nullptr;
    eng::ui::ImageView* _newsIcon = nullptr;
    eng::ui::ImageView* _detailPanel = nullptr;
    eng::ui::Text* _detail = nullptr;
    eng::ui::ImageView* _soldPanel = nullptr;
    eng::ui::Text* _sold = nullptr;
    eng::ui::Widget* _buyer = nullptr;
    eng::ui::Text* _buyerName = nullptr;
    eng::ui::Text* _coin = nullptr;
};
