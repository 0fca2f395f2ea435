#pragma once

#include <map>
#include <string>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class ListView;
class Text;
}  // namespace eng::ui

class AchievementSlot;

// The achievements popup, opened from the painted home: one row per shown
// achievement with its tier, progress, rewards and claim button. Closing
// only hides it; the next opening refreshes the rows and scrolls to the
// first one with a reward to claim.
class AchievementMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "AchievementMenu";
    static constexpr const char kNodeName[] = "AchievementMenu";
    static constexpr const char kLayoutFile[] = "achievements_popup";
    // One row template for both layout sets.
    static constexpr const char kSlotFile[] = "UI/achievement_slot.csb";
    static constexpr const char kSlotName[] = "achievement_slot";
    static constexpr float kScrollSeconds = 0.5f;

    static AchievementMenu* create() { return eng::createAutoreleased<AchievementMenu>(); }

    // Shows the hidden menu again refreshed, or opens it centred on the
    // window.
    static void tryOpen();
    static void tryClose();

    void initFromRootNode() override;
    // Builds the rows once, then refreshes them all and scrolls to the
    // first claimable one.
    void loadDataToNode() override;
    void addTouchEvent() override;
    void onExit() override;

    // Scrolls the list so that the first row with a reward to claim, in
    // achievement id order, comes to the middle; nothing when no row can
    // claim or the rows fit the list.
    void toCanClaimSlot();

    const std::map<std::string, AchievementSlot*>& getSlots() const { return _slots; }

protected:
    AchievementMenu() : LayoutPopup(kClassName, OutsideTouch::Closes, OnClose::Hides) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void buildSlots();
    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::Node* _background = nullptr;
    eng::ui::Button* _closeButton = nullptr;
    eng::ui::Text* _titleText = nullptr;
    eng::ui::ListView* _slotList = nullptr;
    // The rows belong to the list; the map only finds them by id.
    std::map<std::string, AchievementSlot*> _slots;
};

class AchievementMenuReader
    : public eng::ui::ClassNodeReader<AchievementMenuReader, AchievementMenu> {};
