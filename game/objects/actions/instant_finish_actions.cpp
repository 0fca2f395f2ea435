/*
 * Works out where a running job stands and finishes it for diamonds. finishJobNow takes its price
 * from countdownOf, charges it, brings forward the end of a help request that covers the job, and
 * only then moves the finish time to now. The job stays in its queue, so taking it out and
 * re-timing the jobs behind it is left to the caller.
 */
#include "game/objects/actions/instant_finish_actions.h"

#include <algorithm>

#include "game/data/player/storage_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/utils.h"
#include "shared/speedup_rules/speed_up.h"

namespace player_actions {

JobCountdown countdownOf(int durationSeconds, int64_t finishMs, int64_t nowMs) {
    JobCountdown countdown;
    countdown.over = speeduprules::isOver(finishMs, nowMs);
    countdown.remainingSeconds = std::max<int64_t>(0, speeduprules::secondsLeft(finishMs, nowMs));
    // Leaves progress and price at 0 and avoids dividing by zero below. For a duration of 100
    // seconds with 25 left, progress comes to (100 - 25) / 100 = 0.75.
    if (durationSeconds <= 0) return countdown;
    const auto duration = static_cast<float>(durationSeconds);
    const auto remaining = static_cast<float>(countdown.remainingSeconds);
    // A finish further off than the duration (a clock moved back) shows an
    // empty bar, not a negative one.
    countdown.progress = std::clamp((duration - remaining) / duration, 0.0f, 1.0f);
    countdown.price = speeduprules::price(
        StaticDataManager::getInstance()->getInstantFinishPremiumCost(durationSeconds),
        durationSeconds, finishMs, nowMs);
    return countdown;
}

namespace {

// The request's end after the job it covers finished at now instead of at
// oldFinishMs; the request id to send, "" for a request that ended or none.
std::string shortenHelp(HelpRequestData* help, const std::string& productionId, int64_t oldFinishMs,
                        int64_t nowMs) {
    // A request that has already ended is left as it is.
    if (!help || help->completed <= nowMs) return "";
    // The last id in the list marks the end of the request, so finishing that job ends it now. The
    // empty id keeps the request out of the action sent to the server.
    if (!help->production_ids.empty() && help->production_ids.back() == productionId) {
        help->completed = nowMs;
        return "";
    }
    // Takes the time saved off the request's end. With now 2,000, an old finish of 5,000 and an
    // end of 12,000, 3,000 is saved and the end becomes 9,000. The inner max keeps an overdue job
    // from lengthening the request; the outer one keeps the end from falling before now.
    help->completed = std::max(nowMs, help->completed - std::max<int64_t>(0, oldFinishMs - nowMs));
    return help->help_request_id;
}

}  // namespace

ActionResult finishJobNow(ProductionData* job, const std::string& worldObjectId, int* spent,
                          HelpRequestData* help) {
    if (!job) return ActionResult::refused("no job to finish");
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    const int duration = StaticDataManager::getInstance()->getItemProduceDuration(job->item_id);
    const int price = countdownOf(duration, job->finish_time, now).price;
    if (!StorageDataManager::getInstance()->tryAddPremiumCoin(-price))
        return ActionResult::refused("not enough diamonds");
    Utils::changePremiumCoinProcess(-price);
    // Has to come before finish_time is overwritten: the saving is measured from the old finish
    // time and would otherwise be 0.
    const std::string helpId = shortenHelp(help, job->production_id, job->finish_time, now);
    job->finish_time = now;
    if (spent) *spent = price;
    if (!_debug) {
        // A non-empty helpId implies that help is not null, so help->completed is read only then;
        // otherwise 0 goes out with the empty id.
        ServerActionManager::getInstance()->insertInstantFinishAction(
            Utils::generateUUID(), job->production_id, worldObjectId,
            helpId.empty() ? 0ULL : static_cast<unsigned long long>(help->completed), helpId);
    }
    return ActionResult::done();
}

}  // namespace player_actions
