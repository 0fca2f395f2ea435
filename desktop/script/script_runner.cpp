/*
 * Plays parsed script commands in order, turning them into touches, run frames and reads of the
 * game's state. run() gives each command to runCommand(), which picks a handler by verb; a handler
 * that fails returns false, with its reason in error. Waits, drags and pauses all advance the game
 * through frames(), and once the host ends the run there, _windowClosed makes run() stop and
 * report that instead. Touches all use pointer 0, so press and release share _heldAt and
 * _heldSince, and the other touch verbs are refused while the finger is down.
 */
#include "desktop/script/script_runner.h"

#include <cstdio>
#include <cstdlib>

#include "desktop/script/link_drop_transport.h"
#include "desktop/script/menu_path.h"
#include "desktop/script/script_world.h"
#include "desktop/script/tutorials_done.h"
#include "engine/events/event_dispatcher.h"
#include "engine/http/http_client.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tilemap/tile_map_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/soft_keyboard.h"
#include "game/app/error_popup.h"
#include "game/app/loading_scene.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/paintable_building.h"
#include "game/services/utils.h"
#include "game/ui/farm/painting_menu.h"
#include "game/world/game_object.h"
#include "game/world/gameplay_layer.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr double kDefaultWaitSeconds = 30.0;
// A long press picks an object up after 1.0 s held.
constexpr double kLongPressSeconds = 1.2;
// A frame follows each step, so a drag's movement lasts 20 frames, a third of a second at the
// default 1/60 s frame.
constexpr int kDragSteps = 20;
// A painted part's animation takes under a second.
constexpr double kPaintSeconds = 3.0;
// The camera glides for 1 s.
constexpr double kGlideSeconds = 1.1;
// The time a fault may take to be injected and the game to find the link again.
constexpr double kFaultSeconds = 60.0;
// Sending waits up to the queue's own 120 s limit plus its retries.
constexpr double kSendSeconds = 60.0;

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// Stores the reason and returns false, so a handler can refuse in a single return statement.
bool fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
}

// Takes the text only if strtol reads it to its end: "12" gives 12, while "12x" stops at the x and
// is refused. The empty text needs its own test, because there the end is reached with nothing
// read. On failure value keeps what it held.
bool toInt(const std::string& text, int* value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
    *value = static_cast<int>(parsed);
    return true;
}

// False can mean two things here, so known tells them apart: it stays true when the comparison
// simply does not hold and turns false when op is not one of the six operators.
bool compareValues(long long left, const std::string& op, long long right, bool* known) {
    *known = true;
    if (op == "==") return left == right;
    if (op == "!=") return left != right;
    if (op == "<") return left < right;
    if (op == "<=") return left <= right;
    if (op == ">") return left > right;
    if (op == ">=") return left >= right;
    *known = false;
    return false;
}

// The screen point of the place named by words[from...]: "object NAME",
// "tile X Y", "screen X Y" or "menu PATH"; false with the reason in error.
bool placePoint(const std::vector<std::string>& words, size_t from, eng::Vec2* point,
                std::string* error) {
    // Counts the words from the place's kind onward. In "drag menu PATH to tile 3 4" the place
    // starts at word 3 of the arguments, which leaves count at 3; a start past the end gives 0 and
    // ends in the usage message.
    const size_t count = words.size() > from ? words.size() - from : 0;
    const std::string kind = count > 0 ? words[from] : "";
    int x = 0;
    int y = 0;
    if (kind == "menu" && count == 2) {
        // findOnScene is handed error directly, so its own reason is what the script reports when
        // the node is not found.
        eng::Node* node = menupath::findOnScene(words[from + 1], error);
        if (node) *point = menupath::worldCentreOf(node);
        return node != nullptr;
    }
    if (kind == "object" && count == 2) {
        eng::Node* object = scriptworld::findObject(words[from + 1]);
        if (!object) return fail(error, "no object \"" + words[from + 1] + "\" on the farm");
        *point = scriptworld::screenPointOf(object);
        return true;
    }
    // Coordinates that are not whole numbers fail this test and fall through to the usage message.
    // Screen numbers are used as the touch point unchanged, while tile numbers are first converted
    // to where that tile stands on the screen.
    if ((kind == "tile" || kind == "screen") && count == 3 && toInt(words[from + 1], &x) &&
        toInt(words[from + 2], &y)) {
        *point = kind == "tile" ? scriptworld::screenPointOfTile(x, y)
                                : eng::Vec2(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
    return fail(error, "a place is: object NAME | tile X Y | screen X Y | menu PATH");
}

// Looked up afresh on each call, since "compare bundle" starts the game again in the middle of a
// script. Null when no scene is running.
GameplayLayer* gameplayLayer() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    return running ? running->getChildByName<GameplayLayer*>(GameplayLayer::kNodeName) : nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost host)
    : _commands(std::move(commands)), _host(std::move(host)) {}

ScriptRunner::~ScriptRunner() {
    // The HTTP client is a shared instance that does not end with this runner, so the link-drop
    // transport is taken out again. A runner that never used "fault drop-link" leaves the client's
    // transport alone.
    if (_linkDrop) eng::HttpClient::getInstance()->setTransport(nullptr);
}

bool ScriptRunner::run() {
    int step = 0;
    for (const ScriptCommand& command : _commands) {
        ++step;
        std::printf("step %d (line %d): %s\n", step, command.line, command.text.c_str());
        // Output to a pipe or file is buffered, so without the flush a reader would see the step
        // only later, perhaps after it had already failed or hung.
        std::fflush(stdout);
        std::string error;
        const bool passed = runCommand(command, &error);
        // The ended run is reported ahead of error, because a handler cut short by it may have
        // left a misleading reason, such as a condition that "did not hold" in time.
        if (!passed || _windowClosed) {
            std::printf("failed: %s\n", _windowClosed
                                            ? "the run ended (out of time, or the window closed)"
                                            : error.c_str());
            printSceneTop();
            std::fflush(stdout);
            return false;
        }
        // The step after a condition acts at the moment it holds, as in a
        // headless run (a visitor a tutorial walked in stands only so long).
        const bool waitedForACondition =
            command.verb == "wait" && !command.args.empty() && command.args[0] == "until";
        if (_host.stepPause > 0 && !waitedForACondition && !waitSeconds(_host.stepPause))
            return false;
    }
    if (_heldSince) {
        // A finger left down would hold the next touch of whoever uses the
        // game after the script.
        std::printf("failed: the script ends with the finger down since line %d\n", _heldSince);
        std::fflush(stdout);
        return false;
    }
    std::printf("script passed: %d steps\n", step);
    std::fflush(stdout);
    return true;
}

// Relies on parseScript having checked the number of words for each verb, which is why the
// handlers read args[0] without a size test.
bool ScriptRunner::runCommand(const ScriptCommand& command, std::string* error) {
    const std::string& verb = command.verb;
    const std::vector<std::string>& args = command.args;
    // Only verbs that put the finger down are listed. Looking, waiting, checking, typing and
    // taking a shot stay possible between press and release, so a script can examine what a held
    // finger shows.
    const bool touches = verb == "tap" || verb == "drag" || verb == "paint" || verb == "press";
    if (touches && _heldSince) {
        return fail(error, "the finger is still down since line " + std::to_string(_heldSince) +
                               ": release it first");
    }
    if (verb == "tap") return tap(args, error);
    if (verb == "press") return press(command, error);
    if (verb == "release") return release(error);
    if (verb == "drag") return drag(args, error);
    if (verb == "paint") return dragBrush(args[0], error);
    if (verb == "type") return typeWord(args[0], error);
    if (verb == "look") return look(args, error);
    if (verb == "wait") return wait(args, error);
    if (verb == "check") return check(args, error);
    if (verb == "fault") return fault(args[0], error);
    if (verb == "shot") {
        screenshot(args[0]);
        // The host writes the next drawn frame, so one has to run here before a following command
        // changes the picture.
        return frames(1);
    }
    if (verb == "compare" && args[0] == "bundle") return compareBundle(error);
    if (verb == "tutorials" && args[0] == "done") return markTutorialsDone(error);
    // Reached by lines whose verb and word count are right but whose word is not, such as "compare
    // farm": parseScript counts the words and does not look at what they say.
    return fail(error, "cannot run \"" + command.text + "\"");
}

// What the running scene shows on top, for a failed step's report.
void ScriptRunner::printSceneTop() const {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (!running) return;
    std::string names;
    // Only direct children of the scene are listed, in the order the scene holds them. The input
    // state is printed beside them because a disabled dispatcher can explain a touch that had no
    // effect.
    for (eng::Node* child : running->getChildren()) {
        names += (names.empty() ? "" : ", ") +
                 (child->getName().empty() ? std::string("(unnamed)") : child->getName());
    }
    std::printf("scene shows: %s; input %s\n", names.c_str(),
                dispatcher()->isEnabled() ? "on" : "off");
}

// ---- frames and waits ----

bool ScriptRunner::frames(int count) {
    // Stops at the first frame the host refuses and leaves _windowClosed set for the rest of the
    // run. A count of 0 runs nothing and succeeds.
    for (int i = 0; i < count; ++i) {
        if (!_host.frame()) {
            _windowClosed = true;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::waitSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame. With the default frame, 1.2 s comes to
    // slightly under 72 because of float precision; the cast alone would cut it to 71, and with
    // the 0.5 it gives 72. A time below half a frame runs none.
    return frames(static_cast<int>(seconds / _host.frameSeconds + 0.5));
}

bool ScriptRunner::waitFor(const std::function<bool()>& done, double seconds) {
    // The condition is tested before the first frame, so one that already holds costs no time, and
    // again after each frame. The limit is counted in game time, not by the clock, and a limit of
    // 0 still allows one frame. False means either that time ran out or that the run ended.
    for (double waited = 0; !done(); waited += _host.frameSeconds) {
        if (waited > seconds || !frames(1)) return false;
    }
    return true;
}

bool ScriptRunner::wait(const std::vector<std::string>& args, std::string* error) {
    if (args[0] != "until") {
        // atof gives 0 for a word that is no number, so the test below refuses such words together
        // with zero and negative times.
        const double seconds = std::atof(args[0].c_str());
        if (seconds <= 0) return fail(error, "wait takes seconds or \"until\"");
        return waitSeconds(seconds);
    }
    std::vector<std::string> words(args.begin() + 1, args.end());
    double limit = kDefaultWaitSeconds;
    // The optional limit is cut off the end before the condition is read: "ready NAME within 5"
    // sets limit to 5 and leaves "ready NAME". Without it the default limit stays.
    if (words.size() >= 2 && words[words.size() - 2] == "within") {
        limit = std::atof(words.back().c_str());
        words.resize(words.size() - 2);
    }
    if (words.empty() || words.size() > 2) return fail(error, "wait until takes a condition");
    const std::string condition = words[0];
    const std::string arg = words.size() > 1 ? words[1] : "";
    // "sent" is handled apart because it has to queue and post actions first, not just watch a
    // state.
    if (condition == "sent") return allSent(limit, error);
    bool known = true;
    std::string why;
    // This first call only finds out whether the condition is known, so a misspelt one fails at
    // once instead of after the whole limit.
    scriptworld::conditionHolds(condition, arg, &known, &why);
    if (!known) return fail(error, why);
    const bool held =
        waitFor([&] { return scriptworld::conditionHolds(condition, arg, &known, &why); }, limit);
    if (held) return true;
    // An open error popup is a likelier cause than slowness, so its text is reported in place of
    // the timeout. It is looked at only after the wait, which it does not cut short.
    if (scriptworld::errorPopupOpen()) {
        return fail(error, "the error popup opened: " + ErrorPopup::findOpen()->getErrorText());
    }
    return fail(error, condition + (arg.empty() ? "" : " " + arg) + " did not hold within " +
                           std::to_string(static_cast<int>(limit)) + " s");
}

bool ScriptRunner::allSent(double seconds, std::string* error) {
    // Pushed before the wait starts, so that the test for a handled queue also covers this action.
    ServerActionManager::getInstance()->pushGeneralAction();
    const bool sent = waitFor(
        [] {
            // The popup ends the wait as well, since a refused batch would otherwise use up the
            // whole limit. That is why the popup is tested first below: a true result from waitFor
            // does not yet mean success.
            return scriptworld::errorPopupOpen() ||
                   SendActionManager::getInstance()->isHandleAllActionBatch();
        },
        seconds);
    if (scriptworld::errorPopupOpen())
        return fail(error, "the server refused: " + ErrorPopup::findOpen()->getErrorText());
    if (!sent) return fail(error, "the actions were not answered in time");
    // dropped() is compared with the number already reported, so each drop is announced once. With
    // one drop and none reported the line is printed and _dropsReported becomes 1; the next "sent"
    // prints nothing until another drop occurs.
    if (_linkDrop && _linkDrop->dropped() > _dropsReported) {
        _dropsReported = _linkDrop->dropped();
        std::printf("fault: drop-link done, the batch posted again and answered\n");
        std::fflush(stdout);
    }
    return true;
}

// ---- touches ----

bool ScriptRunner::tapAt(const eng::Vec2& point) {
    // A frame runs between down and up so the game sees the finger resting, and another after the
    // lift so the tap's effect can start before the next command.
    dispatcher()->touchBegan(0, point);
    if (!frames(1)) return false;
    dispatcher()->touchEnded(0, point);
    return frames(1);
}

bool ScriptRunner::tap(const std::vector<std::string>& args, std::string* error) {
    // "tap menu PATH if shown" taps a popup that may or may not have come
    // (a second level reached in the same stroke shares the first's popup).
    if (args.size() == 4 && args[0] == "menu" && args[2] == "if" && args[3] == "shown") {
        // The reason goes into a local text and not into error, because a popup that is not there
        // counts as a passed step here.
        std::string absent;
        eng::Node* node = menupath::findOnScene(args[1], &absent);
        if (!node) {
            std::printf("  not shown: %s\n", args[1].c_str());
            return frames(1);
        }
        return tapAt(menupath::worldCentreOf(node));
    }
    eng::Vec2 point;
    return placePoint(args, 0, &point, error) && tapAt(point);
}

bool ScriptRunner::press(const ScriptCommand& command, std::string* error) {
    if (command.args[0] != "menu") return fail(error, "press takes: menu PATH");
    eng::Node* node = menupath::findOnScene(command.args[1], error);
    if (!node) return false;
    // The point is kept because release lifts there without looking for the node again; by then
    // the node may have moved or gone. Script lines are numbered from 1, which leaves 0 free to
    // mean that the finger is up.
    _heldAt = menupath::worldCentreOf(node);
    _heldSince = command.line;
    dispatcher()->touchBegan(0, _heldAt);
    return frames(1);
}

bool ScriptRunner::release(std::string* error) {
    if (!_heldSince) return fail(error, "release without a press: the finger is up");
    _heldSince = 0;
    dispatcher()->touchEnded(0, _heldAt);
    return frames(1);
}

bool ScriptRunner::moveFinger(const eng::Vec2& from, const eng::Vec2& to) {
    // Starts at 1, since the finger already rests at from, and step 20 lands on to. Going from x
    // 100 to x 300 it moves to 110, 120 and so on up to 300.
    for (int i = 1; i <= kDragSteps; ++i) {
        dispatcher()->touchMoved(0, from + (to - from) * (static_cast<float>(i) / kDragSteps));
        if (!frames(1)) return false;
    }
    return true;
}

bool ScriptRunner::drag(const std::vector<std::string>& args, std::string* error) {
    if (args[0] == "menu") return dragFromMenu(args, error);
    int x = 0;
    int y = 0;
    if (args.size() != 6 || args[0] != "object" || args[2] != "to" || args[3] != "tile" ||
        !toInt(args[4], &x) || !toInt(args[5], &y))
        return fail(error, "drag takes: object NAME to tile X Y | menu PATH to PLACE");
    // The cast refuses nodes that are not game objects, because the drop is judged at the end by
    // the object's own tile coordinate.
    auto* object = dynamic_cast<GameObject*>(scriptworld::findObject(args[1]));
    if (!object) return fail(error, "no object \"" + args[1] + "\" on the farm");
    eng::TileMapLayer* layer = WorldObjectManager::getInstance()->getMapLayer();
    if (!layer) return fail(error, "the farm shows no map");
    const eng::Vec2 from = scriptworld::screenPointOf(object);
    // A carried object keeps the finger's offset from it and is held a
    // tile above the finger.
    const eng::Vec2 fingerOffset = layer->convertToNodeSpace(from) - object->getPosition() -
                                   eng::Vec2(0, layer->getMapTileSize().height);
    // The finger aims beside the tile so that the object lands on it. Say the grab is at y 220 in
    // the layer, the object at 200 and a tile is 50 high: the offset is 220 - 200 - 50 = -30. For
    // a drop point at 300 the finger goes to 270, and the object, 20 below the finger's grip but
    // lifted by 50, arrives at 300. This is worked out before the touch, while the object still
    // stands in its old place.
    const eng::Vec2 to =
        layer->convertToWorldSpace(scriptworld::layerPointOnTile(x, y) + fingerOffset);
    dispatcher()->touchBegan(0, from);
    if (!waitSeconds(kLongPressSeconds) || !moveFinger(from, to)) return false;
    dispatcher()->touchEnded(0, to);
    // Gives the game time to settle the drop before the object's tile is read.
    if (!frames(2)) return false;
    const eng::Vec2 tile = object->getMapTileCoord();
    // The drop itself returns no result, so the object's tile is the only evidence: one that went
    // back or landed elsewhere fails the step, with the tile it is on in the message.
    if (tile != eng::Vec2(static_cast<float>(x), static_cast<float>(y))) {
        return fail(error, args[1] + " stayed at " + std::to_string(static_cast<int>(tile.x)) +
                               "," + std::to_string(static_cast<int>(tile.y)));
    }
    return true;
}

// Menus take a drag at once: no long press before the finger moves.
bool ScriptRunner::dragFromMenu(const std::vector<std::string>& args, std::string* error) {
    if (args[2] != "to") return fail(error, "drag takes: menu PATH to PLACE");
    eng::Node* node = menupath::findOnScene(args[1], error);
    eng::Vec2 to;
    // Both ends are found before the finger goes down, so a wrong path or place fails without
    // leaving a touch open. The place is the words from index 3, after "menu PATH to".
    if (!node || !placePoint(args, 3, &to, error)) return false;
    const eng::Vec2 from = menupath::worldCentreOf(node);
    dispatcher()->touchBegan(0, from);
    if (!frames(1) || !moveFinger(from, to)) return false;
    dispatcher()->touchEnded(0, to);
    return frames(2);
}

// One stroke: the finger takes the brush, passes over each unpainted part
// once the previous part's animation has ended, and lets go.
bool ScriptRunner::dragBrush(const std::string& buildingName, std::string* error) {
    eng::Node* object = scriptworld::findObject(buildingName);
    auto* building = dynamic_cast<PaintableBuilding*>(object);
    eng::SkeletonAnimation* skin = scriptworld::paintedSkinOf(object);
    if (!building || !skin)
        return fail(error, "no house, barn or silo \"" + buildingName + "\" on the farm");
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    auto* menu = dynamic_cast<PaintingMenu*>(running->getChildByName(PaintingMenu::kNodeName));
    // The open menu must belong to this very building; otherwise the stroke would pass over one
    // building with the brush of another.
    if (!menu || menu->getPainter() != building || !menu->getBrush())
        return fail(error, "the brush of " + buildingName + " is not open");
    const PaintableBuilding::PaintLook& look = building->getPaintLook();
    eng::Vec2 finger = scriptworld::screenPointOf(menu->getBrush());
    dispatcher()->touchBegan(0, finger);
    if (!frames(1)) return false;
    // Parts are numbered from 1, and the number is appended to the prefix to name the slot. With
    // three parts of which the second is painted, the finger goes from the brush to part 1 and
    // then straight to part 3.
    for (int n = 1; n <= look.partCount; ++n) {
        if (building->isPartPainted(n)) continue;
        const eng::Rect part = Utils::getSlotBB(skin, look.partPrefix + std::to_string(n));
        const eng::Vec2 to(part.getMidX(), part.getMidY());
        if (!moveFinger(finger, to)) return false;
        // The next move has to begin where this one ended, or the finger would jump back to the
        // brush between parts.
        finger = to;
        // An empty animation track means that the part's painting has ended. The finger rests on
        // the part meanwhile, since it is lifted only after the loop.
        if (!waitFor([&] { return !skin->getCurrent(look.paintTrack); }, kPaintSeconds))
            return fail(error, "part " + std::to_string(n) + " of " + buildingName +
                                   " did not end painting");
    }
    dispatcher()->touchEnded(0, finger);
    return frames(2);
}

bool ScriptRunner::look(const std::vector<std::string>& args, std::string* error) {
    GameplayLayer* layer = gameplayLayer();
    eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
    // Both the layer and the map root are needed, so the command is refused while no farm map is
    // there to move.
    if (args[0] != "at" || !layer || !root) return fail(error, "look takes: at object|tile");
    eng::Vec2 onScreen;
    int x = 0;
    int y = 0;
    if (args[1] == "object" && args.size() == 3) {
        eng::Node* object = scriptworld::findObject(args[2]);
        if (!object) return fail(error, "no object \"" + args[2] + "\" on the farm");
        onScreen = scriptworld::screenPointOf(object);
    } else if (args[1] == "tile" && args.size() == 4 && toInt(args[2], &x) && toInt(args[3], &y)) {
        onScreen = scriptworld::screenPointOfTile(x, y);
    } else {
        return fail(error, "look takes: at object NAME | at tile X Y");
    }
    // The target is found as a screen point, but the move takes a point in the map root's own
    // space, hence the conversion.
    layer->forceMoveTo(root->convertToNodeSpace(onScreen), false);
    // Waits out the glide, because a screen point taken while the camera still moves would be
    // wrong by the time it is touched.
    return waitSeconds(kGlideSeconds);
}

// ---- checks ----

bool ScriptRunner::check(const std::vector<std::string>& args, std::string* error) {
    // The optional argument shifts the words after it: in "coins >= 100" the operator is word 1
    // and the value word 2, in "stock ITEM == 3" they are words 2 and 3.
    const bool withArg = args.size() == 4;
    const std::string& name = args[0];
    const std::string arg = withArg ? args[1] : "";
    const std::string& op = args[withArg ? 2 : 1];
    int expected = 0;
    if (!toInt(args[withArg ? 3 : 2], &expected))
        return fail(error, "check compares with a number");
    long long value = 0;
    if (!scriptworld::readQuantity(name, arg, &value, error)) return false;
    bool known = true;
    if (compareValues(value, op, expected, &known)) return true;
    // An unknown operator also compares as false, so known is asked before the mismatch is
    // reported. A true mismatch reads like "coins is 40, not >= 100".
    if (!known) return fail(error, "unknown comparison " + op);
    return fail(error, name + (withArg ? " " + arg : "") + " is " + std::to_string(value) +
                           ", not " + op + " " + std::to_string(expected));
}

// ---- faults and recovery ----

bool ScriptRunner::fault(const std::string& kind, std::string* error) {
    if (kind == "drop-link") {
        // The transport is installed once and kept, so a second drop-link only arms it again and
        // its count of drops runs on.
        if (!_linkDrop) {
            _linkDrop = std::make_shared<LinkDropTransport>();
            eng::HttpClient::getInstance()->setTransport(_linkDrop);
        }
        // The next action post loses its answer; "wait until sent" reports it.
        _linkDrop->arm();
        std::printf("fault: drop-link armed\n");
        std::fflush(stdout);
        return true;
    }
    if (kind != "kill-server" && kind != "restart-broker")
        return fail(error, "unknown fault " + kind);
    // A skipped fault counts as passed, so the same script can also run where nobody controls the
    // server.
    if (!_host.faultDone) {
        std::printf("fault: %s skipped (nobody runs the server for this run)\n", kind.c_str());
        std::fflush(stdout);
        return true;
    }
    // A batch is queued when the fault strikes, so its post meets the fault.
    ServerActionManager::getInstance()->pushGeneralAction();
    // Whoever started the server sees this line and does it.
    std::printf("fault: %s\n", kind.c_str());
    std::fflush(stdout);
    // Frames keep running while the fault is awaited, so the game lives through it as it would in
    // play. Only then is the queue expected to recover.
    if (!waitFor(_host.faultDone, kFaultSeconds)) return fail(error, "the fault was not injected");
    return recover(error);
}

bool ScriptRunner::recover(std::string* error) {
    if (allSent(kSendSeconds, error)) return true;
    // Only a failure that opened the error popup can be mended by reconnecting. A plain timeout or
    // an ended run goes back with the reason allSent gave.
    if (!scriptworld::errorPopupOpen()) return false;
    std::printf("recover: %s\n", error->c_str());
    if (!reconnectThroughPopup(error)) return false;
    // The queue is waited for again with a full time limit, since coming back to the farm does not
    // show that the pending actions were answered.
    return allSent(kSendSeconds, error);
}

bool ScriptRunner::reconnectThroughPopup(std::string* error) {
    ErrorPopup* popup = ErrorPopup::findOpen();
    // A missing popup and a popup without the button both end as a null button and share one
    // message.
    eng::ui::Button* button = popup ? popup->getReconnectButton() : nullptr;
    if (!button) return fail(error, "the error popup has no reconnect button");
    if (!tapAt(menupath::worldCentreOf(button))) return false;
    if (!waitFor(scriptworld::farmShows, kFaultSeconds))
        return fail(error, "the farm did not come back after the reconnect");
    return true;
}

// ---- the fresh login ----

bool ScriptRunner::compareBundle(std::string* error) {
    // Actions still pending would be missing from the server's farm and show up as differences, so
    // everything has to be answered first.
    if (!allSent(kSendSeconds, error)) return false;
    // Captured before the restart, because afterwards the client's farm is built anew from the
    // login.
    const FarmState client = FarmState::capture();
    if (!LoadingScene::restartGame()) return fail(error, "the game could not start again");
    // waitFor tests before it runs a frame, so one frame goes first; otherwise the farm from
    // before the restart could be taken for the new one.
    if (!frames(1) || !waitFor(scriptworld::farmShows, kFaultSeconds))
        return fail(error, "the farm did not come back after the fresh login");
    const FarmState server = FarmState::capture();
    const std::vector<std::string> differences = FarmState::differences(client, server);
    // Every difference is printed before the step fails, so one run shows them all and not just
    // the first.
    for (const std::string& line : differences) std::printf("differs: %s\n", line.c_str());
    std::printf("bundle: %zu lines compared, %zu differ\n", client.lines.size(),
                differences.size());
    std::fflush(stdout);
    if (!differences.empty())
        return fail(error, "the fresh login's farm differs from the client's");
    return true;
}

bool ScriptRunner::typeWord(const std::string& word, std::string* error) {
    // The word reaches here without blanks or "#", because the parser splits at the one and cuts
    // the line at the other.
    if (!eng::ui::SoftKeyboard::getInstance()->typeText(word))
        return fail(error, "no input holds the keyboard to type \"" + word + "\" into");
    return frames(1);
}

bool ScriptRunner::markTutorialsDone(std::string* error) {
    if (scriptworld::farmShows())
        return fail(error, "tutorials done must come before the farm shows");
    // Made once and held by the runner until it is destroyed; saying "tutorials done" again before
    // the farm shows changes nothing and passes.
    if (!_tutorialsDone) _tutorialsDone = std::make_unique<TutorialsDoneManagers>();
    return true;
}

void ScriptRunner::screenshot(const std::string& name) {
    // Without a folder or a way to draw, the shot is left out silently and the step still passes,
    // so scripts with shots also run where nothing is drawn.
    if (_host.shotsDir.empty() || !_host.screenshot) return;
    _host.screenshot(_host.shotsDir + "/" + name + ".png");
}
