#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/ranch.h"

namespace farmtest {

// A pen of no particular kind; the ranch code under test only reads the
// base.
class TestRanch : public Ranch {
public:
    static TestRanch* create() { return eng::createAutoreleased<TestRanch>(); }

protected:
    TestRanch() : Ranch(kind()) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // No skin and no animals of its own.
    static const RanchKindInfo& kind() {
        static const RanchKindInfo plain{"ranchbuilding-00", "", 0,       4, 1, 1, "", "", "",
                                         {eng::Vec2()},      {}, nullptr, ""};
        return plain;
    }
};

// A farm of the test's own: the player "u1" and an empty map root behind
// WorldObjectManager. Records and counts are gone again afterwards, and so
// is the root with everything placed on it.
class FarmMapSandbox {
public:
    FarmMapSandbox();
    ~FarmMapSandbox();
    FarmMapSandbox(const FarmMapSandbox&) = delete;
    FarmMapSandbox& operator=(const FarmMapSandbox&) = delete;

    eng::Node* root() const { return _root; }

    // Counts the object as the player's next one of the model, names it as
    // such and puts it on the map root.
    template <class T>
    T* place(T* object, const std::string& model) {
        placeNode(object, model);
        return object;
    }

    // Records owned by the world's record list. A job finishing at each
    // time, in order.
    ProductionBuildingData* jobsRecord(const std::vector<int64_t>& finishTimes);
    ProductionBuildingData* constructionRecord(int64_t finishTime);
    // One animal per entry: working until the time, or idle for nullopt.
    RanchData* ranchRecord(const std::vector<std::optional<int64_t>>& animalFinishTimes);

private:
    void placeNode(eng::Node* object, const std::string& model);

    eng::Node* _root = nullptr;
};

}  // namespace farmtest
