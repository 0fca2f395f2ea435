/*
 * Loads and saves the tutorials' progress as one JSON document and gives forgiving access to
 * single members. The reading and writing functions share one path, while the member helpers work
 * purely in memory, so a changed member reaches the disk only with the next write. No state is
 * kept here: the caller owns the document.
 */
#include "game/tutorials/tutorial_progress_file.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"

namespace tutorial_progress_file {

// Folder and name are joined without a separator, so the writable path has to end in one.
std::string fullPath() { return eng::FileUtils::getInstance()->getWritablePath() + kFileName; }

bool exists() { return eng::FileUtils::getInstance()->isFileExist(fullPath()); }

bool read(rapidjson::Document* document) {
    if (!exists()) {
        eng::log("tutorial progress: no %s yet, starting a new one", kFileName);
        return false;
    }
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(fullPath());
    rapidjson::Document parsed;
    // An empty file counts as a parse error and takes the branch below.
    parsed.Parse(text.c_str(), text.size());
    if (parsed.HasParseError()) {
        eng::log("tutorial progress: %s does not parse (%s at %zu), starting a new one", kFileName,
                 rapidjson::GetParseError_En(parsed.GetParseError()), parsed.GetErrorOffset());
        return false;
    }
    if (!parsed.IsObject()) {
        eng::log("tutorial progress: %s holds no object, starting a new one", kFileName);
        return false;
    }
    // Swapping comes last, so a failed read leaves the caller's document untouched. After a good
    // one the old content dies with the local, and references into it dangle.
    document->Swap(parsed);
    return true;
}

bool write(const rapidjson::Document& document) {
    if (!document.IsObject()) return false;
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    document.Accept(writer);
    return eng::FileUtils::getInstance()->writeStringToFile(
        std::string(text.GetString(), text.GetSize()), fullPath());
}

// IsInt holds only for whole numbers that fit an int, so 2.0 and 3000000000 both read as 0, just
// like a missing member.
int readInt(const rapidjson::Value& object, const char* member) {
    if (!object.IsObject()) return 0;
    auto found = object.FindMember(member);
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

bool readTrue(const rapidjson::Value& object, const char* member) {
    if (!object.IsObject()) return false;
    auto found = object.FindMember(member);
    return found != object.MemberEnd() && found->value.IsTrue();
}

// The old value's type does not matter: a member holding a string becomes a number.
void overwriteInt(rapidjson::Value& object, const char* member, int value) {
    if (!object.IsObject()) return;
    auto found = object.FindMember(member);
    if (found != object.MemberEnd()) found->value.SetInt(value);
}

void overwriteBool(rapidjson::Value& object, const char* member, bool value) {
    if (!object.IsObject()) return;
    auto found = object.FindMember(member);
    if (found != object.MemberEnd()) found->value.SetBool(value);
}

}  // namespace tutorial_progress_file
