#include "game/net/server_link_settings.h"

#include "game/data/string_builder.h"

std::string serverDomain;

void appendServerPathPrefix(StringBuilder* out) {
    out->append(serverDomain)->append(serverSubName)->append("_")->append(versionCode);
}
