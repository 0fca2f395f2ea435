/*
 * Writes the connect sequence's reports to the log and, on a network error alone, also asks for
 * the error popup; the single instance is built by the first getInstance call.
 */
#include "game/app/loading_screen_connect_server_callback.h"

#include "engine/core/log.h"
#include "game/app/error_popup.h"

LoadingScreenConnectServerCallback* LoadingScreenConnectServerCallback::getInstance() {
    static LoadingScreenConnectServerCallback instance;
    return &instance;
}

void LoadingScreenConnectServerCallback::networkErrorCallback(int code) {
    eng::log("networkErrorCallback code %d", code);
    ErrorPopup::tryOpen();
}

void LoadingScreenConnectServerCallback::regiesterAccountCallback() {
    eng::log("regiesterAccountCallback");
}

void LoadingScreenConnectServerCallback::finishConnectServerCallback() {
    eng::log("finishConnectServerCallback");
}
