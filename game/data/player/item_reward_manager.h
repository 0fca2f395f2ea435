#pragma once

#include <rapidjson/document.h>

#include <string>

#include "game/net/action_response_listener.h"

namespace eng {
class Node;
}

// The server's answers to "drop-item" and "level-up" carry the player's next
// drop ("next_drop_item", "drop_convertion_rate"); both listeners store it,
// whatever the code. They hold no state, so one of each serves every
// manager.
class IRMDropItemActionListener : public ActionResponseListener {
public:
    void onActionResponse(int code, const rapidjson::Value& element) override;
};

class IRMLevelUpActionListener : public ActionResponseListener {
public:
    void onActionResponse(int code, const rapidjson::Value& element) override;
};

// Turns experience into occasional random item drops: each gain may drop one
// unit of the item the server chose as the player's next drop, with a chance
// that grows with the experience gathered since the last drop. After a drop
// the next item is unknown (so nothing drops) until the server's answer to
// the "drop-item" action names one.
class ItemRewardManager {
public:
    // The stored setting that the gathered experience is read from.
    static constexpr const char* ACC_EXP_KEY = "ItemReward_accExp";

    static ItemRewardManager* getInstance();

    // Reads the gathered experience and registers the two answer listeners
    // with the sending queue. Tests may keep their own instances.
    ItemRewardManager();

    // Wherever experience is earned: the draw, and on a drop the item goes
    // into storage (no capacity test), flies from the source node, and
    // (outside the offline demo mode) the "drop-item" action is queued.
    // sourceNode may be null, the icon then starts at the origin.
    void tryGetItemReward(int exp, eng::Node* sourceNode);
    // The draw alone: gathers exp and returns the next drop's item id when
    // gathered x rate beats a uniform draw in [0, 1) in steps of 0.001, else
    // "".
    std::string tryGetItemRewardByExp(int exp);

    int getAccumulatedExp() const { return _accExp; }
    // Stores the gathered experience.
    void saveData() const;

private:
    int _accExp = 0;
};
