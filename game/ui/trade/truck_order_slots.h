#pragma once

#include <cstdint>

#include "engine/core/create.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

class TruckOrderMenu;

// The slots of the truck order board's menu: one widget per slot, cloned
// from a slot template the menu loaded once (its size, anchor and a copy of
// its children). An active order and a trashed one look different, so each
// has its own kind.

// The wobble of a tapped slot, shared by both kinds: a swing that settles
// back to upright; not restarted while it runs.
void wobbleTruckOrderSlot(eng::Node* slot);

// An active order: its coin and experience rewards and the tick shown when
// storage holds everything it asks for. A tap shows its detail.
class TaskItem : public eng::ui::Widget {
public:
    static constexpr int kWobbleTag = 101;

    // Null when the template is null.
    static TaskItem* create(TruckOrderMenu* owner, const eng::ui::Widget* slotTemplate, int slot);
    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* slotTemplate);

    int getSlot() const { return _slot; }
    void setRewardData(int coin, int exp);
    void setTickVisible(bool visible);
    void addRotateAction() { wobbleTruckOrderSlot(this); }

    void taskItemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    TaskItem() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    TruckOrderMenu* _ownerMenu = nullptr;  // the menu holds the item
    eng::ui::Text* _coinText = nullptr;
    eng::ui::Text* _xpText = nullptr;
    eng::ui::ImageView* _doneTick = nullptr;
    int _slot = 0;
};

// A trashed order waiting for its replacement: the time left, counted down
// every frame against the server clock. At zero it tells the menu, every
// frame until the board has replaced the order. A touch shows its detail
// (the instant refill) at once, on the press.
class TrashTaskItem : public eng::ui::Widget {
public:
    static TrashTaskItem* create(TruckOrderMenu* owner, const eng::ui::Widget* slotTemplate,
                                 int slot);
    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* slotTemplate);

    int getSlot() const { return _slot; }
    int64_t getTrashEndTime() const { return _trashEndMs; }
    // Server milliseconds; the countdown shows at once.
    void setTrashEndTime(int64_t endMs);
    void addRotateAction() { wobbleTruckOrderSlot(this); }

    void update(float dt) override;
    void trashTaskOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    TrashTaskItem() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Whole seconds left, never below 0.
    int64_t secondsLeft() const;
    void showTimeLeft();

    TruckOrderMenu* _ownerMenu = nullptr;  // the menu holds the item
    eng::ui::Text* _timeText = nullptr;
    int _slot = 0;
    int64_t _trashEndMs = 0;
};
