#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/ui/widget.h"
#include "game/ui/farm/shop_menu.h"

namespace eng::ui {
class ImageView;
class Layout;
class Text;
}  // namespace eng::ui

class GameObject;

// One row of the build shop: a kind of farm object with its name, its
// description or unlock level, its price, how many the player owns of how
// many the level allows, the "new" badge and, for decorations, how many
// wait in the store. Dragging the icon out of the list carries a new object
// of the kind over the farm; lifting the finger buys it where it is, or
// places a stored decoration there free of charge (shop_placement, the one
// way to buy and place).
class ShopItem : public eng::ui::Widget {
public:
    static constexpr const char kTemplateFile[] = "UI/shop_item.csb";
    static constexpr const char kTemplateName[] = "shop_item";
    static constexpr const char kImageFolder[] = "shop_item/";
    static constexpr int kHighlightTag = 1;

    // Built from the row template for the model; null for a null template.
    static ShopItem* create(const eng::ui::Widget* rowTemplate, const std::string& modelId);

    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* rowTemplate, const std::string& modelId);

    virtual eng::ui::Text* getNameText() const { return _nameText; }
    virtual void setNameText(eng::ui::Text* text) { _nameText = text; }
    virtual eng::ui::Text* getDetailText() const { return _detailText; }
    virtual void setDetailText(eng::ui::Text* text) { _detailText = text; }
    virtual eng::ui::Widget* getPricePanel() const { return _pricePanel; }
    virtual void setPricePanel(eng::ui::Widget* panel) { _pricePanel = panel; }
    virtual eng::ui::Text* getPriceText() const { return _priceText; }
    virtual void setPriceText(eng::ui::Text* text) { _priceText = text; }
    eng::ui::ImageView* getPriceIcon() const { return _priceIcon; }
    virtual eng::ui::ImageView* getItemIcon() const { return _itemIcon; }
    virtual void setItemIcon(eng::ui::ImageView* icon) { _itemIcon = icon; }
    virtual eng::ui::Text* getNumText() const { return _numText; }
    virtual void setNumText(eng::ui::Text* text) { _numText = text; }
    virtual eng::ui::ImageView* getNewIcon() const { return _newIcon; }
    virtual void setNewIcon(eng::ui::ImageView* icon) { _newIcon = icon; }
    virtual eng::ui::Widget* getStoredPanel() const { return _storedPanel; }
    virtual void setStoredPanel(eng::ui::Widget* panel) { _storedPanel = panel; }
    virtual eng::ui::Text* getNumStoredText() const { return _numStoredText; }
    virtual void setNumStoredText(eng::ui::Text* text) { _numStoredText = text; }
    virtual ShopMenu* getOwnerMenuPtr() const { return _ownerMenu; }
    virtual void setOwnerMenuPtr(ShopMenu* menu) { _ownerMenu = menu; }
    virtual bool getisCreateObject() const { return _isCreateObject; }
    virtual GameObject* getobj() const { return _obj; }
    virtual const std::string& getWorldObjectModelID() const { return _modelId; }
    virtual bool getIsForSale() const { return _isForSale; }
    virtual ShopMenu::pageName getShopPage() const { return _shopPage; }
    virtual void setShopPage(ShopMenu::pageName page) { _shopPage = page; }
    // The price of the next one, in the item the first cost line names.
    int getPrice() const { return _price; }
    const std::string& getPriceItemId() const { return _priceItemId; }

    // Refreshes the row from the game state.
    void loadDataToNode();
    // The tutorial's pulse on the icon; only once the level unlocks the row.
    void setHighlight(bool on);
    bool isHighlighted() const;

    void itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void onExit() override;

protected:
    ShopItem() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void markKnown();
    // The object of the row under the finger, in buying mode; nothing for a
    // model without a creator.
    void createGameObject(const eng::Vec2& point);
    void carry(const eng::Vec2& point);
    // The drop: the carried object goes and the purchase is made on the
    // tile (or pen) under the finger; the panel comes back.
    void drop(const eng::Vec2& point);
    void removeCarried();
    void tellTutorial() const;

    eng::ui::Text* _nameText = nullptr;
    eng::ui::Text* _detailText = nullptr;
    eng::ui::Widget* _pricePanel = nullptr;
    eng::ui::Text* _priceText = nullptr;
    eng::ui::ImageView* _priceIcon = nullptr;
    eng::ui::ImageView* _itemIcon = nullptr;
    eng::ui::Text* _numText = nullptr;
    eng::ui::ImageView* _newIcon = nullptr;
    eng::ui::Widget* _storedPanel = nullptr;
    eng::ui::Text* _numStoredText = nullptr;
    eng::ui::Text* _storedText = nullptr;
    ShopMenu* _ownerMenu = nullptr;  // the shop holds the row
    bool _isCreateObject = false;
    GameObject* _obj = nullptr;  // on the map while carried
    std::string _modelId;
    bool _isForSale = false;
    ShopMenu::pageName _shopPage = ShopMenu::FARM_PAGE;
    int _price = 10000;
    // What the price is paid in: each cost line in the item it names.
    std::string _priceItemId = "coin";
    int _unlockLevel = 10000;
};
