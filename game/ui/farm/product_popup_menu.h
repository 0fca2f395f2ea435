#pragma once

#include <array>
#include <string>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "game/ui/farm/item_info_popup.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

// The recipe of a machine product, shown beside its icon while the player
// drags it in the machine menu: the stock, the name, the production time and
// each ingredient's stock against its need, red where the stock falls short.
class ProductPopupMenu : public ItemInfoPopup {
public:
    static constexpr const char kClassName[] = "ProductPopupMenu";
    // Its name among the running scene's children; at most one shows.
    static constexpr const char kNodeName[] = "ProductComponentMenu";
    static constexpr const char kLayoutFile[] = "product_detail_a";
    static constexpr int kIngredientRowCount = 4;

    // The side of the product icon the popup stands on. It opens on the
    // right; the machine menu moves it to another side where the right would
    // leave the screen.
    enum MenuDirection { Right = 0, Left = 1, Top = 2, Bottom = 3 };

    static ProductPopupMenu* create() { return eng::createAutoreleased<ProductPopupMenu>(); }

    // A second call while the popup shows removes it; otherwise the popup of
    // the product opens right of the icon. The new popup, or null.
    static ProductPopupMenu* toggleBeside(eng::Node* icon, const std::string& productId);

    virtual MenuDirection getDirection() const { return _direction; }
    virtual void setDirection(MenuDirection direction) { _direction = direction; }

    // Fits the frame and looks up the texts and ingredient rows.
    void initFromRootNode() override;
    void loadDataToNode() override;
    void onExit() override;

protected:
    ProductPopupMenu() : ItemInfoPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    struct IngredientRow {
        eng::Node* row = nullptr;
        eng::ui::ImageView* icon = nullptr;
        eng::ui::Text* amount = nullptr;
    };

    void fillIngredients();

    MenuDirection _direction = Right;
    eng::ui::Text* _nameText = nullptr;
    eng::ui::Text* _quantityText = nullptr;
    eng::ui::Text* _timeText = nullptr;
    std::array<IngredientRow, kIngredientRowCount> _rows{};
};

class ProductPopupMenuReader
    : public eng::ui::ClassNodeReader<ProductPopupMenuReader, ProductPopupMenu> {};
