#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "game/objects/attached_node.h"
#include "game/objects/skin_tap.h"
#include "game/world/free_run_object.h"

namespace eng {
class SkeletonAnimation;
}  // namespace eng

class MessageBubble;

// The tutorials' guide: a talking figure that stands by the object a
// tutorial is about, with a speech bubble above it. The tutorials create and
// place it, give it its text and the content it stands for, and add it to
// the map root as kNodeName; a tap on it tells some of those tutorials that
// the player has read it ("instructed"). It never walks.
class Scarecrow : public FreeRunObject {
public:
    // The tutorial content the scarecrow stands for.
    enum TutorialContent : int {
        FARMSLOT_HARVEST = 0,
        FARMSLOT_SEED = 1,
        HOME_PAINTING = 2,
        SILO_PAINTING = 3,
        BARN_PAINTING = 4,
        RANCH_BUY_ANIMAL = 5,
        RANCH_FEED = 6,
        RANCH_COLLECT = 7,
        FARM_NAME = 8,
        MACHINE_PURCHASE = 9,
        MACHINE_CONSTRUCTION = 10,
        ADD_PRODUCTION = 11,
        FEEDMILL_PURCHASE = 12,
        FARMSLOT_PURCHASE = 13,
        VISITOR_ORDER = 14,
        TRUCK_ORDER = 15,
        VISIT_OTHER_WORLD = 16,
        COW_RANCH_PURCHASE = 17,
        ROADSIDE_SHOP = 18,
        NEWSPAPER = 19,
        MARK_HELP = 20,
        GUILD_JOIN = 21,
        MARK_HELP_CONSTRUCTION = 22,
        MARK_HELP_PRODUCTION = 23,
    };

    static constexpr const char kNodeName[] = "Scarecrow";
    static constexpr float kSkinScale = 0.9f;
    // The bubble's place from the scarecrow's, on the map root.
    static const eng::Vec2 kBubbleOffset;
    static constexpr int kBubbleZOrder = 1000;
    // The tag of the bubble's pop-in.
    static constexpr int kPopInTag = 99;
    static constexpr float kPopInSeconds = 0.2f;
    static constexpr float kPopInStartScale = 0.1f;

    static Scarecrow* create() { return eng::createAutoreleased<Scarecrow>(); }
    // The tutorial a tap on a scarecrow of that content reports to; null
    // when a tap reports nothing.
    static const char* instructedTutorialKey(TutorialContent content);

    bool init() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    virtual TutorialContent getCurTutorial() const { return _curTutorial; }
    virtual void setCurTutorial(TutorialContent content) { _curTutorial = content; }

    // Moves the scarecrow and its depth box, and the bubble with it.
    void setWorldPositon(const eng::Vec2& position);
    // A hidden bubble over the scarecrow on the shown world's map root,
    // unless there is one.
    void createAndAddBubble();
    void removeBubble();
    // A new bubble with the text, popping in; an empty text leaves the new
    // bubble hidden.
    void setMessage(const std::string& text);
    // Pops the bubble in unless it is popping in already.
    void addMessageBubbleAction();
    void createSkinNode();
    void addTouchEvents();

    // Null before a bubble is made, and once anyone has removed it.
    MessageBubble* getBubble() { return _bubble.get(); }
    // The "Skin" child; null when the skeleton is missing.
    eng::SkeletonAnimation* getSkin() const;

protected:
    Scarecrow() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    TutorialContent _curTutorial = FARMSLOT_HARVEST;
    SkinTap _tap;
    // A child of the map root, not of the scarecrow: the tutorials may take
    // it away at any time.
    AttachedNode<MessageBubble> _bubble;
};
