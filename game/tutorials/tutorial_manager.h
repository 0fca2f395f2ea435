#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "game/tutorials/tutorial.h"

struct TutorialKeyInfo;

// Owns the tutorial flow of the first seven levels: which tutorials start at
// the player's level, the running set, the route of every tutorial message
// to the running tutorial of its key, the stored completion flag per key and
// the progress file, from which a half-done tutorial resumes after a
// restart.
//
// One manager for the process, made at the end of loading (the Home, Silo,
// Barn and chicken ranch read their flags and painted parts as the farm is
// built). init() runs when a game scene's entry has finished, after each
// level-up and a moment after most completions. The manager keeps every
// tutorial it ever ran until the process ends: a tutorial usually leaves the
// running set from inside its own exit(), and its delayed calls may still
// come.
class TutorialManager {
public:
    static TutorialManager* getInstance();
    virtual ~TutorialManager() = default;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Offers the tutorials of the player's level.
    virtual void init();
    // A running key replays its step and the new tutorial is discarded;
    // otherwise it joins the running set with its saved or new progress and
    // starts.
    void addRunningTutorial(std::unique_ptr<Tutorial> tutorial);
    // Writes the file, then takes the key out of the running set; nothing
    // for a key that does not run.
    void removeRunningTutorial(const std::string& key);
    // Closes every tutorial of the levels below the player's, as if done.
    void cleanUpPerviousTut();
    // Hands a player step to the running tutorial of that key; the key
    // "tutorial" with "level_up" is the level-up popup telling the manager.
    // Messages for keys that do not run are dropped.
    virtual void sendMessageToListener(const std::string& tutorialKey, const std::string& message);
    // From a tutorial's exit(): out of the running set, the file written, the
    // flag set and the tutorials offered again after the key's delay.
    void receivedTutCompletedMessage(const std::string& key);
    // Every key but the two that start none closed and flagged done, as a
    // level beyond the tutorials' would. For scripted players that test
    // something else than the tutorials, never for a player.
    void markEveryTutorialDone();

    virtual bool isTutorialExist(const std::string& key);
    // The running tutorial of that key; null while none runs under it.
    virtual Tutorial* getTutorial(const std::string& key);
    // A copy of the saved progress member of that name; null when absent.
    virtual rapidjson::Document getTutorialJsonValue(const std::string& name);

    // Asks each running tutorial for its progress, in key order, and writes
    // the file; false when nothing could be written.
    virtual bool writeTutorialProgressToFile();
    bool readTutorialFileToMap();
    // Empties the document and writes it.
    void createTutorialFile();
    bool isTutorialFileExist() const;
    std::string getTutorialFileFullPath() const;
    std::string getTutorialFileName() const;

protected:
    // Reads the file (a new one when it is missing or broken) and closes
    // the tutorials of the levels below the player's.
    TutorialManager();
    // Puts a stand-in behind getInstance() (null restores the game's own).
    static void replaceInstance(TutorialManager* standIn);
    // A new tutorial of the key's class.
    virtual std::unique_ptr<Tutorial> createTutorial(const std::string& key);

private:
    void closeLevelsBelow(int level);
    void removeGuideForLevelUp();

    std::map<std::string, Tutorial*> _running;
    std::vector<std::unique_ptr<Tutorial>> _kept;
    rapidjson::Document _document;
};
