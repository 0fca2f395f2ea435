#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "game/data/orders/request_manager.h"
#include "game/objects/request_npc.h"
#include "game/objects/truck.h"
#include "game/objects/truck_order_board.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/support/scoped_search_path.h"

namespace farmtest {

// A truck that counts its delivery runs.
class RecordingTruck : public Truck {
public:
    RecordingTruck() = default;
    bool tryCallTruckSendGood() override {
        ++runs;
        return true;
    }
    int runs = 0;
};

// An order board that remembers what each slot shows.
class RecordingBoard : public TruckOrderBoard {
public:
    struct View {
        bool occupied = false;
        bool ready = false;
    };
    RecordingBoard() = default;
    void setTaskView(int slot, bool occupied, bool ready) override {
        views.at(static_cast<size_t>(slot)) = {occupied, ready};
    }
    std::vector<View> views = std::vector<View>(9);
};

// Empty slots behind RequestManager::getInstance() for the test; the rest
// timers come from the stored settings, as at a start.
class FreshRequests : public RequestManager {
public:
    FreshRequests() { replaceInstance(this); }
    ~FreshRequests() override { replaceInstance(nullptr); }
};

// Tutorials where only the named one runs, at the step set; records the
// messages it gets.
class RecordingTutorials : public TutorialManager {
public:
    RecordingTutorials() { replaceInstance(this); }
    ~RecordingTutorials() override { replaceInstance(nullptr); }
    bool isTutorialExist(const std::string& key) override { return key == running; }
    void sendMessageToListener(const std::string& key, const std::string& message) override {
        messages.emplace_back(key, message);
    }
    Tutorial* getTutorial(const std::string& key) override {
        return key == running ? &_tutorial : nullptr;
    }
    void setStep(int step) { _tutorial.setStep(step); }
    // A copy of the member of `progress` of that name; null when absent.
    rapidjson::Document getTutorialJsonValue(const std::string& name) override {
        rapidjson::Document value;
        if (progress.IsObject() && progress.HasMember(name.c_str())) {
            value.CopyFrom(progress[name.c_str()], value.GetAllocator());
        }
        return value;
    }
    std::string running;
    std::vector<std::pair<std::string, std::string>> messages;
    // The saved tutorial progress; none by default.
    rapidjson::Document progress;

private:
    class AtStep : public Tutorial {
    public:
        AtStep() : Tutorial("") {}
        void setStep(int step) { _step = step; }
    };
    AtStep _tutorial;
};

// The world the order, request and sale managers work in: the account "me",
// a stopped clock with the server time at kNowMs, fresh player state and
// settings, the orders static data, a running scene and a farm map root with
// a recording truck and order board. Nothing of it survives the test.
class OrdersTest : public ::testing::Test {
protected:
    static constexpr long long kNowMs = 1500000000000LL;

    OrdersTest();
    void SetUp() override;
    void TearDown() override;

    // Moves the device clock, and so the server time, forward.
    void advanceSeconds(long long seconds);

    // The actions written since the last push, and how many of a type.
    static std::string generalBatch();
    static int actionCount(const std::string& type);
    // The not-enough-resources menu open in the running scene, or null.
    static NotEnoughResMenu* openShortfallMenu();

    eng::Node* mapRoot() const { return _mapRoot; }
    RecordingTruck* truck() const { return _truck; }
    RecordingBoard* board() const { return _board; }

    eng::ManualClock clock;
    SettingsSandbox settings;
    FreshUserData users;
    FreshStorage storage;
    RecordingTutorials tutorials;

private:
    eng::ScopedClock _installed;
    // The packaged layouts, for the not-enough-resources menu the
    // shortfalls open.
    ScopedSearchPath _packagedLayouts;
    eng::Node* _mapRoot = nullptr;
    RecordingTruck* _truck = nullptr;
    RecordingBoard* _board = nullptr;
    std::string _previousAccount;
};

}  // namespace farmtest
