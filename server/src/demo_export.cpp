/*
 * Builds two texts from the loaded data set and writes them into a directory. The static text is
 * the data set's own wire form with its level table padded. The user text is put together here as
 * JSON: the starting farm's user values and stocks go into a successful answer for one made-up
 * player. Each text is complete in memory before its file is opened.
 */
#include "server/src/demo_export.h"

#include "server/src/data_set.h"
#include "server/src/json_util.h"
#include "server/src/player_state.h"
#include "server/src/time_text.h"
#include "server/src/wire_format.h"

#include <fstream>

namespace farmsrv {
namespace {

// A fixed registration time keeps the committed file the same on every export.
constexpr int64_t kDemoRegisterMs = 1704067200000;  // 2024-01-01 08:00:00 server time

bool writeFile(const std::string& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // A failed open is caught here too: writing to a stream that did not open leaves it in the
    // failed state.
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

std::string demoStaticDataText(const DataSet& data) {
    return data.wireStaticDataPadded(kDemoLevelRecords);
}

std::string demoUserDataText(const DataSet& data) {
    const SeedUser& seed = data.startingFarm().user;
    UserRecord u;
    u.id = "demo-player";
    u.name = "Demo Farm";
    u.exp = seed.exp;
    u.coin = seed.coin;
    u.premiumCoin = seed.premiumCoin;
    u.level = seed.level;
    u.registerMs = kDemoRegisterMs;
    u.nextDropItem = seed.nextDropItem;
    u.dropRate = data.dropConvertionRate();

    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    w.Key("state");
    w.StartObject();
    writeNumber(w, "code", 0);
    w.EndObject();
    w.Key("data");
    w.StartObject();
    writeText(w, "token", "");
    w.Key("user");
    writeUserRecord(w, u, false);
    w.Key("user_statistic");
    w.StartObject();
    for (const char* name : {"help_requested", "help_completed", "help_others", "help_requested_24",
                             "help_completed_24", "help_others_24"}) {
        writeNumber(w, name, 0);
    }
    w.EndObject();
    w.Key("stocks");
    w.StartObject();
    for (const ItemAmount& a : data.startingFarm().stocks) {
        writeDecimal(w, a.itemId.c_str(), a.quantity);
    }
    w.EndObject();
    // The empty containers are written out, not dropped, so a reader finds each key with its type:
    // an object here, lists for the two follower keys.
    w.Key("achievements");
    w.StartObject();
    w.EndObject();
    w.Key("followers");
    w.StartArray();
    w.EndArray();
    w.Key("followed_by");
    w.StartArray();
    w.EndArray();
    w.Key("sns_arn");
    w.Null();
    w.Key("ab_test");
    w.StartObject();
    w.Key("guild_size");
    w.StartObject();
    writeText(w, "ab_test_id", "guild_size");
    writeText(w, "group", "a");
    w.EndObject();
    w.EndObject();
    w.EndObject();
    w.EndObject();
    return buffer.GetString();
}

bool exportDemoFiles(const DataSet& data, const std::string& dir, std::string* error) {
    // The second file is tried only after the first succeeded, so `error` names the one that
    // failed. A failure of the second leaves the first in place.
    return writeFile(dir + "/staticData.txt", demoStaticDataText(data), error) &&
           writeFile(dir + "/userData.txt", demoUserDataText(data), error);
}

}  // namespace farmsrv
