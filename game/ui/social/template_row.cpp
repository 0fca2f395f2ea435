/*
 * Fills a bare widget from a layout template; UserMessageSlot looks up its children by name only
 * after this has succeeded.
 */
#include "game/ui/social/template_row.h"

#include "engine/core/log.h"
#include "engine/ui/node_cloning.h"

bool TemplateRow::initFromTemplate(const eng::ui::Widget* rowTemplate) {
    if (!eng::ui::Widget::init()) return false;
    if (!rowTemplate) {
        eng::log("super_bg is null");
        return false;
    }
    eng::ui::copyNodeProperties(*rowTemplate, this);
    setContentSize(rowTemplate->getContentSize());
    copyClonedChildren(rowTemplate);
    return true;
}
