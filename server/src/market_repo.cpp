/*
 * Keeps roadside sale orders and each visitor's daily store in SQL tables. Reads of orders share
 * one column list and one row reader, which have to stay in step. Nothing here opens a transaction
 * or judges whether a sale is allowed; both are left to the caller. dailyStoreOf is the one read
 * that may also write, because it restocks the store when needed.
 */
#include "server/src/market_repo.h"

#include "server/src/data_set.h"
#include "server/src/database.h"
#include "server/src/time_text.h"

namespace farmsrv {
namespace {

// readOrder takes these columns by index, from 0 for order_id to 8 for buyer_id, so a change of
// order here needs the same change there.
const char* kOrderColumns =
    "order_id, seller_id, item_id, position, quantity, price, create_ms, advertise_end_ms, "
    "buyer_id";

SaleOrder readOrder(const Statement& st) {
    SaleOrder o;
    o.id = st.text(0);
    o.sellerId = st.text(1);
    o.itemId = st.text(2);
    o.position = static_cast<int>(st.integer(3));
    o.quantity = static_cast<int>(st.integer(4));
    o.price = static_cast<int>(st.integer(5));
    o.createMs = st.integer(6);
    o.advertiseEndMs = st.integer(7);
    o.buyerId = st.text(8);
    return o;
}

// The fragment becomes part of the SQL as it stands, so pass fixed text and hand values over
// through the ? marks. It may also carry ORDER BY and LIMIT.
std::string select(const char* where) {
    return std::string("SELECT ") + kOrderColumns + " FROM sale_orders WHERE " + where;
}

}  // namespace

std::vector<SaleOrder> ordersOfSeller(Database& db, const std::string& sellerId) {
    Statement st(db, select("seller_id=? ORDER BY position").c_str());
    st.bind(1, sellerId);
    std::vector<SaleOrder> out;
    while (st.step()) {
        out.push_back(readOrder(st));
    }
    return out;
}

std::optional<SaleOrder> findOrder(Database& db, const std::string& orderId) {
    Statement st(db, select("order_id=?").c_str());
    st.bind(1, orderId);
    if (!st.step()) {
        return std::nullopt;
    }
    return readOrder(st);
}

std::optional<SaleOrder> orderAt(Database& db, const std::string& sellerId, int position) {
    Statement st(db, select("seller_id=? AND position=?").c_str());
    st.bind(1, sellerId).bind(2, position);
    if (!st.step()) {
        return std::nullopt;
    }
    return readOrder(st);
}

void insertOrder(Database& db, const SaleOrder& o) {
    Statement st(db,
                 "INSERT INTO sale_orders (order_id, seller_id, item_id, position, quantity, "
                 "price, create_ms, advertise_end_ms, buyer_id) VALUES (?,?,?,?,?,?,?,?,?)");
    // Marks are numbered from 1, in the order of the column list above, while readOrder's columns
    // count from 0.
    st.bind(1, o.id).bind(2, o.sellerId).bind(3, o.itemId).bind(4, o.position);
    st.bind(5, o.quantity).bind(6, o.price).bind(7, o.createMs).bind(8, o.advertiseEndMs);
    st.bind(9, o.buyerId);
    st.run();
}

// Stores only the advert's end and the buyer. A changed price, quantity or position in `o` is not
// written.
void updateOrder(Database& db, const SaleOrder& o) {
    Statement st(db, "UPDATE sale_orders SET advertise_end_ms=?, buyer_id=? WHERE order_id=?");
    st.bind(1, o.advertiseEndMs).bind(2, o.buyerId).bind(3, o.id);
    st.run();
}

void deleteOrder(Database& db, const std::string& orderId) {
    Statement st(db, "DELETE FROM sale_orders WHERE order_id=?");
    st.bind(1, orderId);
    st.run();
}

std::vector<SaleOrder> runningAdverts(Database& db, const std::string& excludedSeller,
                                      int64_t nowMs, int limit) {
    // An empty buyer_id marks an unsold order. The strict comparison leaves out an advert that
    // ends exactly at nowMs. Sorting is by end time, so the advert with the longest time left
    // comes first.
    Statement st(db, select("seller_id<>? AND buyer_id='' AND advertise_end_ms>? ORDER BY "
                            "advertise_end_ms DESC LIMIT ?")
                         .c_str());
    st.bind(1, excludedSeller).bind(2, nowMs).bind(3, limit);
    std::vector<SaleOrder> out;
    while (st.step()) {
        out.push_back(readOrder(st));
    }
    return out;
}

std::vector<DailyStoreSlot> dailyStoreOf(Database& db, const DataSet& data,
                                         const std::string& visitorId, int64_t nowMs) {
    const int64_t today = serverDayNumber(nowMs);
    std::vector<DailyStoreSlot> slots;
    bool stale = false;
    {
        // The inner block ends the reading statement before its rows are deleted below.
        Statement st(db,
                     "SELECT position, item_id, quantity, price, available, day FROM daily_store "
                     "WHERE visitor_id=? ORDER BY position");
        st.bind(1, visitorId);
        while (st.step()) {
            slots.push_back({static_cast<int>(st.integer(0)), st.text(1),
                             static_cast<int>(st.integer(2)), static_cast<int>(st.integer(3)),
                             st.integer(4) != 0});
            stale = stale || st.integer(5) != today;
        }
    }
    const auto& stock = data.npcFarm().dailyStore;
    // A new visitor has no rows, so stale stays false, but 0 slots differ from a filled stock and
    // the store is stocked on the first visit.
    if (!stale && slots.size() == stock.size()) {
        return slots;
    }
    // A new server day (or a changed data set) restocks every slot.
    Statement del(db, "DELETE FROM daily_store WHERE visitor_id=?");
    del.bind(1, visitorId);
    del.run();
    // Prepared once and run for each slot with all six marks bound anew. The fixed 1 makes each
    // slot available again, which clears yesterday's sold marks.
    Statement ins(db,
                  "INSERT INTO daily_store (visitor_id, position, item_id, quantity, price, "
                  "available, day) VALUES (?,?,?,?,?,1,?)");
    slots.clear();
    for (size_t i = 0; i < stock.size(); ++i) {
        const int position = static_cast<int>(i);
        ins.bind(1, visitorId).bind(2, position).bind(3, stock[i].itemId);
        ins.bind(4, stock[i].quantity).bind(5, stock[i].price).bind(6, today);
        ins.run();
        slots.push_back({position, stock[i].itemId, stock[i].quantity, stock[i].price, true});
    }
    return slots;
}

void markDailyStoreSold(Database& db, const std::string& visitorId, int position) {
    // The row is kept and only flagged. Deleting it would make the slot count differ from the
    // stock, and the next dailyStoreOf would restock everything on the same day.
    Statement st(db, "UPDATE daily_store SET available=0 WHERE visitor_id=? AND position=?");
    st.bind(1, visitorId).bind(2, position);
    st.run();
}

}  // namespace farmsrv
