/*
 * Runs the tutorials of the player's level and keeps their progress in one JSON document that
 * mirrors the progress file. init() picks keys by level, chain and stored flag,
 * addRunningTutorial() restores or creates the progress and starts the object, and a completion
 * message takes it out again and may schedule the next init(). _running holds plain pointers to
 * what is active, while _kept owns the objects and is never emptied here. Progress has to be
 * written while a tutorial is still in _running, since only those are asked for it.
 */
#include "game/tutorials/tutorial_manager.h"

#include "engine/core/log.h"
#include "engine/resources/user_default.h"
#include "game/tutorials/tutorial_factory.h"
#include "game/tutorials/tutorial_keys.h"
#include "game/tutorials/tutorial_progress_file.h"

namespace {

// Not owned. While it is set, getInstance() returns it and does not create the real manager.
TutorialManager* standInInstance = nullptr;

// Above the last level that offers a tutorial: closes them all.
constexpr int kBeyondTutorialLevels = 8;

}  // namespace

TutorialManager* TutorialManager::getInstance() {
    if (standInInstance) return standInInstance;
    // Created on first use and never deleted, so delayed calls that hold its pointer stay valid.
    // The constructor runs inside this initialization and must not lead back to getInstance().
    static TutorialManager* instance = new TutorialManager();
    return instance;
}

void TutorialManager::replaceInstance(TutorialManager* standIn) { standInInstance = standIn; }

TutorialManager::TutorialManager() {
    // A new rapidjson document is null, and FindMember() may be called only on an object.
    _document.SetObject();
    if (!readTutorialFileToMap()) createTutorialFile();
    // Nothing runs yet, so this only sets the done flags of lower levels and writes no progress.
    cleanUpPerviousTut();
}

std::unique_ptr<Tutorial> TutorialManager::createTutorial(const std::string& key) {
    return createTutorialOfKey(key);
}

// ---- the running set ----

void TutorialManager::init() {
    TutorialServices& services = TutorialServices::get();
    for (const TutorialKeyInfo* info : tutorial_keys::ofLevel(services.playerLevel())) {
        // Evaluated one after another: a chain link flagged done earlier in
        // this pass opens the next.
        if (!info->chain.empty() && !services.isDone(info->chain)) continue;
        // Only finished keys are skipped. One that is still running is built again and passed on,
        // which makes addRunningTutorial() replay its current step.
        if (services.isDone(info->key)) continue;
        if (std::unique_ptr<Tutorial> tutorial = createTutorial(info->key))
            addRunningTutorial(std::move(tutorial));
    }
}

void TutorialManager::addRunningTutorial(std::unique_ptr<Tutorial> tutorial) {
    if (!tutorial) return;
    const std::string key = tutorial->getTutorialName();
    eng::log("add tut %s", key.c_str());
    if (Tutorial* running = getTutorial(key)) {
        // The new object is dropped and the saved member not read again.
        running->playTutorial();
        return;
    }
    Tutorial* added = tutorial.get();
    _kept.push_back(std::move(tutorial));
    // Entered before init(), so that a tutorial which ends during its own start is found and
    // removed. Entered afterwards, it would be left in the running set although it had finished.
    _running[key] = added;
    auto member = _document.FindMember(key.c_str());
    if (member != _document.MemberEnd() && member->value.IsObject()) {
        added->readData(member->value);
    } else {
        if (member != _document.MemberEnd()) {
            eng::log("tutorial progress: %s is no object, starting it again", key.c_str());
            // JSON objects in rapidjson may hold the same name twice, so the unusable member goes
            // first; otherwise a later search could still find it.
            _document.RemoveMember(key.c_str());
        }
        added->createData(_document);
    }
    added->init();
}

void TutorialManager::removeRunningTutorial(const std::string& key) {
    if (!isTutorialExist(key)) return;
    // Must come before the erase: writeTutorialProgressToFile() asks only running tutorials, and
    // the last state of this one would be lost. The object itself stays in _kept, so a tutorial
    // may call this from its own code.
    writeTutorialProgressToFile();
    _running.erase(key);
}

void TutorialManager::closeLevelsBelow(int level) {
    TutorialServices& services = TutorialServices::get();
    // The marks are stored settings: written once for all of them, not once
    // (and one disk sync) per tutorial.
    eng::UserDefault::SaveBatch oneWrite;
    // The given level itself stays open: 4 closes levels 1, 2 and 3, and 1 closes nothing. Keys
    // that never ran are flagged as well, which lets chains that wait for them open.
    for (int below = 1; below < level; ++below) {
        for (const TutorialKeyInfo* info : tutorial_keys::ofLevel(below)) {
            removeRunningTutorial(info->key);
            services.markDone(info->key);
        }
    }
}

void TutorialManager::cleanUpPerviousTut() {
    closeLevelsBelow(TutorialServices::get().playerLevel());
}

void TutorialManager::markEveryTutorialDone() { closeLevelsBelow(kBeyondTutorialLevels); }

void TutorialManager::receivedTutCompletedMessage(const std::string& key) {
    const TutorialKeyInfo* info = tutorial_keys::find(key);
    if (!info || !info->starts) return;
    removeRunningTutorial(key);
    TutorialServices& services = TutorialServices::get();
    // Set before init() is scheduled, because init() would otherwise offer the finished tutorial
    // again and keep its successors in the chain closed.
    services.markDone(key);
    // Ranch feeding has 1.0, so the next offer comes a second later; the truck order has -1 and
    // schedules nothing. The callback holds this, so the manager must outlive the delay.
    if (info->restartSeconds >= 0) services.runDelayed(info->restartSeconds, [this] { init(); });
}

// ---- messages ----

void TutorialManager::sendMessageToListener(const std::string& tutorialKey,
                                            const std::string& message) {
    if (tutorialKey != tutorial_keys::kManagerKey) {
        Tutorial* tutorial = getTutorial(tutorialKey);
        if (!tutorial) return;
        eng::log("Tut is exist");
        // The handler may end the tutorial and so change the running set:
        // nothing of the set is used after it.
        tutorial->messageHandler(message);
        return;
    }
    if (message != tutorial_keys::kLevelUpMessage) return;
    // The order matters: the old guide goes before init() can show a new one, and lower levels are
    // closed before the new level is offered.
    removeGuideForLevelUp();
    cleanUpPerviousTut();
    init();
}

// The closed tutorials' exit() does not run, so what they showed goes here.
void TutorialManager::removeGuideForLevelUp() {
    TutorialServices& services = TutorialServices::get();
    services.removeGuide();
    services.removeClickHereArrow();
    for (TutorialServices::HudButton button :
         {TutorialServices::HudButton::SHOP, TutorialServices::HudButton::CHAT,
          TutorialServices::HudButton::FRIENDS, TutorialServices::HudButton::BACK_HOME})
        services.highlightHudButton(button, false);
}

// ---- queries ----

bool TutorialManager::isTutorialExist(const std::string& key) { return _running.count(key) > 0; }

Tutorial* TutorialManager::getTutorial(const std::string& key) {
    auto found = _running.find(key);
    return found == _running.end() ? nullptr : found->second;
}

rapidjson::Document TutorialManager::getTutorialJsonValue(const std::string& name) {
    rapidjson::Document copy;
    auto found = _document.FindMember(name.c_str());
    // A deep copy into the result's own allocator, so it stays valid when the manager's document
    // changes later.
    if (found != _document.MemberEnd()) copy.CopyFrom(found->value, copy.GetAllocator());
    return copy;
}

// ---- the file ----

bool TutorialManager::writeTutorialProgressToFile() {
    // Members of tutorials that no longer run are not touched by this loop and go to the file as
    // they stand in the document.
    for (const auto& [key, tutorial] : _running) tutorial->writeData(_document);
    return tutorial_progress_file::write(_document);
}

bool TutorialManager::readTutorialFileToMap() { return tutorial_progress_file::read(&_document); }

void TutorialManager::createTutorialFile() {
    _document.SetObject();
    tutorial_progress_file::write(_document);
}

bool TutorialManager::isTutorialFileExist() const { return tutorial_progress_file::exists(); }

std::string TutorialManager::getTutorialFileFullPath() const {
    return tutorial_progress_file::fullPath();
}

std::string TutorialManager::getTutorialFileName() const {
    return tutorial_progress_file::kFileName;
}
