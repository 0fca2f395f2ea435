#pragma once

#include "engine/core/create.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/node_reader.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

// The popup in which the player names the farm. It opens with the current
// name in its field and the keyboard up; done stores the name, sends it to
// the server ("rename") and tells the farm-name tutorial. While the field is
// empty the done button is grey and inert and the close button hidden, so a
// farm never loses its name here.
class FarmNamePopup : public LayoutPopup, public eng::ui::EditBoxDelegate {
public:
    static constexpr const char kClassName[] = "FarmNamePopup";
    static constexpr const char kNodeName[] = "FarmNamePopup";
    static constexpr const char kLayoutFile[] = "input_farm_name";
    static constexpr int kInputFontSize = 30;
    static constexpr int kMaxNameLength = 30;

    static FarmNamePopup* create() { return eng::createAutoreleased<FarmNamePopup>(); }

    // Opens the popup unless it is open.
    static void tryOpen();
    static void tryClose();

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    void onExit() override;

    // Grey, inert done button and no close button while locked.
    void setDoneBtLock(bool lock);
    bool isLocked() const { return _locked; }
    eng::ui::EditBox* getInput() const { return _input; }

    void doneBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void closeBtOnToucn(eng::Ref* sender, eng::ui::TouchEventType type);

    void editBoxEditingDidBegin(eng::ui::EditBox* box) override;
    void editBoxEditingDidEnd(eng::ui::EditBox* box) override;
    void editBoxTextChanged(eng::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::ui::EditBox*) override {}

protected:
    FarmNamePopup() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::EditBox* _input = nullptr;
    eng::ui::Text* _titleText = nullptr;
    eng::ui::Button* _doneButton = nullptr;
    eng::ui::Button* _closeButton = nullptr;
    bool _locked = false;
};

class FarmNamePopupReader : public eng::ui::ClassNodeReader<FarmNamePopupReader, FarmNamePopup> {};
