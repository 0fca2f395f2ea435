#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/scene.h"

// The scene of the farm itself. Bottom to top: the player's gameplay layer,
// a visit's touch filter and layer, the map touch handler and the HUD. Its
// per-frame step drives the server-side managers.
class GameScene : public eng::Scene {
public:
    static constexpr const char kChangeWorldLoadingScreenName[] = "ChangeWorldLoadingScreen";

    // Shows the player's farm as the world object manager holds it (tools
    // and tests that build or fake a farm of their own).
    static GameScene* create();
    // The game's way in: builds the player's farm on the farm map
    // (WorldObjectManager::loadFarmMap) from the world records the server
    // link filled, before the layers that show it; null when it cannot be
    // built there.
    static GameScene* create(eng::Node* farmMap);

    bool init() override;
    // With a farm map, builds the player's farm on it first; false when that
    // fails.
    bool init(eng::Node* farmMap);
    void onEnterTransitionDidFinish() override;
    // The managers, in a fixed order; nothing in the offline demo mode.
    void update(float dt) override;

    virtual int getGameLayerZ() const { return _gameLayerZ; }
    virtual int getOtherWorldTouchFilterZ() const { return _otherWorldTouchFilterZ; }
    virtual int getOtherWorldLayerZ() const { return _otherWorldLayerZ; }
    virtual int getGameMapTouchHandlerZ() const { return _gameMapTouchHandlerZ; }
    virtual int getMainUIZ() const { return _mainUIZ; }

    // The change-world loading screen a visit shows: its node name and layout.
    const std::string& getChangeWorldLoadingScreenName() const {
        return _changeWorldLoadingScreenName;
    }
    const std::string& getChangeWorldLoadingScreenPath() const { return _changeWorldLayoutPath; }

    // Hands the gameplay layer to the map touch handler.
    void pointerRegister();

    // Leaves for the farm of that user: shows the change-world loading
    // screen, which fetches and builds it. Ignored while a visit loads.
    virtual void loadOtherWorld(const std::string& userId);
    // Shows the visited farm once it is built, above a touch filter, with
    // the player's layer hidden.
    virtual void changeToOtherWorld();
    // Comes home from a visit; nothing when no visit is on.
    virtual void changeToPlayerWorld();

    // Pause or resume the gameplay layer's actions and steps, when it is there.
    void pauseGamePlayLayer();
    void resumeGamePlayLayer();

protected:
    GameScene();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // One line per level 2 to 8, then what that level unlocks.
    static void logUnlocks();
    // Removes the visited farm's layer, if any, and gives the map touch
    // handler the player's layer back: it must never keep a removed one.
    void removeOtherWorldLayer();
    // The visited world's arrival or departure, for the visit tutorial when
    // it runs for the built-in character friend; true when it was told.
    static bool tellVisitTutorial();
    // Drops the market topic of the friend last visited.
    static void dropFriendMarketTopic();

    std::string _changeWorldLoadingScreenName;
    std::string _changeWorldLayoutPath;
    int _gameLayerZ = 0;
    int _otherWorldTouchFilterZ = 0;
    int _otherWorldLayerZ = 0;
    int _gameMapTouchHandlerZ = 0;
    int _mainUIZ = 0;
};
