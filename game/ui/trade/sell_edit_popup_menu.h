#pragma once

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"
#include "game/ui/trade/sale_popup_parts.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

class RoadsideShopItem;

// Opens on a box of the player's own shop whose goods are on sale: shows
// the order and offers an advert for it (free, or for diamonds while the
// free advert cools down) and taking the order back for diamonds, its goods
// returning to storage. The box carries both out; the popup closes when
// one succeeds, and at once when the order is bought or gone under it.
class SellEditPopupMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "SellEditPopupMenu";
    static constexpr const char kLayoutFile[] = "sell_edit_popup";

    static SellEditPopupMenu* create();
    static SellEditPopupMenu* tryOpen(RoadsideShopItem* box);
    static void tryClose();

    // The box that opened it; not retained: the shop closes its popups
    // before its boxes go.
    RoadsideShopItem* getOwner() const { return _owner; }
    void setOwner(RoadsideShopItem* box) { _owner = box; }

    bool isAdvertOn() const { return _advertOn; }

    // The running-advert page, or the offer: the switch, or the cool-down
    // panel with its paid advert.
    void changeAdvPanel();
    // The free advert; false unless the box advertised the order.
    bool createFreeAdvert();
    // The paid advert; the diamonds are spent only once the box advertised
    // the order.
    bool createPaidAdvert();
    bool dropOrder();

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    void onExit() override;
    // Closes once the box's order is sold or gone.
    void update(float dt) override;

    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void advBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void createAdvBtnPtrOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void advColddownBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void dropOrderBtnPtrOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    SellEditPopupMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // The order still on sale in the box: neither bought nor gone.
    bool orderOnSale() const;

    RoadsideShopItem* _owner = nullptr;
    bool _advertOn = false;

    eng::ui::Widget* _closeButton = nullptr;
    eng::ui::ImageView* _itemIcon = nullptr;
    eng::ui::Text* _quantityText = nullptr;
    eng::ui::Text* _priceText = nullptr;
    eng::Node* _advertRunningPage = nullptr;
    eng::Node* _advertOfferPage = nullptr;
    AdvertOffer _offer;
    eng::ui::Widget* _createButton = nullptr;
    eng::ui::Widget* _dropButton = nullptr;
    eng::ui::Text* _dropPrice = nullptr;
};

class SellEditPopupMenuReader
    : public eng::ui::ClassNodeReader<SellEditPopupMenuReader, SellEditPopupMenu> {};
