#pragma once

#include <array>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

// The four stored switches of the advanced settings: notifications for
// crops, animals and buildings, and the second tap before spending
// diamonds. A flip is stored the moment it is made.
class AdvSettingMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "AdvSettingMenu";
    static constexpr const char kLayoutFile[] = "adv_settings_popup";
    // The texts holding each switch, in switch order.
    static constexpr std::array<const char*, AdvSettingManager::NUM_OF_SETTINGS> kSwitchRows = {
        "crop_noti", "animal_noti", "building_noti", "diamond_noti"};

    static AdvSettingMenu* create() { return eng::createAutoreleased<AdvSettingMenu>(); }

    static void tryOpen();
    static void tryClose();

    void initFromRootNode() override;
    // Shows the stored switches.
    void loadDataToNode() override { updateUIButton(); }
    void addTouchEvent() override;

    // Each switch's "on" or "off" picture by its stored value.
    void updateUIButton();
    void onOffBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void closeBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    AdvSettingMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::Button* _closeButton = nullptr;
    std::array<eng::ui::Button*, AdvSettingManager::NUM_OF_SETTINGS> _switches{};
};

class AdvSettingMenuReader : public eng::ui::ClassNodeReader<AdvSettingMenuReader, AdvSettingMenu> {
};
