#pragma once

#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/ref_vector.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"
#include "game/ui/farm/production_menu.h"

namespace eng::ui {
class Button;
class ImageView;
class Layout;
class Text;
}  // namespace eng::ui

// The popup that offers to buy, with diamonds, the items a farm step lacks:
// one row per missing item with its quantity, the price of them all and one
// buy button. Buying spends the diamonds, puts the items into storage,
// reports one "instant-buy" per item and repeats the refused step through
// the owner's addNewJob(..., true), so the player's gesture completes
// without a second drag. Closing (its button or a touch elsewhere) charges
// nothing and repeats nothing.
class NotEnoughResMenu : public LayoutPopup {
public:
    // Its name among the running scene's children; at most one is open.
    static constexpr const char kNodeName[] = "NotEnoughResMenu";
    static constexpr const char kClassName[] = "NotEnoughResMenu";
    static constexpr const char kLayoutFile[] = "not_enough_resource";

    static NotEnoughResMenu* create() { return eng::createAutoreleased<NotEnoughResMenu>(); }
    ~NotEnoughResMenu() override;

    // The menu that was refused; retained while this menu lives, so a
    // visitor or menu that leaves meanwhile is never touched freed.
    ProductionMenu* getOwner() const { return _owner.node; }
    void setOwner(ProductionMenu* owner);
    // The item the owner repeats; "" for orders and requests.
    const std::string& getProductID() const { return _productId; }
    void setProductID(const std::string& itemId) { _productId = itemId; }
    // The shortfalls {item id, missing quantity}, in the opener's order.
    const std::vector<ConsumeItem>& getMissingItemList() const { return _missingItems; }
    void setMissingItemList(const std::vector<ConsumeItem>& items) { _missingItems = items; }
    // What the refused step aimed at (a field, an animal, a visitor); may
    // be null. Retained like the owner.
    eng::Node* getActionTarget() const { return _actionTarget.node; }
    void setActionTarget(eng::Node* target);

    // The diamond price of every missing item; set when the menu fills.
    int getTotal() const { return _total; }
    // The rows made from the item icon template, in list order.
    const eng::RefVector<eng::Node*>& getItemRows() const { return _rows; }
    eng::ui::Button* getBuyButton() const { return _buyButton; }
    eng::ui::Button* getCloseButton() const { return _closeButton; }

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    // Forgets the rows and looked-up children the leaving removes.
    void onExit() override;
    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void buyBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    NotEnoughResMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // A retained node and whether it was in a running scene when handed
    // over: one that was and no longer is has left (a visitor walked out, a
    // menu was closed), and the purchase no longer reaches it.
    template <class T>
    struct HeldNode {
        T* node = nullptr;
        bool wasInScene = false;
        void hold(T* next);
        bool hasLeft() const { return node && wasInScene && !node->isRunning(); }
    };

    bool canAfford() const;
    void fillRows();
    // The items into storage and one "instant-buy" each (not in the
    // offline demo mode).
    void addBoughtItems() const;
    // The diamond-spend effect and the owner's repeat of the refused step,
    // unless the owner or the target has left the scene.
    void repeatRefusedStep();

    HeldNode<ProductionMenu> _owner;
    HeldNode<eng::Node> _actionTarget;
    std::string _productId;
    std::vector<ConsumeItem> _missingItems;

    eng::ui::Layout* _itemPanel = nullptr;
    eng::ui::ImageView* _itemTemplate = nullptr;
    eng::ui::Button* _closeButton = nullptr;
    eng::ui::Button* _buyButton = nullptr;
    eng::ui::Text* _titleText = nullptr;
    eng::ui::Text* _descText = nullptr;
    eng::ui::Text* _diamondQtyText = nullptr;
    eng::ui::Text* _diamondText = nullptr;
    eng::RefVector<eng::Node*> _rows;
    int _total = 0;
};

class NotEnoughResMenuReader
    : public eng::ui::ClassNodeReader<NotEnoughResMenuReader, NotEnoughResMenu> {};
