#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"

class Machine;

// The bar over a machine under construction: the time left, the diamond
// speed-up and the guild-help button. Found in the running scene as
// "ProductionMenu", like the production menus, so only one opens at a time.
//
// Only what the machine hands over is here so far: the layout path and the
// owner. The countdown, the speed-up and the help button come with the farm
// menus.
class ConstructionProgressBarMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "ProductionMenu";
    static constexpr const char kClassName[] = "ConstructionProgressBarMenu";
    static constexpr const char kLayoutPath[] = "UI/production_waiting_bar_mc.csb";

    static ConstructionProgressBarMenu* create();

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // Not retained: the menu closes before its machine goes.
    Machine* getOwner() const { return _owner; }
    void setOwner(Machine* owner) { _owner = owner; }

protected:
    ConstructionProgressBarMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _sourceFileName;
    Machine* _owner = nullptr;
};

class ConstructionProgressBarMenuReader
    : public eng::ui::ClassNodeReader<ConstructionProgressBarMenuReader,
                                      ConstructionProgressBarMenu> {};
