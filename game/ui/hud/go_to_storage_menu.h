#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"

// The storage fill bar shown at the top of the screen while goods fly into
// the barn or the silo; the flying icons head for its store icon.
//
// Only what its opener and the flying icons rely on is here so far: the
// layout path, the store type, the closing flag, the fly target and the
// refresh. The fill, the per-frame watch of the flying icons and the
// fade-out come with the collect bars.
class GoToStorageMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "GoToStorageMenu";
    static constexpr const char kClassName[] = "GoToStorageMenu";
    static constexpr const char kLayoutFile[] = "go_to_storage";

    static GoToStorageMenu* create();

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // ItemData::StorageType: the store whose fill the bar shows.
    int getType() const { return _type; }
    void setType(int storageType) { _type = storageType; }
    // True once the bar has started to fade out.
    bool getIsDestory() const { return _isDestory; }
    // Where flying item icons land, in world space.
    virtual eng::Vec2 getStorageIconPositionOnScreen() const { return eng::Vec2::ZERO; }
    // Shows the store's count and capacity again.
    virtual void loadDataToNode() {}

protected:
    GoToStorageMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    bool _isDestory = false;

private:
    std::string _sourceFileName;
    int _type = 0;
};

class GoToStorageMenuReader
    : public eng::ui::ClassNodeReader<GoToStorageMenuReader, GoToStorageMenu> {};
