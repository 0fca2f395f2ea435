#pragma once

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"
#include "game/ui/social/guild_help_sender.h"

class MQTTCommand;
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

// Offers the player, busy on the farm, to help one open request of another
// guild member with one button: a small panel that rises from below the
// screen's edge and slides back down once the player helped. The broker
// manager offers the next open request every few seconds; a shown offer
// stays until it is answered, here or in the guild chat. It takes no
// touches beside its button: the farm around it stays playable.
class MainUIHelpPopup : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "MainUIHelpPopup";
    static constexpr const char kLayoutFile[] = "main_ui_help";
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr int kSlideActionTag = 101;

    static MainUIHelpPopup* create();
    // Offers the mark-help command's request (the buffer keeps owning the
    // command): a new popup, or a hidden one shown again with it; a shown
    // offer stays as it is.
    static void tryOpen(const MQTTCommand* command);
    // Slides the offer away when it shows: the request was answered
    // elsewhere.
    static void tryClose();

    // Copies the request the popup offers.
    void setData(const MQTTCommand* command);
    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    // Slides down once, then hides.
    void slideAway();

    const std::string& getHelpRequestId() const { return _request.helpRequestId; }
    eng::ui::Widget* getPanel() const { return _panel; }
    const eng::Vec2& getPanelHomePosition() const { return _panelHome; }
    eng::ui::Button* getHelpButton() const { return _helpButton; }
    eng::ui::Text* getFarmNameText() const { return _farmNameText; }
    eng::ui::Text* getTargetNameText() const { return _targetNameText; }
    eng::ui::Text* getLevelText() const { return _levelText; }

protected:
    MainUIHelpPopup();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    // Shown again: the panel rises anew.
    void reset() override;

private:
    void addOpenAction();
    void addCloseAction();
    // The panel's place one panel height below its home, out of view.
    eng::Vec2 belowHome() const;
    void helpBtOnToucha(eng::Ref* sender, eng::ui::TouchEventType type);

    GuildHelpTarget _request;
    std::string _requesterName;
    int _requesterLevel = 0;
    bool _leaving = false;
    eng::ui::Widget* _panel = nullptr;
    eng::Vec2 _panelHome;
    eng::ui::Text* _levelText = nullptr;
    eng::ui::Text* _farmNameText = nullptr;
    eng::ui::Text* _targetNameText = nullptr;
    eng::ui::Button* _helpButton = nullptr;
    eng::ui::Text* _helpButtonText = nullptr;
};

class MainUIHelpPopupReader
    : public eng::ui::ClassNodeReader<MainUIHelpPopupReader, MainUIHelpPopup> {};
