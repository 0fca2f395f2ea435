#pragma once

#include <string>
#include <utility>

// One line of an item list: the ingredients of a job, or a shortfall shown by
// the not-enough-resources menu.
struct ConsumeItem {
    ConsumeItem() = default;
    ConsumeItem(std::string id, int qty) : itemId(std::move(id)), quantity(qty) {}

    std::string itemId;
    int quantity = 0;
};
