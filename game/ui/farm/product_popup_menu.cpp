/*
 * Toggles a recipe popup next to a machine menu's product icon, with the product's stock,
 * production time and ingredients. toggleBeside either removes the popup that shows or loads a new
 * one, gives it the product, adds it to the scene and only then places it, because its size is
 * needed for that. initFromRootNode collects the text nodes and ingredient rows, and
 * loadDataToNode fills them from the static data and the player's storage. The collected pointers
 * are not retained and are reset on exit.
 */
#include "game/ui/farm/product_popup_menu.h"

#include <algorithm>

#include "engine/core/color.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/resource_ids.h"
#include "game/services/utils.h"
#include "game/ui/base/named_child.h"

namespace {

constexpr float kPopupScale = 0.9f;
// Above the machine menu that opens it (_onClickMenuZOrder).
constexpr int kPopupZOrder = _onClickMenuZOrder + 10;

const eng::Color4B kShortColor(255, 0, 0, 255);

}  // namespace

ProductPopupMenu* ProductPopupMenu::toggleBeside(eng::Node* icon, const std::string& productId) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || !icon) return nullptr;
    // The lookup is by name alone, so a call for another icon also just closes the popup that
    // shows, and a second call is needed to open the new one. A null result therefore means closed
    // as well as not opened.
    if (eng::Node* shown = scene->getChildByName(kNodeName)) {
        shown->removeFromParentAndCleanup(true);
        return nullptr;
    }
    auto* popup = loadMenuLayout<ProductPopupMenu, ProductPopupMenuReader>();
    if (!popup) return nullptr;
    // Set before the popup joins the scene, since loadDataToNode fills nothing while the id is
    // empty.
    popup->setProductID(productId);
    scene->addChild(popup, kPopupZOrder, kNodeName);
    // The position below is worked out for the popup's centre, so the anchor must be the middle.
    // The scale has to be set first as well, because it enters the width.
    popup->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    popup->setScale(kPopupScale);
    // Its size is the layout's frame, known once it has entered the scene.
    const float right = icon->getPosition().x + icon->getContentSize().width * icon->getScale() +
                        popup->getContentSize().width * popup->getScale() * 0.5f;
    // The popup's left edge lies one full scaled icon width right of the icon's position. With the
    // icon at x 100, 80 wide at scale 1, and a popup 400 wide at 0.9, the centre is at 100 + 80 +
    // 180 = 360.
    const eng::Vec2 beside(right, icon->getPosition().y);
    const eng::Node* parent = icon->getParent();
    popup->setPosition(parent ? parent->convertToWorldSpace(beside) : beside);
    popup->setDirection(Right);
    return popup;
}

void ProductPopupMenu::initFromRootNode() {
    takePanelFrame("screen_size");
    // Searched from the popup itself, not from the "screen_size" frame taken above.
    auto* panel = findNamedChild<eng::ui::Layout>(this, "product_detail", "product_detail is null");
    if (panel) panel->setTouchEnabled(false);
    _nameText = findNamedChild<eng::ui::Text>(panel, "product_name", "product_name is null");
    // The quantity text sits two panels deep, so each lookup starts from the node found just
    // before it.
    auto* rightTop = findNamedChild<eng::Node>(panel, "panel_right_top", "panel_right_top is null");
    auto* quantityPanel =
        findNamedChild<eng::Node>(rightTop, "panel_quantity", "panel_quantity is null");
    _quantityText = findNamedChild<eng::ui::Text>(quantityPanel, "product_quantity",
                                                  "product_quantity is null");
    _timeText = findNamedChild<eng::ui::Text>(panel, "product_time", "product_time is null");
    makeLabel(_nameText);
    makeLabel(_timeText);
    if (_quantityText) _quantityText->setTouchEnabled(false);
    for (int i = 0; i < kIngredientRowCount; ++i) {
        // Layout names count from 1 while _rows counts from 0: index 0 holds "product_res_1".
        const std::string rowName = "product_res_" + std::to_string(i + 1);
        const std::string missing = rowName + " is null";
        IngredientRow& row = _rows[static_cast<size_t>(i)];
        // The nodes nest as row, icon, amount. Each pointer is kept separately and tested on its
        // own when the row is filled, so a layout lacking one part still shows the others.
        row.row = findNamedChild<eng::Node>(panel, rowName.c_str(), missing.c_str());
        row.icon =
            findNamedChild<eng::ui::ImageView>(row.row, "product_icon", "product_icon is null");
        row.amount =
            findNamedChild<eng::ui::Text>(row.icon, "product_amount", "product_amount is null");
    }
}

void ProductPopupMenu::loadDataToNode() {
    const std::string& id = getProductID();
    // Without a product the layout's own texts stay as they are and no row is hidden.
    if (id.empty()) return;
    LanguageManager* language = LanguageManager::getInstance();
    if (_quantityText) {
        _quantityText->setString(
            std::to_string(StorageDataManager::getInstance()->getItemQtyByID(id)));
    }
    if (_nameText) _nameText->setString(language->getStringForKey("uiObject." + id + ".name"));
    if (_timeText) {
        const int seconds = StaticDataManager::getInstance()->getItemProduceDuration(id);
        // A negative duration is raised to 0 before the cast, which would otherwise make it a huge
        // unsigned number.
        _timeText->setString(
            Utils::getTimeStringFromSecond(static_cast<unsigned long long>(std::max(0, seconds))));
    }
    fillIngredients();
}

void ProductPopupMenu::fillIngredients() {
    const auto& ingredients = StaticDataManager::getInstance()->getItemIngredients(getProductID());
    // This only logs: the loop below runs over the rows, not the ingredients, so surplus
    // ingredients are left out and no index passes the end of _rows.
    if (ingredients.size() > _rows.size()) {
        eng::log("%s has %zu ingredients; the recipe shows the first %d",
                 eng::printable(getProductID()).c_str(), ingredients.size(), kIngredientRowCount);
    }
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (size_t i = 0; i < _rows.size(); ++i) {
        IngredientRow& row = _rows[i];
        // Rows beyond the recipe are hidden: with two ingredients, those from index 2 on. The test
        // must come before ingredients[i] is read.
        if (i >= ingredients.size()) {
            if (row.row) row.row->setVisible(false);
            continue;
        }
        const std::string& ingredientId = ingredients[i].consist_of_item_id;
        const int stock = storage->getItemQtyByID(ingredientId);
        const int need = ingredients[i].quantity;
        if (row.row) row.row->setVisible(true);
        if (row.icon) {
            row.icon->setVisible(true);
            const std::string picture = picturePathForId("product/", ingredientId);
            // Without a picture path the icon keeps the texture from the layout.
            if (!picture.empty()) row.icon->loadTexture(picture);
        }
        if (row.amount) {
            row.amount->setString(std::to_string(stock) + "/" + std::to_string(need));
            // The text is stock over need: 3 in stock with 5 needed gives "3/5" in red, while 5 of
            // 5 is enough and keeps the label's present colour.
            if (stock < need) row.amount->setTextColor(kShortColor);
        }
    }
}

void ProductPopupMenu::onExit() {
    _nameText = nullptr;
    _quantityText = nullptr;
    _timeText = nullptr;
    // Resets the node pointers of each row together with the texts above, so none is kept past the
    // popup's exit.
    _rows = {};
    ItemInfoPopup::onExit();
}
