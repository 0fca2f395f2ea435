#pragma once

#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/vec2.h"
#include "game/tutorials/tutorial_services.h"

namespace eng {
class Node;
}  // namespace eng

class Scarecrow;

// One tutorial: a small script that moves through numbered steps. Each step
// shows something (the guide with a bubble, an arrow, a dialogue, a movie, a
// glowing HUD button) and waits for the messages that report what the
// player did. The manager creates it with its key, hands it its saved
// progress (readData) or lets it add its start values (createData), asks it
// for its progress before every write (writeData) and routes the messages of
// its key to messageHandler. It changes its step only in messageHandler (and
// corrections in playTutorial); a message its step does not expect is
// ignored, never kept for later.
//
// The protected helpers are the actions every tutorial's steps are made of;
// they reach the game through TutorialServices.
class Tutorial {
public:
    explicit Tutorial(std::string key) : _key(std::move(key)) {}
    virtual ~Tutorial() = default;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // Forgets the guide of an earlier run, then plays the current step.
    virtual void init();
    // Removes what the tutorial shows and reports its completion.
    virtual void exit() {}
    // value: the tutorial's own object of the progress file.
    virtual void readData(const rapidjson::Value& value);
    // Sets the start values and adds the tutorial's object to the document.
    virtual void createData(rapidjson::Document& document);
    // Overwrites the members of its object that the document has.
    virtual void writeData(rapidjson::Document& document);
    // Shows the current step, once the gate is open and the tutorial is not
    // done; a replay shows it again.
    virtual void playTutorial() {}
    virtual std::string getTutorialName() const { return _key; }
    virtual int getStep() const { return _step; }
    virtual void messageHandler(const std::string& message) { (void)message; }

protected:
    TutorialServices& services() const { return TutorialServices::get(); }

    // Every key of the gate done and this one not.
    bool mayPlay() const;
    // The tutorial's object in the document, made an object again when it
    // is something else; null when the document has none.
    rapidjson::Value* ownMember(rapidjson::Document& document) const;
    // Adds the object {"step": 0} under the key and returns it, for the
    // tutorial's own members to follow.
    rapidjson::Value& addOwnMember(rapidjson::Document& document);

    // A count the tutorial keeps beside its step in its own object.
    struct CountedMember {
        const char* name;
        int* value;
    };
    // The tutorial's counts, which readData, createData (at 0) and writeData
    // handle with the step, in this order in the object.
    virtual std::vector<CountedMember> countedMembers() { return {}; }

    // ---- the steps' actions ----
    // Closes every menu, or every menu but the dialogue that is closing
    // itself.
    void clearMenus(bool keepDialogue);
    // Places the guide at `position` on the map root (the one there, or a
    // new one at the target's z), shows `content` with an empty bubble and,
    // with moveCamera, glides the camera to the target plus cameraOffset.
    // False and nothing changes without a target.
    bool placeGuide(eng::Node* target, const eng::Vec2& position, int content,
                    const eng::Vec2& cameraOffset, bool moveCamera);
    // The usual placement: at the target's position plus `offset`.
    bool placeGuideBeside(eng::Node* target, const eng::Vec2& offset, int content,
                          const eng::Vec2& cameraOffset, bool moveCamera);
    // The guide this tutorial placed, looked up on the map root; null when
    // it placed none or the guide has gone (a level-up takes it away).
    Scarecrow* guide() const;
    // The bubble's text, only while the tutorial's guide stands.
    void setGuideMessage(const std::string& textKey);
    // Takes this tutorial's guide off the map.
    void removeGuide();
    // An arrow following the target at the offset; false without a target.
    bool pointAt(eng::Node* target, const eng::Vec2& offset, float scale = 1.0f);
    void removeArrow() { services().removeClickHereArrow(); }
    void openDialogue(int speaker, const std::string& textKey, int content);
    void openMovie(int content) { services().openMovie(_key, content); }
    void highlightHud(TutorialServices::HudButton button, bool on) {
        services().highlightHudButton(button, on);
    }
    // Calls `call` after `seconds` unless the tutorial has stopped running
    // meanwhile (completed, or closed by a level-up).
    void callLater(float seconds, std::function<void()> call);
    // Tells the manager the tutorial is done: it leaves the running set, the
    // file is written, the flag set and the restart scheduled.
    void complete();

    std::string _key;
    int _step = 0;

private:
    bool _placedGuide = false;
};
