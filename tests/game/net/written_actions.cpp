/*
 * Turns the text of an action batch back into types and parameters, so that tests can ask for an
 * action by some of its fields. hasAction() parses through writtenActions() and, when nothing
 * matches, lists the near misses of the same type.
 */
#include "tests/game/net/written_actions.h"

#include <rapidjson/document.h>

namespace farmtest {
namespace {

std::string textOf(const rapidjson::Value& v) {
    if (v.IsString()) return v.GetString();
    if (v.IsInt64()) return std::to_string(v.GetInt64());
    if (v.IsUint64()) return std::to_string(v.GetUint64());
    if (v.IsBool()) return v.GetBool() ? "true" : "false";
    if (v.IsNumber()) return std::to_string(v.GetDouble());
    return "<not a scalar>";
}

std::string describe(const WrittenAction& action) {
    std::string out = action.type + " {";
    for (const auto& [key, value] : action.parameters) out += " " + key + "=" + value;
    return out + " }";
}

}  // namespace

std::vector<WrittenAction> writtenActions(const std::string& batch) {
    rapidjson::Document doc;
    // The tail of a batch after an earlier size starts with the comma.
    const size_t start = batch.compare(0, 1, ",") == 0 ? 1 : 0;
    const std::string list = "[" + batch.substr(start) + "]";
    doc.Parse(list.c_str(), list.size());
    std::vector<WrittenAction> actions;
    // Unreadable text gives an empty list, just as an empty batch does.
    if (doc.HasParseError() || !doc.IsArray()) return actions;
    for (const rapidjson::Value& element : doc.GetArray()) {
        if (!element.IsObject() || !element.HasMember("type")) continue;
        WrittenAction action{textOf(element["type"]), {}};
        auto parameters = element.FindMember("parameters");
        // An action without a parameters object is still kept, with an empty map.
        if (parameters != element.MemberEnd() && parameters->value.IsObject()) {
            for (const auto& member : parameters->value.GetObject()) {
                action.parameters[member.name.GetString()] = textOf(member.value);
            }
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

::testing::AssertionResult hasAction(const std::string& batch, const std::string& type,
                                     const std::map<std::string, std::string>& fields) {
    std::string ofType;
    for (const WrittenAction& action : writtenActions(batch)) {
        if (action.type != type) continue;
        bool matches = true;
        // Only the requested fields are compared, and further parameters are ignored. With no
        // fields, the first action of the type matches.
        for (const auto& [key, value] : fields) {
            auto found = action.parameters.find(key);
            matches = matches && found != action.parameters.end() && found->second == value;
        }
        if (matches) return ::testing::AssertionSuccess();
        ofType += "\n  " + describe(action);
    }
    std::string wanted;
    for (const auto& [key, value] : fields) wanted += " " + key + "=" + value;
    return ::testing::AssertionFailure()
           << "no " << type << " action with" << wanted
           << "; written of the type:" << (ofType.empty() ? std::string(" none") : ofType)
           << "\nbatch: " << batch;
}

}  // namespace farmtest
