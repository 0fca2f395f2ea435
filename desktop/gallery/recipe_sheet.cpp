/*
 * Shows a recipe popup and an item detail popup beside two rows of icons. init loads the recipes
 * and sets the stock in the shared managers, then builds the rows with addIconRow and keeps one
 * icon from each. The popups are opened in onEnterTransitionDidFinish, which uses those icons and
 * the component attached to each of them.
 */
#include "desktop/gallery/recipe_sheet.h"

#include <string>
#include <vector>

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/render/sprite.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/resource_ids.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/ui/farm/product_popup_menu.h"

namespace {

// Bread takes two wheat, of which the storage holds one, and one egg.
const char kRecipes[] = R"({"data": {
    "product-01-01": {"item_id": "product-01-01", "duration": "300", "ingredients": [
        {"ingredient_id": "g-1", "item_id": "product-01-01", "quantity": "2",
         "consist_of_item_id": "crop-01"},
        {"ingredient_id": "g-2", "item_id": "product-01-01", "quantity": "1",
         "consist_of_item_id": "rawproduct-01"}]},
    "product-01-02": {"item_id": "product-01-02", "duration": "600", "ingredients": []},
    "product-01-03": {"item_id": "product-01-03", "duration": "900", "ingredients": []},
    "crop-01": {"item_id": "crop-01", "duration": "120", "ingredients": []},
    "crop-02": {"item_id": "crop-02", "duration": "300", "ingredients": []},
    "crop-03": {"item_id": "crop-03", "duration": "1200", "ingredients": []}}})";

// A row of item icons on a menu box, centred on `centre`; the icons in the
// row's order.
std::vector<eng::Node*> addIconRow(eng::Node* scene, const eng::Vec2& centre,
                                   const std::vector<std::string>& itemIds) {
    eng::Sprite* box =
        eng::Sprite::create("UI/ui_images/production_popup/production_3_itembox.png");
    box->setPosition(centre);
    scene->addChild(box, _onClickMenuZOrder);
    std::vector<eng::Node*> icons;
    // The box is divided into three equal columns and each icon stands in the middle of its own: a
    // box 300 wide puts them at 50, 150 and 250. A fourth id would land at 350, outside the box.
    const float step = box->getContentSize().width / 3.0f;
    for (size_t i = 0; i < itemIds.size(); ++i) {
        eng::Sprite* icon = eng::Sprite::create(picturePathForId("product/", itemIds[i]));
        icon->setScale(0.9f);
        icon->setPosition(step * (0.5f + static_cast<float>(i)), box->getContentSize().height / 2);
        // The component is given the icon's position, so the position has to be set before this
        // line.
        icon->addComponent(ProdItemComponent::create(itemIds[i], icon->getPosition()));
        box->addChild(icon);
        // The box holds the icons as children; the returned pointers are for finding them and last
        // only as long as the row does.
        icons.push_back(icon);
    }
    return icons;
}

}  // namespace

bool RecipeSheet::init() {
    if (!eng::Scene::init()) return false;
    StaticDataManager::getInstance()->setData(std::string(kRecipes));
    StorageDataManager* storage = StorageDataManager::getInstance();
    storage->setItemQtyByID("product-01-01", 4);
    // One wheat against the two that bread needs makes this the short ingredient, while three eggs
    // cover the one required.
    storage->setItemQtyByID("crop-01", 1);
    storage->setItemQtyByID("rawproduct-01", 3);
    gallery::addGround(this, "Item popups");
    _recipeIcon =
        addIconRow(this, {250, 470}, {"product-01-01", "product-01-02", "product-01-03"}).front();
    // Index 1 picks the middle icon, crop-02, the one held later for its detail.
    _detailIcon = addIconRow(this, {1000, 160}, {"crop-01", "crop-02", "crop-03"})[1];
    gallery::addCaption(this, "Bread's recipe, wheat short", {480, 290});
    gallery::addCaption(this, "Corn held: its detail", {1000, 80});
    return true;
}

void RecipeSheet::onEnterTransitionDidFinish() {
    eng::Scene::onEnterTransitionDidFinish();
    _debug = false;
    ProductPopupMenu::toggleBeside(_recipeIcon, "product-01-01");
    // The component is found by name and cast without a check; this holds because addIconRow
    // attached a ProdItemComponent to the icon.
    auto* held =
        static_cast<ProdItemComponent*>(_detailIcon->getComponent(ProdItemComponent::kName));
    // The touch begins before the detail is asked for, in the order of a real hold, but with no
    // wait between the two calls.
    held->onTouchBegan();
    held->callProductDetailMenu();
}
