#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/ref_vector.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class ListView;
class Text;
}  // namespace eng::ui

// The selectable languages as flags, two to a row; tapping one switches the
// game's language at once and closes the menu.
class LanguageMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "LanguageMenu";
    static constexpr const char kLayoutFile[] = "language_popup";
    static constexpr const char kRowFile[] = "language_item_row";
    static constexpr int kItemsPerRow = 2;

    static LanguageMenu* create() { return eng::createAutoreleased<LanguageMenu>(); }

    static void tryOpen();

    void initFromRootNode() override;
    // Builds the rows of the available languages into the list.
    void loadDataToNode() override;
    void addTouchEvent() override;

    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    // Closes the menu once a language was chosen.
    void onDestory() { close(); }

    const eng::RefVector<eng::ui::Widget*>& getRows() const { return _rows; }

protected:
    LanguageMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // One row of the template with the languages from `first` on, up to
    // kItemsPerRow; a slot without a language loses its placeholder.
    eng::ui::Widget* buildRow(const eng::ui::Widget* rowTemplate,
                              const eng::ui::Widget* itemTemplate, size_t first);

    eng::ui::Button* _closeButton = nullptr;
    eng::ui::ListView* _languageList = nullptr;
    eng::RefVector<eng::ui::Widget*> _rows;
    eng::ui::Text* _titleText = nullptr;
};

class LanguageMenuReader : public eng::ui::ClassNodeReader<LanguageMenuReader, LanguageMenu> {};
