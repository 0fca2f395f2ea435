#pragma once

#include <cstdint>
#include <string>
#include <utility>

// One stock line of the player's storage.
class ItemData {
public:
    // The store a line lives in; any other value selects no store.
    enum StorageType { SILO = 0, BARN = 1, OTHER = 2 };

    ItemData() = default;
    ItemData(std::string itemId, int32_t qty, int storageType)
        : item_id(std::move(itemId)), quantity(qty), storage_type(storageType) {}

    std::string item_id;
    int32_t quantity = 0;
    int storage_type = SILO;
};
