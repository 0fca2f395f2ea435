#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/orders/order_random.h"
#include "game/data/orders/request_data.h"
#include "game/data/static/static_data_manager.h"
#include "shared/order_rules/request_rules.h"

// Makes visitor requests: an item drawn from the groups unlocked at the
// player's level, weighted by their sizes, in a lognormally drawn quantity,
// for the item's discounted price. The bounds and the price are orderrules',
// which the server checks reported requests against.
class RequestGenerator {
public:
    static constexpr int CROP = orderrules::kRequestCrop;
    static constexpr int PRODUCT = orderrules::kRequestProduct;
    static constexpr int RAWPRODUCT = orderrules::kRequestRawProduct;
    static constexpr int SUPPLY = orderrules::kRequestSupply;
    static constexpr int GROUP_COUNT = orderrules::kRequestGroupCount;

    // Seeds the uniform draws with the current time.
    RequestGenerator();

    // Reads the sixteen tuning numbers and the candidate items. False
    // (logged) when a parameter is missing; the generator then makes no
    // requests.
    bool init(const std::map<std::string, GameParameter>& gameParameters,
              const StaticDataManager::ItemMap& itemStaticDatas);

    // Each group's ids = its candidates unlocked at the level.
    void resetData(int level);
    // A group weighted by its number of ids; -1 when every group is empty.
    int randomRequestGroup();
    // A uniform id of the group; "" when it has none.
    std::string randomItemId(int group);
    // The group's lognormal quantity within its bounds; 0 for no group.
    int getReqItemQuantity(int group);

    // A new request for the level and visitor; null (logged) when no item
    // is unlocked or the generator did not start.
    std::unique_ptr<RequestData> getARandomRequest(int level, const std::string& characterModelId);

    // Forgets the candidates; no request is made until the next init.
    void clear();

private:
    struct Candidate {
        std::string itemId;
        int unlockLevel = 0;
    };
    struct Group {
        int min = 0;
        int max = 0;
        OrderRandom::Lognormal quantity;
        std::vector<Candidate> candidates;
        std::vector<std::string> ids;
    };

    std::array<Group, GROUP_COUNT> _groups;
    OrderRandom::Engine _engine;
    bool _ready = false;
};
