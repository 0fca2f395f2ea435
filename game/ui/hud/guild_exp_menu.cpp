/*
 * Shows the guild's experience against a fixed capacity, reading it from the guild data
 * MQTTManager holds. The lookup keeps the fill bar's full size and the level panel's world
 * position, which is where flying experience heads. The base class then refills nothing by itself
 * while icons fly; a new value appears when loadDataToNode is called again.
 */
#include "game/ui/hud/guild_exp_menu.h"

#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_manager.h"
#include "game/ui/base/named_child.h"

GuildExpMenu* GuildExpMenu::create() { return eng::createAutoreleased<GuildExpMenu>(); }

void GuildExpMenu::initFromRootNode() {
    _frame = findNamedChild<eng::ui::Layout>(this, "size", "frame is null");
    // The layout's background colour stays on only when _debug is set.
    if (_frame && !_debug)
        _frame->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
    eng::Node* logo = findNamedChild<eng::Node>(_frame, "guild_logo", "guildLogo is null");
    eng::Node* levelPanel =
        findNamedChild<eng::Node>(logo, "guild_level_panel", "guildLevelPanel is null");
    _levelText = findNamedChild<eng::ui::Text>(levelPanel, "level_text", "levelText is null");
    // The panel's position is relative to the logo, so the logo converts it.
    if (levelPanel) _gxpDestination = logo->convertToWorldSpace(levelPanel->getPosition());
    eng::Node* scoreBar = findNamedChild<eng::Node>(_frame, "score_bar", "scoreBar is null");
    _fillBar = findNamedChild<eng::ui::Layout>(scoreBar, "bar", "fillBar is null");
    // Taken before setFill first changes the size, as each fill is a fraction of this width.
    if (_fillBar) _fillBarFullSize = _fillBar->getContentSize();
    _scoreText = findNamedChild<eng::ui::Text>(scoreBar, "score_text", "scoreText is null");
}

void GuildExpMenu::loadDataToNode() {
    // Read once so that text and bar agree: 375 gives "375/1500" and a quarter of the full width.
    const int exp = MQTTManager::getInstance()->getGuildData()->exp;
    if (_levelText) _levelText->setString("1");
    if (_scoreText) _scoreText->setString(std::to_string(exp) + "/" + std::to_string(kCapacity));
    // Not clamped: experience past the capacity draws past the frame.
    setFill(_fillBar, _fillBarFullSize, static_cast<float>(exp) / kCapacity);
}

size_t GuildExpMenu::iconsInFlight() const {
    // The bar starts to fade on the first frame that finds this list empty.
    return UserDataManager::getInstance()->getGxpCollecting().size();
}

void GuildExpMenu::forgetChildren() {
    _frame = nullptr;
    _levelText = nullptr;
    _fillBar = nullptr;
    _scoreText = nullptr;
}
