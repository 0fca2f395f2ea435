/*
 * Checks the two bars shown while things are being collected: the storage bar and the guild
 * experience bar. A test pushes a collecting entry, asks UIAction for the bar and then finds it in
 * the scene by its node name. Open entries keep the storage bar up, and popping the last one
 * starts its fade, so each push here is matched by a pop.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/item_data.h"
#include "game/net/mqtt_manager.h"
#include "game/services/ui_action.h"
#include "game/ui/hud/go_to_storage_menu.h"
#include "game/ui/hud/guild_exp_menu.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

// Makes itself the MQTTManager instance while it is in scope, so the test works on guild data of
// its own.
class FreshGuildBroker : public MQTTManager {
public:
    FreshGuildBroker() { replaceInstance(this); }
    ~FreshGuildBroker() override { replaceInstance(nullptr); }
};

class CollectBarsTest : public UiSceneTest {
protected:
    GoToStorageMenu* storageBar() const {
        return scene->getChildByName<GoToStorageMenu*>(GoToStorageMenu::kNodeName);
    }
    // Goes down without null checks and so relies on the layout holding these names;
    // hud_layouts_test.cpp checks the same paths.
    static eng::Node* barPart(eng::Node* bar, const char* name) {
        eng::Node* wood = bar->getChildByName("size")->getChildByName("title_wood");
        return wood->getChildByName("storage_bar")->getChildByName(name);
    }
};

TEST_F(CollectBarsTest, TheStorageBarShowsTheBarnsFillClampedAndEmptyWithoutCapacity) {
    struct Case {
        int held, capacity;
        const char* text;
        float filled;
    };
    StorageBuildingData barn;
    storage.setBarnInfo(&barn);
    // 10 of 40 is a quarter, so the bar is 78.125 wide; 60 of 50 is clamped to full, while the
    // text still says 60/50; without a capacity the bar is empty.
    for (const Case& c :
         {Case{10, 40, "10/40", 0.25f}, Case{60, 50, "60/50", 1.0f}, Case{3, 0, "3/0", 0.0f}}) {
        SCOPED_TRACE(c.text);
        storage.setBarnItemQtyByID("egg", c.held);
        storage.setBarnInfoCapacity(c.capacity);
        storage.pushItemCollecting("egg");
        UIAction::callGoToStorageMenu(ItemData::BARN);
        GoToStorageMenu* bar = storageBar();
        ASSERT_NE(bar, nullptr);
        frame();
        EXPECT_EQ(static_cast<eng::ui::Text*>(barPart(bar, "storage_text"))->getString(), c.text);
        const float full = 312.5f;  // the phone layout's bar
        EXPECT_FLOAT_EQ(barPart(bar, "bar")->getContentSize().width, c.filled * full);
        // Removed by hand, so the next case gets a bar built for its own numbers.
        bar->removeFromParent();
        storage.popItemCollecting();
    }
    // barn is a local variable, so its address is withdrawn before it goes.
    storage.setBarnInfo(nullptr);
}

TEST_F(CollectBarsTest, TheBarStaysWhileIconsFlyThenFadesWithinASecond) {
    storage.pushItemCollecting("crop-01");
    storage.pushItemCollecting("crop-01");
    UIAction::callGoToStorageMenu(ItemData::SILO);
    GoToStorageMenu* bar = storageBar();
    ASSERT_NE(bar, nullptr);
    seconds(2.0f);
    EXPECT_EQ(storageBar(), bar);
    EXPECT_FALSE(bar->getIsDestory());
    storage.popItemCollecting();
    storage.popItemCollecting();
    // With both entries gone, one frame is enough to mark the bar, which then fades.
    frame();
    EXPECT_TRUE(bar->getIsDestory());
    // Asked for again while fading: a fresh bar.
    storage.pushItemCollecting("egg");
    UIAction::callGoToStorageMenu(ItemData::SILO);
    GoToStorageMenu* fresh = storageBar();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->getIsDestory());
    storage.popItemCollecting();
    seconds(1.1f);
    EXPECT_EQ(storageBar(), nullptr);
}

TEST_F(CollectBarsTest, GuildExperiencePastTheCapacityDrawsPastTheFrame) {
    FreshGuildBroker guild;
    guild.getGuildData()->exp = 1800;
    users.pushGxpCollecting();
    UIAction::callGuildExpMenu();
    auto* bar = scene->getChildByName<GuildExpMenu*>(GuildExpMenu::kNodeName);
    ASSERT_NE(bar, nullptr);
    frame();
    eng::Node* score = bar->getChildByName("size")->getChildByName("score_bar");
    EXPECT_EQ(score->getChildByName<eng::ui::Text*>("score_text")->getString(), "1800/1500");
    // 1800 / 1500 = 1.2, and unlike the storage bar this one is not clamped, so it is 375 wide
    // where a full bar has 312.5.
    EXPECT_FLOAT_EQ(score->getChildByName("bar")->getContentSize().width, 312.5f * 1.2f);
    EXPECT_EQ(bar->getChildByName("size")
                  ->getChildByName("guild_logo")
                  ->getChildByName("guild_level_panel")
                  ->getChildByName<eng::ui::Text*>("level_text")
                  ->getString(),
              "1");
    users.popGxpCollecting();
}

}  // namespace
}  // namespace farmtest
