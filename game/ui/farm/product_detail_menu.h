#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/ui/node_reader.h"
#include "game/ui/farm/item_info_popup.h"

namespace eng::ui {
class Text;
}  // namespace eng::ui

// The middle of the icon's top edge (its scaled size), in world space.
eng::Vec2 iconTopCentreInWorld(const eng::Node* icon);

// The name, description and production time of an item, shown over its
// icon while a finger holds it (opened by the icon's ProdItemComponent).
// It stands above the icon; where that would leave the top of the screen it
// stands beside the icon instead, on the side towards the screen's middle.
class ProductDetailMenu : public ItemInfoPopup {
public:
    static constexpr const char kClassName[] = "ProductDetailMenu";
    static constexpr const char kNodeName[] = "ProductDetailMenu";
    static constexpr const char kLayoutFile[] = "product_detail_b";

    static ProductDetailMenu* create() { return eng::createAutoreleased<ProductDetailMenu>(); }
    ~ProductDetailMenu() override;

    // The pressed icon; retained while the popup shows, so a menu closing
    // under the finger leaves nothing dangling.
    virtual eng::Node* getOwner() const { return _owner; }
    virtual void setOwner(eng::Node* icon);

    // Fits the panel, places the popup by its owner and looks up the texts.
    void initFromRootNode() override;
    void loadDataToNode() override;
    void onExit() override;

    // The description shown for the item: its own, else the common crop
    // description or its family's (the id without its last three
    // characters, "product-01" for "product-01-02"), each followed by the
    // production time.
    static std::string descriptionOf(const std::string& itemId, const std::string& time);

protected:
    ProductDetailMenu() : ItemInfoPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Where the opener put it (above the icon) when that fits under the top
    // of the screen, else beside the icon.
    void placeByOwner();

    eng::Node* _owner = nullptr;
    eng::ui::Text* _nameText = nullptr;
    eng::ui::Text* _descriptionText = nullptr;
    eng::ui::Text* _timeText = nullptr;
};

class ProductDetailMenuReader
    : public eng::ui::ClassNodeReader<ProductDetailMenuReader, ProductDetailMenu> {};
