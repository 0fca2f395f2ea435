// The seams game/objects declares for its calls upward, filled with the
// HUD's farm menus, the trade, guild and player menus, their bubbles and the
// tutorial manager.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/reader_registry.h"
#include "game/app/floor_wiring_parts.h"
#include "game/data/static/game_globals.h"
#include "game/objects/farm_menus.h"
#include "game/objects/object_bubbles.h"
#include "game/objects/trade_menus.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/menu_loader.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/farm/construction_progress_bar_menu.h"
#include "game/ui/farm/decoration_long_press_menu.h"
#include "game/ui/farm/farm_slot_on_click_menu.h"
#include "game/ui/farm/machine_completed_menu.h"
#include "game/ui/farm/machine_helper_menu.h"
#include "game/ui/farm/machine_on_click_menu.h"
#include "game/ui/farm/obstacle_on_click_menu.h"
#include "game/ui/farm/painting_menu.h"
#include "game/ui/farm/product_progress_bar_menu.h"
#include "game/ui/farm/ranch_on_click_menu.h"
#include "game/ui/farm/shop_menu.h"
#include "game/ui/farm/storage_menu.h"
#include "game/ui/player/achievement_menu.h"
#include "game/ui/player/farm_name_popup.h"
#include "game/ui/player/item_bubble.h"
#include "game/ui/player/message_bubble.h"
#include "game/ui/social/guild_chat_menu.h"
#include "game/ui/trade/newspaper_popup_menu.h"
#include "game/ui/trade/npc_request_menu.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "game/ui/trade/truck_order_menu.h"

namespace {

// The result can be null when no scene is running, so test it before use as openShopAt() does.
eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Builds and drives the farm menus for game/objects. A caller gets a typed menu pointer from a
// create method, reaches the same object as a node through nodeOf(), and hands the pointer back to
// rebuild, refresh or detach the menu. No menu is remembered here, so keeping the pointer valid is
// up to the caller.
class HudFarmMenus : public FarmMenus {
public:
    // These are implicit upcasts, which compile only where the full menu class is known, as it is
    // here through the includes. The same object comes back, and a null pointer stays null.
    eng::Node* nodeOf(MachineOnClickMenu* menu) override { return menu; }
    eng::Node* nodeOf(MachineCompletedMenu* menu) override { return menu; }
    eng::Node* nodeOf(MachineHelperMenu* menu) override { return menu; }
    eng::Node* nodeOf(FarmSlotOnClickMenu* menu) override { return menu; }
    eng::Node* nodeOf(RanchOnClickMenu* menu) override { return menu; }
    eng::Node* nodeOf(ObstacleOnClickMenu* menu) override { return menu; }
    eng::Node* nodeOf(DecorationLongPressMenu* menu) override { return menu; }

    MachineOnClickMenu* createMachineMenu(Machine* owner) override {
        return MachineOnClickMenu::create(owner);
    }
    MachineCompletedMenu* createCompletedMenu(Machine* owner) override {
        // This create() takes no owner, unlike the one of MachineOnClickMenu, so the owner is set
        // right afterwards by withOwner(). The helper menu is made the same way.
        return withOwner(MachineCompletedMenu::create(), owner);
    }
    MachineHelperMenu* createHelperMenu(Machine* owner) override {
        return withOwner(MachineHelperMenu::create(), owner);
    }
    // The menu is used without a test in this and the next four methods, so the caller must pass
    // one that exists.
    void rebuild(MachineCompletedMenu* menu) override { menu->initFromRootNode(); }
    void rebuild(MachineHelperMenu* menu) override { menu->initFromRootNode(); }
    // Clears only the menu's pointer to its machine; the menu itself stays where it is.
    void forgetOwner(MachineCompletedMenu* menu) override { menu->setOwner(nullptr); }
    void forgetOwner(MachineHelperMenu* menu) override { menu->setOwner(nullptr); }
    void pickUpHelpers(MachineHelperMenu* menu) override { menu->pickUpHelpers(); }

    eng::Node* createConstructionProgressBar(Machine* owner, const std::string& layout) override {
        // The reader is registered under the class name plus "Reader" before the layout is loaded,
        // so that it is available while the layout is being read. This is repeated on every call.
        eng::ui::ReaderRegistry::getInstance()->registerReader(
            std::string(ConstructionProgressBarMenu::kClassName) + "Reader", [] {
                return static_cast<eng::ui::NodeReader*>(
                    ConstructionProgressBarMenuReader::getInstance());
            });
        // The cast gives null both when no node was loaded and when the layout's root is of
        // another class, so both cases lead to the fallback.
        auto* bar =
            dynamic_cast<ConstructionProgressBarMenu*>(eng::ui::LayoutLoader::createNode(layout));
        // Without its layout the bar still stands in: the tutorials and the
        // camera look for it by name.
        if (!bar) bar = ConstructionProgressBarMenu::create();
        // The caller gets null only when the plain create() has failed as well.
        if (!bar) return nullptr;
        eng::ui::LayoutLoader::doLayout(bar);
        bar->setSourceFileName(layout);
        bar->setOwner(owner);
        return bar;
    }

    FarmSlotOnClickMenu* createFarmSlotMenu(FarmSlot* owner) override {
        return FarmSlotOnClickMenu::create(owner);
    }
    eng::Node* createProductProgressBar(eng::Node* owner, ProductionData* job,
                                        const std::string& layout) override {
        auto* bar = loadLayoutAs<ProductProgressBarMenu, ProductProgressBarMenuReader>(
            ProductProgressBarMenu::kClassName, layout, "ProductProgressBarMenu");
        // Without its layout the bar still stands in, empty: the tutorials
        // and the camera look for it by name.
        if (!bar) bar = ProductProgressBarMenu::create();
        if (!bar) return nullptr;
        bar->setSourceFileName(layout);
        bar->setProdData(job);
        bar->setOwner(owner);
        return bar;
    }
    // Works back from a menu node to what it was opened for by trying the two classes in turn. A
    // null node, or a node of some other class, gives null.
    eng::Node* ownerOfFieldMenu(eng::Node* menu) override {
        if (auto* seeds = dynamic_cast<FarmSlotOnClickMenu*>(menu)) return seeds->getOwner();
        if (auto* bar = dynamic_cast<ProductProgressBarMenu*>(menu)) return bar->getOwner();
        return nullptr;
    }

    RanchOnClickMenu* createRanchMenu(Ranch* owner) override {
        return RanchOnClickMenu::create(owner);
    }
    void refresh(RanchOnClickMenu* menu) override { menu->loadDataToNode(); }
    void ranchGone(RanchOnClickMenu* menu) override { menu->onRanchGone(); }
    // Shows the animal page of the shop with one item highlighted. A shop that is open and staying
    // is reused; only a missing or leaving one causes a new one to be opened. Without a running
    // scene nothing happens.
    void openShopAt(const std::string& modelId) override {
        eng::Scene* scene = runningScene();
        if (!scene) return;
        auto* shop = scene->getChildByName<ShopMenu*>(ShopMenu::kNodeName);
        if (!shop || shop->isSlidingOut()) {
            // A shop that is sliding out is still in the scene under the shared node name. Taking
            // the name away keeps a later search for kNodeName from finding the leaving shop
            // instead of the new one.
            if (shop) shop->setName("");
            shop = tryOpenPopup<ShopMenu, ShopMenuReader>();
            if (!shop) {
                eng::log("ShopMenu is null");
                return;
            }
        }
        // The page is chosen first, so that the highlight is applied with the animal page already
        // selected. Both calls run for a reused shop too, which may have been on another page.
        shop->changePage(ShopMenu::ANIMAL_PAGE);
        shop->highlightItem(modelId);
    }

    ObstacleOnClickMenu* createObstacleMenu(Obstacle* owner) override {
        return ObstacleOnClickMenu::create(owner);
    }
    // Answers whether a node is the menu of this very obstacle. A null node, another kind of node
    // or a menu opened for a different obstacle gives null, so the caller never acts on another
    // obstacle's menu.
    ObstacleOnClickMenu* obstacleMenuOf(eng::Node* node, const Obstacle* owner) override {
        auto* menu = dynamic_cast<ObstacleOnClickMenu*>(node);
        return menu && menu->getObstacle() == owner ? menu : nullptr;
    }

    DecorationLongPressMenu* createDecorationMenu(Decoration* owner) override {
        return DecorationLongPressMenu::create(owner);
    }

    void openPainting(GameObject* building, const eng::Vec2& offset) override {
        PaintingMenu::openFor(building, offset);
    }
    eng::Node* createStorageMenu(eng::Node* owner, const std::string& layout,
                                 int storageType) override {
        StorageMenu* menu = loadMenuLayout<StorageMenu, StorageMenuReader>();
        // Without its layout the menu still stands in, so the store it was
        // asked for is known.
        if (!menu) menu = StorageMenu::create();
        if (!menu) return nullptr;
        menu->setSourceFileName(layout);
        menu->setType(storageType);
        menu->setOwner(owner);
        return menu;
    }

private:
    // Shared by the menus whose create() takes no owner. Null is passed straight through, so the
    // result of create() can be handed in unchecked and a failure still reaches the caller as
    // null.
    template <class Bubble>
    static Bubble* withOwner(Bubble* menu, Machine* owner) {
        if (menu) menu->setOwner(owner);
        return menu;
    }
};

// Opens menus on behalf of the farm objects. The methods return nothing, so a caller is not told
// whether a menu really opened.
class PlayerTradeMenus : public TradeMenus {
public:
    // The truck and the board open the menu shown, not built hidden.
    void openTruckOrders() override { TruckOrderMenu::tryOpen(false); }
    void openNewspaper() override { NewspaperPopupMenu::tryOpen(false); }
    void openRoadsideShop(int worldType) override { RoadsideShopMenu::tryOpen(worldType); }
    void openVisitorRequest(VisitorNPC::NPC npc) override { NPCRequestMenu::tryOpen(npc); }
    void openFarmName() override { FarmNamePopup::tryOpen(); }
    void openAchievements() override { AchievementMenu::tryOpen(); }
    // Drops a help request's row from the guild chat. The tab notices are refreshed after the
    // removal, so that they are updated with the row already gone. Without a chat menu in the
    // running scene there is nothing to change.
    void removeGuildHelpRow(const std::string& helpRequestId) override {
        GuildChatMenu* chat = GuildChatMenu::findInRunningScene();
        if (!chat) return;
        chat->removeHelpSlotById(helpRequestId);
        chat->updateTapNoti();
    }
};

// Creation and filling are separate steps: the caller makes a bubble, sets its image or text, and
// reaches it as a node through nodeOf(). The setters use the bubble without a test, so a failed
// creation must be caught by the caller first.
class PlayerBubbles : public ObjectBubbles {
public:
    eng::Node* nodeOf(ItemBubble* bubble) override { return bubble; }
    eng::Node* nodeOf(MessageBubble* bubble) override { return bubble; }
    ItemBubble* createItemBubble() override { return ItemBubble::create(); }
    void setItemImage(ItemBubble* bubble, const std::string& itemId) override {
        bubble->setItemImage(itemId);
    }
    MessageBubble* createMessageBubble() override { return MessageBubble::createWithTempNode(); }
    void setMessage(MessageBubble* bubble, const std::string& text) override {
        bubble->setMessage(text);
    }
};

// Reads each answer from TutorialManager at the time of the call, so no copy is kept here that
// could fall behind the tutorials.
class ManagedTutorialProgress : public TutorialProgress {
public:
    bool isRunning(const std::string& key) override {
        return TutorialManager::getInstance()->isTutorialExist(key);
    }
    // An empty result means that no such tutorial was found, which keeps that case apart from a
    // tutorial at step 0. Test whether there is a value, not whether the step is zero.
    std::optional<int> runningStep(const std::string& key) override {
        const Tutorial* tutorial = TutorialManager::getInstance()->getTutorial(key);
        if (!tutorial) return std::nullopt;
        return tutorial->getStep();
    }
    // The document is handed over by value, and rapidjson documents can be moved but not copied.
    // The caller must keep it alive for as long as it uses values read from it.
    rapidjson::Document savedProgress(const std::string& name) override {
        return TutorialManager::getInstance()->getTutorialJsonValue(name);
    }
};

}  // namespace

// Building these objects touches no scene, menu or manager; those are looked up later, when a call
// arrives. The four lines do not depend on each other's order.
void wireObjectsFloor() {
    FarmMenus::fill(std::make_unique<HudFarmMenus>());
    TradeMenus::fill(std::make_unique<PlayerTradeMenus>());
    ObjectBubbles::fill(std::make_unique<PlayerBubbles>());
    TutorialProgress::fill(std::make_unique<ManagedTutorialProgress>());
}
