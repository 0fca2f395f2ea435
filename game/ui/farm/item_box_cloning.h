#pragma once

#include <string>

#include "engine/ui/widget.h"

// The item boxes of the production menu layouts
// ("UI/production_menu_<n>item.csb"), shared by the menus that clone them.

// The layout of n boxes.
std::string itemBoxLayoutFor(int boxes);

// A copy of the model as a widget; null for a null model or one that is no
// widget.
eng::ui::Widget* cloneWidget(const eng::Node* model);

// The box of position F, cloned from "pdF" / "item_box", centred where the
// layout puts its corner and taking touches; null, with the line logged,
// when the layout lacks it.
eng::ui::Widget* cloneItemBox(eng::Node* layout, int position, const char* missingLine);
