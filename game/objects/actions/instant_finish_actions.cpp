#include "game/objects/actions/instant_finish_actions.h"

#include <algorithm>
#include <cmath>

#include "game/data/player/storage_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/utils.h"

namespace player_actions {

JobCountdown countdownOf(int durationSeconds, int64_t finishMs, int64_t nowMs) {
    JobCountdown countdown;
    // Truncating toward zero: a job less than a second past its end still
    // reads 0 and keeps its button.
    const int64_t left = (finishMs - nowMs) / 1000;
    countdown.over = left < 0;
    countdown.remainingSeconds = std::max<int64_t>(0, left);
    if (durationSeconds <= 0) return countdown;
    const auto duration = static_cast<float>(durationSeconds);
    const auto remaining = static_cast<float>(countdown.remainingSeconds);
    // A finish further off than the duration (a clock moved back) shows an
    // empty bar, not a negative one.
    countdown.progress = std::clamp((duration - remaining) / duration, 0.0f, 1.0f);
    const auto cost = static_cast<float>(
        StaticDataManager::getInstance()->getInstantFinishPremiumCost(durationSeconds));
    // Single precision, as the server computes it, so both agree on the price.
    countdown.price = static_cast<int>(std::ceil(cost * (remaining / duration)));
    return countdown;
}

ActionResult finishJobNow(ProductionData* job, const std::string& worldObjectId, int* spent) {
    if (!job) return ActionResult::refused("no job to finish");
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    const int duration = StaticDataManager::getInstance()->getItemProduceDuration(job->item_id);
    const int price = countdownOf(duration, job->finish_time, now).price;
    if (!StorageDataManager::getInstance()->tryAddPremiumCoin(-price))
        return ActionResult::refused("not enough diamonds");
    Utils::changePremiumCoinProcess(-price);
    job->finish_time = now;
    if (spent) *spent = price;
    if (!_debug) {
        ServerActionManager::getInstance()->insertInstantFinishAction(
            Utils::generateUUID(), job->production_id, worldObjectId, 0, "");
    }
    return ActionResult::done();
}

}  // namespace player_actions
