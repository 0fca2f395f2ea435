/*
 * Shows a machine's helpers as cards above it and, when the help is picked up, sends copies of
 * them flying off the top with a label of the time saved. initFromRootNode() rebuilds the cards
 * and names them "helper_" + i; pickUpHelpers() finds them by those names, so it depends on an
 * earlier rebuild. The copies and the label are added to the running scene, not to this menu, so
 * they do not depend on it to finish, and each removes itself when its actions end.
 */
#include "game/ui/farm/machine_helper_menu.h"

#include "engine/actions/actions.h"
#include "engine/core/random.h"
#include "engine/render/label.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/node_cloning.h"
#include "engine/ui/text.h"
#include "game/data/social/guild_data.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/machine.h"
#include "game/services/resource_ids.h"
#include "game/services/utils.h"

namespace {

constexpr float kInitialScale = 1.5f;
constexpr float kFlyingScale = 1.2f;
constexpr float kCardDelay = 0.2f;
constexpr int kFlightSpread = 100;
constexpr const char kMemberPhotoFolder[] = "photo/";

}  // namespace

MachineHelperMenu* MachineHelperMenu::create() {
    return eng::createAutoreleased<MachineHelperMenu>();
}

bool MachineHelperMenu::init() {
    if (!MachineOverheadMenu::init()) return false;
    setScale(kInitialScale);
    return true;
}

// Each helper is worth an equal share of the full boost. With 200 seconds, a limit of 3 and 2
// helpers, the result is 133; dividing in whole numbers first would give 66 each and lose a
// second.
long long MachineHelperMenu::savedSeconds(int helpers, int totalBoostSeconds, int helperLimit) {
    // A limit of zero would otherwise be a division by zero.
    if (helpers <= 0 || helperLimit <= 0) return 0;
    return static_cast<long long>(
        static_cast<float>(helpers) *
        (static_cast<float>(totalBoostSeconds) / static_cast<float>(helperLimit)));
}

// An empty result tells the caller to keep the picture the model card came with.
std::string MachineHelperMenu::photoPathOf(const std::string& userId) {
    // This one helper has a fixed picture, returned without looking for a file; the name on the
    // card is chosen by the same test.
    if (userId == _randyUserID) return _randyPhotoFilePath;
    const std::string path = picturePathForId(kMemberPhotoFolder, userId);
    if (path.empty() || !eng::FileUtils::getInstance()->isFileExist(path)) return "";
    return path;
}

void MachineHelperMenu::initFromRootNode() {
    const std::vector<std::string> none;
    const auto& helpers = getOwner() ? getOwner()->getHelperIDList() : none;
    startRebuild(static_cast<int>(helpers.size()), "UI/machine_askhelp_", "helper.csb");
    eng::ui::Widget* panel = clonePanel("helpers_panel", "helper_bg");
    if (!panel) return;
    const GuildData* guild = MQTTManager::getInstance()->getGuildData();
    // Every slot of the layout holds a model card, blank with its star: a
    // slot with no helper goes, and a helper's card takes its slot's place,
    // so no blank card shows and "helper_" + i names the card alone.
    for (int i = 1; i <= getLayoutSlots(); ++i) {
        eng::Node* slot = panel->getChildByName("helper_" + std::to_string(i));
        if (!slot) continue;
        // A slot past the shown count gets no model and so no card, but it still runs into the
        // removal below.
        eng::Node* model = i <= getShownCount() ? slot->getChildByName("friend_photo") : nullptr;
        auto* card = model ? dynamic_cast<eng::ui::Widget*>(eng::ui::cloneNode(model)) : nullptr;
        if (card) {
            // Place, scale and order are copied before the slot is removed, since removal may free
            // it together with the model inside it.
            card->setPosition(slot->getPosition());
            card->setScale(slot->getScale());
            card->setLocalZOrder(slot->getLocalZOrder());
        }
        slot->removeFromParent();
        if (!card) continue;
        const std::string& helperId = helpers[static_cast<size_t>(i - 1)];
        card->setName("helper_" + std::to_string(i));
        card->setTouchEnabled(false);
        card->removeChildByName("level_star", true);
        if (auto* name = card->getChildByName<eng::ui::Text*>("player_name")) {
            name->setString(helperId == _randyUserID ? _randyName
                                                     : guild->getGuildMemberName(helperId));
            Utils::forceSetFontStyle(name);
        }
        const std::string photo = photoPathOf(helperId);
        if (auto* image = card->getChildByName<eng::ui::ImageView*>("photo");
            image && !photo.empty())
            image->loadTexture(photo);
        panel->addChild(card);
    }
}

void MachineHelperMenu::pickUpHelpers() {
    const int shown = getShownCount();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::ui::Widget* panel = getPanel();
    if (shown == 0 || !panel) return;
    // Without a running scene nothing flies, but the saved time below is still worked out and kept
    // in _lastSavedText.
    for (int i = 1; i <= shown && scene; ++i) {
        eng::Node* card = panel->getChildByName("helper_" + std::to_string(i));
        eng::Node* flying = card ? eng::ui::cloneNode(card) : nullptr;
        if (!flying) continue;
        // The card's position is relative to the panel, while the copy goes into the scene;
        // converting it makes the copy start where the card is seen.
        flying->setPosition(panel->convertToWorldSpace(card->getPosition()));
        // Outside the menu the copy loses the menu's own scale, so it is multiplied in: a card at
        // 1 in a menu at 1.5 flies at 1.8.
        flying->setScale(card->getScale() * getScale() * kFlyingScale);
        scene->addChild(flying, _itemIconZOrder);
        getHelper(flying, static_cast<float>(i) * kCardDelay);
    }
    const GuildData* guild = MQTTManager::getInstance()->getGuildData();
    const long long saved = savedSeconds(shown, guild->total_boost_time, guild->helper_limit);
    _lastSavedText = "-" + Utils::getTimeStringFromSecond(static_cast<unsigned long long>(saved));
    if (!scene) return;
    eng::Label* label = eng::Label::createWithTTF(_lastSavedText, kSavedFont, 35);
    if (!label) return;
    label->enableOutline(eng::Color4B(128, 128, 128, 128), 2);
    Utils::setFontStyle(label);
    label->setSystemFontSize(35);
    label->enableShadow(eng::Color4B(0, 0, 0, 255), eng::Size(2, -2));
    label->setPosition(convertToWorldSpace(eng::Vec2::ZERO) + eng::Vec2(0, -50));
    scene->addChild(label, _itemIconZOrder);
    // Faded, the label has said what it had to and goes.
    label->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::FadeOut::create(1.0f),
                                                   eng::MoveBy::create(1.5f, eng::Vec2(0, -100))}),
                               eng::RemoveSelf::create()}));
}

// Sends a card to the top edge of the window. The target is taken from the card's present
// position, so the card must be placed before this call.
void MachineHelperMenu::getHelper(eng::Node* card, float delay) {
    const float height = eng::Director::getInstance()->getWinSize().height;
    // The sideways shift spreads the cards: one at x 300 ends somewhere from 200 to 400.
    const eng::Vec2 target(
        card->getPositionX() + static_cast<float>(eng::randomInt(-kFlightSpread, kFlightSpread)),
        height);
    // The wait comes first in the sequence, so the card hangs still until its turn, and the
    // removal comes last, once the flight is done.
    card->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::EaseBackIn::create(eng::MoveTo::create(1.5f, target)),
         eng::RemoveSelf::create()}));
}
