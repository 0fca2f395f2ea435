#pragma once

#include <string>

#include <rapidjson/document.h>

// One running tutorial; the steps come with the tutorials.
class Tutorial {
public:
    virtual ~Tutorial() = default;
    virtual int getStep() const { return _step; }

protected:
    int _step = 0;
};

// The tutorials that guide new players, each known by its key text.
//
// Only what the truck orders and the game scene ask is here so far, and no
// tutorial runs yet: the running tutorials, their steps and their saved
// progress come with the tutorials.
class TutorialManager {
public:
    static TutorialManager* getInstance();
    virtual ~TutorialManager() = default;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Starts the tutorials the player has not finished; the game scene calls
    // it once play has begun.
    virtual void init();
    // Writes "tutorialProgress.txt"; part of the game's save point.
    virtual void writeTutorialProgressToFile();
    // Whether a tutorial of that key runs.
    virtual bool isTutorialExist(const std::string& key);
    // Hands a player step to the running tutorial of that key; reached
    // through Utils::sendMessageToTutorialListener.
    virtual void sendMessageToListener(const std::string& tutorialKey, const std::string& message);
    // The running tutorial of that key; null while none runs under it.
    virtual Tutorial* getTutorial(const std::string& key);
    // A copy of the saved progress member of that name; null when absent.
    virtual rapidjson::Document getTutorialJsonValue(const std::string& name);

protected:
    TutorialManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch what the game tells the tutorials.
    static void replaceInstance(TutorialManager* standIn);
};
