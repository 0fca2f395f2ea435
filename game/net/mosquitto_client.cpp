/*
 * Drives a libmosquitto client from a scene node. connect schedules loop, whose steps let the
 * library run the static callbacks; these find the node through the user pointer and hand the
 * event to its delegate. Library calls that may run callbacks go through callLibrary, which keeps
 * the node alive and counts nesting, so that a close asked for by a delegate is carried out when
 * the outermost call returns. A set _closing or a null _mosq turns further requests away.
 */
#include "game/net/mosquitto_client.h"

#include <mosquitto.h>

#include <climits>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace {

constexpr const char kLoopKey[] = "MosquittoClient::loop";

// A plain flag without a lock, so clients are to be created on one thread.
bool libraryInitialised = false;

// Once per process: later clients, made after earlier ones are gone, reuse
// the initialised library.
void initialiseLibraryOnce() {
    if (libraryInitialised) return;
    libraryInitialised = true;
    mosquitto_lib_init();
    eng::log("mosquitto_lib_init");
    std::atexit([] { mosquitto_lib_cleanup(); });
}

// The pointer belongs to text and holds only while that string lives unchanged.
const char* noneIfEmpty(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

MosquittoClient* MosquittoClient::initWithClientId(const std::string& clientId,
                                                   MosquittoClientDelegate* delegate) {
    initialiseLibraryOnce();
    return eng::createAutoreleased<MosquittoClient>(clientId, delegate);
}

bool MosquittoClient::init(const std::string& clientId, MosquittoClientDelegate* delegate) {
    if (!Node::init()) return false;
    _cleanSession = true;
    // The node is passed as user data and comes back as self in each callback.
    _mosq = mosquitto_new(clientId.c_str(), _cleanSession, this);
    if (!_mosq) {
        eng::log("MQTT client %s cannot be created", clientId.c_str());
        return false;
    }
    mosquitto_connect_callback_set(_mosq, onConnect);
    mosquitto_disconnect_callback_set(_mosq, onDisconnect);
    mosquitto_publish_callback_set(_mosq, onPublish);
    mosquitto_message_callback_set(_mosq, onMessage);
    mosquitto_subscribe_callback_set(_mosq, onSubscribe);
    mosquitto_unsubscribe_callback_set(_mosq, onUnsubscribe);
    _delegate = delegate;
    _host = "";
    _port = kDefaultPort;
    _keepAlive = kDefaultKeepAlive;
    return true;
}

MosquittoClient::~MosquittoClient() {
    // Library calls hold a reference to the node, so none runs now.
    if (_mosq) mosquitto_destroy(_mosq);
}

// Only the outermost call may destroy the client. A publish made from didConnect runs at depth 2
// inside the loop step's 1; its return to 1 destroys nothing, and the step's return to 0 carries
// out a pending close.
template <class Call>
int MosquittoClient::callLibrary(Call call) {
    // Held until this method returns, because the members are still read after a callback may have
    // dropped the last other reference.
    eng::RefHold hold(this);
    ++_libraryCallDepth;
    const int rc = call(_mosq);
    --_libraryCallDepth;
    if (_libraryCallDepth == 0 && _closing && _mosq) {
        mosquitto_destroy(_mosq);
        _mosq = nullptr;
    }
    return rc;
}

// Leaving the scene is final for the connection: nothing makes a new library client or resets
// _closing, so connecting again takes a new node.
void MosquittoClient::onExit() {
    eng::log("MosquittoClient onExit");
    closeLibraryClient();
    Node::onExit();
}

void MosquittoClient::closeLibraryClient() {
    // Done before the other tests, so that no step stays scheduled even while the destruction has
    // to wait.
    unschedule(kLoopKey);
    if (!_mosq) return;
    _closing = true;
    if (_libraryCallDepth > 0) return;  // ended when the library lets go
    mosquitto_destroy(_mosq);
    _mosq = nullptr;
}

void MosquittoClient::connect() {
    if (!_mosq || _closing) return;
    mosquitto_username_pw_set(_mosq, noneIfEmpty(_username), noneIfEmpty(_password));
    // Scheduled before the library call: a callback inside that call may close the client and
    // unschedule the step, and scheduling afterwards would put it back.
    schedule([this](float dt) { loop(dt); }, kLoopInterval, kLoopKey);
    // Copies, because a callback may set another host during the call; the library's pointer stays
    // valid and the log names the host that was tried.
    const std::string host = _host;
    const uint16_t port = _port;
    const int rc = callLibrary([&](mosquitto* mosq) {
        return mosquitto_connect_async(mosq, host.c_str(), port, _keepAlive);
    });
    if (rc != MOSQ_ERR_SUCCESS) {
        eng::log("MQTT connect to %s:%u cannot start: %s", host.c_str(),
                 static_cast<unsigned>(port), mosquitto_strerror(rc));
    }
}

// The elapsed time is not used; kLoopInterval sets the pace, at most about 100 steps a second. The
// zero timeout keeps a step from blocking the frame.
void MosquittoClient::loop(float) {
    if (!_mosq || _closing) return;
    // A lost connection is reported through the disconnect callback.
    callLibrary([](mosquitto* mosq) { return mosquitto_loop(mosq, 0, 1); });
}

// Logs each refusal and sorts it by whether trying again can help: a publish without a connection
// gives MOSQ_ERR_NO_CONN and so NOT_CONNECTED, a bad argument gives MOSQ_ERR_INVAL and so FAILED.
MqttRequestResult MosquittoClient::resultOf(int rc, const char* what) {
    if (rc == MOSQ_ERR_SUCCESS) return MqttRequestResult::OK;
    eng::log("MQTT %s refused: %s", what, mosquitto_strerror(rc));
    return rc == MOSQ_ERR_NO_CONN || rc == MOSQ_ERR_CONN_LOST ? MqttRequestResult::NOT_CONNECTED
                                                              : MqttRequestResult::FAILED;
}

MqttRequestResult MosquittoClient::disconnect() {
    if (!_mosq || _closing) return MqttRequestResult::NOT_CONNECTED;
    return resultOf(callLibrary([](mosquitto* mosq) { return mosquitto_disconnect(mosq); }),
                    "disconnect");
}

MqttRequestResult MosquittoClient::publishString(const std::string& payload,
                                                 const std::string& topic, bool retain, int qos) {
    if (!_mosq || _closing) return MqttRequestResult::NOT_CONNECTED;
    // The library takes the length as an int; one byte above INT_MAX would turn negative in the
    // cast below.
    if (payload.size() > static_cast<size_t>(INT_MAX)) {
        eng::log("MQTT publish on %s refused: payload of %zu bytes", topic.c_str(), payload.size());
        return MqttRequestResult::FAILED;
    }
    return resultOf(callLibrary([&](mosquitto* mosq) {
                        // The null asks for no message id, so the caller cannot match this publish
                        // with the mid of a later didPublish. OK means that the library took the
                        // message, not that it was delivered.
                        return mosquitto_publish(mosq, nullptr, topic.c_str(),
                                                 static_cast<int>(payload.size()), payload.data(),
                                                 qos, retain);
                    }),
                    "publish");
}

MqttRequestResult MosquittoClient::subscribe(const std::string& topic, int* mid, int qos) {
    if (!_mosq || _closing) return MqttRequestResult::NOT_CONNECTED;
    // OK only says that the request was taken; the broker's answer comes later as didSubscribe
    // with the number put in *mid.
    return resultOf(callLibrary([&](mosquitto* mosq) {
                        return mosquitto_subscribe(mosq, mid, topic.c_str(), qos);
                    }),
                    "subscribe");
}

MqttRequestResult MosquittoClient::unsubscribe(const std::string& topic, int* mid) {
    if (!_mosq || _closing) return MqttRequestResult::NOT_CONNECTED;
    return resultOf(callLibrary([&](mosquitto* mosq) {
                        return mosquitto_unsubscribe(mosq, mid, topic.c_str());
                    }),
                    "unsubscribe");
}

// The library gives -1 when it has no socket.
bool MosquittoClient::hasLink() const { return _mosq && !_closing && mosquitto_socket(_mosq) >= 0; }

// ---- library callbacks, from inside mosquitto_loop ----

MosquittoClientDelegate* MosquittoClient::deliveryTarget(void* self) {
    auto* client = static_cast<MosquittoClient*>(self);
    // One library call can bring several events. When the delegate closes the client during the
    // first, the rest are dropped here.
    if (!client || !client->_mosq || client->_closing) return nullptr;
    return client->_delegate;
}

void MosquittoClient::onConnect(mosquitto*, void* self, int rc) {
    if (MosquittoClientDelegate* delegate = deliveryTarget(self)) delegate->didConnect(rc);
}

// The reason code is not passed on, so a delegate cannot tell a lost connection from one it ended
// itself.
void MosquittoClient::onDisconnect(mosquitto*, void* self, int) {
    if (MosquittoClientDelegate* delegate = deliveryTarget(self)) delegate->didDisconnect();
}

void MosquittoClient::onPublish(mosquitto*, void* self, int mid) {
    if (MosquittoClientDelegate* delegate = deliveryTarget(self)) delegate->didPublish(mid);
}

void MosquittoClient::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
    MosquittoClientDelegate* delegate = deliveryTarget(self);
    if (!delegate || !message) return;
    // Copied, because the library frees the message once the callback returns. An empty message is
    // still delivered, as an empty string.
    std::string payload;
    if (message->payload && message->payloadlen > 0) {
        payload.assign(static_cast<const char*>(message->payload),
                       static_cast<size_t>(message->payloadlen));
    }
    delegate->didReceiveMessage(payload, message->topic ? message->topic : "");
}

void MosquittoClient::onSubscribe(mosquitto*, void* self, int mid, int, const int*) {
    if (MosquittoClientDelegate* delegate = deliveryTarget(self)) delegate->didSubscribe(mid);
}

void MosquittoClient::onUnsubscribe(mosquitto*, void* self, int mid) {
    if (MosquittoClientDelegate* delegate = deliveryTarget(self)) delegate->didUnsubscribe(mid);
}
