/*
 * Gives tutorials their saved state, their gate and the actions their steps are built from. The
 * state is an object under the tutorial's key in the progress document, which createData adds,
 * readData loads from and writeData overwrites. init plays the tutorial, a derived class shows its
 * steps through the helpers here, and complete() hands the key to the manager at the end.
 * _placedGuide records whether this run placed the guide, and the bubble and removal helpers act
 * only when it did.
 */
#include "game/tutorials/tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_keys.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/tutorials/tutorial_progress_file.h"

namespace {

constexpr const char kStepMember[] = "step";
constexpr const char kDialogueName[] = "NPCMessageMenu";

}  // namespace

void Tutorial::init() {
    // Reset before playing, so that a replay leaves the guide's text alone until it has placed the
    // guide itself.
    _placedGuide = false;
    playTutorial();
}

void Tutorial::readData(const rapidjson::Value& value) {
    _step = tutorial_progress_file::readInt(value, kStepMember);
    for (const CountedMember& counted : countedMembers())
        *counted.value = tutorial_progress_file::readInt(value, counted.name);
}

void Tutorial::createData(rapidjson::Document& document) {
    _step = 0;
    rapidjson::Value& member = addOwnMember(document);
    for (const CountedMember& counted : countedMembers()) {
        *counted.value = 0;
        // StringRef keeps the pointer and copies nothing, so a counted member's name must outlive
        // the document, as a string constant does.
        member.AddMember(rapidjson::StringRef(counted.name), 0, document.GetAllocator());
    }
}

void Tutorial::writeData(rapidjson::Document& document) {
    rapidjson::Value* member = ownMember(document);
    if (!member) return;
    tutorial_progress_file::overwriteInt(*member, kStepMember, _step);
    for (const CountedMember& counted : countedMembers())
        tutorial_progress_file::overwriteInt(*member, counted.name, *counted.value);
}

bool Tutorial::mayPlay() const {
    const TutorialKeyInfo* info = tutorial_keys::find(_key);
    // A key without an entry has no gate and is held back only once it is done.
    if (info) {
        for (const std::string& key : info->gate) {
            if (!services().isDone(key)) return false;
        }
    }
    return !services().isDone(_key);
}

rapidjson::Value* Tutorial::ownMember(rapidjson::Document& document) const {
    if (!document.IsObject()) return nullptr;
    auto found = document.FindMember(_key.c_str());
    if (found == document.MemberEnd()) return nullptr;
    // Any other type under the key, such as a number, becomes an empty object, because members can
    // only be looked up in an object.
    if (!found->value.IsObject()) found->value.SetObject();
    return &found->value;
}

rapidjson::Value& Tutorial::addOwnMember(rapidjson::Document& document) {
    if (!document.IsObject()) document.SetObject();
    rapidjson::Document::AllocatorType& allocator = document.GetAllocator();
    // AddMember does not look for duplicates; with an old entry left in place, a lookup would find
    // that one first.
    document.RemoveMember(_key.c_str());
    rapidjson::Value member(rapidjson::kObjectType);
    member.AddMember(kStepMember, 0, allocator);
    document.AddMember(rapidjson::Value(_key.c_str(), allocator), member, allocator);
    // Looked up again because AddMember moves the value out of `member` and leaves it null. The
    // reference holds only until the document itself gains or loses members.
    return document[_key.c_str()];
}

void Tutorial::clearMenus(bool keepDialogue) {
    services().removeAllMenu(keepDialogue ? kDialogueName : "");
}

bool Tutorial::placeGuide(eng::Node* target, const eng::Vec2& position, int content,
                          const eng::Vec2& cameraOffset, bool moveCamera) {
    if (!target) return false;
    Scarecrow* guide = services().findGuide();
    // A guide already on the map is reused and moved, whoever placed it; only a new one takes the
    // target's z order.
    if (!guide) guide = services().addGuide(target->getLocalZOrder());
    if (!guide) return false;
    guide->setWorldPositon(position);
    guide->setMessage("");
    guide->setCurTutorial(static_cast<Scarecrow::TutorialContent>(content));
    guide->setIsBelongToPlayer(true);
    if (moveCamera) services().moveCameraTo(target, cameraOffset);
    // Set after every early return, since guide() relies on it to tell whether the guide is this
    // tutorial's to change.
    _placedGuide = true;
    return true;
}

bool Tutorial::placeGuideBeside(eng::Node* target, const eng::Vec2& offset, int content,
                                const eng::Vec2& cameraOffset, bool moveCamera) {
    if (!target) return false;
    return placeGuide(target, target->getPosition() + offset, content, cameraOffset, moveCamera);
}

Scarecrow* Tutorial::guide() const { return _placedGuide ? services().findGuide() : nullptr; }

void Tutorial::setGuideMessage(const std::string& textKey) {
    if (Scarecrow* shown = guide()) shown->setMessage(services().text(textKey));
}

void Tutorial::removeGuide() {
    if (guide()) services().removeGuide();
    _placedGuide = false;
}

bool Tutorial::pointAt(eng::Node* target, const eng::Vec2& offset, float scale) {
    if (!target) return false;
    services().markClickHereArrow(scale, target, offset);
    return true;
}

void Tutorial::openDialogue(int speaker, const std::string& textKey, int content) {
    services().openDialogue(speaker, services().text(textKey), content);
}

void Tutorial::callLater(float seconds, std::function<void()> call) {
    // The callback looks the tutorial up by its own copy of the key and compares pointers, so it
    // reads nothing through `this` before the check has passed.
    const std::string key = _key;
    services().runDelayed(seconds, [this, key, call = std::move(call)] {
        // The manager keeps every tutorial it ever ran for the process, so
        // `this` is still there; whether it still runs decides.
        if (TutorialManager::getInstance()->getTutorial(key) == this) call();
    });
}

void Tutorial::complete() {
    // Only the mark is cleared and the guide stays on the map; a tutorial that wants it gone calls
    // removeGuide first.
    _placedGuide = false;
    TutorialManager::getInstance()->receivedTutCompletedMessage(_key);
}
