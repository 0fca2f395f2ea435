/*
 * Carries an old building from its stored painting progress to its launch. readLaunchedSetting has
 * to run before showPaintingState, because the setting decides between the finished look and the
 * old one with its painted parts restored. From then on each brush stroke finds a part, plays its
 * animation, records it and checks the flags; once all are set the building launches and stores
 * that fact itself.
 */
#include "game/objects/paintable_building.h"

#include <rapidjson/document.h>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/resources/user_default.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/static/game_globals.h"
#include "game/objects/actions/painting_actions.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"

PaintableBuilding::PaintableBuilding(const PaintLook& look)
    : _look(look), _painted(static_cast<size_t>(look.partCount), false) {}

void PaintableBuilding::readLaunchedSetting() {
    _isLaunched = eng::UserDefault::getInstance()->getBoolForKey(_look.tutorialName, false);
}

bool PaintableBuilding::isPartPainted(int n) const {
    // The range test comes first, so a number outside 1 to partCount reads as unpainted instead of
    // indexing past the flags; part 1 sits at index 0.
    return n >= 1 && n <= _look.partCount && _painted[static_cast<size_t>(n - 1)];
}

void PaintableBuilding::markPartPainted(int n) {
    if (n >= 1 && n <= _look.partCount) _painted[static_cast<size_t>(n - 1)] = true;
}

std::string PaintableBuilding::partName(int n) const {
    return _look.partPrefix + std::to_string(n);
}

void PaintableBuilding::showPaintingState(eng::SkeletonAnimation* skin) {
    if (!skin) return;
    if (_isLaunched) {
        skin->setAnimation(_look.idleTrack, _look.idleAnimation, true);
        // Returning here leaves the part flags unset, so after a restart isPartPainted answers
        // false for a launched building; paint refuses by _isLaunched, not by the flags.
        return;
    }
    skin->setAnimation(_look.oldIdleTrack, "idle_old", true);
    restorePaintedParts(skin);
}

void PaintableBuilding::restorePaintedParts(eng::SkeletonAnimation* skin) {
    const rapidjson::Document progress = TutorialProgress::get().savedProgress(_look.tutorialName);
    if (!progress.IsObject()) return;
    for (int n = 1; n <= _look.partCount; ++n) {
        const std::string member = "painted" + std::to_string(n);
        auto found = progress.FindMember(member.c_str());
        // Only the value true counts: a missing member or any other value
        // leaves the part to paint.
        const bool painted =
            found != progress.MemberEnd() && found->value.IsBool() && found->value.GetBool();
        eng::trace("%d %d", n - 1, painted ? 1 : 0);
        _painted[static_cast<size_t>(n - 1)] = painted;
        // Queued rather than set, so the animations follow each other on the one track: with parts
        // 1 and 3 painted, idle_old_off1 plays and then idle_old_off3. Setting the second would
        // cut off the first.
        if (painted)
            skin->addAnimation(_look.paintTrack, "idle_old_off" + std::to_string(n), false);
    }
}

int PaintableBuilding::unpaintedPartAt(eng::SkeletonAnimation* skin,
                                       const eng::Vec2& worldPoint) const {
    for (int n = 1; n <= _look.partCount; ++n) {
        // A painted part may still be drawn where real art keeps its slot;
        // painting it again would pay twice.
        if (isPartPainted(n)) continue;
        if (Utils::isSlotTouched(worldPoint, skin, partName(n))) return n;
    }
    return 0;
}

bool PaintableBuilding::paint(const eng::Vec2& worldPoint) {
    eng::SkeletonAnimation* skin = paintedSkin();
    if (_isLaunched || !skin || skin->getCurrent(_look.paintTrack)) return false;
    const int n = unpaintedPartAt(skin, worldPoint);
    if (n == 0) return false;
    skin->setAnimation(_look.paintTrack, "idle_old_off" + std::to_string(n), false);
    player_actions::paintPart(this, n);
    eng::Node* building = paintedNode();
    // The position is in the parent's space, so the parent converts it; without a parent it is
    // used as it stands.
    const eng::Vec2 at = building->getParent()
                             ? building->getParent()->convertToWorldSpace(building->getPosition())
                             : building->getPosition();
    UIAction::getExp("+1", 0.5f, 0.0f, at);
    // Has to follow paintPart: it looks at the flags alone, so the last part must be marked by now
    // for this stroke to launch the building.
    isPaintCompleted();
    Utils::sendMessageToTutorialListener(_look.tutorialName, "paint_part" + std::to_string(n));
    return true;
}

bool PaintableBuilding::isPaintCompleted() {
    for (bool painted : _painted) {
        if (!painted) return false;
    }
    // A call after the launch still reports completion, without playing the launch again.
    if (_isLaunched) return true;
    launchAnimation();
    _isLaunched = true;
    // Kept by the building itself: the tutorial writes it only when it ends,
    // and a level-up may cut the tutorial short, which would bring the old
    // building back at the next start.
    eng::UserDefault::getInstance()->setBoolForKey(_look.tutorialName, true);
    return true;
}

void PaintableBuilding::playLaunchEffect(eng::Node* building) {
    eng::ParticleSystem* effect = eng::ParticleSystem::create(kLaunchEffect);
    if (!effect) return;
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(
        eng::Vec2(building->getContentSize().width / 2, building->getContentSize().height / 2));
    effect->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    building->addChild(effect, 10);
}
