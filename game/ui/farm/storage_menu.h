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
class ImageView;
class Layout;
class ListView;
class Text;
}  // namespace eng::ui

// The stock of the barn or the silo, opened by a tap on the building; found
// in the running scene as "StorageMenu". Its first page lists every item of
// the store with its quantity under the fill bar; the second offers the next
// capacity step for three kinds of parts, the missing ones bought with
// diamonds from level 5 on. The upgrade takes the parts, raises the
// capacity, tells the server ("upgrade-storage") and closes the popup.
class StorageMenu : public LayoutPopup {
public:
    static constexpr const char kNodeName[] = "StorageMenu";
    static constexpr const char kClassName[] = "StorageMenu";
    static constexpr const char kLayoutFile[] = "storage_popup";
    static constexpr const char kRowFile[] = "storage_item_row";
    static constexpr int kPartKinds = 3;
    // Parts are bought with diamonds from this level on.
    static constexpr int kInstantBuyLevel = 5;

    static StorageMenu* create();

    // 0 the silo, 1 the barn (ItemData::StorageType).
    int getType() const { return _type; }
    void setType(int type) { _type = type; }
    // The building; not retained: the building closes its menu before it
    // goes.
    eng::Node* getOwner() const { return _owner; }
    void setOwner(eng::Node* owner) { _owner = owner; }

    int getCapacity() const { return _capacity; }
    int getNextLevelCapcity() const;
    static int findExpectedItemReqNum(int nextCapacity);
    // Every part held in the barn in the number the next step takes.
    bool checkResourceEnough() const;
    // The step, when every part is held; false and nothing changed
    // otherwise.
    bool upgradeStorage();
    // Swaps the contents page and the upgrade page.
    void changePage();
    // "parts-a-01" ... for the barn, "parts-b-01" ... for the silo.
    std::string partIdOf(int k) const;

    // The rows of the contents page, in list order.
    const eng::RefVector<eng::ui::Widget*>& getRows() const { return _rows; }

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    void onExit() override;

    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void changePageBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void upgradeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void incrStorageItemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void incrStorageInstantBuyOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    StorageMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    struct PartPanel {
        eng::ui::Widget* panel = nullptr;
        eng::ui::ImageView* icon = nullptr;
        eng::ui::Text* qtyText = nullptr;
        eng::Node* diamondHolder = nullptr;
        eng::ui::Button* addButton = nullptr;
        eng::ui::Text* diamondText = nullptr;
    };

    int cellsPerRow() const;
    void fillRows();
    void fillPartPanels();
    // The missing parts of panel k bought with diamonds; nothing when they
    // are too dear.
    void buyMissingParts(int k);
    int panelOfSender(eng::Ref* sender) const;
    // The parts flying into the building and the sparkles, after the step.
    void showUpgradeOn(eng::Node* building) const;

    int _type = 0;
    eng::Node* _owner = nullptr;
    int _capacity = 0;
    int _nextCapacity = 75;
    int _required = 3;

    eng::ui::ListView* _list = nullptr;
    eng::ui::Widget* _upgradePage = nullptr;
    eng::ui::Button* _closeButton = nullptr;
    eng::ui::Button* _pageButton = nullptr;
    eng::ui::Text* _pageButtonText = nullptr;
    eng::ui::Text* _titleText = nullptr;
    eng::ui::Widget* _bar = nullptr;
    eng::Size _barFullSize;
    eng::ui::Text* _fillText = nullptr;
    eng::ui::Text* _subjectText = nullptr;
    eng::ui::Button* _upgradeButton = nullptr;
    std::vector<PartPanel> _parts;
    eng::RefVector<eng::ui::Widget*> _rows;
};

class StorageMenuReader : public eng::ui::ClassNodeReader<StorageMenuReader, StorageMenu> {};
