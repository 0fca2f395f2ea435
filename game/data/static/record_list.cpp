#include "game/data/static/record_list.h"

#include "engine/core/log.h"

size_t RecordList::read(const rapidjson::Value& list, const char* listName, const Reader& read) {
    size_t kept = 0;
    auto readOne = [&](const rapidjson::Value& record, const std::string& place) {
        const std::string why = read(record);
        if (why.empty()) {
            ++kept;
        } else {
            logSkipped(listName + place, why);
        }
    };
    if (list.IsArray()) {
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            readOne(list[i], "[" + std::to_string(i) + "]");
        }
    } else if (list.IsObject()) {
        for (const auto& member : list.GetObject()) {
            const std::string name(member.name.GetString(), member.name.GetStringLength());
            readOne(member.value, "[\"" + name + "\"]");
        }
    } else {
        eng::log("%s is neither a list nor an object; none of its records is read", listName);
    }
    return kept;
}

void RecordList::logSkipped(const std::string& record, const std::string& why) {
    eng::log("%s: %s; skipped", record.c_str(), why.c_str());
}
