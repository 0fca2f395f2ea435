#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/script/farm_state.h"
#include "desktop/script/script_command.h"
#include "engine/core/vec2.h"

class LinkDropTransport;
class TutorialsDoneManagers;

// What the runner needs of the program that hosts the game.
struct ScriptHost {
    // Runs one frame at the game's pace; false when the run must end (the
    // window was closed).
    std::function<bool()> frame;
    // Seconds of game time one frame takes.
    float frameSeconds = 1.0f / 60.0f;
    // Writes the next drawn frame to the file; empty where nothing is drawn.
    std::function<void(const std::string& file)> screenshot;
    // For "fault kill-server" and "fault restart-broker": true once whoever
    // runs the server has done it. Empty when no one does: those faults are
    // then skipped.
    std::function<bool()> faultDone;
    // Seconds of frames after each step, so a person watching can follow.
    float stepPause = 0.0f;
    // Where "shot" lines write their screenshots; empty for none.
    std::string shotsDir;
};

// Plays a script against the running game as a player would: taps and
// drags reach the engine's event dispatcher at the screen points of the
// named objects or tiles, waits run frames, checks read the client's
// state. Prints "step N (line L): TEXT" before each command and "failed:
// WHY" when one fails; the run stops at the first failure.
//
//   tap PLACE                           PLACE one of: object NAME | tile X Y |
//                                       screen X Y | menu PATH
//       PATH names a node of a menu: "Menu/child/...", Menu a child of the
//       running scene, each further name searched in the whole subtree of the
//       one before it (desktop/script/menu_path.h); it must show, and is
//       touched at the middle of its box
//   press menu PATH                     the finger goes down there and stays
//                                       down through the following commands
//   release                             ... and lifts where it is
//   drag object NAME to tile X Y        a long press, then the drag and the drop
//   drag menu PATH to PLACE             down on the menu's node, moved to the
//                                       place in steps, lifted there
//   paint NAME                          the open painting menu's brush dragged over
//                                       each unpainted part of the barn or silo in turn
//   look at object NAME | look at tile X Y    the camera glides there
//   type WORD                           typed on the soft keyboard into the input
//                                       that holds it (a popup's text field)
//   wait SECONDS
//   wait until CONDITION [ARG] [within SECONDS]   (30 s unless told)
//       story, farm, ready/empty/launched/working/helped/cleared/painted OBJECT,
//       order SLOT, visitor SLOT, visitor-in NAME (walked in by a tutorial),
//       level-up, visiting npc|friend (a visited farm shows),
//       truck-home,
//       guild, help-request, linked, and sent: every pending action posted and
//       answered with no error popup
//   check QUANTITY [ARG] OP VALUE       coins, diamonds, exp, level,
//       stock ITEM, objects MODEL, jobs OBJECT, helpers OBJECT, animals RANCH,
//       turned OBJECT, request SLOT, tutorial-step KEY (-1: not running); OP one of
//       == != < <= > >=
//   fault kill-server | restart-broker   announced, done by whoever runs the server
//   fault drop-link                     the next action post loses its answer
//   shot NAME                           a screenshot NAME.png: a script ends each
//                                       of its steps with one
//   compare bundle                      a fresh login's farm must equal the client's
//   tutorials done                      before the farm shows: every tutorial is marked
//                                       done as the game scene would start them
class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost host);
    ~ScriptRunner();

    // True when every command passed.
    bool run();

private:
    bool runCommand(const ScriptCommand& command, std::string* error);
    bool frames(int count);
    bool waitSeconds(double seconds);
    bool waitFor(const std::function<bool()>& done, double seconds);
    bool tapAt(const eng::Vec2& point);
    bool tap(const std::vector<std::string>& args, std::string* error);
    bool press(const ScriptCommand& command, std::string* error);
    bool release(std::string* error);
    // Pointer 0 moved from one point to the other in even steps, a frame each.
    bool moveFinger(const eng::Vec2& from, const eng::Vec2& to);
    bool drag(const std::vector<std::string>& args, std::string* error);
    bool dragFromMenu(const std::vector<std::string>& args, std::string* error);
    bool dragBrush(const std::string& buildingName, std::string* error);
    bool look(const std::vector<std::string>& args, std::string* error);
    bool typeWord(const std::string& word, std::string* error);
    bool wait(const std::vector<std::string>& args, std::string* error);
    bool check(const std::vector<std::string>& args, std::string* error);
    bool fault(const std::string& kind, std::string* error);
    bool compareBundle(std::string* error);
    bool markTutorialsDone(std::string* error);
    // Every pending action posted and answered; an error popup on the way
    // fails it.
    bool allSent(double seconds, std::string* error);
    // After a fault: the queue answered again, through the error popup's
    // reconnect (a player's tap) when the link gave up meanwhile.
    bool recover(std::string* error);
    bool reconnectThroughPopup(std::string* error);
    void screenshot(const std::string& name);
    void printSceneTop() const;

    std::vector<ScriptCommand> _commands;
    ScriptHost _host;
    std::shared_ptr<LinkDropTransport> _linkDrop;
    std::unique_ptr<TutorialsDoneManagers> _tutorialsDone;
    int _dropsReported = 0;
    bool _windowClosed = false;
    // A finger held down by "press" until "release": where it is and the
    // line that pressed it (0 while it is up).
    eng::Vec2 _heldAt;
    int _heldSince = 0;
};
