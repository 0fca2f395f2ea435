/*
 * Implements the clock, the probe tutorial and the helpers that manager tests are built on.
 * Delayed calls wait in a list until advance() moves the time past them, and ProbeTutorial logs
 * its plays and exits to the recorder so that tests can follow the manager. startGame() swaps in a
 * new manager, while the progress file stays and carries state across the restart.
 */
#include "tests/game/tutorials/tutorial_fixture.h"

#include <algorithm>

#include "engine/resources/file_utils.h"
#include "game/tutorials/tutorial_keys.h"

namespace farmtest {

// Runs due calls in order of time, including ones added by a call on the way, as long as they fall
// within the span.
void RecordingTutorialServices::advance(float seconds) {
    const float until = now + seconds;
    for (;;) {
        auto next =
            std::min_element(pending.begin(), pending.end(),
                             [](const Delayed& a, const Delayed& b) { return a.at < b.at; });
        // The small margin absorbs float rounding: 0.4 and then 0.1 must reach a call due at 0.5.
        if (next == pending.end() || next->at > until + 1e-4f) break;
        now = next->at;
        // The call may add to pending and invalidate the iterator, so it is moved out and its
        // entry erased before it runs.
        std::function<void()> call = std::move(next->call);
        pending.erase(next);
        call();
    }
    now = until;
}

void ProbeTutorial::readData(const rapidjson::Value& value) {
    Tutorial::readData(value);
    harvested = tutorial_progress_file::readInt(value, "numOfHarvested");
}

void ProbeTutorial::createData(rapidjson::Document& document) {
    _step = 0;
    harvested = 0;
    addOwnMember(document).AddMember("numOfHarvested", 0, document.GetAllocator());
}

void ProbeTutorial::writeData(rapidjson::Document& document) {
    Tutorial::writeData(document);
    if (rapidjson::Value* member = ownMember(document))
        tutorial_progress_file::overwriteInt(*member, "numOfHarvested", harvested);
}

void ProbeTutorial::playTutorial() {
    if (!mayPlay()) return;
    recorder().calls.push_back("play " + _key + " " + std::to_string(_step));
    if (_step == 0) openMovie(0);
    if (_step == 2) exit();
}

void ProbeTutorial::messageHandler(const std::string& message) {
    if (message == "ping") {
        callLater(1.0f, [this] { ++delayedCalls; });
    } else if (message == "watched" && _step == 0) {
        // The step changes before the replay, because playTutorial() acts on it.
        _step = 1;
        playTutorial();
    } else if (message == "harvested" && _step == 1 && ++harvested == kLimit) {
        _step = 2;
        playTutorial();
    }
}

void ProbeTutorial::exit() {
    recorder().calls.push_back("exit " + _key);
    removeArrow();
    complete();
}

std::unique_ptr<Tutorial> TutorialTest::ManagerUnderTest::createTutorial(const std::string& key) {
    if (_probed.count(key)) return std::make_unique<ProbeTutorial>(key);
    return TutorialManager::createTutorial(key);
}

TutorialTest::ManagerUnderTest& TutorialTest::startGame(const std::set<std::string>& probed) {
    // A new start is a new process: the old game's delayed calls die with it.
    services.forgetDelayedCalls();
    // Destroys the old manager first; the assignment alone would build the new one while the old
    // still lived.
    _manager.reset();
    _manager = std::make_unique<ManagerUnderTest>(probed);
    return *_manager;
}

ProbeTutorial* TutorialTest::probe(const std::string& key) {
    // Null when the key is not running or was not among the probed ones.
    return dynamic_cast<ProbeTutorial*>(_manager->getTutorial(key));
}

std::vector<std::string> TutorialTest::runningKeys() {
    std::vector<std::string> keys;
    for (const TutorialKeyInfo& info : tutorial_keys::all()) {
        if (_manager->isTutorialExist(info.key)) keys.push_back(info.key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string TutorialTest::fileText() const {
    return eng::FileUtils::getInstance()->getStringFromFile(tutorial_progress_file::fullPath());
}

void TutorialTest::writeFile(const std::string& text) const {
    eng::FileUtils::getInstance()->writeStringToFile(text, tutorial_progress_file::fullPath());
}

}  // namespace farmtest
