/*
 * Passes the non-zero code of a failed delivery on to the error popup.
 */
#include "game/net/send_action_error_listener.h"

void ErrorPopupOpener::open(int) { logUnfilledSeam("ErrorPopupOpener"); }

void SendActionErrorListener::onActionResponse(int code, const rapidjson::Value&) {
    if (code == 0) return;
    ErrorPopupOpener::get().open(code);
}
