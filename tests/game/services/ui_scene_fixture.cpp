/*
 * Builds the recording HUD and bars and prepares the state around each feedback test. The create
 * functions hand out autoreleased nodes, so a caller must add them to a parent or retain them to
 * keep them.
 */
#include "tests/game/services/ui_scene_fixture.h"

#include "engine/ui/reader_registry.h"
#include "game/world/world_object_manager.h"

namespace farmtest {

RecordingHud* RecordingHud::create() {
    auto* hud = new RecordingHud();
    hud->init();
    hud->autorelease();
    return hud;
}

RecordingStorageBar* RecordingStorageBar::create(int type, bool closing) {
    auto* bar = new RecordingStorageBar();
    bar->init();
    bar->autorelease();
    bar->setType(type);
    // Stands for a bar already on its way out, which callGoToStorageMenu replaces even for the
    // same store.
    bar->_isDestory = closing;
    return bar;
}

RecordingGuildBar* RecordingGuildBar::create() {
    auto* bar = new RecordingGuildBar();
    bar->init();
    bar->autorelease();
    return bar;
}

void UiSceneTest::SetUp() {
    SkeletonTest::SetUp();
    for (const char* picture :
         {"product/coin.png", "product/exp.png", "product/gxp.png", "product/premium-coin.png",
          "product/crop-01.png", "UI/ui_images/loading.png", "UI/ui_images/light.png",
          "UI/ui_images/click_here_arrow.png", "UI/ui_images/ui-btn-move-arrowFront.png",
          "UI/ui_images/ui-btn-move-arrowBack.png", "shop_item/decoration-001.png"}) {
        // An icon without a picture lands at once instead of flying, so these files must exist
        // before a test starts.
        writePng(picture, 40, 40);
    }
    _padPhone = "phone";
    _isLevelUp = false;
}

void UiSceneTest::TearDown() {
    // Map root and reader registry outlive a test, so they are emptied before the base fixture
    // goes.
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    eng::ui::ReaderRegistry::getInstance()->clear();
    _isLevelUp = false;
    SkeletonTest::TearDown();
}

}  // namespace farmtest
