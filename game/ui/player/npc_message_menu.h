#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/ui/node_reader.h"
#include "game/ui/base/layout_popup.h"

namespace eng {
class SkeletonAnimation;
namespace ui {
class Text;
}  // namespace ui
}  // namespace eng

// The tutorials' dialogue: the screen dims, a large talking character says
// one text in a speech bubble, and a tap anywhere closes it. The tap first
// tells the tutorial the dialogue was opened for that the player has read
// it (its key, "taught"), so the tutorial can go on from there.
//
// One dialogue at a time: opening another while one shows turns the shown
// one into the new dialogue, told to no tutorial, instead of stacking a
// second overlay.
class NPCMessageMenu : public LayoutPopup {
public:
    // Who speaks.
    enum NPC : int {
        DOROTHY = 0,
        PENNY = 1,
        RANDY = 2,
        SCARECROW = 3,
    };

    // The tutorial told "taught" when the dialogue is tapped away.
    enum TutorialContent : int {
        NO_TUTORIAL = 0,
        FARMSLOT_HARVEST = 1,
        FARMSLOT_MULTIPLY = 2,
        RANCH_ACTIVATE = 3,
        FARM_NAME = 4,
        MACHINE_BUY = 5,
        FEEDMILL_BUY = 6,
        FARMSLOT_BUY = 7,
        VISITOR_ORDER = 8,
        TRUCK_ORDER = 9,
        VISIT_OTHERWORLD = 10,
        COWRANCH_BUY = 11,
        ROADSIDESHOP = 12,
        NEWSPAPER = 13,
        GUILDUI = 14,
        MARKHELP_CONSTRUCTION = 15,
        MARKHELP_PRODUCTION = 16,
        GUILD_CHAT = 17,
    };

    static constexpr const char kClassName[] = "NPCMessageMenu";
    static constexpr const char kLayoutFile[] = "visitors_talk";
    static constexpr const char kTaughtMessage[] = "taught";
    // The text height the bubble grows to before it widens instead: a new
    // overlay's first text, then each layout set's own once it is laid out.
    static constexpr int kFirstTextHeightCap = 300;
    static constexpr int kPadTextHeightCap = 600;
    static constexpr int kPhoneTextHeightCap = 270;
    static constexpr float kLineSpacing = 8.0f;

    static NPCMessageMenu* create() { return eng::createAutoreleased<NPCMessageMenu>(); }
    // Shows the dialogue; the text is already in the player's language.
    static void tryOpen(NPC npc, const std::string& text, TutorialContent content);
    static void tryClose();
    // The key of the tutorial a content reports to; null for NO_TUTORIAL
    // and for values outside the enumeration.
    static const char* tutorialKeyOf(TutorialContent content);

    virtual TutorialContent getCurTutorial() const { return _curTutorial; }
    virtual void setCurTutorial(TutorialContent content) { _curTutorial = content; }
    void setNPC(NPC npc) { _npc = npc; }
    NPC getNPC() const { return _npc; }
    // Stored until the overlay is laid out; shown and fitted at once after.
    void setMessage(const std::string& message);
    const std::string& getMessage() const { return _message; }

    // Null before the layout pass, or when the layout lacks them.
    eng::ui::Text* getMessageText() const { return _messageText; }
    eng::Node* getSpeechBubble() const { return _speechBubble; }
    // The talking character in "npc_spine"; null when its skeleton is missing.
    eng::SkeletonAnimation* getSpeaker() const { return _speaker; }
    int getTextHeightCap() const { return _textHeightCap; }

    void initFromRootNode() override;
    void addTouchEvent() override;
    void onExit() override;

protected:
    // Every touch is the overlay's; the one that ends closes it.
    NPCMessageMenu() : LayoutPopup(kClassName, OutsideTouch::Stays) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Grows the bubble round a text larger than the layout's by the text's
    // area, up to the height cap.
    void fitBubble();
    void onTapEnded();

    TutorialContent _curTutorial = NO_TUTORIAL;
    eng::Node* _panel = nullptr;
    eng::Node* _speechBubble = nullptr;
    eng::ui::Text* _messageText = nullptr;
    eng::SkeletonAnimation* _speaker = nullptr;
    eng::Size _baseBubbleSize;
    eng::Size _baseTextSize;
    eng::Vec2 _baseTextPosition;
    NPC _npc = DOROTHY;
    std::string _message;
    int _textHeightCap = kFirstTextHeightCap;
    // The frame and backdrop are laid once; a reused overlay keeps them.
    bool _framed = false;
};

class NPCMessageMenuReader : public eng::ui::ClassNodeReader<NPCMessageMenuReader, NPCMessageMenu> {
};
