#pragma once

// The records of the users the game shows: the player, the visited friend
// and the visited built-in character.
//
// Only the part the achievements use is here so far: the level and the
// experience of each user. The user records, their reading from the server
// and the friends come with the rest of this manager.
class UserDataManager {
public:
    enum DataOwner { PLAYER = 0, FRIEND = 1, NPC = 2 };

    static UserDataManager* getInstance();
    virtual ~UserDataManager() = default;

    virtual int getUserLevel(DataOwner owner);
    // Experience toward the next level; the level-up itself is the caller's.
    virtual void addExp(DataOwner owner, int n);

protected:
    UserDataManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch what the game asks of this manager.
    static void replaceInstance(UserDataManager* standIn);

private:
    struct Progress {
        int level = 0;
        int exp = 0;
    };
    Progress& progressOf(DataOwner owner);

    Progress _progress[3];
};
