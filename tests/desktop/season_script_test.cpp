#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "tests/server/server_harness.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

using farmtest::readFile;
using servertest::ChildProcess;

// Long enough for a season on the quick clocks, with its faults, played
// in a window at a pace a person can follow.
constexpr int kSeasonSeconds = 600;
// The season with its tutorials, from level 1 to level 8 with every
// tutorial's dialogues and movies, takes about twice as long in a window.
constexpr int kTutorialSeasonSeconds = 1200;

bool startsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// One farm_game playing a script headless against the harness; its
// printed lines are kept. Its data folder is its own, or the one given, so
// that a second run logs the same account in where the first left it.
class ScriptedClient {
public:
    ScriptedClient(const std::string& name, const std::string& script,
                   const std::string& dataDir = "", int seconds = kSeasonSeconds)
        : _name(name), _dataDir(dataDir.empty() ? _ownData.path() : dataDir), _seconds(seconds) {
        _argv = {FARM_GAME_BIN, "--headless", "--script",
                 script,        "--timeout",  std::to_string(seconds)};
    }
    // The player answers fault lines and, in a window, writes the shots.
    bool start(const servertest::ServerHarness& harness, bool player) {
        std::vector<std::string> argv = _argv;
        // FARM_SEASON_SHOTS=DIR plays the player in a window at a pace a
        // person can follow and keeps its screenshots there (docs/season).
        const char* shots = std::getenv("FARM_SEASON_SHOTS");
        if (player && shots && *shots) {
            argv.erase(argv.begin() + 1);
            argv.insert(argv.end(), {"--shots", shots});
        }
        argv.insert(argv.end(),
                    {"--server", "http://127.0.0.1:" + std::to_string(harness.httpPort()),
                     "--broker", "127.0.0.1", "--broker-port", std::to_string(harness.brokerPort()),
                     "--data-dir", _dataDir});
        if (player) argv.push_back("--faults");
        return _process.start(argv, logPath(), true);
    }
    // The next printed line within the time, or false (at the end too).
    bool nextLine(std::string* line, int timeoutMs) {
        if (_ended || !_process.readLine(*line, timeoutMs)) return false;
        _lines.push_back(*line);
        return true;
    }
    // Reads what is printed until the process ends; its exit status.
    int finish() {
        std::string line;
        while (_process.readLine(line, _seconds * 1000)) _lines.push_back(line);
        _ended = true;
        return _process.waitExit(10000);
    }
    bool printed(const std::string& prefix) const {
        for (const std::string& line : _lines) {
            if (startsWith(line, prefix)) return true;
        }
        return false;
    }
    void echo(const std::string& prefix) const {
        for (const std::string& line : _lines) {
            if (startsWith(line, prefix)) std::printf("%s: %s\n", _name.c_str(), line.c_str());
        }
    }
    // What it printed and logged, for a failure message.
    std::string report() const {
        std::string text = _name + " printed:\n";
        for (const std::string& line : _lines) text += "  " + line + "\n";
        const std::string log = readFile(logPath());
        const size_t tail = log.size() > 4000 ? log.size() - 4000 : 0;
        return text + _name + "'s log ends:\n" + log.substr(tail);
    }
    pid_t pid() const { return _process.pid(); }
    const std::string& dataDir() const { return _dataDir; }
    // Ends a client whose partner failed: what it waits for never comes.
    void stop() { _process.stop(); }
    // SIGKILL: the game gets no chance to save anything on its way out.
    void kill() {
        _process.kill();
        _ended = true;
    }

private:
    // One log per run, so a second run on the same folder keeps the first's.
    std::string logPath() const {
        std::string file = "farm_game-" + _name + ".log";
        std::replace(file.begin(), file.end(), ' ', '-');
        return _dataDir + file;
    }

    std::string _name;
    std::vector<std::string> _argv;
    farmtest::TempDir _ownData;
    std::string _dataDir;
    int _seconds;
    ChildProcess _process;
    std::vector<std::string> _lines;
    bool _ended = false;
};

// The development server on the season's quick data set.
class SeasonScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The season and its helper, with room for a slower build.
        servertest::setWatchdogSeconds(seasonSeconds() + 120);
        std::vector<std::string> argv = {"/usr/bin/python3", FARM_SEASON_DATA_TOOL};
        if (withTutorials()) argv.push_back("--tutorials");
        argv.push_back(_data.path());
        ChildProcess maker;
        ASSERT_TRUE(maker.start(argv, _data.path() + "make.log", false));
        ASSERT_EQ(maker.waitExit(30000), 0) << readFile(_data.path() + "make.log");
        _harness = std::make_unique<servertest::ServerHarness>(_data.path());
        ASSERT_TRUE(_harness->start()) << _harness->error();
    }

    // The data set of the season with its tutorials (make_season_data.py):
    // level 1 lasts through its tutorials, and launches give no experience,
    // so no level ends halfway through a tutorial.
    virtual bool withTutorials() const { return false; }
    int seasonSeconds() const { return withTutorials() ? kTutorialSeasonSeconds : kSeasonSeconds; }

    // Answers the player's fault lines: the server killed with SIGKILL and
    // started again on its port, or the broker restarted; then SIGUSR1
    // tells the player it is done.
    bool injectFault(const std::string& line, pid_t player) {
        if (line == "fault: kill-server") {
            _harness->killServer();
            if (!_harness->restartServerOnSamePort()) return false;
        } else if (line == "fault: restart-broker") {
            if (!_harness->restartBroker()) return false;
        } else {
            return true;
        }
        ++_faultsInjected;
        return ::kill(player, SIGUSR1) == 0;
    }

    farmtest::TempDir _data;
    std::unique_ptr<servertest::ServerHarness> _harness;
    int _faultsInjected = 0;
};

// A new account plays its first season while a second one, in the same
// guild, helps it; the link drops mid-batch, the server is killed and the
// broker restarted on the way. At the end a fresh login's farm equals the
// client's, so no action was lost or applied twice.
TEST_F(SeasonScriptTest, TheFirstSeasonPlaysThroughFaultsAndTheNextLoginAgrees) {
    ScriptedClient helper("the helper", FARM_SEASON_DIR "/guild_helper.script");
    ScriptedClient player("the player", FARM_SEASON_DIR "/first_season.script");
    ASSERT_TRUE(helper.start(*_harness, false));
    // The helper must be a member before the player joins, so the player's
    // guild lists it and takes its help.
    std::string line;
    bool helperWaits = false;
    while (!helperWaits && helper.nextLine(&line, kSeasonSeconds * 1000)) {
        helperWaits = line.find("wait until help-request") != std::string::npos;
    }
    ASSERT_TRUE(helperWaits) << helper.report();

    ASSERT_TRUE(player.start(*_harness, true));
    while (player.nextLine(&line, kSeasonSeconds * 1000)) {
        ASSERT_TRUE(injectFault(line, player.pid())) << line << "\n" << _harness->error();
    }
    const int playerExit = player.finish();
    EXPECT_EQ(playerExit, 0) << player.report() << _harness->serverLog();
    if (playerExit != 0) helper.stop();
    // The faults and the comparison, in the test's log.
    for (const char* prefix : {"fault: ", "recover: ", "bundle: "}) player.echo(prefix);
    EXPECT_EQ(_faultsInjected, 2);
    EXPECT_TRUE(player.printed("fault: drop-link done")) << player.report();
    EXPECT_TRUE(player.printed("bundle: ")) << player.report();
    EXPECT_FALSE(player.printed("differs: ")) << player.report();
    EXPECT_TRUE(player.printed("script passed")) << player.report();

    EXPECT_EQ(helper.finish(), 0) << helper.report();
    EXPECT_TRUE(helper.printed("script passed")) << helper.report();
}

class TutorialSeasonTest : public SeasonScriptTest {
protected:
    bool withTutorials() const override { return true; }
};

// The member names of the progress file, in the order the file holds them.
std::vector<std::string> progressMembers(const std::string& path) {
    const std::string text = readFile(path);
    rapidjson::Document saved;
    saved.Parse(text.c_str(), text.size());
    std::vector<std::string> names;
    if (saved.HasParseError() || !saved.IsObject()) return names;
    for (const auto& member : saved.GetObject()) names.emplace_back(member.name.GetString());
    return names;
}

// A new account plays its tutorials by taps from level 1 to level 8. At the
// end the progress file holds one member per tutorial the levels started,
// in the order they first started: a tutorial started again (a restart, a
// replay) must find its member, not add a second one.
TEST_F(TutorialSeasonTest, TheFirstSeasonWithTutorialsPlaysEveryTutorialToLevelEight) {
    ScriptedClient player("the player", FARM_SEASON_DIR "/first_season_with_tutorials.script", "",
                          kTutorialSeasonSeconds);
    ASSERT_TRUE(player.start(*_harness, true));
    EXPECT_EQ(player.finish(), 0) << player.report() << _harness->serverLog();
    EXPECT_TRUE(player.printed("script passed")) << player.report();

    const std::vector<std::string> started = {"farmslot_harvest_tutorial",
                                              "farmslot_seed_tutorial",
                                              "farmslot_multiply_tutorial",
                                              "home_paint_tutorial",
                                              "silo_paint_tutorial",
                                              "barn_paint_tutorial",
                                              "ranch_activate_tutorial",
                                              "ranch_buyanimal_tutorial",
                                              "ranch_feed_tutorial",
                                              "ranch_collect_tutorial",
                                              "farm_name_tutorial",
                                              "machine_buy_tutorial",
                                              "machine_construct_tutorial",
                                              "machine_addproduction_tutorial",
                                              "feedmill_buy_tutorial",
                                              "farmslot_buy_tutorial",
                                              "farmslot_seed2nd_tutorial",
                                              "visitor_order_tutorial",
                                              "truck_order_tutorial",
                                              "visit_otherworld_tutorial",
                                              "guild_join_tutorial",
                                              "markhelp_construction_tutorial",
                                              "markhelp_production_tutorial",
                                              "guild_chat_tutorial",
                                              "cowranch_buy_tutorial",
                                              "roadsideshop_tutorial",
                                              "newspaper_tutorial"};
    EXPECT_EQ(progressMembers(player.dataDir() + "tutorialProgress.txt"), started)
        << readFile(player.dataDir() + "tutorialProgress.txt");
}

// A new account takes the first level-1 tutorial's step and, once the
// server has its batch, is killed with SIGKILL; a restart on the same data
// folder logs the same account in and shows the tutorials where the kill
// left them: the progress file is whole (it is only ever replaced by a
// rename), the flags and the level held.
TEST_F(SeasonScriptTest, ATutorialStepSurvivesAKillAndTheRestartShowsTheSameStep) {
    farmtest::TempDir gameData;
    ScriptedClient first("the first run", FARM_SEASON_DIR "/tutorial_step_before_kill.script",
                         gameData.path());
    ASSERT_TRUE(first.start(*_harness, false));
    std::string line;
    bool waitsForTheKill = false;
    while (!waitsForTheKill && first.nextLine(&line, kSeasonSeconds * 1000)) {
        waitsForTheKill = line.find(": wait 600") != std::string::npos;
    }
    ASSERT_TRUE(waitsForTheKill) << first.report() << _harness->serverLog();
    first.kill();

    const std::string progress = readFile(gameData.path() + "tutorialProgress.txt");
    rapidjson::Document saved;
    saved.Parse(progress.c_str(), progress.size());
    ASSERT_FALSE(saved.HasParseError()) << progress;
    ASSERT_TRUE(saved.IsObject()) << progress;
    // The harvest was at its step 2 with one field harvested when the
    // level-up closed it; the planting had not begun.
    for (const auto& [key, step] : {std::pair<const char*, int>{"farmslot_harvest_tutorial", 2},
                                    {"farmslot_seed_tutorial", 0}}) {
        auto member = saved.FindMember(key);
        ASSERT_NE(member, saved.MemberEnd()) << key << " in " << progress;
        ASSERT_TRUE(member->value.IsObject() && member->value.HasMember("step")) << progress;
        EXPECT_EQ(member->value["step"], step) << key;
    }
    EXPECT_EQ(saved["farmslot_harvest_tutorial"]["numOfHarvested"], 1) << progress;

    ScriptedClient restart("the restart", FARM_SEASON_DIR "/tutorial_step_after_restart.script",
                           gameData.path());
    ASSERT_TRUE(restart.start(*_harness, false));
    EXPECT_EQ(restart.finish(), 0) << restart.report() << _harness->serverLog();
    EXPECT_TRUE(restart.printed("script passed")) << restart.report();
}

}  // namespace
