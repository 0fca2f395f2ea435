#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"

// The popup that congratulates the player on a new level and shows what it
// unlocks.
//
// Only what its opener relies on is here so far: the layout path and what
// its close button does. The level's rewards, the slots and the button
// itself come with the level-up popup.
class LevelUpMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "LevelUpMenu";
    static constexpr const char kClassName[] = "LevelUpMenu";
    static constexpr const char kLayoutFile[] = "levelup_popup";

    static LevelUpMenu* create();

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }

    // The close button: the popup leaves the scene.
    void close() { removeFromParent(); }

protected:
    LevelUpMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _sourceFileName;
};

class LevelUpMenuReader : public eng::ui::ClassNodeReader<LevelUpMenuReader, LevelUpMenu> {};
