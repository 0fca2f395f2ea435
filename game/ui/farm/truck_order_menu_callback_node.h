#pragma once

#include "engine/core/create.h"
#include "game/ui/farm/production_menu.h"

// Owns the not-enough-resources menu of a truck order: once the missing
// items are bought, the menu calls addNewJob and the order is filled again.
class TruckOrderMenuCallbackNode : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "TruckOrderMenuCallbackNode";
    static TruckOrderMenuCallbackNode* create();

    int getSlotPosition() const { return _slotPosition; }
    void setSlotPosition(int slot) { _slotPosition = slot; }

    using ProductionMenu::addNewJob;
    // Retries the order of the remembered slot; true.
    bool addNewJob(const std::string& itemId, eng::Node* target, const bool& dragged) override;

protected:
    TruckOrderMenuCallbackNode() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    int _slotPosition = 0;
};
