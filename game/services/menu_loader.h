#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/reader_registry.h"
#include "engine/ui/widget.h"
#include "game/data/static/game_globals.h"

// "UI/" + the layout set + "/" + file + ".csb".
inline std::string menuLayoutPath(const std::string& file) {
    return "UI/" + _padPhone + "/" + file + ".csb";
}

// Loads a layout whose root is built by the reader registered under
// readerBase + "Reader" (registering it again is harmless), lays the node
// out and gives it its layout path. Null, logged as "<what> is null", when
// the layout is missing or its root is not a Menu.
template <class Menu, class Reader>
Menu* loadLayoutAs(const std::string& readerBase, const std::string& path,
                   const std::string& what) {
    eng::ui::ReaderRegistry::getInstance()->registerReader(readerBase + "Reader", [] {
        return static_cast<eng::ui::NodeReader*>(Reader::getInstance());
    });
    Menu* menu = dynamic_cast<Menu*>(eng::ui::LayoutLoader::createNode(path));
    if (!menu) {
        eng::log("%s is null", what.c_str());
        return nullptr;
    }
    eng::ui::LayoutLoader::doLayout(menu);
    menu->setSourceFileName(path);
    return menu;
}

// Loads a popup the way every opener does: Menu::kLayoutFile of the current
// layout set, built through Menu::kClassName + "Reader".
template <class Menu, class Reader>
Menu* loadMenuLayout() {
    const std::string path = menuLayoutPath(Menu::kLayoutFile);
    return loadLayoutAs<Menu, Reader>(Menu::kClassName, path, path);
}

// The named widget of a template file (the root itself when it has the
// name); null when the file or the widget is missing. The file's tree goes
// with the caller's autorelease pool, so the caller copies what it keeps.
inline eng::ui::Widget* loadTemplateWidget(const std::string& file, const char* name) {
    eng::Node* root = eng::ui::LayoutLoader::createNode(file);
    if (!root) return nullptr;
    if (root->getName() == name) return dynamic_cast<eng::ui::Widget*>(root);
    return root->getChildByName<eng::ui::Widget*>(name);
}
