/*
 * Runs a painting tutorial on one flag per part. The flags are created, loaded and saved beside
 * the step in the tutorial's own object of the progress file, and messageHandler sets them as
 * parts are reported painted. Once none is missing, the step becomes 1 and showStep leads to exit,
 * which reports completion. Step 0 only shows the arrow, the guide and its bubble.
 */
#include "game/tutorials/painting/paint_tutorial.h"

#include "engine/scene/node.h"
#include "game/tutorials/tutorial_progress_file.h"

namespace {

const eng::Vec2 kArrowOffset(0, 300);
constexpr const char kPaintMessage[] = "paint_part";

std::string paintedMember(int part) { return "painted" + std::to_string(part); }

// The part a "paint_partN" names; 0 for any other message.
int partOf(const std::string& message) {
    const std::string prefix = kPaintMessage;
    // Exactly one character may follow the prefix: "paint_part3" gives 3, while "paint_part" and
    // "paint_part12" both give 0.
    if (message.size() != prefix.size() + 1 || message.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const char digit = message.back();
    return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

}  // namespace

PaintTutorial::PaintTutorial(std::string key, const Building& building)
    : Tutorial(std::move(key)), _building(building) {}

// Parts count from 1 and the array from 0. The range is tested first, so a number outside it gives
// false without touching the array.
bool PaintTutorial::isPainted(int part) const {
    return part >= 1 && part <= _building.parts && _painted[part - 1];
}

bool PaintTutorial::allPainted() const {
    for (int part = 1; part <= _building.parts; ++part) {
        if (!_painted[part - 1]) return false;
    }
    return true;
}

void PaintTutorial::readData(const rapidjson::Value& value) {
    Tutorial::readData(value);
    for (int part = 1; part <= _building.parts; ++part)
        _painted[part - 1] = tutorial_progress_file::readTrue(value, paintedMember(part).c_str());
}

void PaintTutorial::createData(rapidjson::Document& document) {
    // The base version is not called: addOwnMember already starts a fresh object with its step at
    // 0, and the flags are added to that.
    _step = 0;
    _painted.fill(false);
    rapidjson::Value& member = addOwnMember(document);
    for (int part = 1; part <= _building.parts; ++part) {
        // The name is a temporary string, so it is copied with the document's allocator; a mere
        // reference to it would dangle.
        rapidjson::Value name(paintedMember(part).c_str(), document.GetAllocator());
        member.AddMember(name, rapidjson::Value(false), document.GetAllocator());
    }
}

void PaintTutorial::writeData(rapidjson::Document& document) {
    Tutorial::writeData(document);
    rapidjson::Value* member = ownMember(document);
    if (!member) return;
    for (int part = 1; part <= _building.parts; ++part) {
        tutorial_progress_file::overwriteBool(*member, paintedMember(part).c_str(),
                                              _painted[part - 1]);
    }
}

void PaintTutorial::playTutorial() {
    if (mayPlay()) showStep();
}

void PaintTutorial::showStep() {
    if (_step == 0) {
        step0();
    } else if (_step == 1) {
        exit();
    }
}

bool PaintTutorial::putArrowOnBuilding() {
    return pointAt(TutorialTargets::get().firstObject(_building.kind), kArrowOffset);
}

void PaintTutorial::step0() {
    putArrowOnBuilding();
    clearMenus(false);
    eng::Node* building = TutorialTargets::get().firstObject(_building.kind);
    if (building) {
        placeGuide(building, building->getPosition() + _building.guideOffset,
                   _building.guideContent, _building.cameraOffset, true);
    }
    setGuideMessage(_building.bubbleKey);
}

void PaintTutorial::messageHandler(const std::string& message) {
    const int part = partOf(message);
    if (part >= 1 && part <= _building.parts) _painted[part - 1] = true;
    // Tested after every message, not just those naming a part, so with all flags loaded as true
    // any message ends the tutorial.
    if (!allPainted()) return;
    _step = 1;
    showStep();
}

void PaintTutorial::exit() {
    // The guide stays for the next tutorial.
    removeArrow();
    complete();
}
