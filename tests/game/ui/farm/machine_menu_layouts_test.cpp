/*
 * Checks the machine menus' layout files for the child paths the menus rely on, from the
 * production queue and its speed-up button to the construction bar and the bubbles for finished
 * products and helpers. Repeated paths are put together in loops and go to expectLayoutChildren
 * with kShared, while the fixture supplies the resource directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "tests/support/layout_children.h"
#include "tests/support/scoped_search_path.h"

namespace farmtest {
namespace {

std::string packagedResources() {
    // getenv returns null when the variable is not set, and the compiled-in directory is used
    // then.
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

// The machine menus' layouts serve both sets from directly under "UI/".
const std::vector<std::string> kShared = {""};

class MachineMenuLayoutsTest : public ::testing::Test {
protected:
    // Empties the pool after each test, while the fixture's search path object is still alive.
    void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }

    ScopedSearchPath resources{packagedResources()};
};

TEST_F(MachineMenuLayoutsTest, TheQueueLayoutsHoldEveryChildTheMachineMenuLooksUp) {
    std::vector<std::string> queue = {"slot_panel", "machine_name",
                                      "waiting_bar/progress_panel/time_text",
                                      "speedup_button/speedup_panel/button_speedup",
                                      "speedup_button/speedup_panel/diamond_bg/diamond"};
    // Rows are numbered from 1 and a queue has at most nine. Each row adds four paths to the five
    // above, so 41 are checked in the queue layout.
    for (int row = 1; row <= 9; ++row) {
        const std::string slot = "slot_" + std::to_string(row) + "/slot_panel/";
        for (const char* child :
             {"highlight_effect", "slot_box/product_icon", "slot_box/empty", "slot_box/help_slot"})
            queue.push_back(slot + child);
    }
    expectLayoutChildren("production_menu_b.csb", queue, kShared);
    expectLayoutChildren("speed_up_button_v.csb", {"speedup_panel/diamond_bg/diamond"}, kShared);
}

TEST_F(MachineMenuLayoutsTest, TheConstructionBarHoldsEveryChildItLooksUp) {
    // Both prefixes end in a slash so that a child's name can be appended directly.
    const std::string bar = "progress_panel/xp_bar/";
    const std::string help = "progress_panel/item_panel/pd1/item_box/";
    expectLayoutChildren("production_waiting_bar_mc.csb",
                         {bar + "xp_progress", bar + "name_text", bar + "time_text",
                          bar + "speed_up_button/speedup_panel/button_speedup",
                          bar + "speed_up_button/speedup_panel/diamond_bg/diamond",
                          help + "product_icon", help + "drop", help + "qty_background"},
                         kShared);
}

// Each bubble layout holds exactly the places its k names.
TEST_F(MachineMenuLayoutsTest, TheBubbleLayoutsHoldAPlacePerIcon) {
    // These are the four bubble sizes that have a layout. For k = 3 the item list holds the
    // background and item_1 to item_3, and the helper list holds its background and two paths for
    // each of three cards, seven in all.
    for (int k : {1, 3, 6, 9}) {
        std::vector<std::string> items = {"items_panel/item_bg"};
        std::vector<std::string> helpers = {"helpers_panel/helper_bg"};
        for (int i = 1; i <= k; ++i) {
            items.push_back("items_panel/item_" + std::to_string(i));
            const std::string card = "helpers_panel/helper_" + std::to_string(i) + "/friend_photo/";
            helpers.push_back(card + "level_star");
            helpers.push_back(card + "player_name");
        }
        expectLayoutChildren("production_complete_" + std::to_string(k) + "item.csb", items,
                             kShared);
        expectLayoutChildren("machine_askhelp_" + std::to_string(k) + "helper.csb", helpers,
                             kShared);
    }
}

}  // namespace
}  // namespace farmtest
