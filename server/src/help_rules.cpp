#include "server/src/help_rules.h"

#include <algorithm>

namespace farmsrv {

bool applyHelp(WorldObject& machine, const std::string& helperId, int64_t boostMs, int helperLimit,
               int64_t nowMs) {
    if (!machine.help || static_cast<int>(machine.help->helperIds.size()) >= helperLimit) {
        return false;
    }
    HelpRequest& h = *machine.help;
    h.helperIds.push_back(helperId);
    if (h.type == "construction") {
        machine.finishMs -= boostMs;
        h.completedMs = machine.finishMs;
    } else {
        int64_t carry = boostMs;
        int64_t latest = 0;
        for (const std::string& id : h.productionIds) {
            auto job = std::find_if(machine.productions.begin(), machine.productions.end(),
                                    [&](const Production& p) { return p.id == id; });
            if (job == machine.productions.end()) {
                continue;
            }
            if (job->finishMs - carry < nowMs) {
                // The job ends now; what it could not use is carried on, on top
                // of the carry itself (the client adds both, so the server does too).
                const int64_t left = job->finishMs - nowMs;
                job->finishMs = nowMs;
                carry = 2 * carry - left;
            } else {
                job->finishMs -= carry;
                carry = boostMs;
            }
            latest = std::max(latest, job->finishMs);
        }
        h.completedMs = latest;
    }
    if (static_cast<int>(h.helperIds.size()) >= helperLimit) {
        h.completedMs = nowMs;
    }
    return true;
}

}  // namespace farmsrv
