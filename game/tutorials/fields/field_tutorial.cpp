#include "game/tutorials/fields/field_tutorial.h"

#include "engine/scene/node.h"
#include "game/tutorials/tutorial_targets.h"

namespace {

const eng::Vec2 kCameraOffset(0, 150);

}  // namespace

bool FieldTutorial::placeGuideOnField(int content, bool moveCamera) {
    eng::Node* field = TutorialTargets::get().firstObject(TutorialTargets::Kind::FIELD);
    if (!field) return false;
    const eng::Size size = field->getContentSize();
    const eng::Vec2 topMiddle(field->getPositionX() + size.width * field->getAnchorPoint().x,
                              field->getPositionY() + size.height);
    return placeGuide(field, topMiddle, content, kCameraOffset, moveCamera);
}

bool FieldTutorial::putArrowOnFarmslot(eng::Node* field) {
    if (!field) return false;
    // The tip at the middle of the field's diamond: a field is one tile
    // deep, so a tip above its top corner would read as pointing at the
    // field behind it.
    return pointAt(field, eng::Vec2(0, field->getContentSize().height / 2));
}

bool FieldTutorial::putArrowOnRipeField() {
    return putArrowOnFarmslot(TutorialTargets::get().firstRipeField());
}

bool FieldTutorial::putArrowOnEmptyField() {
    return putArrowOnFarmslot(TutorialTargets::get().firstEmptyField());
}
