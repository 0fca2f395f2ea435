/*
 * Prepares the demo flag and the story mark, then lets the ordinary loading scene set itself up
 * and freezes its screen on entering.
 */
#include "desktop/gallery/loading_sheet.h"

#include "engine/core/log.h"
#include "engine/resources/user_default.h"
#include "game/app/intro_story_layer.h"
#include "game/app/loading_screen.h"
#include "game/data/static/game_globals.h"
#include "game/world/asset_manager.h"

bool LoadingSheet::init() {
    _debug = true;
    // Both settings are made before the base setup, so that it already sees them.
    eng::UserDefault::getInstance()->setBoolForKey(IntroStoryLayer::kReadStoryKey, true);
    return LoadingScene::init();
}

void LoadingSheet::onEnter() {
    LoadingScene::onEnter();
    auto* screen = getChildByName<LoadingScreen*>(kLoadingScreenName);
    if (!screen) {
        eng::log("LoadingSheet: the loading screen is missing");
        return;
    }
    // Before its first frame, so it never shows the loader's own count.
    screen->pause();
    // The bar shows 85 out of whatever total the asset manager reports.
    screen->showProgress(kShownAssets, AssetManager::getInstance()->getTotalNumOfAsset());
}
