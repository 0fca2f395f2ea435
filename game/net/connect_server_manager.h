#pragma once

#include <cstddef>
#include <string>

#include "game/data/static/state_machine.h"

namespace eng {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace eng

// Told how a connect sequence ends. The loading screens implement it.
class ConnectServerCallback {
public:
    virtual ~ConnectServerCallback() = default;
    // The sequence gave up after its retries; code is the "state"."code" of
    // the last user-data answer that parsed (normally 0).
    virtual void networkErrorCallback(int code) = 0;
    // The server has registered a new account for this device.
    virtual void regiesterAccountCallback() = 0;
    // The start-up sequence has loaded everything.
    virtual void finishConnectServerCallback() = 0;
};

// Logs the player in and loads the game state over HTTP, one request after
// another, driven by its state machine (see connect_states.h): at start-up
// the server clock, the player's user data (registering a new account when
// the server does not know the id), the start-up bundle and the guild data;
// for a visit, the friend's or the built-in character's world bundle. A
// loading screen starts a sequence by changing the machine's state, calls
// update() every frame and waits until the machine rests in ServerIdleState.
//
// A failed request (no answer, a status other than 200, a body that is not
// the expected JSON) is retried up to kMaxRetryCount times in a row, after
// which the machine goes to ErrorState and the callback hears of it. The
// count starts again with every sequence and every request that succeeds,
// so failures spread over a long run or a long sequence never add up to an
// error: only a request that keeps failing does.
//
// Game thread only.
class ConnectServerManager {
public:
    // Progress of the request in flight.
    enum Situation { IDLE = 0, SENDING = 1, FAILED = 2, DONE = 3 };
    // The tag each request travels with; it selects the answer's handler.
    enum RequestKind {
        GAME_PARAMETER = 0,
        USER_DATA = 1,
        BUNDLE_DATA = 2,
        GUILD_DATA = 3,
        REGISTER_ACCOUNT = 4,
        FRIEND_WORLD_BUNDLE_DATA = 5,
        NPC_WORLD_BUNDLE_DATA = 6,
    };
    // Whose world a bundle holds.
    enum BundleDataType { OWN_WORLD = 0, FRIEND_WORLD = 1, NPC_WORLD = 2 };

    static constexpr int kMaxRetryCount = 3;
    // The stored setting that keeps the account id this device made.
    static constexpr const char kUserIdKey[] = "user_id";

    static ConnectServerManager* getInstance();
    ConnectServerManager(const ConnectServerManager&) = delete;
    ConnectServerManager& operator=(const ConnectServerManager&) = delete;

    DefaultStateMachine<ConnectServerManager>* getStateMachine() { return &_stateMachine; }
    // Runs the current state's update; dt is not used.
    void update(float dt);

    // Not owned; null silences the outcomes.
    void setConnectServerCallback(ConnectServerCallback* callback) { _callback = callback; }
    ConnectServerCallback* getConnectServerCallback() const { return _callback; }
    // Whose world the visit states fetch.
    void setFriendUserId(const std::string& userId) { _friendUserId = userId; }
    const std::string& getFriendUserId() const { return _friendUserId; }
    void setNPCUserId(const std::string& userId) { _npcUserId = userId; }
    const std::string& getNPCUserId() const { return _npcUserId; }

    int getSituation() const { return _situation; }
    void setSituation(int situation) { _situation = situation; }
    // "state"."code" of the last user-data answer; 0 before one arrives.
    int getErrorCode() const { return _errorCode; }
    void setErrorCode(int code) { _errorCode = code; }

    int getRetryCount() const { return _retryCount; }
    int getMaxRetryCount() const { return kMaxRetryCount; }
    void addRetryCount() { ++_retryCount; }
    // A new sequence starts with all its retries and may register once. A
    // request that succeeds gives back the retries too (see
    // onHttpRequestCompleted), but not the registration.
    void resetRetryCount() {
        _retryCount = 0;
        _registeredThisSequence = false;
    }

    // A copy of the login token: "" until the first user-data answer. Sent
    // with every action post; never logged.
    std::string getUserSession() const { return _userSession; }
    void setUserSession(const std::string& token) { _userSession = token; }

    // Digits, ASCII letters and "-", ".", "_", "~" stay as they are; every
    // other byte becomes "%" and two upper-case hexadecimal digits.
    static std::string urlencode(const std::string& text);

    // Each builds one request and sends it. Ids in paths are percent-encoded,
    // which leaves every valid id unchanged.
    void tryGetGameParameter();
    void tryGetUserData();
    void tryGetBundleData();
    void tryGetGuildData();
    // The register action post for account_user_id, with a fresh batch uid.
    void tryRegisterAccount();
    void tryGetFWBundleData(const std::string& friendUserId);
    void tryGetNPCBundleData(const std::string& npcUserId);
    // Sends a GET of url tagged with kind; the situation becomes SENDING.
    void tryStartRequest(const std::string& url, int kind);

    // The completion of a request: a missing answer or a status other than
    // 200 fails it, anything else goes to the handler of its kind. An answer
    // the handler does not fail sets the retry count back to 0.
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    // The handlers of a 200 answer's body; each leaves the situation DONE or
    // FAILED (the user data may instead start the registration, once per
    // sequence).
    void handleGameParameter(const char* body, size_t size);
    void handleUserData(const char* body, size_t size);
    void handleBundleData(const char* body, size_t size, BundleDataType type);
    void handleGuildData(const char* body, size_t size);
    void handleRegisterAccount(const char* body, size_t size);

private:
    ConnectServerManager();

    // Numbers the request and sends it with this manager's completion.
    void sendRequest(eng::HttpRequest* request);

    int _situation = IDLE;
    int _errorCode = 0;
    DefaultStateMachine<ConnectServerManager> _stateMachine;
    ConnectServerCallback* _callback = nullptr;
    std::string _userSession;
    int _retryCount = 0;
    // The server accepted a register post in this sequence. A user-data
    // answer that still knows no account then fails like any other request,
    // so the retries and the error popup bound it instead of registering
    // again and again.
    bool _registeredThisSequence = false;
    std::string _friendUserId;
    std::string _npcUserId;
    // Counts the requests sent; a completion carries its request's number,
    // so one that arrives after a newer request went out (a sequence started
    // over while it was in flight) is not taken for the newer one's answer.
    int _requestSerial = 0;
};
