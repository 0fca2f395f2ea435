#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"
#include "game/ui/trade/truck_order_details.h"
#include "game/ui/trade/truck_order_slots.h"

namespace eng {
class Sprite;
}  // namespace eng
namespace eng::ui {
class Button;
}  // namespace eng::ui

// The popup of the truck order board: the board's nine order slots (an
// active order with its rewards, or a trashed one counting down to its
// replacement), the detail of the selected slot, and its buttons: send the
// order with the truck, trash it, or refill a trashed slot at once for
// diamonds. The order rules are TruckOrderManager's; this menu shows the
// board and calls it.
//
// Closing only hides it: it stays in the scene, its trashed slots keep
// counting, and the next opening refreshes it from the board.
class TruckOrderMenu : public LayoutPopup {
public:
    static constexpr const char kNodeName[] = "TruckOrderMenu";
    static constexpr const char kClassName[] = "TruckOrderMenu";
    static constexpr const char kLayoutFile[] = "order_board_popup";
    static constexpr const char kOrderTemplateFile[] = "UI/big_task.csb";
    static constexpr const char kTrashTemplateFile[] = "UI/big_task_trash.csb";
    static constexpr const char kTrashFlashPicture[] = "UI/ui_images/orders_popup/task_trash_b.png";
    static constexpr int kSlotCount = 9;
    static constexpr int kTrashFlashTag = 1001;

    static TruckOrderMenu* create() { return eng::createAutoreleased<TruckOrderMenu>(); }

    // Shows the menu, building it on the first call; a hidden one is shown
    // again and refreshed. With buildHidden it is built or refreshed but
    // stays hidden.
    static void tryOpen(bool buildHidden);
    static void tryClose();

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    void onExit() override;

    // Brings the slot's item in line with the board.
    void setTaskUI(int slot);
    // Shows the slot's detail and selects it; an empty slot hides both
    // details and keeps the selection.
    void setTaskDetailUI(int slot);
    // A trashed slot's countdown reached zero.
    void traskTaskCallback(int slot);
    // The trash flash over the slot; not restarted while it runs.
    void showRemoveAnimation(int slot);
    // Diamonds the instant refill costs at the player's level.
    static int instantTrashPrice();

    int getSelectedSlot() const { return _selectedSlot; }
    TaskItem* getTaskItem(int slot) const;
    TrashTaskItem* getTrashTaskItem(int slot) const;
    eng::Sprite* getTrashFlash(int slot) const;
    TaskDetailWrap* getTaskDetail() const { return _taskDetail.get(); }
    TaskTrashDetailWrap* getTrashDetail() const { return _trashDetail.get(); }

    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void goBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void trashBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void instanTrashBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    TruckOrderMenu() : LayoutPopup(kClassName, OutsideTouch::Closes, OnClose::Hides) {}
    ~TruckOrderMenu() override;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    static bool isSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
    // Loads a slot template's file and keeps its named widget (retained).
    static eng::ui::Widget* loadSlotTemplate(const char* file, const char* name);
    void takeSlotPlaces();
    void addDetailTouches();
    void removeTaskItem(int slot);
    void removeTrashTaskItem(int slot);
    // The second-tap confirmation of the instant refill back to unarmed.
    void disarmInstantTrash();
    void instantTrash();

    eng::Node* _orderPopup = nullptr;
    eng::ui::Button* _closeButton = nullptr;
    eng::ui::Widget* _orderTemplate = nullptr;
    eng::ui::Widget* _trashTemplate = nullptr;
    std::array<TaskItem*, kSlotCount> _taskItems{};
    std::array<TrashTaskItem*, kSlotCount> _trashItems{};
    std::array<eng::Sprite*, kSlotCount> _trashFlashes{};
    std::vector<eng::Vec2> _slotPositions;
    std::unique_ptr<TaskDetailWrap> _taskDetail;
    std::unique_ptr<TaskTrashDetailWrap> _trashDetail;
    int _selectedSlot = 0;
};

class TruckOrderMenuReader : public eng::ui::ClassNodeReader<TruckOrderMenuReader, TruckOrderMenu> {
};
