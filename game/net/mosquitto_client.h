#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/node.h"

struct mosquitto;
struct mosquitto_message;

// Receives the broker events of one MosquittoClient, always on the game
// thread (they arrive from inside the client's loop step). Every event does
// nothing unless overridden.
class MosquittoClientDelegate {
public:
    virtual ~MosquittoClientDelegate() = default;
    // rc is the broker's answer to the login: 0 accepted, else refused.
    virtual void didConnect(int /*rc*/) {}
    virtual void didDisconnect() {}
    virtual void didPublish(int /*mid*/) {}
    // The payload holds exactly the bytes received, zero bytes included.
    virtual void didReceiveMessage(std::string /*payload*/, std::string /*topic*/) {}
    virtual void didSubscribe(int /*mid*/) {}
    virtual void didUnsubscribe(int /*mid*/) {}
};

// What the library made of a request.
enum class MqttRequestResult {
    OK,
    // No connection to the broker at the moment; the request can be made
    // again on a later connection.
    NOT_CONNECTED,
    // Refused for good (a malformed topic, an oversized payload, no memory).
    FAILED,
};

// One connection to the broker over plain TCP. A node, so that the running
// scene's scheduler pumps the library's network loop on the game thread
// (the library runs no thread of its own); the loop step runs the library's
// callbacks, which become calls on the delegate.
//
// The library client is destroyed when the node leaves the scene or is
// deleted, whichever comes first; from then on no delegate call arrives. A
// destruction asked for from inside a callback waits until the library call
// that ran the callback has returned, because the library still uses the
// client then.
class MosquittoClient : public eng::Node {
public:
    static constexpr uint16_t kDefaultPort = 1883;
    static constexpr uint16_t kDefaultKeepAlive = 30;  // seconds
    static constexpr float kLoopInterval = 0.01f;      // seconds between loop steps

    // A client with that id and a clean session. The first creation in the
    // process initialises the library; it is cleaned up once, at exit. Null
    // when the library refuses the client. The caller adds it to the scene.
    static MosquittoClient* initWithClientId(const std::string& clientId,
                                             MosquittoClientDelegate* delegate);
    ~MosquittoClient() override;

    virtual const std::string& gethost() const { return _host; }
    virtual void sethost(const std::string& host) { _host = host; }
    virtual uint16_t getport() const { return _port; }
    virtual void setport(uint16_t port) { _port = port; }
    // Empty means none.
    virtual const std::string& getusername() const { return _username; }
    virtual void setusername(const std::string& username) { _username = username; }
    // Empty means none. Never logged.
    virtual const std::string& getpassword() const { return _password; }
    virtual void setpassword(const std::string& password) { _password = password; }
    virtual uint16_t getkeepAlive() const { return _keepAlive; }
    virtual void setkeepAlive(uint16_t seconds) { _keepAlive = seconds; }
    // The clean-session flag the library client is made with; true. The
    // client is made at creation, so a later change is only recorded.
    virtual bool getcleanSession() const { return _cleanSession; }
    virtual void setcleanSession(bool clean) { _cleanSession = clean; }
    // Not owned.
    virtual MosquittoClientDelegate* getdelegateC() const { return _delegate; }
    virtual void setdelegateC(MosquittoClientDelegate* delegate) { _delegate = delegate; }

    // Starts the login with the user name and password set (each passed as
    // none when empty) and starts the loop steps. It does not wait for the
    // broker: success shows as didConnect, failure as its absence or as a
    // refusal.
    void connect();
    // One step of the network loop: waits for nothing, reads what has
    // arrived, writes what is pending, keeps the connection alive and runs
    // the callbacks.
    void loop(float dt);
    // A clean disconnect; didDisconnect follows from the loop.
    MqttRequestResult disconnect();
    MqttRequestResult publishString(const std::string& payload, const std::string& topic,
                                    bool retain, int qos);
    // The library's message id goes to *mid.
    MqttRequestResult subscribe(const std::string& topic, int* mid, int qos);
    MqttRequestResult unsubscribe(const std::string& topic, int* mid);

    // True while the library client lives and holds a socket to the broker
    // (connecting or connected).
    bool hasLink() const;

    void onExit() override;

protected:
    MosquittoClient() = default;
    // The node's own init stays callable beside this one.
    using eng::Node::init;
    bool init(const std::string& clientId, MosquittoClientDelegate* delegate);
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    static void onConnect(mosquitto* mosq, void* self, int rc);
    static void onDisconnect(mosquitto* mosq, void* self, int rc);
    static void onPublish(mosquitto* mosq, void* self, int mid);
    static void onMessage(mosquitto* mosq, void* self, const mosquitto_message* message);
    static void onSubscribe(mosquitto* mosq, void* self, int mid, int qosCount,
                            const int* grantedQos);
    static void onUnsubscribe(mosquitto* mosq, void* self, int mid);
    // The delegate of a client whose library client still serves, else null.
    static MosquittoClientDelegate* deliveryTarget(void* self);

    // Runs one library call that may run callbacks. A callback may take the
    // node out of the scene, freeing it once the call returns, and the
    // library client must outlive the call.
    template <class Call>
    int callLibrary(Call call);
    // Ends the library client now, or when the library call running returns.
    void closeLibraryClient();
    static MqttRequestResult resultOf(int rc, const char* what);

    std::string _host;
    uint16_t _port = kDefaultPort;
    std::string _username;
    std::string _password;
    uint16_t _keepAlive = kDefaultKeepAlive;
    bool _cleanSession = true;
    MosquittoClientDelegate* _delegate = nullptr;
    mosquitto* _mosq = nullptr;
    int _libraryCallDepth = 0;
    // Set once the library client is to go; it serves no more calls then.
    bool _closing = false;
};
