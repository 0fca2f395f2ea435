#pragma once

#include <string>

#include "game/ui/social/template_row.h"

class HelpListWrapper;
class MQTTCommand;
namespace eng::ui {
class Button;
class ImageView;
class Text;
}  // namespace eng::ui

// One open help request of a guild member: who asks, for which building,
// how many helped of how many may, and the button that helps. The player's
// own request shows without the button.
class GeneralHelpSlot : public TemplateRow {
public:
    // A row from the template "super_bg" of the help row layout, removed
    // through wrapper once helped; null without a template.
    static GeneralHelpSlot* create(const eng::ui::Widget* rowTemplate, HelpListWrapper* wrapper);

    // Shows a mark-help command; any other command changes nothing.
    void setData(const MQTTCommand* command);
    const std::string& getRequestId() const { return _helpRequestId; }
    // The player's own request: nothing to help.
    bool isOwnHelp() const;

    eng::ui::Button* getHelpButton() const { return _helpButton; }
    eng::ui::Text* getNameText() const { return _nameText; }
    eng::ui::Text* getCountText() const { return _countText; }
    eng::ui::ImageView* getProgressBar() const { return _progressBar; }
    float getProgressBarFullWidth() const { return _progressBarFullWidth; }

private:
    GeneralHelpSlot() = default;
    template <class Row, class... Args>
    friend Row* createTemplateRow(Args&&... args);
    bool initRow(const eng::ui::Widget* rowTemplate, HelpListWrapper* wrapper);
    // On release: the player's help goes to the guild, counted once in the
    // player's guild experience, and the row goes.
    void helpBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    std::string _helpRequestId;
    std::string _worldObjectId;
    std::string _worldObjectModelId;
    // Kept for the help analytics; the wire does not carry it.
    std::string _helpType;
    std::string _requesterUserId;
    int _requesterLevel = 0;
    HelpListWrapper* _wrapper = nullptr;
    eng::ui::Widget* _panel = nullptr;
    eng::ui::Text* _nameText = nullptr;
    eng::ui::Text* _targetText = nullptr;
    eng::ui::Text* _timeText = nullptr;
    eng::ui::Text* _levelText = nullptr;
    eng::ui::Text* _rankText = nullptr;
    eng::ui::ImageView* _progressBar = nullptr;
    float _progressBarFullWidth = 0.0f;
    eng::ui::Text* _countText = nullptr;
    eng::ui::Button* _helpButton = nullptr;
    eng::ui::ImageView* _icon = nullptr;
};
