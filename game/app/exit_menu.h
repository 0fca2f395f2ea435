#pragma once

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

// Asks the player whether to leave the game; the back key opens it. Its okay
// button ends the application, and a touch anywhere else closes it.
class ExitMenu : public LayoutPopup {
public:
    static constexpr const char kNodeName[] = "ExitMenu";
    static constexpr const char kClassName[] = "ExitMenu";
    static constexpr const char kLayoutFile[] = "exit_popup";
    static constexpr int kZOrder = 12000;

    static ExitMenu* create() { return eng::createAutoreleased<ExitMenu>(); }

    // Opens the menu unless it is open already, and sends the pending
    // actions so that they are on their way before the app may end; does
    // nothing at all while the game is frozen.
    static void tryOpen();

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void okayBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    ExitMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::Button* _closeButton = nullptr;
    eng::ui::Text* _titleText = nullptr;
    eng::ui::Text* _contentText = nullptr;
    eng::ui::Button* _okayButton = nullptr;
    eng::ui::Text* _okayText = nullptr;
};

class ExitMenuReader : public eng::ui::ClassNodeReader<ExitMenuReader, ExitMenu> {};
