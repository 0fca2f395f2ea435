#include "game/net/send_action_error_listener.h"

void ErrorPopupOpener::open(const std::string&) { logUnfilled("ErrorPopupOpener"); }

void SendActionErrorListener::onActionResponse(int code, const rapidjson::Value&) {
    if (code == 0) return;
    ErrorPopupOpener::get()->open("Error " + std::to_string(code));
}
