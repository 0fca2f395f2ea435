#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The saved state of everything placed on a farm map, as the server sends it
// in a world bundle. Plain records: public fields, no behaviour beyond
// keeping what they own. Numbers are native integers; times are server
// milliseconds, durations seconds.

// Class names, the "sub_class" texts that select a record kind.
constexpr const char _buildingSubClassName[] = "building";
constexpr const char _productionBuildingSubClassName[] = "production_building";
constexpr const char _ranchSubClassName[] = "ranch_building";
constexpr const char _storageClassName[] = "storage";
constexpr const char _producerClassName[] = "producer";
constexpr const char _decorationClassName[] = "decoration";

// The head of every placed object's record.
class WorldObjectData {
public:
    WorldObjectData() = default;
    // Records are deleted through this head by whoever keeps mixed lists.
    virtual ~WorldObjectData() = default;

    std::string world_object_id;
    int32_t x = 0;
    int32_t y = 0;
    std::string world_id;
    std::string world_object_model_id;
    std::string sub_class;
};

// One production job of a machine, a field plot or an animal.
class ProductionData {
public:
    std::string production_id;
    int64_t finish_time = 0;
    int32_t duration = 0;
    std::string world_object_id;
    std::string item_id;
    std::string world_id;
};

// A guild help request on a construction or a production.
class HelpRequestData {
public:
    std::string guild_id;
    std::string user_id;
    std::string help_request_id;
    std::string world_object_id;
    std::string world_object_model_id;
    std::vector<std::string> helper_user_ids;
    std::vector<std::string> production_ids;
    int64_t created = 0;
    int64_t completed = 0;
    // "construction" or "production".
    std::string type;
};

// A machine or a field plot. Owns its queued jobs and its help request.
class ProductionBuildingData : public WorldObjectData {
public:
    ProductionBuildingData() = default;
    ~ProductionBuildingData() override;
    ProductionBuildingData(const ProductionBuildingData&) = delete;
    ProductionBuildingData& operator=(const ProductionBuildingData&) = delete;

    // Front first: the front job runs, or finished, first. A queue holds a
    // handful of jobs, so a contiguous one costs a start-up bundle one block
    // per machine rather than one per job, and popping its front moves only
    // a few pointers; the records themselves stay where they are.
    const std::vector<ProductionData*>& getProductions() const { return _productions; }
    // Room for `count` jobs, made once when the count is known (a record read
    // from the server's list of its jobs).
    void reserveProductions(size_t count) { _productions.reserve(count); }
    // Appends at the tail and takes ownership.
    void pushBackProduction(ProductionData* production);
    // Removes and frees the front job; an empty queue is left as it is.
    void popFrontProuction();

    // Replaces the open request, freeing the previous one; null means none.
    void setHelpRequestData(HelpRequestData* request);
    HelpRequestData* getHelpRequestData() const { return _helpRequest; }

    int64_t finish_time = 0;
    int32_t capacity = 0;
    int32_t is_launched = 0;
    int32_t rotated = 0;
    int64_t help_cooldown_completed = 0;

private:
    std::vector<ProductionData*> _productions;
    HelpRequestData* _helpRequest = nullptr;
};

// A ranch animal. Owns its current job.
class ProducerData : public WorldObjectData {
public:
    ProducerData() = default;
    ~ProducerData() override;
    ProducerData(const ProducerData&) = delete;
    ProducerData& operator=(const ProducerData&) = delete;

    // Replaces the job, freeing the previous one (setting the job already
    // held changes nothing); null means the animal is idle.
    void setProduction(ProductionData* production);
    ProductionData* getProductionData() const { return _production; }

    // The world object id of the ranch that houses the animal.
    std::string home_id;

private:
    ProductionData* _production = nullptr;
};

// The barn or the silo.
class StorageBuildingData : public WorldObjectData {
public:
    int32_t capacity = 0;
    int32_t rotated = 0;
};

// A ranch. Owns its animals' records, and through them their jobs.
class RanchData : public WorldObjectData {
public:
    RanchData() = default;
    ~RanchData() override;
    RanchData(const RanchData&) = delete;
    RanchData& operator=(const RanchData&) = delete;

    // In the order they were attached.
    const std::vector<ProducerData*>& getAnimals() const { return _animals; }
    // Appends and takes ownership.
    void addAnimal(ProducerData* animal);

    int32_t rotated = 0;

private:
    std::vector<ProducerData*> _animals;
};

class DecorationData : public WorldObjectData {
public:
    int32_t rotated = 0;
};
