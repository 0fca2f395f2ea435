#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/reader_registry.h"
#include "game/data/static/game_globals.h"

// "UI/" + the layout set + "/" + file + ".csb".
inline std::string menuLayoutPath(const std::string& file) {
    return "UI/" + _padPhone + "/" + file + ".csb";
}

// Loads a popup the way every opener does: registers Menu's reader under
// Menu::kClassName + "Reader", loads Menu::kLayoutFile of the current layout
// set, lays the node out and gives it its layout path. Null, logged, when the
// layout is missing or its root is not a Menu.
template <class Menu, class Reader>
Menu* loadMenuLayout() {
    const std::string path = menuLayoutPath(Menu::kLayoutFile);
    eng::ui::ReaderRegistry::getInstance()->registerReader(
        std::string(Menu::kClassName) + "Reader",
        [] { return static_cast<eng::ui::NodeReader*>(Reader::getInstance()); });
    Menu* menu = dynamic_cast<Menu*>(eng::ui::LayoutLoader::createNode(path));
    if (!menu) {
        eng::log("%s is null", path.c_str());
        return nullptr;
    }
    eng::ui::LayoutLoader::doLayout(menu);
    menu->setSourceFileName(path);
    return menu;
}
