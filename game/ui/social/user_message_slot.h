#pragma once

#include "engine/core/size.h"
#include "game/ui/social/template_row.h"

class MQTTCommand;
namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

// One message of the guild chat: who wrote it, at which level, how long ago,
// and the text, the row growing by a text line per wrapped line.
class UserMessageSlot : public TemplateRow {
public:
    // A row from the template "super_bg" of the chat row layout; null
    // without a template.
    static UserMessageSlot* create(const eng::ui::Widget* rowTemplate);

    // Shows a guild message; any other command changes nothing.
    void setData(const MQTTCommand* command);
    // The row's height for the lines the text wraps to.
    void adjustSlotSize();
    // The text area is height tall (never less than the template's line);
    // the row grows by what it gains and the name bar stays on top.
    void setTextAreaHeight(float height);
    // The highlight flashes once: a new message arrived.
    void addAppearAction();

    eng::ui::Text* getNameText() const { return _nameText; }
    eng::ui::Text* getChatText() const { return _chatText; }
    eng::ui::Text* getTimeText() const { return _timeText; }
    eng::ui::Text* getLevelText() const { return _levelText; }
    eng::ui::ImageView* getHighlight() const { return _highlight; }

private:
    UserMessageSlot() = default;
    template <class Row, class... Args>
    friend Row* createTemplateRow(Args&&... args);
    bool initRow(const eng::ui::Widget* rowTemplate);

    eng::ui::Widget* _panel = nullptr;
    eng::Node* _upper = nullptr;
    eng::Node* _lower = nullptr;
    eng::ui::Text* _nameText = nullptr;
    eng::ui::Text* _chatText = nullptr;
    eng::ui::Text* _timeText = nullptr;
    eng::ui::Text* _levelText = nullptr;
    eng::ui::Text* _rankText = nullptr;
    eng::ui::ImageView* _highlight = nullptr;
    eng::Size _baseRowSize;
    eng::Size _baseChatTextSize;
};
