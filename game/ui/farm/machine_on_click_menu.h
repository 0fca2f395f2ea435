#pragma once

#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/ui/widget.h"
#include "game/ui/farm/farm_object_sweep.h"
#include "game/ui/farm/production_menu.h"

class Machine;

namespace eng::ui {
class Text;
}  // namespace eng::ui

// The production menu a tap on a launched machine opens, found in the
// running scene as "ProductionMenu". Left, a row of the machine's products
// led by the guild help mark; right, the machine's queue: the running job
// with its time left and its diamond speed-up, the jobs waiting behind it,
// and a button that buys one more slot, up to nine.
//
// Dragging a product onto the machine (or onto the queue) queues it through
// the machine's own door (player_actions::startMachineJob): its ingredients
// leave storage all or none, or the not-enough-resources menu offers them.
// While a product is pressed its recipe shows beside it. Dragging the help
// mark onto the machine asks the guild for help with the queued jobs; a
// grey mark explains in a tooltip why it cannot. The slots follow the
// machine's queue every frame.
class MachineOnClickMenu : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "MachineOnClickMenu";
    static constexpr const char kNodeName[] = "ProductionMenu";
    static constexpr const char kHelpId[] = "help";
    static constexpr int kSlotLimit = 9;
    static constexpr const char kQueueLayout[] = "UI/production_menu_b.csb";

    // Null when init fails (no owner).
    static MachineOnClickMenu* create(Machine* owner);
    bool init(Machine* owner);

    Machine* getMachine() const { return _machine; }
    // The jobs the queue shows, which is also the index of the first free
    // slot.
    int getCurSlot() const { return _curSlot; }
    void setCurSlot(int slot) { _curSlot = slot; }

    // Queues the product behind the last job through the machine's door,
    // shows it in the first free slot and lets its ingredients float up
    // from the machine. On a shortage hides this menu and offers the
    // missing ingredients. False, changing nothing, when the queue is full.
    bool addNewJob(const std::string& itemId, const bool& repeated) override;
    // The running job finished now for diamonds; the queue moves up.
    bool instantFinish() override;
    // One more queue slot for (capacity - initial size) x 3 + 6 diamonds,
    // sent as "upgrade-production-queue"; false, spending nothing, at nine
    // slots or without the diamonds.
    bool addNewSlot();
    // The price of the next slot; the add-slot button shows it.
    int nextSlotPrice() const;

    // The product previewed in the first free slot while dragged over the
    // machine, and the preview removed.
    void addTempJob(const std::string& itemId);
    void setEmpty();
    // The front slot emptied and the others moved up by one.
    void productionSlotOnComplete();
    // The slots filled from the machine's queue.
    void checkProductList();
    // The pulses the production tutorials ask for.
    void setupForTutorial();

    // ---- the help mark ----
    // Asks the guild for help (Machine::onHelp); the mark turns grey.
    bool markHelp();
    // While the mark is over the machine the occupied rows are marked.
    void setSlotHighLight(bool on);
    // The cooldown tooltip counts down while the finger rests on the mark.
    void updateHelpCooldown();
    // The mark drawn normal when help may be asked now, grey otherwise.
    void refreshHelpMark();

    void addTouchEvents() override;
    void onExit() override;
    void update(float dt) override;

    // ---- what the menu shows ----
    int getSlotCount() const { return static_cast<int>(_slotIcons.size()); }
    eng::ui::Widget* getSlotIcon(int index) const;
    // Null at nine slots.
    eng::ui::Widget* getAddSlotPanel() const { return _addSlotPanel; }
    eng::ui::Widget* getSpeedUpPanel() const { return _speedUpPanel; }
    eng::ui::Text* getSpeedUpPriceText() const { return _speedUpPriceText; }
    eng::ui::Text* getTimeText() const { return _timeText; }
    const std::vector<eng::ui::Widget*>& getProductBoxes() const { return _productBoxes; }
    eng::ui::Widget* getHelpBox() const { return _helpBox; }
    bool isCooldownTooltipShown() const { return _cooldownTooltip; }

protected:
    MachineOnClickMenu() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    void buildMenu() override;
    void onMenuClosing() override;

private:
    // Where a dragged box rests.
    struct BoxRest {
        eng::ui::Widget* box = nullptr;
        std::string itemId;
        eng::Vec2 position;
    };

    int entryCount() const;
    bool isLocked(const std::string& itemId) const;
    void buildQueueSide(eng::Node* layout);
    eng::ui::Widget* buildRow(eng::Node* layout, int row);
    void makeQueueSlot(eng::ui::Widget* row);
    void buildAddSlotPanel(eng::ui::Widget* row);
    void buildProductSide(eng::Node* layout, int count);
    eng::ui::Widget* buildBox(eng::Node* layout, int position, const std::string& itemId);
    void showJobInSlot(int index, const std::string& itemId);
    void clearSlot(int index);
    void showRunningJob(bool shown);
    eng::ui::Widget* rowOfSlot(int index) const;
    void priceNextSlot();

    void itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void slotOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void speedUpBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void addSlotBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void helpBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    // Whether the finger (world space) is over the machine or its queue.
    bool overMachine(const eng::Vec2& finger) const;
    bool overQueue(const eng::Vec2& finger) const;
    void followFinger(eng::ui::Widget* box);
    void putBack(eng::ui::Widget* box);
    const BoxRest* restOf(const eng::ui::Widget* box) const;
    void callPopupMenu(eng::ui::Widget* icon, const std::string& itemId);
    void updateDetailMenuPosition(eng::ui::Widget* icon);
    void removePopupMenu();
    // The tooltip text of the grey help mark; "" for none.
    std::string helpRefusalText();

    Machine* _machine = nullptr;
    FarmObjectSweep _sweep{nullptr};
    int _curSlot = 0;
    float _xOffset = 0.0f;
    float _yExtra = 0.0f;
    bool _tutorial = false;
    bool _cooldownTooltip = false;
    eng::ui::Widget* _itemPanel = nullptr;
    eng::ui::Widget* _slotPanel = nullptr;
    std::vector<eng::ui::Widget*> _productBoxes;
    std::vector<BoxRest> _rests;
    std::vector<eng::ui::Widget*> _slotIcons;
    eng::ui::Text* _machineName = nullptr;
    eng::ui::Widget* _waitingBar = nullptr;
    eng::ui::Text* _timeText = nullptr;
    eng::ui::Widget* _helpBox = nullptr;
    eng::ui::Widget* _helpIcon = nullptr;
    eng::ui::Widget* _addSlotPanel = nullptr;
    eng::ui::Widget* _speedUpPanel = nullptr;
    eng::ui::Widget* _speedUpButton = nullptr;
    eng::ui::Text* _speedUpPriceText = nullptr;
};
