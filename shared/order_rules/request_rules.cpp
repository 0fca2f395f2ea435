/*
 * Reads the bounds for each group of requested items and checks a finished request against what
 * the generator could have produced. The parameters must be read before a request is checked.
 */
#include "shared/order_rules/request_rules.h"

#include "shared/order_rules/drawn_numbers.h"

namespace orderrules {
namespace {

// Indexed by group number, so the order matters; the first word leads to "NPC_CROP_MEAN".
const char* const kGroupWords[kRequestGroupCount] = {"CROP", "PRODUCT", "RAW_PRODUCT", "SUPPLY"};

}  // namespace

void RequestParameters::read(ParameterReader& reader) {
    for (int g = 0; g < kRequestGroupCount; ++g) {
        const std::string prefix = std::string("NPC_") + kGroupWords[g] + "_";
        _groups[g].mean = reader.getFloat(prefix + "MEAN");
        _groups[g].sd = reader.getFloat(prefix + "SD");
        _groups[g].min = reader.getInt(prefix + "MIN");
        _groups[g].max = reader.getInt(prefix + "MAX");
    }
}

int requestPrice(float price, float discountRate, int quantity) {
    // The fraction is cut off: price 10 at discount 0.25 for 3 pieces is 22.5 and gives 22.
    return truncateToInt(price * (1.0f - discountRate) * static_cast<float>(quantity));
}

std::string requestProblem(const RequestParameters& parameters, const RequestItem& item, int level,
                           int quantity, int price) {
    if (item.unlockLevel > level) return "an item locked at the level";
    const RequestGroupParameters& group = parameters.group(item.group);
    if (!quantityCanBeDrawn(quantity, group.min, group.max)) {
        return "a quantity the generator does not draw";
    }
    // Compared exactly, so any change to the float arithmetic in requestPrice also changes which
    // prices pass.
    if (price != requestPrice(item.price, item.discountRate, quantity)) {
        return "not the price the generator asks";
    }
    return "";
}

}  // namespace orderrules
