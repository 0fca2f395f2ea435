/*
 * Steps through four settings popups on a frame counter, first in English and then in Traditional
 * Chinese. init fixes the farm name and the starting language, update turns frames into step
 * numbers, and showStep replaces the popup on show with the next.
 */
#include "desktop/gallery/settings_sheet.h"

#include "engine/platform/device_info.h"
#include "engine/render/layer_color.h"
#include "game/data/player/user_data_manager.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/ui/player/adv_setting_menu.h"
#include "game/ui/player/farm_name_popup.h"
#include "game/ui/player/language_menu.h"
#include "game/ui/player/setting_menu.h"

namespace {

constexpr eng::Color4B kGround(110, 170, 80, 255);
constexpr const char* kPopups[] = {SettingMenu::kClassName, AdvSettingMenu::kClassName,
                                   LanguageMenu::kClassName, FarmNamePopup::kClassName};
// The count follows the list, but the switch in showStep does not: a fifth entry would also need
// its own case, or it would open the farm name popup.
constexpr int kPopupCount = static_cast<int>(sizeof(kPopups) / sizeof(kPopups[0]));

}  // namespace

bool SettingsSheet::init() {
    if (!eng::Scene::init()) return false;
    addChild(eng::LayerColor::create(kGround, 1280, 720));
    UserDataManager::getInstance()->setFarmName(UserDataManager::PLAYER, "Sunny Acres");
    LanguageManager::getInstance()->changeLanguage(eng::DeviceInfo::LANGUAGE_ENGLISH);
    scheduleUpdate();
    return true;
}

void SettingsSheet::update(float) {
    // Only frames that are multiples of kStepFrames start a step: if it were 10, frames 0, 10 and
    // 20 would give steps 0, 1 and 2.
    if (_frame % kStepFrames == 0 && _frame / kStepFrames < kSteps) showStep(_frame / kStepFrames);
    ++_frame;
}

void SettingsSheet::showStep(int step) {
    for (const char* name : kPopups) removeChildByName(name);
    // Equality makes the language change once, at step 4, before that step's popup is built; step
    // 4 % 4 is 0, so the round starts again at SettingMenu.
    if (step == kPopupCount) {
        LanguageManager::getInstance()->changeLanguage(
            eng::DeviceInfo::LANGUAGE_CHINESE_TRADITIONAL);
        Utils::updateMainUI();
    }
    switch (step % kPopupCount) {
        case 0:
            SettingMenu::tryOpen();
            break;
        case 1:
            AdvSettingMenu::tryOpen();
            break;
        case 2:
            LanguageMenu::tryOpen();
            break;
        default:
            FarmNamePopup::tryOpen();
            break;
    }
}
