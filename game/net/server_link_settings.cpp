#include "game/net/server_link_settings.h"

#include "game/data/static/string_builder.h"

std::string serverDomain;

void appendServerPathPrefix(StringBuilder* out) {
    out->append(serverDomain)->append(serverSubName)->append("_")->append(versionCode);
}
