#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/core/vec2.h"
#include "game/objects/object_bubbles.h"
#include "game/tutorials/tutorial_targets.h"
#include "tests/game/tutorials/tutorial_fixture.h"

namespace eng {
class Node;
}  // namespace eng

namespace farmtest {

// The recorder with a real guide on a plain map root, whose bubble texts are
// logged as "bubble KEY", and an arrow that knows its target, logged as
// "arrow NAME".
class GuideRecordingServices : public RecordingTutorialServices {
public:
    GuideRecordingServices();
    ~GuideRecordingServices() override;

    Scarecrow* findGuide() override { return _guide; }
    Scarecrow* addGuide(int z) override;
    void removeGuide() override;
    void markClickHereArrow(float scale, eng::Node* target, const eng::Vec2& offset) override;
    void removeClickHereArrow() override;
    bool isClickHereArrowExist() override { return arrowTarget != nullptr; }

    eng::Node* root = nullptr;
    eng::Node* arrowTarget = nullptr;
    eng::Vec2 arrowOffset;

private:
    Scarecrow* _guide = nullptr;
    std::unique_ptr<ObjectBubbles> _previousBubbles;
};

// The farm as plain named nodes: fields with or without a ripe crop, the
// buildings, the ranches; the requests to objects and menus are logged in
// the services' calls.
class RecordingTutorialTargets : public TutorialTargets {
public:
    explicit RecordingTutorialTargets(RecordingTutorialServices& services);
    ~RecordingTutorialTargets() override;

    // A new field at the position; crop "ripe", "growing" or "none".
    eng::Node* addField(const eng::Vec2& position, const std::string& crop);
    void setCrop(eng::Node* field, const std::string& crop);
    // The building of the kind at the position (replacing one there was).
    eng::Node* place(Kind kind, const eng::Vec2& position);
    void remove(Kind kind);

    eng::Node* firstObject(Kind kind) override;
    eng::Node* firstRipeField() override;
    eng::Node* firstEmptyField() override;
    int numOfObject(const std::string& modelId) override;
    int chickenCount() override;
    void askRanchToCallShopMenu() override { _services.calls.push_back("shop at chickens"); }
    void showChickenSpeedUp() override { _services.calls.push_back("chicken speed-up"); }
    void removeProgressBar() override { _services.calls.push_back("remove progress bar"); }
    void pointShopForTutorial() override { _services.calls.push_back("point shop"); }

    std::map<std::string, int> objectCounts;
    int chickens = 0;

private:
    struct Field {
        eng::Node* node;
        std::string crop;
    };
    RecordingTutorialServices& _services;
    std::vector<Field> _fields;
    std::map<Kind, eng::Node*> _buildings;
};

// The game's tutorials under a manager of the test's, over the recording
// services and farm, with the stepped clock of the services.
class TargetsTutorialTest : public ::testing::Test {
protected:
    class Manager : public TutorialManager {
    public:
        Manager() { replaceInstance(this); }
        ~Manager() override { replaceInstance(nullptr); }
    };

    TargetsTutorialTest();
    // No frame runs here to empty the autorelease pool: the nodes a test
    // made go with it, after the fixture's holds on them.
    ~TargetsTutorialTest() override { eng::AutoreleasePool::getInstance()->drain(); }

    // A new start of the game: a new manager reading the file, then its
    // init() at the services' level.
    TutorialManager& startGame();
    TutorialManager& manager() { return *_manager; }
    // Every key of the tutorial's gate done, so that it shows its steps.
    void openGateOf(const std::string& key);
    void send(const std::string& key, const std::string& message);
    // The calls since the last look, then forgotten.
    std::vector<std::string> shown();
    int stepOf(const std::string& key);
    std::string fileText() const;
    void writeFile(const std::string& text) const;

    SettingsSandbox settings;
    GuideRecordingServices services;
    RecordingTutorialTargets farm{services};

private:
    std::unique_ptr<Manager> _manager;
};

}  // namespace farmtest
