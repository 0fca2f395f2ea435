/*
 * Gives the tutorials a small map to work on: a root node, a guide, fields and buildings that a
 * test places by hand, with the screen actions kept as lines in `calls`. The services and the
 * targets put themselves or their helpers into shared places when built and take them out when
 * destroyed. The nodes are held by an explicit retain, matched by a release on removal or
 * destruction. startGame() has to come before send() and stepOf(), which use the manager it makes.
 */
#include "tests/game/tutorials/tutorial_targets_fixture.h"

#include "engine/resources/file_utils.h"
#include "engine/scene/node.h"
#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_keys.h"
#include "game/ui/player/message_bubble.h"
#include "game/world/world_object_manager.h"

namespace farmtest {

namespace {

// Bubbles that only keep their text for the log.
class LoggedBubbles : public ObjectBubbles {
public:
    explicit LoggedBubbles(RecordingTutorialServices& services) : _services(services) {}
    eng::Node* nodeOf(MessageBubble* bubble) override { return bubble; }
    MessageBubble* createMessageBubble() override {
        return eng::createAutoreleased<MessageBubble>();
    }
    void setMessage(MessageBubble*, const std::string& text) override {
        _services.calls.push_back("bubble " + text);
    }

private:
    RecordingTutorialServices& _services;
};

}  // namespace

GuideRecordingServices::GuideRecordingServices() {
    root = eng::Node::create();
    // create() gives a node that nothing owns yet; without this it could be freed before the test
    // ends.
    root->retain();
    WorldObjectManager::getInstance()->setMapRoot(root);
    // fill() hands back the maker that was there before, which is kept so that the destructor can
    // put it back.
    _previousBubbles = ObjectBubbles::fill(std::make_unique<LoggedBubbles>(*this));
}

GuideRecordingServices::~GuideRecordingServices() {
    // First of all, because the logging bubbles hold a reference to this object. The map root is
    // likewise cleared before the node it points to is released.
    ObjectBubbles::fill(std::move(_previousBubbles));
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    if (_guide) _guide->release();
    root->release();
}

Scarecrow* GuideRecordingServices::addGuide(int z) {
    _guide = Scarecrow::create();
    _guide->retain();
    root->addChild(_guide, z, Scarecrow::kNodeName);
    calls.push_back("add guide");
    return _guide;
}

void GuideRecordingServices::removeGuide() {
    // Logged even when no guide stands, so the line records the request and not its effect.
    calls.push_back("remove guide");
    if (!_guide) return;
    _guide->removeBubble();
    _guide->removeFromParent();
    _guide->release();
    // Cleared so that a second removal, or the destructor, does not release the same guide again.
    _guide = nullptr;
}

void GuideRecordingServices::markClickHereArrow(float, eng::Node* target, const eng::Vec2& offset) {
    arrowTarget = target;
    arrowOffset = offset;
    // The target's name is part of the line, so a target is required here; its name tells a test
    // which object was pointed at.
    calls.push_back("arrow " + target->getName());
}

void GuideRecordingServices::removeClickHereArrow() {
    // No target means that no arrow is shown; arrowOffset keeps its last value.
    arrowTarget = nullptr;
    calls.push_back("remove arrow");
}

RecordingTutorialTargets::RecordingTutorialTargets(RecordingTutorialServices& services)
    : _services(services) {
    replaceInstance(this);
}

RecordingTutorialTargets::~RecordingTutorialTargets() {
    // Taken out of the shared place before the nodes are released, so nobody can be handed a freed
    // one through it.
    replaceInstance(nullptr);
    for (Field& field : _fields) field.node->release();
    for (auto& [kind, node] : _buildings) node->release();
}

eng::Node* RecordingTutorialTargets::addField(const eng::Vec2& position, const std::string& crop) {
    eng::Node* node = eng::Node::create();
    node->retain();
    node->setName("field" + std::to_string(_fields.size() + 1));
    // Anchored at the middle of the lower edge: a field placed at (500, 300) covers x from 400 to
    // 600 and y from 300 to 400.
    node->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    node->setContentSize(eng::Size(200, 100));
    node->setPosition(position);
    _fields.push_back({node, crop});
    return node;
}

// The searches below know two words, "ripe" and "none"; a field with another word, such as a
// growing crop, is found by neither.
void RecordingTutorialTargets::setCrop(eng::Node* field, const std::string& crop) {
    for (Field& each : _fields) {
        if (each.node == field) each.crop = crop;
    }
}

eng::Node* RecordingTutorialTargets::place(Kind kind, const eng::Vec2& position) {
    // Releases an earlier building of the same kind, which would otherwise be lost when its entry
    // is overwritten.
    remove(kind);
    static const std::map<Kind, const char*> names = {
        {Kind::HOME, "home"},           {Kind::SILO, "silo"},
        {Kind::BARN, "barn"},           {Kind::CHICKEN_RANCH, "chicken ranch"},
        {Kind::COW_RANCH, "cow ranch"}, {Kind::FIELD, "field"}};
    eng::Node* node = eng::Node::create();
    node->retain();
    node->setName(names.at(kind));
    node->setPosition(position);
    _buildings[kind] = node;
    return node;
}

// Does nothing for a kind that was not placed. Otherwise the fixture's hold on the node ends, so a
// pointer kept from place() must not be used afterwards.
void RecordingTutorialTargets::remove(Kind kind) {
    auto found = _buildings.find(kind);
    if (found == _buildings.end()) return;
    found->second->release();
    _buildings.erase(found);
}

eng::Node* RecordingTutorialTargets::firstObject(Kind kind) {
    // Fields come from their own list, in the order they were added, and not from the buildings.
    if (kind == Kind::FIELD) return _fields.empty() ? nullptr : _fields.front().node;
    auto found = _buildings.find(kind);
    return found == _buildings.end() ? nullptr : found->second;
}

eng::Node* RecordingTutorialTargets::firstRipeField() {
    for (Field& field : _fields) {
        if (field.crop == "ripe") return field.node;
    }
    return nullptr;
}

eng::Node* RecordingTutorialTargets::firstEmptyField() {
    for (Field& field : _fields) {
        if (field.crop == "none") return field.node;
    }
    return nullptr;
}

int RecordingTutorialTargets::numOfObject(const std::string& modelId) {
    auto found = objectCounts.find(modelId);
    return found == objectCounts.end() ? 0 : found->second;
}

int RecordingTutorialTargets::chickenCount() {
    // -1 means that there is no ranch at all, which differs from a ranch with 0 chickens.
    return firstObject(Kind::CHICKEN_RANCH) ? chickens : -1;
}

TargetsTutorialTest::TargetsTutorialTest() = default;

TutorialManager& TargetsTutorialTest::startGame() {
    // A new start is a new process: the old game's delayed calls die with it.
    services.forgetDelayedCalls();
    // The old manager goes before the new one is built; a plain assignment would destroy it only
    // after the new one's constructor had run.
    _manager.reset();
    _manager = std::make_unique<Manager>();
    _manager->init();
    return *_manager;
}

void TargetsTutorialTest::openGateOf(const std::string& key) {
    // The key must be in the table, since the result is used without a check. The flags are set
    // directly and no manager is told.
    for (const std::string& gate : tutorial_keys::find(key)->gate) services.done.insert(gate);
}

void TargetsTutorialTest::send(const std::string& key, const std::string& message) {
    _manager->sendMessageToListener(key, message);
}

std::vector<std::string> TargetsTutorialTest::shown() {
    std::vector<std::string> calls;
    // Takes the lines and leaves the log empty, so each call returns only what happened since the
    // one before.
    calls.swap(services.calls);
    return calls;
}

int TargetsTutorialTest::stepOf(const std::string& key) {
    Tutorial* tutorial = _manager->getTutorial(key);
    // -1 stands for a tutorial the manager does not have, as 0 is a real first step.
    return tutorial ? tutorial->getStep() : -1;
}

std::string TargetsTutorialTest::fileText() const {
    return eng::FileUtils::getInstance()->getStringFromFile(tutorial_progress_file::fullPath());
}

void TargetsTutorialTest::writeFile(const std::string& text) const {
    eng::FileUtils::getInstance()->writeStringToFile(text, tutorial_progress_file::fullPath());
}

}  // namespace farmtest
