#pragma once

#include "engine/core/create.h"
#include "game/ui/farm/production_menu.h"

// Owns the not-enough-resources menu of a visitor request: once the missing
// items are bought, the menu calls addNewJob and the request is served again.
class NPCRequestMenuCallbackNode : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "NPCRequestMenuCallbackNode";
    static NPCRequestMenuCallbackNode* create();

    int getRequestIndex() const { return _requestIndex; }
    void setRequestIndex(int slot) { _requestIndex = slot; }

    using ProductionMenu::addNewJob;
    // Retries the request of the remembered slot; true.
    bool addNewJob(const std::string& itemId, eng::Node* target, const bool& dragged) override;

protected:
    NPCRequestMenuCallbackNode() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    int _requestIndex = 0;
};
