/*
 * Builds the two halves of an action post, body and URL, purely from the values passed in; nothing
 * is sent or remembered here. Both URL forms run through one shared writer, so the form for logs
 * cannot drift from the posted one: they differ only in the y value. The body is put together as
 * head, action text and closing brackets, with the ids escaped as JSON and the actions copied
 * unchanged.
 */
#include "game/net/action_post.h"

#include "game/data/static/string_builder.h"
#include "game/net/connect_server_manager.h"
#include "game/net/json_text.h"
#include "game/net/server_link_settings.h"

namespace {

// Room for the envelope around the actions: ids and the batch type.
constexpr int kHeadCapacity = 128;
constexpr int kUrlCapacity = 150;

void writeUrlWith(StringBuilder* out, const std::string& userId, const std::string& uid,
                  const std::string& timeText, const std::string& encodedToken) {
    appendServerPathPrefix(out);
    out->append("/action/")->append(versionCode);
    out->append("?u=")->append(ConnectServerManager::urlencode(userId));
    out->append("&o=0&uid=")->append(ConnectServerManager::urlencode(uid));
    out->append("&x=")->append(ConnectServerManager::urlencode(timeText));
    // Appended as it comes, unlike the values above: writeUrl encodes the real token first, while
    // the redacted marker has to stay readable in a log instead of becoming %3Credacted%3E.
    out->append("&y=")->append(encodedToken);
    out->append("&n=0");
}

}  // namespace

std::string ActionPost::makeBody(const std::string& userId, const std::string& uid,
                                 const std::string& type, const char* actions, int actionsSize) {
    StringBuilder head(kHeadCapacity);
    head.append("d={\"data\":{\"user_id\":");
    JsonText::appendString(&head, userId);
    head.append(",\"world_id\":");
    JsonText::appendString(&head, userId + "-farm");
    head.append(",\"uid\":");
    JsonText::appendString(&head, uid);
    head.append(",\"type\":");
    JsonText::appendString(&head, type);
    head.append(",\"actions\":[");

    static const char kTail[] = "]}}";
    // A negative size cast straight to size_t would become a huge length, so it counts as no
    // actions and the body ends in "actions":[]}}.
    const size_t size = actionsSize > 0 ? static_cast<size_t>(actionsSize) : 0;
    std::string body;
    // sizeof(kTail) is 4 with its terminating null, so 3 bytes are reserved.
    body.reserve(static_cast<size_t>(head.getSize()) + size + sizeof(kTail) - 1);
    body.append(head.getData(), static_cast<size_t>(head.getSize()));
    body.append(actions, size);
    body.append(kTail, sizeof(kTail) - 1);
    return body;
}

void ActionPost::writeUrl(StringBuilder* out, const std::string& userId, const std::string& uid,
                          const std::string& timeText, const std::string& token) {
    writeUrlWith(out, userId, uid, timeText, ConnectServerManager::urlencode(token));
}

std::string ActionPost::redactedUrl(const std::string& userId, const std::string& uid,
                                    const std::string& timeText) {
    StringBuilder url(kUrlCapacity);
    writeUrlWith(&url, userId, uid, timeText, kRedactedToken);
    return std::string(url.getData(), url.getSize());
}
