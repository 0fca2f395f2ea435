#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/ref_vector.h"
#include "engine/core/size.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class ListView;
class Text;
}  // namespace eng::ui

class RoadsideShopItem;

// The roadside shop of one market: the player's own, a visited friend's or
// the built-in character's daily store. Its rows of boxes mirror the slots
// the sale-order manager keeps (two boxes a row in the "pad" layout set, one
// in "phone"); the own shop ends with a button that buys one more box for
// diamonds, up to the server's limit. The two photo buttons step to the
// previous and the next farm of the manager's list of visitable farms. The
// menu keeps no trade state: it is rebuilt from the manager at each opening.
class RoadsideShopMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "RoadsideShopMenu";
    // Its name among the running scene's children; at most one is open.
    static constexpr const char kNodeName[] = "RoadsideShopMenu";
    static constexpr const char kLayoutFile[] = "roadside_shop";
    static constexpr const char kRowLayoutFile[] = "roadside_shop_item_row";
    static constexpr const char kBoxLayoutPath[] = "UI/box_a.csb";
    static constexpr const char kAddBoxLayoutPath[] = "UI/box_add.csb";
    static constexpr int kPadBoxesPerRow = 2;
    static constexpr int kPhoneBoxesPerRow = 1;

    static RoadsideShopMenu* create() { return eng::createAutoreleased<RoadsideShopMenu>(); }
    // Opens the market's shop (a PlayerRoadSideShopData::RoadSideShopType)
    // unless one shows; a package without the layout still opens a bare
    // menu, so the market asked for is known. Null when nothing opened.
    static RoadsideShopMenu* tryOpen(int shopType);
    static void tryClose();

    // The store page the sell popup starts on (ItemData::StorageType).
    virtual int getType() const { return _storageType; }
    virtual void setType(int type) { _storageType = type; }
    // The market shown: 0 the player's, 1 a friend's, 2 the built-in
    // character's.
    virtual int getRoadsideShopType() const { return _shopType; }
    virtual void setRoadsideShopType(int type) { _shopType = type; }

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    void onExit() override;

    // Shows a bought item flying from its box into storage; the stock
    // itself is the caller's.
    virtual void getItemAction(int boxIndex, const std::string& itemId, int quantity);
    // Buys one more box for diamonds (own shop); nothing when the diamonds
    // are short or the shop has as many boxes as the server allows.
    void addNewBox();
    // Whether the own shop may still offer a box for sale.
    static bool canBuyAnotherBox(int boxCount);

    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void changePageBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void addNewBoxBtnPtrOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    int getBoxesPerRow() const { return _boxesPerRow; }
    const eng::RefVector<eng::ui::Widget*>& getRows() const { return _rows; }
    // The box of the slot, or null.
    RoadsideShopItem* boxAt(int boxIndex) const;
    eng::ui::Widget* getAddBoxButton() const { return _addBoxButton; }
    eng::ui::ListView* getListView() const { return _listView; }
    eng::ui::Button* getPrevPageButton() const { return _prevPageButton; }
    eng::ui::Button* getNextPageButton() const { return _nextPageButton; }

protected:
    RoadsideShopMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // The row at the index, cloned anew from the row template at the end.
    eng::ui::Widget* newRow();
    RoadsideShopItem* newBox(int boxIndex);
    // The node takes the place, anchor and name of the row's placeholder
    // "item_<column + 1>", which goes.
    static void takePlaceholder(eng::ui::Widget* row, int column, eng::Node* node);
    void placeAddBoxButton(eng::ui::Widget* row, int column);
    void showOrders();
    // With "pad": the rows centred, and the list narrowed to them when they
    // are narrower in total than its laid-out width.
    void fitListToRows();
    void fillFarmButton(eng::ui::Button* button, int listIndex);

    int _storageType = 0;
    int _shopType = 0;
    int _boxesPerRow = 1;

    eng::Node* _background = nullptr;
    eng::ui::ListView* _listView = nullptr;
    eng::Size _listSize;
    eng::ui::Button* _closeButton = nullptr;
    eng::ui::Button* _prevPageButton = nullptr;
    eng::ui::Button* _nextPageButton = nullptr;
    eng::ui::Widget* _addBoxButton = nullptr;
    eng::ui::Text* _titleText = nullptr;
    // Loaded once per opening; retained until the menu leaves.
    eng::ui::Widget* _rowTemplate = nullptr;
    eng::ui::Widget* _boxTemplate = nullptr;
    eng::ui::Widget* _addBoxTemplate = nullptr;
    eng::RefVector<eng::ui::Widget*> _rows;
};

class RoadsideShopMenuReader
    : public eng::ui::ClassNodeReader<RoadsideShopMenuReader, RoadsideShopMenu> {};
