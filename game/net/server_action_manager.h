#pragma once

#include <string>

// Where every player action is written for the server.
//
// Only the achievement claim is here so far. The action texts, the batches
// and their pushes to the sending queue come with the rest of this manager;
// until then a claim is not reported to the server.
class ServerActionManager {
public:
    static ServerActionManager* getInstance();
    virtual ~ServerActionManager() = default;

    // "claim-achievement" with the claimed tier's achievement model id.
    virtual void insertClaimAchievementAction(const std::string& achievementModelId);

protected:
    ServerActionManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch what the game asks of this manager.
    static void replaceInstance(ServerActionManager* standIn);
};
