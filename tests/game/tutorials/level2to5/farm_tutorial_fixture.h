#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/tutorials/level2to5/tutorial_farm.h"
#include "tests/game/tutorials/tutorial_fixture.h"

namespace farmtest {

// The recording services over a map root of plain nodes named as the
// farm's ("home", "truckOrderBoard", "truck"), on which the tutorials place
// a real guide; every text asked for is kept in `texts` (the bubbles' texts
// are asked for only while a guide stands).
class FarmRecordingServices : public RecordingTutorialServices {
public:
    FarmRecordingServices();
    ~FarmRecordingServices() override;

    eng::Node* mapRoot() override { return root; }
    Scarecrow* findGuide() override;
    Scarecrow* addGuide(int z) override;
    void removeGuide() override;
    std::string text(const std::string& textKey) override;

    eng::Node* root = nullptr;
    std::vector<std::string> texts;
};

// The farm as the tutorials see it, set by the test; its actions are lines
// in the services' `calls`, in order with the screen's.
class FakeTutorialFarm : public TutorialFarm {
public:
    explicit FakeTutorialFarm(std::vector<std::string>& calls);
    ~FakeTutorialFarm() override;

    MachineState bakery() override { return bakeryState; }
    eng::Node* firstBakery() override { return bakeryState.present ? _bakery : nullptr; }
    bool hasFeedmill() override { return feedmill; }
    void askBakeryToCallConstructionMenu() override { _calls.push_back("construction menus"); }
    void walkVisitorIn(VisitorNPC::NPC npc) override;
    void walkVisitorOut(VisitorNPC::NPC npc) override;
    eng::Node* findVisitor(VisitorNPC::NPC npc) override;
    void openFarmNamePopup() override { _calls.push_back("farm name popup"); }
    void openVisitorRequest(VisitorNPC::NPC npc) override;
    void callTruckToAppear() override { _calls.push_back("truck appears"); }
    Scarecrow* placeVisitedGuide(const eng::Vec2& offset, int content,
                                 const eng::Vec2& cameraOffset, bool moveCamera) override;
    void removeVisitedShopSoldMark() override { _calls.push_back("sold mark removed"); }

    MachineState bakeryState;
    bool feedmill = false;
    // The visitors a walk-in has brought.
    std::map<VisitorNPC::NPC, bool> onFarm;

private:
    std::vector<std::string>& _calls;
    eng::Node* _bakery = nullptr;
    eng::Node* _visitor = nullptr;
};

// One tutorial of levels 2 to 5 run by the manager over the fake farm: the
// level's other tutorials are flagged done, the tutorial's gate open.
class FarmTutorialTest : public TutorialTest {
protected:
    // Starts the game at the key's level with the tutorial's saved step
    // (none: a new start) and offers the level's tutorials.
    void start(const std::string& key, int savedStep = -1);
    void send(const std::string& message) { manager().sendMessageToListener(_key, message); }
    // The tutorial's step; -1 once it no longer runs.
    int step();
    bool running() { return manager().isTutorialExist(_key); }
    bool called(const std::string& line) const;
    // The last text asked for; "" for none.
    std::string lastText() const { return recorder.texts.empty() ? "" : recorder.texts.back(); }
    // The calls since the last look, then forgotten.
    std::vector<std::string> takeCalls();

    FarmRecordingServices recorder;
    FakeTutorialFarm farm{recorder.calls};

private:
    std::string _key;
};

}  // namespace farmtest
