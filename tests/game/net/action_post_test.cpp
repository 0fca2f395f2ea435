/*
 * Checks the exact bytes of the action post: the body that wraps a batch of actions and the URL
 * that carries its values as query keys. Both are compared as whole strings, so a changed key
 * order or a missing escape fails a test. The URL tests set the global serverDomain first, because
 * writeUrl and redactedUrl take no host argument.
 */
#include "game/net/action_post.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/static/string_builder.h"
#include "game/net/connect_server_manager.h"
#include "game/net/server_link_settings.h"

namespace {

// Takes the length from getSize, so the result doesn't rely on a terminator.
std::string textOf(const StringBuilder& builder) {
    return std::string(builder.getData(), builder.getSize());
}

TEST(ActionPostTest, BodyIsDEqualsTheEnvelopeAroundTheActions) {
    const std::string actions = R"({"type":"drop-item","parameters":{"timestamp":5}},{"a":1})";
    EXPECT_EQ(ActionPost::makeBody("u1", "7Fa-9Zb", "general", actions.data(),
                                   static_cast<int>(actions.size())),
              R"(d={"data":{"user_id":"u1","world_id":"u1-farm","uid":"7Fa-9Zb","type":"general",)"
              R"("actions":[{"type":"drop-item","parameters":{"timestamp":5}},{"a":1}]}})");
}

TEST(ActionPostTest, UrlCarriesTheQueryKeysInOrderWithTheTimeEncoded) {
    serverDomain = "http://127.0.0.1:8080/";
    StringBuilder url(150);
    ActionPost::writeUrl(&url, "u1", "7Fa-9Zb", "2017-05-03 14:07:09", "tok-123");
    EXPECT_EQ(textOf(url),
              "http://127.0.0.1:8080/brackenly_1/action/1?u=u1&o=0&uid=7Fa-9Zb"
              "&x=2017-05-03%2014%3A07%3A09&y=tok-123&n=0");
}

TEST(ActionPostTest, ATokenWithQuerySyntaxCannotAddKeys) {
    serverDomain = "http://127.0.0.1:8080/";
    StringBuilder url(150);
    // Unescaped, this token would end y early, add a second n key and start a fragment at #;
    // escaped, it stays one value and n=0 stays last.
    ActionPost::writeUrl(&url, "u1", "7Fa-9Zb", "t", "a&n=1 #");
    EXPECT_EQ(textOf(url),
              "http://127.0.0.1:8080/brackenly_1/action/1?u=u1&o=0&uid=7Fa-9Zb&x=t"
              "&y=a%26n%3D1%20%23&n=0");
}

TEST(ActionPostTest, TheRedactedUrlHoldsNoToken) {
    serverDomain = "http://127.0.0.1:8080/";
    EXPECT_EQ(ActionPost::redactedUrl("u1", "7Fa-9Zb", "2017-05-03 14:07:09"),
              "http://127.0.0.1:8080/brackenly_1/action/1?u=u1&o=0&uid=7Fa-9Zb"
              "&x=2017-05-03%2014%3A07%3A09&y=<redacted>&n=0");
}

TEST(UrlEncodeTest, OnlyUnreservedBytesStayAsTheyAre) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // The expected escapes use upper-case hex and go byte by byte: the two-byte UTF-8 character
    // becomes two escapes, %C3%A9.
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"2017-05-03 14:07:09", "2017-05-03%2014%3A07%3A09"},
        {"a+b/c?d", "a%2Bb%2Fc%3Fd"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConnectServerManager::urlencode(c.text), c.encoded) << c.text;
    }
}

}  // namespace
