#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ProductionBuildingData;
class ProductionData;

// The saved records the gallery's farm objects are built from, with times
// counted from the server's clock now.
namespace gallery {

// The server's time that many seconds from now, in milliseconds.
int64_t msFromNow(double seconds);
// A job of the item finishing that many seconds from now (past when
// negative); owned by the record or animal it is given to.
ProductionData* jobDueIn(const std::string& itemId, double secondsLeft,
                         const std::string& productionId = "");
// A field's record with one job of the crop, kept by the world as the n-th
// field's.
ProductionBuildingData* fieldWithJob(const std::string& crop, double secondsLeft, int n);
// A machine's record kept in `records`: launched or still being built until
// `secondsLeft` from now, its queue `capacity` long.
ProductionBuildingData* machineRecord(std::vector<std::unique_ptr<ProductionBuildingData>>& records,
                                      const std::string& id, const std::string& model,
                                      bool launched, int capacity, double secondsLeft);

// A member of the player's guild, so that a helper's card names the
// member's farm.
void addGuildMember(const std::string& userId, const std::string& farmName);

}  // namespace gallery
