#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"

// The guild experience bar shown at the top of the screen while guild
// experience flies; the flying icons head for its level panel.
//
// Only what its opener and the flying icons rely on is here so far: the
// layout path, the fly target and the refresh. The fill and the fade-out
// come with the collect bars.
class GuildExpMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "GuildExpMenu";
    static constexpr const char kClassName[] = "GuildExpMenu";
    static constexpr const char kLayoutFile[] = "guild_level_bar";

    static GuildExpMenu* create();

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // Where flying guild experience lands, in world space.
    virtual eng::Vec2 getGxpDestination() const { return eng::Vec2::ZERO; }
    // Shows the guild's experience again.
    virtual void loadDataToNode() {}

protected:
    GuildExpMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _sourceFileName;
};

class GuildExpMenuReader : public eng::ui::ClassNodeReader<GuildExpMenuReader, GuildExpMenu> {};
