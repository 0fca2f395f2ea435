#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "game/tutorials/tutorial_keys.h"
#include "tests/game/tutorials/tutorial_fixture.h"

namespace farmtest {

// The tutorials of levels 6 and 7 over the recording services: the
// buildings they point at stand as plain nodes under their map names, and a
// tutorial starts as a new game at its level with the keys before it done.
class Level6to7TutorialTest : public TutorialTest {
protected:
    Level6to7TutorialTest();

    // A new game at the key's level with its chain and gate done and the
    // saved progress `file` ("" for none); null when the key did not start.
    Tutorial* start(const std::string& key, const std::string& file = "");
    void send(const std::string& key, const std::string& message) {
        manager().sendMessageToListener(key, message);
    }
    bool called(const std::string& line) const {
        return std::find(services.calls.begin(), services.calls.end(), line) !=
               services.calls.end();
    }
    // The step the key was at when it last reached the file.
    std::string savedStep(const std::string& key) const;

    // A guide standing on the map, as an earlier tutorial leaves it.
    Scarecrow* standGuide();

    static TutorialMachine machine(TutorialMachine::Kind kind, eng::Node* node) {
        TutorialMachine made;
        made.kind = kind;
        made.node = node;
        return made;
    }

private:
    // Before the buildings, which it holds.
    std::vector<std::unique_ptr<eng::RefHold>> _held;

protected:
    eng::Node* guildHouse;
    eng::Node* home;
    eng::Node* roadsideShop;
    eng::Node* newspaperStand;
    eng::Node* dairy;
    eng::Node* feedmill;

private:
    eng::Node* building(const char* name);
};

}  // namespace farmtest
