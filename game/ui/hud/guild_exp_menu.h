#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/ui/node_reader.h"
#include "game/ui/hud/collect_bar.h"

namespace eng {
namespace ui {
class Layout;
class Text;
}  // namespace ui
}  // namespace eng

// The guild experience bar shown at the top of the screen while guild
// experience flies: the guild's level and its experience over 1500. The
// flying icons head for its level panel; it refreshes when the last one
// lands and then fades out.
class GuildExpMenu : public CollectBar {
public:
    static constexpr const char kNodeName[] = "GuildExpMenu";
    static constexpr const char kClassName[] = "GuildExpMenu";
    static constexpr const char kLayoutFile[] = "guild_level_bar";
    // Guilds have one level so far; the bar measures toward this.
    static constexpr int kCapacity = 1500;

    static GuildExpMenu* create();

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // Where flying guild experience lands, in world space.
    virtual eng::Vec2 getGxpDestination() const { return _gxpDestination; }
    // Shows the guild's experience again.
    void loadDataToNode() override;

protected:
    GuildExpMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    void initFromRootNode() override;
    size_t iconsInFlight() const override;
    void forgetChildren() override;

private:
    std::string _sourceFileName;
    eng::Vec2 _gxpDestination;
    eng::ui::Layout* _frame = nullptr;
    eng::ui::Text* _levelText = nullptr;
    eng::ui::Layout* _fillBar = nullptr;
    eng::Size _fillBarFullSize;
    eng::ui::Text* _scoreText = nullptr;
};

class GuildExpMenuReader : public eng::ui::ClassNodeReader<GuildExpMenuReader, GuildExpMenu> {};
