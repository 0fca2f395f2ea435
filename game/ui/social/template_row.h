#pragma once

#include <new>
#include <utility>

#include "engine/ui/widget.h"

// A list row made from a layout's row template: the template's size,
// anchor and a copy of its children, so that every row of a list looks up
// the same child names.
class TemplateRow : public eng::ui::Widget {
protected:
    // False without a template (a broken package): the row stays empty.
    bool initFromTemplate(const eng::ui::Widget* rowTemplate);
};

// Two-phase creation of a row class: Row::initRow(args...) after the
// constructor; an autoreleased row, or null when initRow fails.
template <class Row, class... Args>
Row* createTemplateRow(Args&&... args) {
    Row* row = new (std::nothrow) Row();
    if (row && row->initRow(std::forward<Args>(args)...)) {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}
