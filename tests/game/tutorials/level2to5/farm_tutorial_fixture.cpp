/*
 * Lets a tutorial run without the real farm or interface, by recording what it asks for as lines
 * of text. The services keep a small node tree where guides and targets can be found, and the fake
 * farm installs itself as the current instance and logs into a vector owned by someone else. The
 * fixture's start brings one tutorial to a chosen step; tests then read its step and the recorded
 * lines.
 */
#include "tests/game/tutorials/level2to5/farm_tutorial_fixture.h"

#include <algorithm>

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_keys.h"

namespace farmtest {

namespace {

// Nodes are created autoreleased, so the extra retain keeps this one alive across frames. The
// caller owes the matching release.
eng::Node* retainedNode(const eng::Vec2& position, const eng::Size& size = eng::Size(100, 100)) {
    eng::Node* node = eng::Node::create();
    node->retain();
    node->setPosition(position);
    node->setContentSize(size);
    return node;
}

}  // namespace

FarmRecordingServices::FarmRecordingServices() {
    root = retainedNode(eng::Vec2::ZERO);
    // The three targets share one position. The root owns them, so releasing it in the destructor
    // is enough.
    for (const char* name : {"home", "truckOrderBoard", "truck"}) {
        eng::Node* child = eng::Node::create();
        child->setPosition(eng::Vec2(1000, 2000));
        root->addChild(child, 3, name);
    }
}

FarmRecordingServices::~FarmRecordingServices() { root->release(); }

Scarecrow* FarmRecordingServices::findGuide() {
    return root->getChildByName<Scarecrow*>(Scarecrow::kNodeName);
}

Scarecrow* FarmRecordingServices::addGuide(int z) {
    calls.push_back("add guide");
    Scarecrow* guide = Scarecrow::create();
    if (guide) root->addChild(guide, z, Scarecrow::kNodeName);
    return guide;
}

void FarmRecordingServices::removeGuide() {
    RecordingTutorialServices::removeGuide();
    root->removeChildByName(Scarecrow::kNodeName, true);
}

// Returning the key itself keeps expectations independent of any language file.
std::string FarmRecordingServices::text(const std::string& textKey) {
    texts.push_back(textKey);
    return textKey;
}

// The vector is held by reference and must outlive this object.
FakeTutorialFarm::FakeTutorialFarm(std::vector<std::string>& calls) : _calls(calls) {
    replaceInstance(this);
    _bakery = retainedNode(eng::Vec2(2000, 1000));
    _visitor = retainedNode(eng::Vec2(5200, 3600), eng::Size(100, 140));
}

FakeTutorialFarm::~FakeTutorialFarm() {
    _bakery->release();
    _visitor->release();
    replaceInstance(nullptr);
}

// The visitor counts as present at once, with no walk to wait for. Walking out only logs a line
// and leaves the visitor findable.
void FakeTutorialFarm::walkVisitorIn(VisitorNPC::NPC npc) {
    onFarm[npc] = true;
    _calls.push_back("walk in " + std::to_string(npc));
}

void FakeTutorialFarm::walkVisitorOut(VisitorNPC::NPC npc) {
    _calls.push_back("walk out " + std::to_string(npc));
}

// One node serves for whichever visitor is present.
eng::Node* FakeTutorialFarm::findVisitor(VisitorNPC::NPC npc) {
    return onFarm[npc] ? _visitor : nullptr;
}

void FakeTutorialFarm::openVisitorRequest(VisitorNPC::NPC npc) {
    _calls.push_back("request menu " + std::to_string(npc));
}

// Position and offset are ignored. Content 3 with a camera move logs "visited guide 3 camera", and
// the caller gets no guide back.
Scarecrow* FakeTutorialFarm::placeVisitedGuide(const eng::Vec2&, int content, const eng::Vec2&,
                                               bool moveCamera) {
    _calls.push_back("visited guide " + std::to_string(content) + (moveCamera ? " camera" : ""));
    return nullptr;
}

// Isolates one tutorial: the player gets its level, the others of that level count as done, and so
// do its gates, which may belong to other levels. A negative savedStep writes no progress; 2
// writes a step of 2 under the key. All this comes before startGame so that the game starts from
// it.
void FarmTutorialTest::start(const std::string& key, int savedStep) {
    _key = key;
    const TutorialKeyInfo* info = tutorial_keys::find(key);
    ASSERT_NE(info, nullptr) << key;
    recorder.level = info->level;
    for (const TutorialKeyInfo* other : tutorial_keys::ofLevel(info->level)) {
        if (other->key != key) recorder.done.insert(other->key);
    }
    for (const std::string& gate : info->gate) recorder.done.insert(gate);
    if (savedStep >= 0) writeFile("{\"" + key + "\":{\"step\":" + std::to_string(savedStep) + "}}");
    startGame();
    manager().init();
}

// -1 means the manager holds no such tutorial, for example once it has completed.
int FarmTutorialTest::step() {
    const Tutorial* tutorial = manager().getTutorial(_key);
    return tutorial ? tutorial->getStep() : -1;
}

bool FarmTutorialTest::called(const std::string& line) const {
    return std::find(recorder.calls.begin(), recorder.calls.end(), line) != recorder.calls.end();
}

// Swapping empties the recorder, so each call returns only the lines since the previous one, and
// called no longer finds the lines taken.
std::vector<std::string> FarmTutorialTest::takeCalls() {
    std::vector<std::string> taken;
    taken.swap(recorder.calls);
    recorder.texts.clear();
    return taken;
}

}  // namespace farmtest
