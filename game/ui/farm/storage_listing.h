#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/size.h"

class ItemData;
namespace eng::ui {
class Text;
class Widget;
}  // namespace eng::ui

// How the menus that list a store's goods (the storage menu, the sell
// popup) lay out their rows of cells and their fill bar.

struct StorageRows {
    std::vector<eng::ui::Widget*> rows;
    // The listed quantities summed (negative ones as 0).
    long long total = 0;
};

// Clones of the row template, perRow cells each: cell k of a row takes the
// position and anchor of the row's placeholder "item_" + k, which goes; so
// does a placeholder left over when the records run out. makeCell may give
// null for a record (it is then left out and not counted).
StorageRows buildStorageRows(const eng::ui::Widget* rowTemplate,
                             const std::vector<ItemData*>& records, std::size_t perRow,
                             const std::function<eng::ui::Widget*(const ItemData&)>& makeCell);

// "total/capacity" and the bar at its share of the full width. A store
// without capacity shows empty rather than dividing by zero; one holding
// more than it may shows full.
void showStorageFill(eng::ui::Text* fillText, eng::ui::Widget* bar, const eng::Size& barFullSize,
                     long long total, int capacity);
