#pragma once

#include <string>

#include "engine/core/create.h"
#include "game/ui/farm/production_menu.h"

class Machine;

// The production menu a tap on a launched machine opens: the machine's
// products, its queue and the guild-help button.
//
// Only what the machine and its queue rely on is here so far: the owner, the
// menu's name in the running scene and the job it appends for a product. The
// layout, dragging, extra slots and the instant finish come with the farm
// menus.
class MachineOnClickMenu : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "MachineOnClickMenu";
    static constexpr const char kNodeName[] = "ProductionMenu";

    // Null when init fails (no owner).
    static MachineOnClickMenu* create(Machine* owner);
    bool init(Machine* owner);
    // Names itself kNodeName, so no second production menu opens over it.
    void onEnter() override;

    Machine* getMachine() const { return _machine; }

    // Appends a job of the item to the owner's queue, behind the last one
    // (or from now on an empty queue), takes its ingredients from storage
    // and sends "produce"; false, changing nothing, when the queue is full or
    // an ingredient is short.
    bool addNewJob(const std::string& itemId, const bool& dragged) override;

protected:
    MachineOnClickMenu() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    Machine* _machine = nullptr;
};
