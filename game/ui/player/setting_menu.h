#pragma once

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class ImageView;
class Text;
}  // namespace eng::ui

// The settings hub the HUD's setting button opens: renaming the farm, the
// advanced settings and the language menu (each closes the hub as it opens),
// and the sound and music toggles, which flip at once and leave it open.
class SettingMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "SettingMenu";
    static constexpr const char kLayoutFile[] = "setting_popup";

    static SettingMenu* create() { return eng::createAutoreleased<SettingMenu>(); }

    // The HUD's opener: a fresh menu unless one shows.
    static SettingMenu* tryOpen();

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;

    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    // The handler of the five page buttons, told apart by the sender.
    void menuBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    SettingMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void showToggle(eng::ui::ImageView* toggle, bool on);

    eng::ui::Text* _titleText = nullptr;
    eng::Node* _popupBackground = nullptr;
    eng::Node* _page = nullptr;
    eng::ui::Button* _closeButton = nullptr;
    eng::ui::Button* _nameButton = nullptr;
    eng::ui::Button* _advButton = nullptr;
    eng::ui::ImageView* _soundButton = nullptr;
    eng::ui::ImageView* _musicButton = nullptr;
    eng::ui::Button* _languageButton = nullptr;
    eng::ui::ImageView* _flagIcon = nullptr;
};

class SettingMenuReader : public eng::ui::ClassNodeReader<SettingMenuReader, SettingMenu> {};
