#pragma once

#include <string>

class StringBuilder;

// The HTTP form of an action batch: the "d=" body and the URL it is posted
// to. The register post of a new account has the same shape.
class ActionPost {
public:
    // What logs show in place of the login token.
    static constexpr const char kRedactedToken[] = "<redacted>";

    // "d=" + {"data":{"user_id":U,"world_id":U-farm,"uid":uid,"type":type,
    // "actions":[actions]}}, without blanks; actions is the comma-joined
    // action text, taken as it is. The body travels unencoded. A batch can
    // run to megabytes, so it is copied once, straight into the body.
    static std::string makeBody(const std::string& userId, const std::string& uid,
                                const std::string& type, const char* actions, int actionsSize);

    // The server path prefix + "/action/" + V + "?u=" + U + "&o=0&uid=" + uid
    // + "&x=" + time text + "&y=" + token + "&n=0". Every value is
    // percent-encoded, which leaves the base-62 ids and the server's tokens
    // (unreserved characters only) unchanged and keeps any other byte from
    // ending its value early.
    static void writeUrl(StringBuilder* out, const std::string& userId, const std::string& uid,
                         const std::string& timeText, const std::string& token);
    // The same URL with the token replaced by kRedactedToken, the only form
    // of an action URL that may be logged.
    static std::string redactedUrl(const std::string& userId, const std::string& uid,
                                   const std::string& timeText);
};
