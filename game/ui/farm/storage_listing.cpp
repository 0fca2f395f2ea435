/*
 * Turns a flat list of records into rows of cells and shows how full the store is. The total that
 * buildStorageRows gathers while it places cells is meant for showStorageFill, so the bar counts
 * just what is listed.
 */
#include "game/ui/farm/storage_listing.h"

#include <algorithm>
#include <string>

#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/static/item_data.h"

StorageRows buildStorageRows(const eng::ui::Widget* rowTemplate,
                             const std::vector<ItemData*>& records, std::size_t perRow,
                             const std::function<eng::ui::Widget*(const ItemData&)>& makeCell) {
    StorageRows built;
    if (!rowTemplate || perRow == 0) return built;
    // With 7 records and perRow 3 the rows start at 0, 3 and 6; the last fills place 1 with record
    // 6 and only loses its placeholders at places 2 and 3.
    for (std::size_t first = 0; first < records.size(); first += perRow) {
        eng::ui::Widget* row = rowTemplate->clone();
        if (!row) break;
        for (std::size_t place = 1; place <= perRow; ++place) {
            eng::Node* placeholder = row->getChildByName("item_" + std::to_string(place));
            const std::size_t index = first + place - 1;
            if (index < records.size() && placeholder && records[index]) {
                if (eng::ui::Widget* cell = makeCell(*records[index])) {
                    cell->setPosition(placeholder->getPosition());
                    cell->setAnchorPoint(placeholder->getAnchorPoint());
                    row->addChild(cell);
                    built.total += std::max(0, records[index]->quantity);
                }
            }
            // Removed only after the cell has read its position and anchor.
            if (placeholder) placeholder->removeFromParent();
        }
        built.rows.push_back(row);
    }
    return built;
}

void showStorageFill(eng::ui::Text* fillText, eng::ui::Widget* bar, const eng::Size& barFullSize,
                     long long total, int capacity) {
    if (fillText) fillText->setString(std::to_string(total) + "/" + std::to_string(capacity));
    if (!bar) return;
    // 30 of 75 gives 0.4 of the full width; 90 of 75 is cut to 1.
    const float filled =
        capacity > 0 ? std::min(1.0f, static_cast<float>(total) / static_cast<float>(capacity))
                     : 0.0f;
    bar->setContentSize(eng::Size(barFullSize.width * filled, barFullSize.height));
}
