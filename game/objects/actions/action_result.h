#pragma once

#include <string>
#include <utility>
#include <vector>

// What a player action's door answers: done, or refused with the reason.
// A reason that names a text key ("warning.notEnoughCapacity") is what the
// caller shows the player; a plain sentence is for logs and the scripted
// player. A refusal changed nothing and queued nothing.
struct ActionResult {
    // A quantity of an item: what an action takes, or what it lacks.
    struct ItemCount {
        std::string itemId;
        int quantity = 0;

        bool operator==(const ItemCount& other) const {
            return itemId == other.itemId && quantity == other.quantity;
        }
    };

    bool ok = false;
    std::string reason;
    // Set when the refusal is a shortage of items, so that the caller can
    // offer to buy them.
    std::vector<ItemCount> missing;

    static ActionResult done() { return ActionResult{true, "", {}}; }
    static ActionResult refused(std::string why) { return ActionResult{false, std::move(why), {}}; }
    static ActionResult shortOf(std::vector<ItemCount> items) {
        return ActionResult{false, kNotEnoughItems, std::move(items)};
    }

    explicit operator bool() const { return ok; }

    static constexpr const char kNotEnoughCapacity[] = "warning.notEnoughCapacity";
    static constexpr const char kNotEnoughItems[] = "not enough items";
    static constexpr const char kNotEnoughCoin[] = "warning.notEnough.coin";
};
