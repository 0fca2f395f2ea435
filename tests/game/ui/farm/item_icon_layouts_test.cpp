/*
 * Loads the two product detail layouts from the resource directory the fixture names and has
 * expectLayoutChildren look for slash-separated child paths in each.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "tests/support/layout_children.h"
#include "tests/support/scoped_search_path.h"

namespace farmtest {
namespace {

std::string packagedResources() {
    // The environment variable wins over the compiled-in default, so a built test binary can be
    // pointed at another source tree.
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

class ItemIconLayoutsTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the pool is drained while the
    // search path object still exists.
    void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }

    ScopedSearchPath resources{packagedResources()};
};

// Every child the item detail and recipe popups look up, in both sets.
TEST_F(ItemIconLayoutsTest, BothSetsHoldEveryChildThePopupsLookUp) {
    expectLayoutChildren("product_detail_b.csb",
                         {"product_detail", "product_detail/product_name",
                          "product_detail/product_text_box", "product_detail/product_time"});
    std::vector<std::string> recipe = {
        "screen_size", "product_detail", "product_detail/product_name",
        "product_detail/panel_right_top/panel_quantity/product_quantity",
        "product_detail/product_time"};
    // The recipe layout numbers its ingredient places from 1, so the loop adds product_res_1 to
    // product_res_4.
    for (int i = 1; i <= 4; ++i) {
        recipe.push_back("product_detail/product_res_" + std::to_string(i) +
                         "/product_icon/product_amount");
    }
    expectLayoutChildren("product_detail_a.csb", recipe);
}

}  // namespace
}  // namespace farmtest
