#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <functional>
#include <string>

// The one rule for the record lists the server sends (placed objects, truck
// orders, visitor requests, market slots, adverts): a record that fails its
// checks is logged, naming the record and why, and skipped, and the rest of
// the list is still read. One bad record must not cost the player the farm,
// and a list the client can build from is better than a login that never
// ends.
class RecordList {
public:
    // What a reader makes of one record: "" when it kept the record,
    // otherwise why it refused it (a phrase such as "position 99 is off the
    // board").
    using Reader = std::function<std::string(const rapidjson::Value& record)>;

    // Hands every record of `list` to `read`, in order: the elements of an
    // array, or the member values of an object. A refused record is logged
    // as `listName`[index] or `listName`["member name"]; a list that is
    // neither an array nor an object is logged and holds no records. Returns
    // how many records were kept.
    static size_t read(const rapidjson::Value& list, const char* listName, const Reader& read);

    // The same log line for a record refused after reading, such as an object
    // that cannot stand on the map: "<record>: <why>; skipped".
    static void logSkipped(const std::string& record, const std::string& why);
};
