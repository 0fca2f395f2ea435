#pragma once

#include <rapidjson/document.h>

// Handles the server's answer to one action, registered with the sending
// queue under the action's name. element is the answer's entry for that
// action ({"action":name,"code":N,...}); for a failure the queue raises
// itself it is {"code":"N"}.
class ActionResponseListener {
public:
    virtual ~ActionResponseListener() = default;
    virtual void onActionResponse(int code, const rapidjson::Value& element) = 0;
};
