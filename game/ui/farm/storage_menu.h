#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"

// The stock of the barn or the silo, opened by a tap on the building; found
// in the running scene as "StorageMenu".
//
// Only what the buildings hand over is here so far: the layout path, the
// store and the owner. The item pages and the upgrade come with the farm
// menus.
class StorageMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "StorageMenu";
    static constexpr const char kClassName[] = "StorageMenu";
    static constexpr const char kLayoutFile[] = "storage_popup";

    static StorageMenu* create();

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // 0 the silo, 1 the barn.
    int getType() const { return _type; }
    void setType(int type) { _type = type; }
    // The building; not retained.
    eng::Node* getOwner() const { return _owner; }
    void setOwner(eng::Node* owner) { _owner = owner; }

protected:
    StorageMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _sourceFileName;
    int _type = 0;
    eng::Node* _owner = nullptr;
};

class StorageMenuReader : public eng::ui::ClassNodeReader<StorageMenuReader, StorageMenu> {};
