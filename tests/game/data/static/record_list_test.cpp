/*
 * Checks RecordList::read, which hands the elements of an array, or the member values of an
 * object, to a reader function and returns how many it accepted. The reader answers an empty text
 * to keep a record or a reason to refuse it, and the reason is logged with the record's index or
 * member name.
 */
#include "game/data/static/record_list.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace {

// Keeps the records that are numbers, refuses the rest.
std::string keepNumbers(const rapidjson::Value& record) {
    return record.IsNumber() ? "" : "not a number";
}

TEST(RecordListTest, RefusedRecordsAreLoggedByTheirPlaceAndTheRestAreKept) {
    struct Case {
        const char* list;
        size_t kept;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {R"([1, "a", 2, null])",
         2,
         {"orders[1]: not a number; skipped", "orders[3]: not a number; skipped"}},
        {R"({"x": 1, "y": "b", "z\"q": [] })",
         1,
         {"orders[\"y\"]: not a number; skipped", "orders[\"z\"q\"]: not a number; skipped"}},
        {R"([])", 0, {}},
        {R"(7)", 0, {"orders is neither a list nor an object; none of its records is read"}},
    };
    for (const Case& c : cases) {
        rapidjson::Document list;
        list.Parse(c.list);
        farmtest::LogCapture log;
        EXPECT_EQ(c.kept, RecordList::read(list, "orders", keepNumbers)) << c.list;
        // The whole log is compared, so an extra line or another order fails too.
        EXPECT_EQ(c.logged, log.lines()) << c.list;
    }
}

}  // namespace
