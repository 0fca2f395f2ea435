/*
 * Runs a bakery's queue, help, construction and bubble menus against the game's data managers.
 * Most tests call openMenu, which adds a bakery and its stored record and opens its menu, then act
 * through the menu and compare the record, the storage and the actions written for the server. The
 * clock is set by hand, and a frame has to run before a menu shows a new time. Tests with several
 * cases remove the bakery after each one, because the next case stores a record under the same id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/social/guild_data.h"
#include "game/data/social/guild_member_data.h"
#include "game/data/static/static_data_manager.h"
#include "game/data/static/string_builder.h"
#include "game/net/mqtt_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/actions/instant_finish_actions.h"
#include "game/objects/machine_kinds.h"
#include "game/services/custom_spine_animation.h"
#include "game/services/detail_box_menu.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/ui/farm/construction_progress_bar_menu.h"
#include "game/ui/farm/machine_completed_menu.h"
#include "game/ui/farm/machine_helper_menu.h"
#include "game/ui/farm/machine_on_click_menu.h"
#include "game/ui/farm/product_popup_menu.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/machine_fixture.h"

namespace farmtest {
namespace {

constexpr const char kModel[] = "productionbuilding-01";
constexpr const char kBread[] = "product-01-01";

eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }

std::string generalBatch() {
    // The batch is copied by its stated size, so the text does not depend on a terminating zero
    // and stays unchanged when later actions are appended.
    const StringBuilder& batch = ServerActionManager::getInstance()->getGeneralBatch();
    return std::string(batch.getData(), static_cast<size_t>(batch.getSize()));
}

class MachineMenuTest : public MachineTest {
protected:
    // The base fixture goes first. Fixing the clock at kStart makes finish times exact, and
    // reading the initial queue length from the static data keeps the slot tests independent of
    // its value.
    void SetUp() override {
        MachineTest::SetUp();
        setNow(kStart);
        statics = StaticDataManager::getInstance();
        initialQueue = statics->getProductinBuildingInitQueueNum(kModel);
    }

    // A launched bakery with its menu open; capacity slots.
    MachineOnClickMenu* openMenu(int capacity) {
        // The members bakery and record are overwritten on every call, so a test that opens
        // several menus has to be done with the earlier pair first.
        bakery = add<Bakery>();
        record = storedRecord("u1-productionbuilding-01.1", kModel, true);
        // The capacity is set before the bakery is built from the record and the menu opened,
        // since the menu's slot count has to match it.
        record->capacity = capacity;
        bakery->createNewInstanceByDataClass(record);
        bakery->callOnClickMenu();
        return bakery->getSubMenu();
    }
    // Adds to whatever is in stock, enough for the given number of jobs: an ingredient needed
    // twice, for 3 times, adds 6.
    void stockIngredientsOf(const std::string& product, int times) {
        for (const Ingredient& ingredient : statics->getItemIngredients(product))
            storage.addItemQtyByID(ingredient.item_id, ingredient.quantity * times);
    }
    int diamonds() const { return StorageDataManager::getInstance()->getPremiumCoin(); }
    // Counts the new actions of one type; each comparison adds 1 or 0. Callers that loop compare
    // against an earlier count, since previous cases may have written the same type.
    int actionsOf(const std::string& type) const {
        int n = 0;
        for (const WrittenAction& action : writtenActions(newActions())) n += action.type == type;
        return n;
    }
    // A marker text stands in for a missing tooltip, so a failed comparison reads clearly and no
    // null is dereferenced.
    static std::string tooltipText() {
        auto* box = dynamic_cast<DetailBoxMenu*>(scene()->getChildByName(DetailBoxMenu::kNodeName));
        return box ? box->getDetailMessage() : "<no tooltip>";
    }
    static std::string text(const std::string& key) {
        return LanguageManager::getInstance()->getStringForKey(key);
    }
    // The static data gives seconds and the clock runs in milliseconds; the LL factor makes the
    // product 64 bits wide.
    int64_t breadMs() const { return statics->getItemProduceDuration(kBread) * 1000LL; }

    StaticDataManager* statics = nullptr;
    int initialQueue = 0;
    Bakery* bakery = nullptr;
    // Plain pointers that own nothing; bakery and record are null until a test fills them.
    ProductionBuildingData* record = nullptr;
};

// The slot price grows by 3 a slot from 6; the ninth slot ends the
// purchases, and at nine no diamonds can go on slots.
TEST_F(MachineMenuTest, QueueSlotsAreBoughtUpToNine) {
    // Each case buys one slot, given the capacity before, the price expected for it and whether
    // another slot can be bought afterwards.
    struct Case {
        int capacity;
        int priceBefore;
        bool buttonAfter;
    };
    // The price counts the slots added beyond the initial queue. If that queue were 2, the cases
    // would cost 6, then 9, then (8 - 2) * 3 + 6 = 24.
    for (const Case& c : {Case{initialQueue, 6, true}, Case{initialQueue + 1, 9, true},
                          Case{8, (8 - initialQueue) * 3 + 6, false}}) {
        SCOPED_TRACE(c.capacity);
        storage.addPremiumCoin(100);
        MachineOnClickMenu* menu = openMenu(c.capacity);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getSlotCount(), c.capacity);
        ASSERT_NE(menu->getAddSlotPanel(), nullptr);
        EXPECT_EQ(menu->nextSlotPrice(), c.priceBefore);
        // Diamonds and written actions carry over from one case to the next, so both are compared
        // with their values just before the purchase.
        const int before = diamonds();
        const int sentBefore = actionsOf("upgrade-production-queue");
        EXPECT_TRUE(menu->addNewSlot());
        EXPECT_EQ(diamonds(), before - c.priceBefore);
        EXPECT_EQ(record->capacity, c.capacity + 1);
        EXPECT_EQ(menu->getSlotCount(), c.capacity + 1);
        // Going from 8 to 9 reaches the limit, so in the last case the panel that sells slots must
        // be gone.
        EXPECT_EQ(menu->getAddSlotPanel() != nullptr, c.buttonAfter);
        EXPECT_EQ(actionsOf("upgrade-production-queue"), sentBefore + 1);
        // The menu is closed before its machine goes, and the next case starts with a new bakery.
        menu->closeMenu();
        bakery->removeFromParentAndCleanup(true);
    }
    MachineOnClickMenu* full = openMenu(9);
    EXPECT_EQ(full->getAddSlotPanel(), nullptr);
    // The 100 diamonds added in each case more than cover a slot's price, so it is the limit of
    // nine that refuses here, not the balance.
    const int before = diamonds();
    EXPECT_FALSE(full->addNewSlot());
    EXPECT_EQ(diamonds(), before);
}

TEST_F(MachineMenuTest, TooFewDiamondsBuyNoSlot) {
    MachineOnClickMenu* menu = openMenu(initialQueue);
    // Adding the negative balance plus 5 leaves exactly 5 diamonds, one short of the first slot's
    // price of 6.
    storage.addPremiumCoin(-diamonds() + 5);
    EXPECT_FALSE(menu->addNewSlot());
    EXPECT_EQ(record->capacity, initialQueue);
    EXPECT_EQ(diamonds(), 5);
    EXPECT_EQ(actionsOf("upgrade-production-queue"), 0);
}

// Jobs show in the slots in order; the speed-up finishes the front one for
// the countdown's price, puts its product on the tray when the barn has no
// room and runs the rest back to back from now; a job ending on its own moves the slots up within a
// frame.
TEST_F(MachineMenuTest, TheQueueFollowsJobsQueuedSpedUpAndEnded) {
    MachineOnClickMenu* menu = openMenu(3);
    // Ingredients for exactly three breads, one for each slot, so that every addNewJob below can
    // succeed.
    stockIngredientsOf(kBread, 3);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(menu->addNewJob(kBread, false));
    EXPECT_EQ(menu->getCurSlot(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(menu->getSlotIcon(i)->isVisible()) << i;
    EXPECT_TRUE(menu->getSpeedUpPanel()->isVisible());
    // Copies of the pointers for reading the jobs before the speed-up. The front job leaves the
    // queue then, so later checks read the record's list again.
    const std::vector<ProductionData*> jobs(record->getProductions().begin(),
                                            record->getProductions().end());
    // A job starts when the one before it ends, so neighbouring finish times lie one baking time
    // apart.
    EXPECT_EQ(jobs[1]->finish_time - jobs[0]->finish_time, breadMs());

    // Halfway through the first job.
    setNow(kStart + breadMs() / 2);
    // The clock has moved but the menu's text has not; a frame lets it work out the price again.
    frames(1);
    // The expected price comes from countdownOf, the rule the construction bar is tested against
    // too, and not from a number fixed here. The duration is passed in seconds, the two times in
    // milliseconds.
    const int price =
        player_actions::countdownOf(static_cast<int>(breadMs() / 1000), jobs[0]->finish_time, now())
            .price;
    EXPECT_EQ(menu->getSpeedUpPriceText()->getString(), std::to_string(price));
    storage.addPremiumCoin(50);
    // Both values are taken after the diamonds are added and before the speed-up, so the
    // differences below come from the speed-up alone.
    const int before = diamonds();
    const int stock = storage.getItemQtyByID(kBread);
    ASSERT_TRUE(menu->instantFinish());
    EXPECT_EQ(diamonds(), before - price);
    // The fixture has no barn to take it: the bread waits over the machine.
    EXPECT_EQ(storage.getItemQtyByID(kBread), stock);
    ASSERT_EQ(bakery->getCompletedItemList().size(), 1u);
    EXPECT_EQ(bakery->getCompletedItemList().front()->item_id, kBread);
    EXPECT_EQ(actionsOf("instant-finish"), 1);
    ASSERT_EQ(record->getProductions().size(), 2u);
    // The remaining jobs are counted anew from the present. Half a baking time has passed, so they
    // now end at 1.5 and 2.5 baking times after the start instead of 2 and 3.
    EXPECT_EQ(record->getProductions().front()->finish_time, now() + breadMs());
    EXPECT_EQ(record->getProductions().back()->finish_time, now() + 2 * breadMs());
    EXPECT_EQ(menu->getCurSlot(), 2);
    // Slot icons are numbered from 0; with two jobs left, the third slot has to be empty.
    EXPECT_FALSE(menu->getSlotIcon(2)->isVisible());

    // One second past the front job's end, so the check does not hang on the exact moment of
    // finishing.
    setNow(record->getProductions().front()->finish_time + 1000);
    frames(2);
    EXPECT_EQ(record->getProductions().size(), 1u);
    EXPECT_EQ(menu->getCurSlot(), 1);
    EXPECT_TRUE(menu->getSlotIcon(0)->isVisible());
    EXPECT_FALSE(menu->getSlotIcon(1)->isVisible());
}

TEST_F(MachineMenuTest, ASpeedUpWithoutTheDiamondsChangesNothing) {
    MachineOnClickMenu* menu = openMenu(3);
    stockIngredientsOf(kBread, 1);
    ASSERT_TRUE(menu->addNewJob(kBread, false));
    // Takes away the whole balance, so even the smallest price is too much.
    storage.addPremiumCoin(-diamonds());
    // The finish time is noted before the attempt, because a refused speed-up must leave the job
    // running exactly as it was.
    const int64_t finish = record->getProductions().front()->finish_time;
    EXPECT_FALSE(menu->instantFinish());
    EXPECT_EQ(record->getProductions().front()->finish_time, finish);
    EXPECT_EQ(actionsOf("instant-finish"), 0);
}

// A speed-up shortens the guild's help request as the server does: by the
// time it saved, never to before now; the last job the request covers ends
// the request there and then.
TEST_F(MachineMenuTest, ASpeedUpShortensTheHelpRequestThatCoversIt) {
    for (const bool lastCovered : {false, true}) {
        SCOPED_TRACE(lastCovered ? "the request's last job" : "an earlier job");
        MachineOnClickMenu* menu = openMenu(3);
        stockIngredientsOf(kBread, 2);
        ASSERT_TRUE(menu->addNewJob(kBread, false));
        ASSERT_TRUE(menu->addNewJob(kBread, false));
        // Taken while both jobs are queued; their ids and finish times are needed to write the
        // help request below.
        const std::vector<ProductionData*> jobs(record->getProductions().begin(),
                                                record->getProductions().end());
        // Asking for help creates the request data. The test then overwrites its id, the jobs it
        // covers and its end, so that both cases start from known values.
        bakery->onHelp();
        HelpRequestData* help = record->getHelpRequestData();
        ASSERT_NE(help, nullptr);
        help->help_request_id = "H1";
        // With only the front job listed, speeding that job up leaves the request nothing to
        // cover; with the second one added, the request goes on.
        help->production_ids = {jobs[0]->production_id};
        if (!lastCovered) help->production_ids.push_back(jobs[1]->production_id);
        help->completed = jobs[1]->finish_time;
        // The time saved is what the front job still had to run, so it has to be worked out before
        // the speed-up removes that job.
        const int64_t saved = jobs[0]->finish_time - now();
        // With both jobs covered, the request ended with the second one. Taking off the front
        // job's remaining time leaves now plus one baking time.
        const int64_t expected = lastCovered ? now() : help->completed - saved;
        storage.addPremiumCoin(50);
        // Asking for help may have sent the batch so far.
        const size_t before = generalBatch().size();
        // The speed-up has to change the request and write the action in the same call, as no
        // frame runs before the checks.
        ASSERT_TRUE(menu->instantFinish());
        EXPECT_EQ(help->completed, expected);
        EXPECT_EQ(bakery->getIsAskingForHelp(), !lastCovered);
        // Only the text added since before is searched. A request that has ended is sent with an
        // empty id and a completed time of 0, although the local data keeps the present time.
        EXPECT_TRUE(hasAction(generalBatch().substr(before), "instant-finish",
                              {{"help_request_id", lastCovered ? "" : "H1"},
                               {"completed", lastCovered ? "0" : std::to_string(expected)}}));
        menu->closeMenu();
        bakery->removeFromParentAndCleanup(true);
    }
}

// A product dropped beside the machine and the queue queues nothing and
// leaves no preview; a second press of a product closes its recipe.
TEST_F(MachineMenuTest, DraggingAProductQueuesItOnlyOverTheMachine) {
    MachineOnClickMenu* menu = openMenu(3);
    stockIngredientsOf(kBread, 2);
    // Stops the test here if the menu offers no product, since front() on an empty list is
    // undefined.
    ASSERT_FALSE(menu->getProductBoxes().empty());
    eng::ui::Widget* bread = menu->getProductBoxes().front();
    // Touches are given in world coordinates, so the middle of the product box is converted from
    // its own space.
    const eng::Vec2 start = bread->convertToWorldSpace(
        eng::Vec2(bread->getContentSize().width / 2, bread->getContentSize().height / 2));
    // Plays one whole drag with touch id 0. The step halfway makes it a movement across the screen
    // before the finger reaches its end.
    auto dragTo = [&](const eng::Vec2& end) {
        eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
        events->touchBegan(0, start);
        events->touchMoved(0, (start + end) / 2);
        events->touchMoved(0, end);
        events->touchEnded(0, end);
    };
    // A point near the corner of the screen, away from the machine: the drop must leave queue,
    // slot and recipe popup as if nothing had happened.
    dragTo(eng::Vec2(5, 5));
    EXPECT_TRUE(record->getProductions().empty());
    EXPECT_FALSE(menu->getSlotIcon(0)->isVisible());
    EXPECT_EQ(scene()->getChildByName(ProductPopupMenu::kNodeName), nullptr);

    // The same drag ending on the machine's drawn skeleton queues the job, writes one produce
    // action and fills the first slot.
    dragTo(pointOnSkeleton(bakery->getSkin()));
    EXPECT_EQ(record->getProductions().size(), 1u);
    EXPECT_EQ(actionsOf("produce"), 1);
    EXPECT_TRUE(menu->getSlotIcon(0)->isVisible());
}

// Why the mark is grey, in the order the player would fix it.
TEST_F(MachineMenuTest, TheGreyHelpMarkSaysWhyItCannotAskForHelp) {
    // One row per reason: the player's level, guild, job and cooldown, and the tooltip they should
    // lead to.
    struct Case {
        const char* what;
        int level;
        bool guild;
        bool job;
        int64_t cooldownLeftMs;
        std::string expected;
    };
    // In each row the checks before the tested one pass, so the tooltip can name just that reason.
    // The first row has a guild and a job but level 5, one below the 6 it asks for; the last has
    // all three and 3,600,000 ms, or 3600 seconds, of cooldown left.
    const std::vector<Case> cases = {
        {"level 5", 5, true, true, 0,
         text("normalPhase.unlockAt.head") + " 6 " + text("normalPhase.unlockAt.tail")},
        {"no guild", 6, false, true, 0, text("normalPhase.joinguild")},
        {"an empty queue", 6, true, false, 0, text("normalPhase.noproductions.head")},
        {"an hour of cooldown", 6, true, true, 3'600'000,
         text("normalPhase.helpcooldown.head") + "\n\n" + Utils::getTimeStringFromSecond(3600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and guild are set before the menu opens, and every case sets both, so nothing is
        // left over from the previous one.
        users.setUserLevel(UserDataManager::PLAYER, c.level);
        MQTTManager::getInstance()->setJoinedGuild(c.guild);
        MachineOnClickMenu* menu = openMenu(3);
        if (c.job) {
            stockIngredientsOf(kBread, 1);
            ASSERT_TRUE(menu->addNewJob(kBread, false));
        }
        // A finish time of 0 means no cooldown; otherwise it lies the given time ahead of the
        // fixed clock.
        record->help_cooldown_completed = c.cooldownLeftMs ? now() + c.cooldownLeftMs : 0;
        if (c.cooldownLeftMs) record->setHelpRequestData(new HelpRequestData());
        // The cooldown was written straight into the record after the menu had opened, so the mark
        // has to be refreshed to take it in.
        menu->refreshHelpMark();
        eng::ui::Widget* help = menu->getHelpBox();
        ASSERT_NE(help, nullptr);
        const eng::Vec2 on = help->convertToWorldSpace(
            eng::Vec2(help->getContentSize().width / 2, help->getContentSize().height / 2));
        // The tooltip appears as soon as the mark is touched and must be gone once the touch is
        // cancelled, so the check stands between the two.
        eng::Director::getInstance()->getEventDispatcher()->touchBegan(0, on);
        EXPECT_EQ(tooltipText(), c.expected);
        // The cooldown has a tooltip flag of its own, which must stay off for the three other
        // reasons.
        EXPECT_EQ(menu->isCooldownTooltipShown(), c.cooldownLeftMs > 0);
        eng::Director::getInstance()->getEventDispatcher()->touchCancelled(0, on);
        EXPECT_EQ(scene()->getChildByName(DetailBoxMenu::kNodeName), nullptr);
        EXPECT_FALSE(menu->isCooldownTooltipShown());
        menu->closeMenu();
        bakery->removeFromParentAndCleanup(true);
    }
}

// Dragging the mark over the machine marks the occupied rows; releasing it
// there asks for help, which leaves them marked.
TEST_F(MachineMenuTest, TheHelpMarkDraggedOntoTheMachineAsksForHelp) {
    MachineOnClickMenu* menu = openMenu(4);
    // Two jobs in four slots leave free rows, which must not be marked.
    stockIngredientsOf(kBread, 2);
    ASSERT_TRUE(menu->addNewJob(kBread, false));
    ASSERT_TRUE(menu->addNewJob(kBread, false));
    menu->refreshHelpMark();
    menu->setSlotHighLight(true);
    auto highlighted = [&](int slot) {
        // The highlight is a sibling of the product icon, so it is reached through the icon's
        // parent.
        return menu->getSlotIcon(slot)->getParent()->getChildByName("help_slot")->isVisible();
    };
    EXPECT_TRUE(highlighted(0));
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(highlighted(2));
    menu->setSlotHighLight(false);
    EXPECT_FALSE(highlighted(0));

    // Checked before asking, since the machine must be able to take help for markHelp to succeed.
    EXPECT_TRUE(bakery->isHelpAvaliable());
    EXPECT_TRUE(menu->markHelp());
    EXPECT_TRUE(bakery->getIsAskingForHelp());
    // Once help is asked for, the mark's own icon turns grey.
    EXPECT_TRUE(menu->getHelpBox()->getChildByName<eng::ui::Widget*>("product_icon")->isGrey());
}

// The construction's bar prices the time left by the one countdown rule and
// finishes it for that price.
TEST_F(MachineMenuTest, TheConstructionBarFinishesTheConstructionForDiamonds) {
    // openMenu is not used here, because it stores a launched machine and this one has to be still
    // under construction.
    bakery = add<Bakery>();
    record = storedRecord("u1-productionbuilding-01.1", kModel, false);
    const int duration = statics->getWorldObjectConstructDuration(kModel);
    // The duration is in seconds, so 250 ms for each leaves a quarter of it. A construction of 400
    // seconds would have 100,000 ms, or 100 seconds, to go.
    record->finish_time = kStart + duration * 250LL;
    bakery->createNewInstanceByDataClass(record);
    bakery->callConstructionProgressBarMenu();
    // The bar is looked up in the scene by name; the cast gives null for a missing node, which the
    // assertion catches.
    auto* bar = dynamic_cast<ConstructionProgressBarMenu*>(
        scene()->getChildByName(ConstructionProgressBarMenu::kNodeName));
    ASSERT_NE(bar, nullptr);
    // A second bar does not open over the first.
    bakery->callConstructionProgressBarMenu();
    EXPECT_EQ(scene()->getChildByName(ConstructionProgressBarMenu::kNodeName), bar);
    // A frame has to pass before the bar shows its price and length.
    frames(1);
    const player_actions::JobCountdown countdown =
        player_actions::countdownOf(duration, record->finish_time, now());
    EXPECT_EQ(bar->getPriceText()->getString(), std::to_string(countdown.price));
    // A quarter of the time is left, so the bar stands at three quarters of its full width, give
    // or take 2 units.
    EXPECT_NEAR(bar->getBar()->getContentSize().width, bar->getBarFullSize().width * 0.75f, 2.0f);

    // Brings the balance to exactly the price, by adding or taking away the difference, so that
    // paying it leaves 0.
    storage.addPremiumCoin(countdown.price - diamonds());
    ASSERT_TRUE(bar->instantFinish());
    EXPECT_EQ(diamonds(), 0);
    // A finished construction is one whose finish time is no longer ahead of the clock.
    EXPECT_LE(record->finish_time, now());
    EXPECT_EQ(actionsOf("instant-construct"), 1);
}

TEST_F(MachineMenuTest, TheCompletedBubbleShowsUpToNineProducts) {
    struct Case {
        int completed;
        int slots;
    };
    // The bubble takes the smallest layout of 1, 3, 6 or 9 places that holds the products, so 5
    // products use 6 places. With 12 the largest layout is used and three products stay unshown.
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{5, 6}, Case{12, 9}}) {
        SCOPED_TRACE(c.completed);
        bakery = add<Bakery>();
        bakery->createNewInstanceByDataClass(
            storedRecord("u1-productionbuilding-01.1", kModel, true));
        for (int i = 0; i < c.completed; ++i) {
            ProductionData done;
            done.item_id = kBread;
            bakery->addCompletedItem(&done);
        }
        // Adding the products is followed by one refresh, after which the bubble for the full
        // number is fetched.
        bakery->refreshItemCompletedMenu();
        MachineCompletedMenu* bubble = bakery->getCompletedMenu();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getLayoutSlots(), c.slots);
        ASSERT_NE(bubble->getPanel(), nullptr);
        const int shown = std::min(c.completed, 9);
        // Places are filled from 1 upwards and the spare ones removed: with 5 products in the
        // layout of 6, item_5 exists and item_6 does not.
        for (int i = 1; i <= c.slots; ++i)
            EXPECT_EQ(bubble->getPanel()->getChildByName("item_" + std::to_string(i)) != nullptr,
                      i <= shown)
                << i;
        bakery->removeFromParentAndCleanup(true);
    }
}

// The helper bubble shows one named card per helper and nothing in the
// layout's other slots; the cards are what fly off when collected.
TEST_F(MachineMenuTest, TheHelperBubbleShowsACardPerHelperAndNoEmptySlot) {
    // The guild data belongs to the shared manager and outlives this test, which is why its
    // members are cleared at the end.
    GuildData* guild = MQTTManager::getInstance()->getGuildData();
    auto member = std::make_unique<GuildMemberData>();
    member->user_id = "U2";
    member->info.name = "Birch Farm";
    guild->pushBackMemberData(std::move(member));
    struct Case {
        int helpers;
        int slots;
    };
    // Two helpers take the layout of 3 and seven the layout of 9, so these cases have empty places
    // to clear, while one helper fits exactly.
    for (const Case& c : {Case{1, 1}, Case{2, 3}, Case{7, 9}}) {
        SCOPED_TRACE(c.helpers);
        bakery = add<Bakery>();
        bakery->createNewInstanceByDataClass(
            storedRecord("u1-productionbuilding-01.1", kModel, true));
        // The first helper is a member; the others have left the guild.
        for (int i = 0; i < c.helpers; ++i) bakery->addHelpID("U" + std::to_string(i + 2));
        // The ids start at U2, the one member known to the guild, so the first card has a name to
        // show.
        bakery->refreshHelperMenu();
        MachineHelperMenu* bubble = bakery->getHelperMenu();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getLayoutSlots(), c.slots);
        eng::ui::Widget* panel = bubble->getPanel();
        ASSERT_NE(panel, nullptr);
        int cards = 0;
        for (eng::Node* child : panel->getChildren()) {
            // The background is the one child of the panel that is not a card, so it is left out
            // of the count.
            if (child->getName() == "helper_bg") continue;
            ++cards;
            // A card of its own, not a layout slot holding the blank model.
            EXPECT_EQ(child->getChildByName("friend_photo"), nullptr) << child->getName();
            EXPECT_EQ(child->getChildByName("level_star"), nullptr) << child->getName();
        }
        EXPECT_EQ(cards, c.helpers);
        auto* first = panel->getChildByName("helper_1");
        ASSERT_NE(first, nullptr);
        // Text is reached directly under the card, without the friend_photo step that the layout's
        // own places have.
        auto* name = first->getChildByName<eng::ui::Text*>("player_name");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "Birch Farm");

        // The number of children also serves as the index of the first node added afterwards,
        // which is how the first flying card is found below.
        const size_t before = scene()->getChildrenCount();
        bubble->pickUpHelpers();
        // The cards fly, then the saved time's label.
        ASSERT_EQ(scene()->getChildrenCount(), before + static_cast<size_t>(c.helpers) + 1);
        // The first card has to keep its name on the way from the panel to the scene, so the name
        // is read again from the node that flies.
        eng::Node* flying = scene()->getChildren().at(before);
        auto* flyingName = flying->getChildByName<eng::ui::Text*>("player_name");
        ASSERT_NE(flyingName, nullptr);
        EXPECT_EQ(flyingName->getString(), "Birch Farm");
        bakery->removeFromParentAndCleanup(true);
    }
    // Removes U2 again so that later tests do not find it in the shared guild data.
    guild->clearMemberData();
}

TEST_F(MachineMenuTest, HelpersSaveTheirShareOfTheGuildsBoost) {
    // Three helpers out of ten allowed save three tenths of 3600 seconds: 3 * 3600 / 10 = 1080.
    EXPECT_EQ(MachineHelperMenu::savedSeconds(3, 3600, 10), 1080);
    // A guild allowing no helpers saves nothing rather than dividing by 0.
    EXPECT_EQ(MachineHelperMenu::savedSeconds(3, 3600, 0), 0);
    EXPECT_EQ(MachineHelperMenu::savedSeconds(0, 3600, 10), 0);
    // A member id of another shape builds no picture path.
    EXPECT_EQ(MachineHelperMenu::photoPathOf("../../secret"), "");
}

}  // namespace
}  // namespace farmtest
