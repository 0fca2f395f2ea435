/*
 * Collects the server's answer codes for the actions it is told to watch, staying registered with
 * SendActionManager from construction to destruction.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/net/action_response_listener.h"
#include "game/net/send_action_manager.h"

namespace logintest {

// The answer codes the server gave, per action name.
class AnswerCodes : public ActionResponseListener {
public:
    explicit AnswerCodes(std::vector<std::string> names) : _names(std::move(names)) {
        for (const std::string& name : _names)
            SendActionManager::getInstance()->setActionResponseListener(name, this);
    }
    // The manager was given a plain pointer to this object, so each name is reset to null before
    // the object goes; a late answer would otherwise reach freed memory.
    ~AnswerCodes() override {
        for (const std::string& name : _names)
            SendActionManager::getInstance()->setActionResponseListener(name, nullptr);
    }
    void onActionResponse(int code, const rapidjson::Value& element) override {
        const auto action = element.FindMember("action");
        if (action != element.MemberEnd() && action->value.IsString())
            codes[action->value.GetString()].push_back(code);
    }
    std::map<std::string, std::vector<int>> codes;

private:
    std::vector<std::string> _names;
};

}  // namespace logintest
