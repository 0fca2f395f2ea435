/*
 * Reads the parameters of one action and remembers the first thing wrong with them. A getter that
 * fails still returns a harmless value (empty text, the minimum or an empty array), so a rule can
 * read on without stopping at each step. Those values mean nothing until ok() has been asked.
 */
#include "server/src/action_params.h"

#include "server/src/ids.h"
#include "server/src/json_util.h"

namespace farmsrv {

void ActionParams::fail(const std::string& problem) {
    // Later problems are dropped, so the message names the first parameter that failed in reading
    // order.
    if (problem_.empty()) {
        problem_ = problem;
    }
}

std::string ActionParams::text(const char* name) {
    std::optional<std::string> v = textMember(p_, name);
    if (!v) {
        fail(std::string("\"") + name + "\" must be a string");
        return {};
    }
    return *v;
}

std::string ActionParams::id(const char* name) {
    std::string v = text(name);
    // ok() covers all earlier reads too: once one has failed, the form of this id is not checked,
    // as the action is already refused.
    if (ok() && !isOpaqueId(v)) {
        fail(std::string("\"") + name + "\" is not a valid id");
    }
    return v;
}

std::string ActionParams::optionalId(const char* name) {
    std::string v = text(name);
    if (ok() && !v.empty() && !isOpaqueId(v)) {
        fail(std::string("\"") + name + "\" is not a valid id");
    }
    return v;
}

int64_t ActionParams::number(const char* name, int64_t min, int64_t max) {
    std::optional<int64_t> v = integerMember(p_, name);
    // Both bounds are allowed: for 1 to 10, the values 1 and 10 pass, while 0 and 11 fail and
    // return 1.
    if (!v || *v < min || *v > max) {
        fail(std::string("\"") + name + "\" must be an integer from " + std::to_string(min) +
             " to " + std::to_string(max));
        return min;
    }
    return *v;
}

int64_t ActionParams::decimal(const char* name, int64_t min, int64_t max) {
    std::optional<int64_t> v = decimalMember(p_, name);
    if (!v || *v < min || *v > max) {
        fail(std::string("\"") + name + "\" must be decimal text from " + std::to_string(min) +
             " to " + std::to_string(max));
        return min;
    }
    return *v;
}

const rapidjson::Value& ActionParams::array(const char* name) {
    const rapidjson::Value* v = findMember(p_, name);
    if (v == nullptr || !v->IsArray()) {
        fail(std::string("\"") + name + "\" must be an array");
        // The reference points to a member, so it must not outlive this object.
        return emptyArray_;
    }
    return *v;
}

}  // namespace farmsrv
