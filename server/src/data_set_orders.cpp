// The client's order generators' rules, read from the data set so that the
// server can judge the orders and requests a client reports.
#include "server/src/data_set.h"

#include <optional>

namespace farmsrv {
namespace {

// The generator's category of an item it may put in a truck order.
std::optional<int> orderCategory(ItemKind kind) {
    switch (kind) {
        case ItemKind::Crop:
            return orderrules::kCrop;
        case ItemKind::RawProduct:
            return orderrules::kRawProduct;
        case ItemKind::Product:
            return orderrules::kProduct;
        default:
            return std::nullopt;
    }
}

// The group of an item a visitor may ask for.
std::optional<int> requestGroup(ItemKind kind) {
    switch (kind) {
        case ItemKind::Crop:
            return orderrules::kRequestCrop;
        case ItemKind::Product:
            return orderrules::kRequestProduct;
        case ItemKind::RawProduct:
            return orderrules::kRequestRawProduct;
        case ItemKind::Supply:
            return orderrules::kRequestSupply;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::vector<std::string> DataSet::readOrderRules() {
    // The client keeps game parameters and prices in single precision.
    orderrules::ParameterReader reader([this](const std::string& name) -> std::optional<float> {
        std::optional<double> value = parameter(name);
        return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
    });
    std::string rangeProblem;
    truckOrderRules_.read(reader, &rangeProblem);
    requestRules_.read(reader);
    std::vector<std::string> problems;
    for (const std::string& name : reader.missing()) {
        problems.push_back(name + " is missing");
    }
    if (!rangeProblem.empty()) {
        problems.push_back(rangeProblem);
    }

    orderCatalogue_.clear();
    requestCatalogue_.clear();
    for (const auto& entry : items_) {
        const ItemModel& item = entry.second;
        const float price = static_cast<float>(item.price);
        if (std::optional<int> category = orderCategory(item.kind)) {
            orderCatalogue_[entry.first] = {*category, price, item.unlockLevel};
        }
        if (std::optional<int> group = requestGroup(item.kind)) {
            requestCatalogue_[entry.first] = {*group, price, static_cast<float>(item.discountRate),
                                              item.unlockLevel};
        }
    }
    return problems;
}

const orderrules::RequestItem* DataSet::requestItem(const std::string& id) const {
    auto it = requestCatalogue_.find(id);
    return it == requestCatalogue_.end() ? nullptr : &it->second;
}

}  // namespace farmsrv
