// Typed reading of one action's "parameters". Every getter records the first
// problem, so a rule reads everything it needs and then asks ok() once.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

namespace farmsrv {

class ActionParams {
public:
    explicit ActionParams(const rapidjson::Value& parameters) : p_(parameters) {}

    // T: a JSON string.
    std::string text(const char* name);
    // T holding a client-made id (see isOpaqueId).
    std::string id(const char* name);
    // T that may be empty, or else an id.
    std::string optionalId(const char* name);
    // N: a bare JSON integer within [min, max].
    int64_t number(const char* name, int64_t min, int64_t max);
    // D: a JSON string of a decimal integer within [min, max].
    int64_t decimal(const char* name, int64_t min, int64_t max);
    // A JSON array (empty value when missing, with the problem recorded).
    const rapidjson::Value& array(const char* name);

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    void fail(const std::string& problem);

private:
    const rapidjson::Value& p_;
    std::string problem_;
    rapidjson::Value emptyArray_{rapidjson::kArrayType};
};

}  // namespace farmsrv
