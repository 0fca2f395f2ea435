#pragma once

// What the game scene and the player's gameplay layer ask of the game's
// managers each frame, at the save point and when play starts. Each call goes
// to the manager's singleton; tests put a recording stand-in behind
// getInstance() to watch the order.
class GameSceneManagers {
public:
    static GameSceneManagers* getInstance();
    virtual ~GameSceneManagers() = default;
    GameSceneManagers(const GameSceneManagers&) = delete;
    GameSceneManagers& operator=(const GameSceneManagers&) = delete;

    // ---- per frame, outside the offline demo mode ----
    virtual void updateAdvertisements(float dt);
    virtual void updateMQTT(float dt);
    virtual void updateSendActions(float dt);
    virtual void updateServerActions(float dt);
    virtual void updateTruckOrders(float dt);
    virtual void updateRequests(float dt);

    // ---- play starts ----
    // Creates the two action managers, so the first frame finds them.
    virtual void prepareActionQueues();
    virtual void enableMQTT();
    virtual void startTutorials();

    // ---- save point ----
    // The general batch into the queue, then one send step.
    virtual void pushAndSendActions();
    virtual void writeHelperList();
    virtual void writeTutorialProgress();
    virtual void writeGuildData();

protected:
    GameSceneManagers() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own).
    static void replaceInstance(GameSceneManagers* standIn);
};
