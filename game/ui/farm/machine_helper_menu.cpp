#include "game/ui/farm/machine_helper_menu.h"

#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/data/social/guild_data.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/machine.h"
#include "game/ui/farm/menu_icon_grid.h"

namespace {

constexpr const char kPhotoFile[] = "UI/ui_images/dummy_icon.png";
constexpr const char kFont[] = "UI/GROBOLD.ttf";

}  // namespace

MachineHelperMenu* MachineHelperMenu::create() {
    return eng::createAutoreleased<MachineHelperMenu>();
}

void MachineHelperMenu::initFromRootNode() {
    const std::vector<std::string> none;
    const auto& helpers = getOwner() ? getOwner()->getHelperIDList() : none;
    startRebuild(static_cast<int>(helpers.size()), "UI/machine_askhelp_", "helper.csb");
    const int shown = getShownCount();
    const GuildData* guild = MQTTManager::getInstance()->getGuildData();
    for (int i = 0; i < shown; ++i) {
        eng::Sprite* photo = eng::Sprite::create(kPhotoFile);
        if (!photo) photo = eng::Sprite::create();
        photo->setPosition(menuIconGridPosition(i, shown));
        if (eng::ui::Text* label =
                eng::ui::Text::create(guild->getGuildMemberName(helpers[i]), kFont, 18)) {
            label->setPosition(eng::Vec2(photo->getContentSize().width / 2, -10));
            photo->addChild(label);
        }
        addChild(photo, 0, "helper_" + std::to_string(i));
    }
}

void MachineHelperMenu::pickUpHelpers() {
    const GuildData* guild = MQTTManager::getInstance()->getGuildData();
    const int shown = getShownCount();
    const int saved =
        guild->helper_limit > 0 ? shown * guild->total_boost_time / guild->helper_limit : 0;
    _lastSavedText = "-" + std::to_string(saved);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (int i = 0; i < shown; ++i) {
        eng::Node* photo = getChildByName("helper_" + std::to_string(i));
        if (!photo) continue;
        eng::Sprite* flying = eng::Sprite::create(kPhotoFile);
        if (!flying) continue;
        flying->setPosition(photo->convertToWorldSpace(eng::Vec2::ZERO));
        flying->setOpacity(255);
        scene->addChild(flying, _onClickMenuZOrder);
        flying->runAction(
            eng::Sequence::create({eng::DelayTime::create(0.2f * static_cast<float>(i)),
                                   eng::Spawn::create({eng::MoveBy::create(1.0f, eng::Vec2(0, 120)),
                                                       eng::FadeOut::create(1.0f)}),
                                   eng::RemoveSelf::create()}));
        if (eng::ui::Text* label = eng::ui::Text::create(_lastSavedText, kFont, 22)) {
            flying->addChild(label);
        }
    }
}
