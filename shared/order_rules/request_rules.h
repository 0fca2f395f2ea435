// The visitor request generator's rules, apart from its random draws: its
// tuning numbers, the quantities it can draw and the price it asks.
#pragma once

#include <array>
#include <string>

#include "shared/order_rules/parameter_reader.h"

namespace orderrules {

// Request groups, one per kind of item a visitor asks for.
constexpr int kRequestCrop = 0;
constexpr int kRequestProduct = 1;
constexpr int kRequestRawProduct = 2;
constexpr int kRequestSupply = 3;
constexpr int kRequestGroupCount = 4;

struct RequestGroupParameters {
    float mean = 0.0f;
    float sd = 0.0f;
    int min = 0;
    int max = 0;
};

class RequestParameters {
public:
    // Reads the sixteen tuning numbers; the names of missing ones go to the
    // reader.
    void read(ParameterReader& reader);
    const RequestGroupParameters& group(int group) const { return _groups[group]; }

private:
    std::array<RequestGroupParameters, kRequestGroupCount> _groups;
};

// What a visitor pays for `quantity` units: price x (1 - discount rate) x
// quantity in single precision, truncated.
int requestPrice(float price, float discountRate, int quantity);

// What the generator knows of an item a visitor may ask for.
struct RequestItem {
    int group = kRequestCrop;
    float price = 0.0f;
    float discountRate = 0.0f;
    int unlockLevel = 0;
};

// "" when the generator could have asked for `quantity` of the item for
// `price` at `level`; otherwise what it could not have.
std::string requestProblem(const RequestParameters& parameters, const RequestItem& item, int level,
                           int quantity, int price);

}  // namespace orderrules
