/*
 * Opens the missing-resources menu with fixed item amounts after the farm scene has finished
 * entering.
 */
#include "desktop/gallery/not_enough_sheet.h"

#include "game/ui/farm/not_enough_res_opener.h"

void NotEnoughSheet::onEnterTransitionDidFinish() {
    FarmOverviewScene::onEnterTransitionDidFinish();
    NotEnoughResOpener::open(nullptr, "", {{"crop-02", 3}, {"feed-01", 2}, {"product-01-01", 1}},
                             nullptr);
}
