/*
 * Loads the newspaper's packaged layouts without opening the paper and checks that the children
 * looked up by name exist. The number of advert placeholders on a page is taken from the paper's
 * own page layout for the set, so the files and the code are held to the same count. The resource
 * path is in force for the duration of a test, and the loaded nodes are released by draining the
 * pool afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/ui/layout_loader.h"
#include "game/ui/trade/newspaper_popup_menu.h"
#include "tests/support/layout_children.h"
#include "tests/support/scoped_search_path.h"

namespace farmtest {
namespace {

// The environment variable wins over the directory set at build time, so the tests can run against
// another source tree.
std::string packagedResources() {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

class NewspaperLayoutsTest : public ::testing::Test {
protected:
    // No frame runs in these tests, so the pool holding the loaded nodes is emptied by hand.
    void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }

    ScopedSearchPath resources{packagedResources()};
};

// Every child the paper looks up, in both sets, with as many advert
// placeholders on each page as the set puts adverts on a page.
TEST_F(NewspaperLayoutsTest, BothSetsHoldEveryChildThePaperLooksUp) {
    expectLayoutChildren("newspaper_popup.csb", {"screen_size", "popup_bg/button_close",
                                                 "popup_bg/left_stack", "popup_bg/right_stack"});
    // The placeholders are numbered from 1. A pad page needs advert_1 to advert_6, a phone page
    // advert_1 and advert_2.
    for (const char* set : {"pad", "phone"}) {
        SCOPED_TRACE(set);
        const int perPage = NewspaperPopupMenu::pageLayoutOf(set).advertsPerPage;
        std::vector<std::string> page = {"panel/bg", "panel/bg_img/page_number_text"};
        for (int i = 1; i <= perPage; ++i)
            page.push_back("panel/bg_img/advert_" + std::to_string(i));
        expectLayoutChildren("newspaper_left_page.csb", page, {set});
        expectLayoutChildren("newspaper_right_page.csb", page, {set});
        // One more would be a slot the set's page count does not expect.
        const std::string extra = "UI/" + std::string(set) + "/newspaper_left_page.csb";
        eng::Node* root = eng::ui::LayoutLoader::createNode(extra);
        ASSERT_NE(root, nullptr);
        eng::Node* panel = root->getChildByName("panel")->getChildByName("bg_img");
        // A surplus placeholder would otherwise go unnoticed, since the check above only looks for
        // names that must be there.
        EXPECT_EQ(panel->getChildByName("advert_" + std::to_string(perPage + 1)), nullptr);
    }
}

// The advert and photo templates are one file for both sets.
TEST_F(NewspaperLayoutsTest, TheAdvertAndPhotoTemplatesHoldTheirChildren) {
    // The children are looked up directly below the named root, which itself sits one level below
    // the node the loader returns.
    struct Case {
        const char* file;
        const char* root;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"UI/advert.csb",
         "advert_blank",
         {"photo", "coin_text", "quantity_text", "item_text", "name_text", "product_item",
          "gray_cover"}},
        {"UI/newspaper_photo.csb", "newspaper_photo", {"photo", "level_text", "level_star"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        eng::Node* file = eng::ui::LayoutLoader::createNode(c.file);
        ASSERT_NE(file, nullptr);
        eng::Node* root = file->getChildByName(c.root);
        ASSERT_NE(root, nullptr);
        for (const char* child : c.children)
            EXPECT_NE(root->getChildByName(child), nullptr) << child;
    }
}

}  // namespace
}  // namespace farmtest
