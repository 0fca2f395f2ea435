#pragma once

#include <string>

#include "engine/core/create.h"
#include "game/ui/farm/storage_item.h"

// One goods cell of the sell popup: the storage menu's cell (icon and
// stored quantity) whose icon tap chooses the goods for the sale instead of
// showing their details.
class SellPopupItem : public StorageItem {
public:
    static SellPopupItem* create(const eng::ui::Widget* cellTemplate, const std::string& itemId,
                                 int quantity);

    using StorageItem::init;
    bool init(const eng::ui::Widget* cellTemplate, const std::string& itemId,
              int quantity) override;

    // The item id its icon's item component holds.
    std::string getItemId() const;

    void itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    SellPopupItem() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
