#include "game/net/json_body.h"

#include <rapidjson/error/en.h>

#include "engine/core/log.h"

bool JsonBody::parse(const char* data, size_t size, rapidjson::Document* document,
                     const char* what) {
    document->Parse<rapidjson::kParseIterativeFlag>(data ? data : "", data ? size : 0);
    if (document->HasParseError()) {
        eng::log("%s is not JSON: %s (at byte %zu)", what,
                 rapidjson::GetParseError_En(document->GetParseError()),
                 document->GetErrorOffset());
        return false;
    }
    return true;
}
