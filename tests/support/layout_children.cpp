/*
 * Loads a layout once per set and looks up each path below its root, adding non-fatal failures so
 * one run reports every miss.
 */
#include "tests/support/layout_children.h"

#include <gtest/gtest.h>

#include "desktop/script/menu_path.h"
#include "engine/ui/layout_loader.h"

namespace farmtest {

void expectLayoutChildren(const std::string& file, const std::vector<std::string>& paths,
                          const std::vector<std::string>& sets) {
    for (const std::string& set : sets) {
        // Set "pad" and file "row" give "UI/pad/row"; an empty set drops the folder and its slash,
        // giving "UI/row".
        const std::string name = set.empty() ? "UI/" + file : "UI/" + set + "/" + file;
        eng::Node* root = eng::ui::LayoutLoader::createNode(name);
        if (!root) {
            ADD_FAILURE() << set << " " << file << ": the layout does not load";
            continue;
        }
        for (const std::string& path : paths) {
            std::string error;
            if (!menupath::findBelow(root, path, &error, menupath::Reach::children))
                ADD_FAILURE() << set << " " << file << ": " << path << ": " << error;
        }
    }
}

}  // namespace farmtest
