#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "game/tutorials/tutorial_machine.h"

namespace eng {
class Node;
}  // namespace eng

class Scarecrow;

// Everything the tutorials and their manager ask of the rest of the game, in
// one place: the player's level, the stored completion flags, the screen's
// menus, the guide, the arrow, the dialogue overlay, the movie popup, the
// HUD's highlights and calls after a delay. The game's own form forwards to
// the named game functions (UserDataManager, UserDefault, Utils, UIAction,
// NPCMessageMenu, TutorialMenu, MainUI, the running scene's actions); tests
// put a recording stand-in behind get() and step its clock themselves.
class TutorialServices {
public:
    // The HUD buttons a tutorial may make glow.
    enum class HudButton { SHOP, CHAT, FRIENDS, BACK_HOME };

    static TutorialServices& get();
    virtual ~TutorialServices() = default;

    // ---- the player's state ----
    virtual int playerLevel();
    virtual bool isDone(const std::string& key);
    // Flags are only ever set, never cleared.
    virtual void markDone(const std::string& key);

    // ---- time ----
    // Calls `call` after `seconds` through an action of the running scene,
    // so a replaced scene takes the call with it.
    virtual void runDelayed(float seconds, std::function<void()> call);

    // ---- the screen ----
    // Closes every menu but the one named `keepName` ("" for all).
    virtual void removeAllMenu(const std::string& keepName);
    // The player's map root; null before the farm is built.
    virtual eng::Node* mapRoot();
    // The guide on the map root, or null.
    virtual Scarecrow* findGuide();
    // Takes the guide's bubble away and the guide off the map.
    virtual void removeGuide();
    // A new guide on the map root at z under "Scarecrow", depth-sorted with
    // the farm's objects.
    virtual Scarecrow* addGuide(int z);
    // Glides the camera to the target plus the offset with input frozen.
    virtual void moveCameraTo(eng::Node* target, const eng::Vec2& offset);
    virtual void markClickHereArrow(float scale, eng::Node* target, const eng::Vec2& offset);
    virtual void removeClickHereArrow();
    virtual bool isClickHereArrowExist();
    virtual void highlightHudButton(HudButton button, bool on);
    virtual void closeShopMenu();
    virtual std::string text(const std::string& textKey);

    // ---- the tutorials' popups ----
    // The dialogue overlay: the speaker and content are the numbers of
    // NPCMessageMenu::NPC and NPCMessageMenu::TutorialContent.
    virtual void openDialogue(int speaker, const std::string& text, int content);
    // The movie popup with the content of TutorialMenu::TutorialContent.
    virtual void openMovie(const std::string& key, int content);

    // ---- the guild and the farm's buildings ----
    virtual bool hasJoinedGuild();
    // The server clock in ms, against which constructions end.
    virtual int64_t serverTime();
    // The player's machines in the order of the world's object list.
    virtual std::vector<TutorialMachine> playerMachines();
    // The map root's child of that name (the Home, the guild house, the
    // roadside shop, the newspaper stand); null without one.
    virtual eng::Node* mapChild(const std::string& name);
    // The popup that offers guilds to join, opened as the HUD opens it.
    virtual void openGuildJoinPopup();

protected:
    TutorialServices() = default;
    // Puts a stand-in behind get() (null restores the game's own).
    static void replaceInstance(TutorialServices* standIn);
};
