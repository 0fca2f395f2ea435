#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"

// The achievements popup, opened from the home; found in the running scene
// as "AchievementMenu".
//
// Only the opening is here so far; the achievement slots and claiming come
// with the player menus.
class AchievementMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "AchievementMenu";
    static constexpr const char kClassName[] = "AchievementMenu";
    static constexpr const char kLayoutFile[] = "achievements_popup";

    static AchievementMenu* create();
    // Shows the open popup again, or opens it centred on the window.
    static void tryOpen();

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }

protected:
    AchievementMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _sourceFileName;
};

class AchievementMenuReader
    : public eng::ui::ClassNodeReader<AchievementMenuReader, AchievementMenu> {};
