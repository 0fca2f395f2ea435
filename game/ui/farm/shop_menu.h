#pragma once

#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/ref_vector.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class Layout;
class ListView;
class Text;
}  // namespace eng::ui

class ShopItem;

// The build shop: a panel sliding in from the left with four tabs of rows
// (animals, farm buildings, machines, decorations), each row a kind of farm
// object to drag onto the farm. It neither blocks the map nor closes on a
// touch outside it; it slides away while a row's object is carried and
// back after the drop, and slides out when closed.
class ShopMenu : public LayoutPopup {
public:
    static constexpr const char kNodeName[] = "ShopMenu";
    static constexpr const char kClassName[] = "ShopMenu";
    static constexpr const char kLayoutFile[] = "shop_menu";
    static constexpr float kSlideSeconds = 0.25f;
    enum SlideTag { kHideTag = 0, kShowTag = 1, kCloseTag = 2 };

    enum pageName { ANIMAL_PAGE = 0, FARM_PAGE = 1, MACHINE_PAGE = 2, DECORATION_PAGE = 3 };
    static constexpr int kPages = 4;

    static ShopMenu* create();
    // Out of line: the rows' type is only declared here.
    ~ShopMenu() override;

    // Per tab, the rows whose item is new and not yet touched: the badge.
    int getNumOfNewItem(pageName page) const;
    void setNumOfNewItem(pageName page, int count);
    // Each tab's counter by its own name, over the one per-page count.
    virtual int getNumOfNewAnimalItem() const { return getNumOfNewItem(ANIMAL_PAGE); }
    virtual void setNumOfNewAnimalItem(int count) { setNumOfNewItem(ANIMAL_PAGE, count); }
    virtual int getNumOfNewFarmItem() const { return getNumOfNewItem(FARM_PAGE); }
    virtual void setNumOfNewFarmItem(int count) { setNumOfNewItem(FARM_PAGE, count); }
    virtual int getNumOfNewMachineItem() const { return getNumOfNewItem(MACHINE_PAGE); }
    virtual void setNumOfNewMachineItem(int count) { setNumOfNewItem(MACHINE_PAGE, count); }
    virtual int getNumOfNewDecorationItem() const { return getNumOfNewItem(DECORATION_PAGE); }
    virtual void setNumOfNewDecorationItem(int count) { setNumOfNewItem(DECORATION_PAGE, count); }

    // Shows a page; a value outside the four only un-highlights the tabs.
    virtual void changePage(pageName page);
    pageName getPage() const { return _page; }
    // Starts the pulse of the shown row of that model id.
    virtual void highlightItem(const std::string& modelId);
    const std::string& getHighlightedItem() const { return _highlighted; }
    // The page and row the running tutorial points at, if any.
    void setupForTutorial();
    // Each tab's badge from its counter: hidden at 0, "10+" from 11 on.
    void updateNumOfNewItem();
    void enterHiddenAction();
    void showUpAction();
    // Slides the shop out and removes it; once.
    virtual void onDestory();
    bool isSlidingOut() const { return _slidingOut; }

    const eng::RefVector<ShopItem*>& getRows(pageName page) const;
    eng::ui::ListView* getItemList() const { return _itemList; }
    eng::Node* getPanel() const { return _panel; }
    eng::ui::Widget* getTabButton(pageName page) const;
    // Where the panel rests shown (0) and hidden (fully left of the screen).
    float hiddenX() const;

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    void onExit() override;

    void menuBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    ShopMenu();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void slidePanelTo(float x, int tag);
    pageName pageOfTab(eng::Ref* tab) const;
    void highlightTab(eng::ui::Widget* tab);

    eng::ui::Layout* _frame = nullptr;
    eng::ui::Widget* _panel = nullptr;
    eng::ui::ListView* _itemList = nullptr;
    eng::ui::Text* _titleText = nullptr;
    eng::Node* _tabStrip = nullptr;
    eng::ui::Button* _closeButton = nullptr;
    // Indexed by pageName.
    eng::ui::Button* _tabs[kPages] = {};
    eng::RefVector<ShopItem*> _rows[kPages];
    int _newItems[kPages] = {};
    pageName _page = FARM_PAGE;
    std::string _highlighted;
    bool _slidingOut = false;
};

class ShopMenuReader : public eng::ui::ClassNodeReader<ShopMenuReader, ShopMenu> {};
