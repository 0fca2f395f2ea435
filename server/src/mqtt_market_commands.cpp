// The roadside market's commands: orders posted, advertised, bought,
// collected and taken back.
#include "server/src/action_rules.h"
#include "server/src/data_set.h"
#include "server/src/ids.h"
#include "server/src/market_repo.h"
#include "server/src/mqtt_commands.h"
#include "server/src/mqtt_commands_internal.h"
#include "server/src/player_repo.h"
#include "server/src/server_core.h"
#include "server/src/wire_format.h"
#include "shared/sale_rules/sale_limits.h"

#include <algorithm>
#include <string>

namespace farmsrv::mqttcmd {
namespace {

using rapidjson::Value;

// The roadside shop's fixed prices and times.
constexpr int64_t kAdvertMs = 10800LL * 1000;
// Added to the server time when a free advert starts, so the player's record holds the end of the
// cool-down and not its start.
constexpr int64_t kFreeAdvertCooldownMs = 300LL * 1000;
// The cool-down runs on the server clock; this covers the command's delivery time.
constexpr int64_t kFreeAdvertSlackMs = 5000;
constexpr int kPaidAdvertPrice = 1;
constexpr int kDropOrderPrice = 1;
// The shop opens at this level on the player's own and friends' farms, as
// the game's shop building does; below it no goods change hands, so
// throwaway accounts cannot pass their coins and goods to a main one.
constexpr int kShopUnlockLevel = 7;

// Writes the order as it stands at the call, so handlers set the buyer or the advert's end before
// they build the text.
std::string transactionText(const std::string& type, const std::string& userId,
                            const SaleOrder& order) {
    return commandText(type, userId, [&](JsonWriter& w) {
        w.Key("transaction");
        writeOrderMqtt(w, order);
    });
}

// The stored player, refused while the shop is still locked for it.
PlayerState loadTrader(ServerCore& core, const std::string& userId) {
    PlayerState s = loadOrThrow(core, userId);
    if (s.user.level < kShopUnlockLevel) {
        throw Refusal{kCodeRefused, "the roadside shop is locked below level " +
                                        std::to_string(kShopUnlockLevel)};
    }
    return s;
}

// Finds the order named in the payload and lets only its seller go on. The result is a copy: a
// handler that changes it must call updateOrder or deleteOrder itself.
SaleOrder ownOrder(ServerCore& core, const Command& c) {
    std::optional<std::string> id = idMember(*c.payload, "market_transaction_id");
    if (!id) {
        throw Refusal{kCodeMalformed, "no order id"};
    }
    std::optional<SaleOrder> order = findOrder(core.db, *id);
    if (!order) {
        throw Refusal{kCodeNotFound, "no such order"};
    }
    if (order->sellerId != c.sender) {
        throw Refusal{kCodeForbidden, "another player's order"};
    }
    return *order;
}

}  // namespace

// Puts goods up for sale by moving them out of the seller's storage into the order. From then on
// the order holds them until a buyer takes them or the seller takes the order back.
void postTransaction(ServerCore& core, const Command& c, Answer& a) {
    const Value& p = *c.payload;
    std::optional<std::string> id = idMember(p, "market_transaction_id");
    std::optional<std::string> item = textMember(p, "item_id");
    std::optional<int64_t> price = decimalMember(p, "price");
    std::optional<int64_t> quantity = decimalMember(p, "quantity");
    std::optional<int64_t> position = decimalMember(p, "position");
    std::optional<std::string> market = textMember(p, "market_id");
    std::optional<std::string> seller = textMember(p, "seller_user_id");
    // An unknown item gives a null pointer, which the check below refuses before the price is read
    // through it.
    const ItemModel* goods = item ? core.data.item(*item) : nullptr;
    if (!id || !goods || !price || !quantity || !position || !market || !seller || *quantity < 1 ||
        *quantity > salerules::kMostGoodsPerSale || *price < 1 || *position < 0) {
        throw Refusal{kCodeMalformed, "malformed order"};
    }
    if (!salerules::isFairSale(static_cast<int64_t>(goods->price), *quantity, *price)) {
        throw Refusal{kCodeRefused, "a price above what the shop lets the goods be sold for"};
    }
    // The payload repeats the seller and the market, but the sender decides: player p can post
    // only to p-market-1.
    if (*seller != c.sender || *market != c.sender + "-market-1") {
        throw Refusal{kCodeForbidden, "an order in another player's market"};
    }
    PlayerState s = loadTrader(core, c.sender);
    // Boxes count from 0, so a capacity of 6 allows positions 0 to 5. The range check runs first,
    // which keeps the cast to int in orderAt from cutting a large number short.
    if (*position >= s.user.marketCapacity || findOrder(core.db, *id) ||
        orderAt(core.db, c.sender, static_cast<int>(*position))) {
        throw Refusal{kCodeRefused, "no such free box, or the order id exists"};
    }
    if (s.stock(*item) < *quantity) {
        throw Refusal{kCodeRefused, "the goods are not in storage"};
    }
    // With 10 in storage and 4 offered, 6 stay. The stock was checked above, so it cannot fall
    // below zero here.
    s.addStock(*item, -*quantity);
    savePlayer(core.db, s);
    SaleOrder order;
    order.id = *id;
    order.sellerId = c.sender;
    order.itemId = *item;
    order.position = static_cast<int>(*position);
    order.quantity = static_cast<int>(*quantity);
    order.price = static_cast<int>(*price);
    order.createMs = core.now();
    insertOrder(core.db, order);
    a.add(marketTopic(c.sender), transactionText("post-transaction", c.sender, order), 1);
}

// Advertises an unsold order, for a diamond or for free once the cool-down is over. Both ways give
// the advert the same length.
void postTransactionAd(ServerCore& core, const Command& c, Answer& a) {
    PlayerState s = loadTrader(core, c.sender);
    SaleOrder order = ownOrder(core, c);
    std::optional<int64_t> at = decimalMember(*c.payload, "timestamp");
    std::optional<bool> paid = boolMember(*c.payload, "is_instant");
    const int64_t now = core.now();
    // The client's time is only checked for being close to the server's; the times stored below
    // come from the server clock.
    if (!at || !paid || *at < now - kClientClockSlackMs || *at > now + kClientClockSlackMs) {
        throw Refusal{kCodeMalformed, "bad advert time"};
    }
    if (!order.buyerId.empty()) {
        throw Refusal{kCodeRefused, "sold already"};
    }
    if (*paid) {
        if (s.user.premiumCoin < kPaidAdvertPrice) {
            throw Refusal{kCodeRefused, "not enough diamonds"};
        }
        s.user.premiumCoin -= kPaidAdvertPrice;
    } else {
        // An advert at 0 stores 300000. At 294999 the sum is 299999 and the advert is refused; at
        // 295000 it is 300000 and the advert passes.
        if (s.user.latestFreeAdMs > now + kFreeAdvertSlackMs) {
            throw Refusal{kCodeRefused, "the free advert is cooling down"};
        }
        s.user.latestFreeAdMs = now + kFreeAdvertCooldownMs;
    }
    order.advertiseEndMs = now + kAdvertMs;
    savePlayer(core.db, s);
    updateOrder(core.db, order);
    a.add(responseTopic(c.sender), transactionText("post-transaction-ad", c.sender, order), 2);
}

// Buys an order: the buyer pays and gets the goods at once, while the seller's coins wait in the
// order until it is collected. The seller's own record is not touched here.
void completeTransaction(ServerCore& core, const Command& c, Answer& a) {
    std::optional<std::string> id = idMember(*c.payload, "market_transaction_id");
    std::optional<std::string> buyer = textMember(*c.payload, "buyer_user_id");
    if (!id || !buyer) {
        throw Refusal{kCodeMalformed, "no order id or buyer"};
    }
    if (*buyer != c.sender) {
        throw Refusal{kCodeForbidden, "buying in another player's name"};
    }
    PlayerState s = loadTrader(core, c.sender);
    std::optional<SaleOrder> order = findOrder(core.db, *id);
    // This is answered and not refused, and it comes before the own-order check, so a seller
    // naming an order already sold also gets the conflict text.
    if (!order || !order->buyerId.empty()) {
        // Another buyer was first, or the seller took the order back.
        a.add(responseTopic(c.sender),
              commandText("complete-transaction-conflict", c.sender, [](JsonWriter&) {}), 2);
        return;
    }
    if (order->sellerId == c.sender) {
        throw Refusal{kCodeForbidden, "buying one's own order"};
    }
    if (s.user.coin < order->price || !hasRoomFor(s, order->itemId, order->quantity)) {
        throw Refusal{kCodeRefused, "not enough coins or no room"};
    }
    s.user.coin -= order->price;
    s.addStock(order->itemId, order->quantity);
    // A filled buyerId marks the order as sold: it blocks a second purchase, an advert and taking
    // the order back, and it is what collecting requires.
    order->buyerId = c.sender;
    savePlayer(core.db, s);
    updateOrder(core.db, *order);
    a.add(marketTopic(order->sellerId), transactionText("complete-transaction", c.sender, *order),
          1);
}

// Pays the seller for a sold order. Deleting the order is what stops a second payment, since the
// next attempt finds no order.
void collectTransaction(ServerCore& core, const Command& c, Answer& a) {
    PlayerState s = loadTrader(core, c.sender);
    SaleOrder order = ownOrder(core, c);
    if (order.buyerId.empty()) {
        throw Refusal{kCodeRefused, "not sold yet"};
    }
    s.user.coin += order.price;
    savePlayer(core.db, s);
    deleteOrder(core.db, order.id);
    a.add(responseTopic(c.sender), transactionText("collect-transaction", c.sender, order), 2);
}

void deleteTransaction(ServerCore& core, const Command& c, Answer& a) {
    PlayerState s = loadTrader(core, c.sender);
    SaleOrder order = ownOrder(core, c);
    // Only an unsold order can be taken back, because the goods of a sold one are already with the
    // buyer. The storage must have room for the whole quantity.
    if (!order.buyerId.empty() || s.user.premiumCoin < kDropOrderPrice ||
        !hasRoomFor(s, order.itemId, order.quantity)) {
        throw Refusal{kCodeRefused, "sold already, diamonds short, or no room"};
    }
    s.user.premiumCoin -= kDropOrderPrice;
    s.addStock(order.itemId, order.quantity);
    savePlayer(core.db, s);
    deleteOrder(core.db, order.id);
    a.add(marketTopic(c.sender), transactionText("delete-transaction", c.sender, order), 1);
}

}  // namespace farmsrv::mqttcmd
