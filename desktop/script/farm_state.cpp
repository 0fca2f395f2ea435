/*
 * Flattens the farm held by the managers into keyed text lines, so that two captures can be
 * compared key by key. capture() writes currencies, levels and stock directly, sends each placed
 * object through addObject, and adds the obstacles from the map's nodes. Finish times go into a
 * list beside the text, which lets differences() compare text exactly and times with some slack.
 */
#include "desktop/script/farm_state.h"

#include <cstdlib>
#include <memory>

#include "engine/scene/node.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/item_data.h"
#include "game/objects/obstacle.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr int64_t kTimeSlackMs = 1000;

// Item ids and finish times grow together, so the n-th id in the text belongs to the n-th time.
// Two jobs read as "crop-01, crop-02" with two times.
void addJob(FarmState::Line* line, const ProductionData& job) {
    line->text += (line->text.empty() ? "" : ", ") + job.item_id;
    line->timesMs.push_back(job.finish_time);
}

// Writes one line for the object and, where it has jobs, a second one under "jobs " and the same
// id. The record's dynamic type decides what follows the tile; a record of none of these types
// keeps just its model and tile.
void addObject(FarmState* state, const WorldObjectData& record) {
    const std::string key = "object " + record.world_object_id;
    // The reference stays valid while further lines are inserted below, because a std::map does
    // not move its elements.
    FarmState::Line& line = state->lines[key];
    line.text = record.world_object_model_id + " at " + std::to_string(record.x) + "," +
                std::to_string(record.y);
    if (const auto* building = dynamic_cast<const ProductionBuildingData*>(&record)) {
        line.text += building->rotated ? " turned" : "";
        line.text += building->is_launched ? " launched" : " building";
        line.text += " queue " + std::to_string(building->capacity);
        // The finish time counts only while the building is still going up; once launched, a
        // leftover value cannot cause a difference.
        if (!building->is_launched) line.timesMs.push_back(building->finish_time);
        // This creates the line even for an empty queue; capture() removes such lines at the end.
        FarmState::Line& jobs = state->lines["jobs " + record.world_object_id];
        for (const ProductionData* job : building->getProductions()) addJob(&jobs, *job);
    } else if (const auto* store = dynamic_cast<const StorageBuildingData*>(&record)) {
        line.text += (store->rotated ? " turned" : "") + std::string(" capacity ") +
                     std::to_string(store->capacity);
    } else if (const auto* ranch = dynamic_cast<const RanchData*>(&record)) {
        line.text += ranch->rotated ? " turned" : "";
        // Animals are reached through their ranch and come back into this function, each getting a
        // line of its own.
        for (const ProducerData* animal : ranch->getAnimals()) addObject(state, *animal);
    } else if (const auto* decoration = dynamic_cast<const DecorationData*>(&record)) {
        line.text += decoration->rotated ? " turned" : "";
    } else if (const auto* animal = dynamic_cast<const ProducerData*>(&record)) {
        line.text += " in " + animal->home_id;
        if (const ProductionData* job = animal->getProductionData())
            addJob(&state->lines["jobs " + record.world_object_id], *job);
    }
}

// Compares by position, so the same times in another order do not match.
bool sameTimes(const std::vector<int64_t>& a, const std::vector<int64_t>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The limit itself still passes: 5000 and 6000 are equal, 5000 and 6001 are not.
        if (std::llabs(a[i] - b[i]) > kTimeSlackMs) return false;
    }
    return true;
}

std::string describe(const FarmState::Line* line) {
    if (!line) return "(none)";
    std::string text = "\"" + line->text + "\"";
    for (int64_t ms : line->timesMs) text += " " + std::to_string(ms);
    return text;
}

}  // namespace

FarmState FarmState::capture() {
    FarmState state;
    StorageDataManager* storage = StorageDataManager::getInstance();
    UserDataManager* users = UserDataManager::getInstance();
    state.lines["coins"].text = std::to_string(storage->getCoin());
    state.lines["diamonds"].text = std::to_string(storage->getPremiumCoin());
    state.lines["exp"].text = std::to_string(users->getUserExp(UserDataManager::PLAYER));
    state.lines["level"].text = std::to_string(users->getUserLevel(UserDataManager::PLAYER));
    for (int type : {ItemData::SILO, ItemData::BARN, ItemData::OTHER}) {
        for (const auto& entry : storage->getItems(type)) {
            // Zero stock is left out, so an item used up and an item never owned compare as equal.
            if (entry.second && entry.second->quantity > 0)
                state.lines["stock " + entry.first].text = std::to_string(entry.second->quantity);
        }
    }
    for (const auto& record : WorldObjectManager::getInstance()->getWorldObjectDatas()) {
        if (record) addObject(&state, *record);
    }
    // Obstacles have no records: the ones standing are the map's own minus
    // the cleared ones.
    if (eng::Node* root = WorldObjectManager::getInstance()->getMapRoot()) {
        for (eng::Node* child : root->getChildren()) {
            auto* obstacle = dynamic_cast<Obstacle*>(child);
            if (obstacle && !obstacle->getIsDestory())
                state.lines["obstacle " + obstacle->getName()].text = "standing";
        }
    }
    // An empty queue and a missing one are the same farm.
    for (auto it = state.lines.begin(); it != state.lines.end();) {
        // The rfind from position 0 tests for the prefix only, so no other kind of line is
        // dropped.
        const bool emptyJobs = it->first.rfind("jobs ", 0) == 0 && it->second.text.empty();
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = emptyJobs ? state.lines.erase(it) : std::next(it);
    }
    return state;
}

// The first pass reports lines that differ or that the server lacks, the second only those the
// client lacks, so no key is reported twice.
std::vector<std::string> FarmState::differences(const FarmState& client, const FarmState& server) {
    std::vector<std::string> found;
    auto report = [&](const std::string& key, const Line* mine, const Line* theirs) {
        found.push_back(key + ": client " + describe(mine) + " / server " + describe(theirs));
    };
    for (const auto& [key, line] : client.lines) {
        auto other = server.lines.find(key);
        if (other == server.lines.end()) {
            report(key, &line, nullptr);
        } else if (other->second.text != line.text ||
                   !sameTimes(line.timesMs, other->second.timesMs)) {
            report(key, &line, &other->second);
        }
    }
    for (const auto& [key, line] : server.lines) {
        if (!client.lines.count(key)) report(key, nullptr, &line);
    }
    return found;
}
