#include "game/data/static/record_list.h"

#include "engine/core/log.h"

size_t RecordList::read(const rapidjson::Value& list, const char* listName, const Reader& read) {
    size_t kept = 0;
    // The record's place in the list is spelt out only for the log line of
    // a refusal: most lists are read whole, and the bundle's run to
    // thousands of records.
    auto readOne = [&](const rapidjson::Value& record, const auto& place) {
        const std::string why = read(record);
        if (why.empty()) {
            ++kept;
        } else {
            logSkipped(listName + place(), why);
        }
    };
    if (list.IsArray()) {
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            readOne(list[i], [i] { return "[" + std::to_string(i) + "]"; });
        }
    } else if (list.IsObject()) {
        for (const auto& member : list.GetObject()) {
            readOne(member.value, [&member] {
                return "[\"" + std::string(member.name.GetString(), member.name.GetStringLength()) +
                       "\"]";
            });
        }
    } else {
        eng::log("%s is neither a list nor an object; none of its records is read", listName);
    }
    return kept;
}

void RecordList::logSkipped(const std::string& record, const std::string& why) {
    eng::log("%s: %s; skipped", record.c_str(), why.c_str());
}
