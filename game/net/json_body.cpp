#include "game/net/json_body.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cstring>

#include "engine/core/log.h"

namespace {

// Hands every parse event to the document, refusing to open a level beyond
// the limit, so that the parser stops before its recursion runs deep.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document* document) : _document(document) {}

    bool Null() { return _document->Null(); }
    bool Bool(bool b) { return _document->Bool(b); }
    bool Int(int i) { return _document->Int(i); }
    bool Uint(unsigned u) { return _document->Uint(u); }
    bool Int64(int64_t i) { return _document->Int64(i); }
    bool Uint64(uint64_t u) { return _document->Uint64(u); }
    bool Double(double d) { return _document->Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return _document->RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return _document->String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return _document->Key(text, length, copy);
    }
    bool StartObject() { return enter() && _document->StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --_depth;
        return _document->EndObject(members);
    }
    bool StartArray() { return enter() && _document->StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --_depth;
        return _document->EndArray(elements);
    }

    bool tooDeep() const { return _depth > JsonBody::kMaxDepth; }

private:
    bool enter() { return ++_depth <= JsonBody::kMaxDepth; }

    rapidjson::Document* _document;
    int _depth = 0;
};

}  // namespace

bool JsonBody::parse(const char* data, size_t size, rapidjson::Document* document,
                     const char* what) {
    if (!data) {
        data = "";
        size = 0;
    }
    // A UTF-8 byte order mark is skipped, as an encoding-aware stream would.
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        data += 3;
        size -= 3;
    }
    document->SetNull();
    // Parsed in place in a copy that the document's own allocator holds, so
    // it lives as long as the document: the strings then stay where they are
    // instead of being copied out one by one, most of a parse's time for an
    // answer of ids. As in any parse, a zero byte ends the text.
    char* text = static_cast<char*>(document->GetAllocator().Malloc(size + 1));
    std::memcpy(text, data, size);
    text[size] = '\0';
    rapidjson::InsituStringStream input(text);
    rapidjson::Reader reader;
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto parseInto = [&](rapidjson::Document& target) {
        DepthLimitedHandler handler(&target);
        result = reader.Parse<rapidjson::kParseInsituFlag>(input, handler);
        tooDeep = handler.tooDeep();
        return !result.IsError();
    };
    document->Populate(parseInto);
    if (tooDeep) {
        eng::log("%s is nested deeper than %d levels", what, kMaxDepth);
        return false;
    }
    if (result.IsError()) {
        eng::log("%s is not JSON: %s (at byte %zu)", what,
                 rapidjson::GetParseError_En(result.Code()), result.Offset());
        return false;
    }
    return true;
}
