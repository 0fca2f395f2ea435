#pragma once

// The player's stock and currencies.
//
// Only the premium-coin line is here so far, which the premium-coin process
// changes; the three stores and their capacity rules come with the rest of
// this manager.
class StorageDataManager {
public:
    static StorageDataManager* getInstance();
    virtual ~StorageDataManager() = default;

    // Adds n (signed) to the "premium-coin" line and answers true; when the
    // line does not exist yet it is created with max(n, 0) and the answer is
    // false.
    virtual bool addPremiumCoin(int n);
    // 0 while there is no line.
    virtual int getPremiumCoin();

protected:
    StorageDataManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch what the game asks of this manager.
    static void replaceInstance(StorageDataManager* standIn);

private:
    bool _hasPremiumCoinLine = false;
    int _premiumCoin = 0;
};
