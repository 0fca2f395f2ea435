#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class Button;
class ImageView;
class Text;
}  // namespace eng::ui

class LanguageMenu;

// One language of the language menu: its flag, its own name and, for the
// language in use, the selected mark. Tapping the flag switches the game to
// that language and closes the menu.
class LanguageItem : public eng::ui::Widget {
public:
    static constexpr const char kTemplateFile[] = "UI/language_item_icon.csb";
    static constexpr const char kTemplateName[] = "item_panel";
    static constexpr const char kFlagFolder[] = "UI/ui_images/setting_popup/flag/";

    // The language's flag picture: the folder, its code, "_icon.png".
    static std::string flagPicture(int languageType);

    // Built from the item template's "item_panel" (its size, anchor and a
    // copy of its children); null for a null template.
    static LanguageItem* create(const eng::ui::Widget* itemTemplate, int languageType);

    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* itemTemplate, int languageType);

    virtual eng::ui::Button* getItemIcon() const { return _itemIcon; }
    virtual void setItemIcon(eng::ui::Button* icon) { _itemIcon = icon; }
    virtual eng::ui::ImageView* getOnSelectedIcon() const { return _onSelectedIcon; }
    virtual void setOnSelectedIcon(eng::ui::ImageView* icon) { _onSelectedIcon = icon; }
    virtual eng::ui::Text* getItemText() const { return _itemText; }
    virtual void setItemText(eng::ui::Text* text) { _itemText = text; }
    virtual LanguageMenu* getOwnerMenuPtr() const { return _ownerMenu; }
    virtual void setOwnerMenuPtr(LanguageMenu* menu) { _ownerMenu = menu; }
    virtual int getItemLanguageType() const { return _languageType; }
    virtual void setItemLanguageType(int type) { _languageType = type; }

    void addTouchEvent();
    void itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    LanguageItem() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::Button* _itemIcon = nullptr;
    eng::ui::ImageView* _onSelectedIcon = nullptr;
    eng::ui::Text* _itemText = nullptr;
    LanguageMenu* _ownerMenu = nullptr;  // the menu holds the item
    int _languageType = 0;
};
