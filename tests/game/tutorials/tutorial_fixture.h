#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/tutorials/tutorial_manager.h"
#include "game/tutorials/tutorial_progress_file.h"
#include "game/tutorials/tutorial_services.h"
#include "tests/game/data/player_state_fixture.h"

namespace farmtest {

// The game as the tutorials see it, on a clock the test steps: the level,
// the flags, and a line per screen action in `calls`.
class RecordingTutorialServices : public TutorialServices {
public:
    RecordingTutorialServices() { replaceInstance(this); }
    ~RecordingTutorialServices() override { replaceInstance(nullptr); }

    int playerLevel() override { return level; }
    bool isDone(const std::string& key) override { return done.count(key) > 0; }
    void markDone(const std::string& key) override { done.insert(key); }
    void runDelayed(float seconds, std::function<void()> call) override {
        pending.push_back({now + seconds, std::move(call)});
    }
    // Runs, in time order, every call due within the next `seconds`.
    void advance(float seconds);

    void removeAllMenu(const std::string& keepName) override {
        calls.push_back("menus " + keepName);
    }
    eng::Node* mapRoot() override { return nullptr; }
    // The guide the test stood on the map; none unless it did.
    Scarecrow* findGuide() override { return guideOnMap; }
    void removeGuide() override { calls.push_back("remove guide"); }
    Scarecrow* addGuide(int) override { return nullptr; }
    void moveCameraTo(eng::Node*, const eng::Vec2&) override { calls.push_back("camera"); }
    void markClickHereArrow(float, eng::Node*, const eng::Vec2&) override {
        calls.push_back("arrow");
    }
    void removeClickHereArrow() override { calls.push_back("remove arrow"); }
    bool isClickHereArrowExist() override { return false; }
    void highlightHudButton(HudButton button, bool on) override {
        calls.push_back("highlight " + std::to_string(static_cast<int>(button)) +
                        (on ? " on" : " off"));
    }
    void closeShopMenu() override { calls.push_back("close shop"); }
    std::string text(const std::string& textKey) override { return textKey; }
    void openDialogue(int speaker, const std::string& text, int content) override {
        calls.push_back("dialogue " + std::to_string(speaker) + " " + text + " " +
                        std::to_string(content));
    }
    void openMovie(const std::string& key, int content) override {
        calls.push_back("movie " + key + " " + std::to_string(content));
    }

    // The guild, the server clock (moving with the stepped clock) and the
    // farm's buildings as the test sets them.
    bool hasJoinedGuild() override { return joinedGuild; }
    int64_t serverTime() override { return serverStartMs + static_cast<int64_t>(now * 1000.0f); }
    std::vector<TutorialMachine> playerMachines() override { return machines; }
    eng::Node* mapChild(const std::string& name) override {
        auto found = mapChildren.find(name);
        return found == mapChildren.end() ? nullptr : found->second;
    }
    void openGuildJoinPopup() override { calls.push_back("guild join popup"); }

    int level = 1;
    std::set<std::string> done;
    std::vector<std::string> calls;
    bool joinedGuild = false;
    int64_t serverStartMs = 1'800'000'000'000;
    std::vector<TutorialMachine> machines;
    std::map<std::string, eng::Node*> mapChildren;
    Scarecrow* guideOnMap = nullptr;

private:
    struct Delayed {
        float at;
        std::function<void()> call;
    };
    float now = 0;
    std::vector<Delayed> pending;
};

// A tutorial with the shape of the game's: step 0 shows a movie and waits
// for "watched", step 1 counts "harvested" up to 3, then it ends. "ping"
// asks for a call a second later. Each play and exit is logged in the
// services' calls.
class ProbeTutorial : public Tutorial {
public:
    static constexpr int kLimit = 3;
    using Tutorial::Tutorial;

    void readData(const rapidjson::Value& value) override;
    void createData(rapidjson::Document& document) override;
    void writeData(rapidjson::Document& document) override;
    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

    int harvested = 0;
    int delayedCalls = 0;

private:
    RecordingTutorialServices& recorder() {
        return static_cast<RecordingTutorialServices&>(services());
    }
};

// A manager of its own behind getInstance(), over a writable folder and
// stored settings of the test's, with probes for the keys in `probed` and
// the game's own tutorials for the rest.
class TutorialTest : public ::testing::Test {
protected:
    class ManagerUnderTest : public TutorialManager {
    public:
        explicit ManagerUnderTest(const std::set<std::string>& probed) : _probed(probed) {
            replaceInstance(this);
        }
        ~ManagerUnderTest() override { replaceInstance(nullptr); }

    protected:
        std::unique_ptr<Tutorial> createTutorial(const std::string& key) override;

    private:
        std::set<std::string> _probed;
    };

    // A new manager, as a new start of the game makes one (the old one goes).
    ManagerUnderTest& startGame(const std::set<std::string>& probed = {});
    ManagerUnderTest& manager() { return *_manager; }
    ProbeTutorial* probe(const std::string& key);
    // The keys of the running set, in key order.
    std::vector<std::string> runningKeys();
    std::string fileText() const;
    void writeFile(const std::string& text) const;

    SettingsSandbox settings;
    RecordingTutorialServices services;

private:
    std::unique_ptr<ManagerUnderTest> _manager;
};

}  // namespace farmtest
