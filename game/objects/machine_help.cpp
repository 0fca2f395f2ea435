// Guild help on a machine: when a request may be made, the request itself,
// what each help does to the finish times, and the marks that show it.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/social/guild_data.h"
#include "game/data/social/helper_list_file_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/farm_menus.h"
#include "game/objects/machine.h"
#include "game/objects/trade_menus.h"
#include "game/services/utils.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"

namespace {

// Help times are read from the server clock, so they compare directly with finish_time and
// help_cooldown_completed, which follow the same clock.
int64_t now() { return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()); }

// The test against this uses <=, so a player at level 5 is still refused and level 6 is the first
// that may ask.
constexpr int kMinimumHelpLevel = 5;

}  // namespace

// Null both when there is no building data and when no request has been recorded yet, so callers
// have to check the result.
const HelpRequestData* Machine::getGuildHelpRequest() const {
    const ProductionBuildingData* info = getProductionBuildingInfo();
    return info ? info->getHelpRequestData() : nullptr;
}

// The answer depends on the last request's record, which removeHelp leaves in _info after a
// request ends. A construction record on an unlaunched machine means its help is used up; the same
// record on a launched machine does not hold back the first production request.
bool Machine::isHelpAvaliable() const {
    if (UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) <=
            kMinimumHelpLevel ||
        !MQTTManager::getInstance()->hasJoinedGuild()) {
        return false;
    }
    // Set by onHelp and cleared by removeHelp, so a second request cannot start while one is
    // running.
    if (_isAskingForHelp) return false;
    const bool launched = _info->is_launched != 0;
    // With an empty queue there is no job whose time a helper could cut.
    if (launched && _info->getProductions().empty()) return false;
    if (const HelpRequestData* help = _info->getHelpRequestData()) {
        const bool construction = help->type == MHCommandPayload::CONSTUCTION;
        // A construction is helped once.
        if (construction && !launched) return false;
        // The bound is inclusive: with a cooldown that ends at 1500, a request is refused at 1500
        // and possible from 1501. A launched machine whose record is still the construction one
        // skips the wait.
        if (!(construction && launched) && _info->help_cooldown_completed >= now()) return false;
    }
    return !WorldObjectManager::getInstance()->isObjHelpActive(
        launched ? MHCommandPayload::PRODUCTION : MHCommandPayload::CONSTUCTION);
}

// Call this after isHelpAvaliable has passed, since the guild data is read here without a check.
// The record is created on the first request and refilled on later ones: id, guild and object
// fields are set at creation, while times, type, helpers and job ids are reset on each call. The
// request is sent last, when the record is complete.
void Machine::onHelp() {
    _isAskingForHelp = true;
    createHelpMark();
    HelpRequestData* help = _info->getHelpRequestData();
    if (!help) {
        help = new HelpRequestData();
        help->help_request_id = Utils::generateUUID();
        help->guild_id = MQTTManager::getInstance()->getGuildData()->guild_id;
        help->user_id = account_user_id;
        help->world_object_id = _info->world_object_id;
        help->world_object_model_id = _info->world_object_model_id;
        _info->setHelpRequestData(help);
    }
    const bool launched = _info->is_launched != 0;
    help->created = now();
    help->type = launched ? MHCommandPayload::PRODUCTION : MHCommandPayload::CONSTUCTION;
    // A construction request starts no cooldown, because the record's type already blocks a second
    // one. With a cooldown of 500, a production request made at 1000 sets 1500.
    if (launched) _info->help_cooldown_completed = help->created + _helpColddownTime;
    eng::trace("machine help cooldown %lld",
               static_cast<long long>(_info->help_cooldown_completed));
    // A reused record still names the previous round's helpers. Left in place, they would count
    // towards the helper limit and userHelp would turn the same guild members away as duplicates.
    help->helper_user_ids.clear();
    _helperIds.clear();
    eng::trace("onHelp call clearHelperIDList");
    HelperListFileManager::getInstance()->clearHelperIDList(_info->world_object_id);
    help->production_ids.clear();
    if (!launched) {
        help->completed = _info->finish_time;
    } else if (!_info->getProductions().empty()) {
        // This is a snapshot of the queue. Jobs added after the request are not in it, so userHelp
        // does not shorten them, and checkCurProduction ends the help when the last id listed here
        // completes.
        for (const ProductionData* job : _info->getProductions()) {
            help->production_ids.push_back(job->production_id);
        }
        help->completed = _info->getProductions().back()->finish_time;
    }
    eng::trace("Help rID: %s", help->help_request_id.c_str());
    ServerActionManager::getInstance()->insertMQTTMarkHelpAction(
        help->type, help->help_request_id, help->world_object_id, help->world_object_model_id,
        _info->getProductions());
}

// Applies one member's help to the running request. Nothing changes when there is no record, when
// the limit is already reached, or when this member has helped before; without the last test a
// repeated call would cut the times twice.
void Machine::userHelp(const std::string& helperUserId, int64_t reduceMs) {
    HelpRequestData* help = _info->getHelpRequestData();
    const int limit = MQTTManager::getInstance()->getGuildData()->helper_limit;
    if (!help || static_cast<int>(help->helper_user_ids.size()) >= limit) return;
    auto& helpers = help->helper_user_ids;
    if (std::find(helpers.begin(), helpers.end(), helperUserId) != helpers.end()) {
        eng::log("machine %s: %s has helped this request already", getName().c_str(),
                 helperUserId.c_str());
        return;
    }
    // The two lists live for different spans. The record's list serves the limit and the duplicate
    // test until the next request, while _helperIds holds helpers not yet picked up and is emptied
    // by pickUpHelperIcon.
    helpers.push_back(helperUserId);
    _helperIds.push_back(helperUserId);
    eng::trace("helpReduceTime = %lld", static_cast<long long>(reduceMs));
    const int64_t t = now();
    if (help->type == MHCommandPayload::CONSTUCTION) {
        // The result may lie in the past, which simply makes the construction ready at once.
        _info->finish_time -= reduceMs;
        help->completed = _info->finish_time;
    } else {
        // The carry doubles when a job ends before the help is used up, as
        // the server computes it; the server keeps its own times, so the
        // client's must follow the same rule to agree with the next bundle.
        int64_t carry = reduceMs;
        int64_t latest = 0;
        // The order of the ids matters because carry passes from one job to the next. An id whose
        // job has already left the queue matches nothing and leaves carry as it was.
        for (const std::string& id : help->production_ids) {
            for (ProductionData* job : _info->getProductions()) {
                if (job->production_id != id) continue;
                // With reduceMs 100, t 1000 and jobs ending at 1030 and 1200: 1030 - 100 is before
                // 1000, so the first job ends at 1000 with leftOver 30 and carry becomes 200 - 30
                // = 170. The second then ends at 1200 - 170 = 1030, and carry returns to 100 for a
                // third.
                if (job->finish_time - carry < t) {
                    const int64_t leftOver = job->finish_time - t;
                    job->finish_time = t;
                    carry = 2 * carry - leftOver;
                } else {
                    job->finish_time -= carry;
                    carry = reduceMs;
                }
                latest = std::max(latest, job->finish_time);
            }
        }
        help->completed = latest;
    }
    // The helper who fills the limit still has the time cut applied above; then the request
    // closes, even if jobs are still running.
    if (static_cast<int>(helpers.size()) >= limit) {
        help->completed = t;
        removeHelp();
    }
    // This has to follow removeHelp, which takes the particle effect away. The refresh puts it
    // back because the record still lists helpers, so the last helper is shown too.
    refreshHelperMenu();
}

// Ends the request but keeps its record in _info, since isHelpAvaliable needs the old type. The
// mark and effect go even when there is no record; the buffered command and the guild row are
// found by the request id and need one.
void Machine::removeHelp() {
    _isAskingForHelp = false;
    if (eng::Node* mark = getChildByName(kHelpMarkName)) {
        mark->stopAllActions();
        removeChild(mark, true);
    }
    removeGetHelpParticleEffect();
    eng::trace("removeHelp call clearHelperIDList");
    const HelpRequestData* help = _info->getHelpRequestData();
    if (!help) return;
    MQTTManager::getInstance()->removeMarkHelpCommandFromBuffer(help->help_request_id);
    TradeMenus::get().removeGuildHelpRow(help->help_request_id);
}

// The ids are handed to the file manager and written out before _helperIds is cleared, or they
// would be lost. The menu is rebuilt after the clearing so that it reflects the emptied list.
// Returns true even when nobody was waiting.
bool Machine::pickUpHelperIcon() {
    eng::trace("Pick up helper %d", static_cast<int>(_helperIds.size()));
    FarmMenus& menus = FarmMenus::get();
    MachineHelperMenu* menu = getHelperMenu();
    if (menu) menus.pickUpHelpers(menu);
    HelperListFileManager* file = HelperListFileManager::getInstance();
    file->addHelperIDList(_info->world_object_id, _helperIds);
    file->writeHelperIDListToFile();
    _helperIds.clear();
    if (menu) menus.rebuild(menu);
    removeGetHelpParticleEffect();
    return true;
}

// The menu's node is a sibling of the machine, not a child, so the machine must already have a
// parent. Its position is worked out once here from the machine's own.
void Machine::createHelperMenu() {
    if (!getParent() || getHelperMenu()) return;
    FarmMenus& menus = FarmMenus::get();
    MachineHelperMenu* menu = menus.createHelperMenu(this);
    eng::Node* node = menus.nodeOf(menu);
    if (!node) return;
    _helperMenuOffset = eng::Vec2(0, getContentSize().height - 20);
    node->setPosition(getPosition() + _helperMenuOffset);
    getParent()->addChild(node, _onClickMenuZOrder - 1);
    setHelperMenu(menu);
    menus.rebuild(menu);
}

void Machine::refreshHelperMenu() {
    if (MachineHelperMenu* menu = getHelperMenu()) FarmMenus::get().rebuild(menu);
    const HelpRequestData* help = _info->getHelpRequestData();
    if (help && !help->helper_user_ids.empty()) createGetHelpParticleEffect();
}

// The child's name serves as the guard, so repeated calls leave one mark. If the skeleton cannot
// be had, no mark appears but the request in onHelp goes on.
void Machine::createHelpMark() {
    eng::trace("createMarkHelp");
    if (getChildByName(kHelpMarkName)) return;
    eng::SkeletonData* data = AssetManager::getInstance()->getSkeletonData("help_board");
    if (!data) return;
    eng::trace("HelpMark");
    eng::SkeletonAnimation* mark = eng::SkeletonAnimation::createWithData(data, false);
    if (!mark) return;
    mark->setName(kHelpMarkName);
    mark->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    // The offset counts from the middle of the machine's bottom edge. A bakery 356 wide with the
    // offset (60, 40) gets its mark at (238, 40).
    mark->setPosition(eng::Vec2(getContentSize().width / 2, 0) + _helpMarkPosition);
    mark->setToSetupPose();
    mark->setAnimation(0, "idle", true);
    addChild(mark, 11);
    eng::trace("Add Help");
}

// Named like the help mark, so several helpers in a row share one effect instead of stacking new
// ones.
void Machine::createGetHelpParticleEffect() {
    if (getChildByName(kHelpParticleName)) return;
    eng::ParticleSystem* effect = eng::ParticleSystem::create(_helpParticleEffectFilePath);
    if (!effect) return;
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(eng::Vec2(getContentSize().width / 2, 136));
    effect->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    addChild(effect, 13, kHelpParticleName);
}

void Machine::removeGetHelpParticleEffect() {
    if (auto* effect = dynamic_cast<eng::ParticleSystem*>(getChildByName(kHelpParticleName))) {
        effect->stopSystem();
        removeChild(effect, true);
    }
}
