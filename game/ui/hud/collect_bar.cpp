/*
 * Runs the life of a collect bar: entering looks up the children, fills them and schedules
 * updates, then each frame polls the icons in flight and starts the fade at zero. The lookup has
 * to come before the fill, which is meant to write to the nodes it found.
 */
#include "game/ui/hud/collect_bar.h"

#include <algorithm>

#include "engine/actions/fade_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/ui/widget.h"

void CollectBar::onEnter() {
    eng::Node::onEnter();
    initFromRootNode();
    loadDataToNode();
    scheduleUpdate();
}

void CollectBar::onExit() {
    unscheduleUpdate();
    // The kept pointers are dropped before the children they point to are removed.
    forgetChildren();
    removeAllChildrenWithCleanup(true);
    eng::Node::onExit();
}

void CollectBar::update(float dt) {
    eng::Node::update(dt);
    if (iconsInFlight() == 0) selfDestory();
}

void CollectBar::selfDestory() {
    // update calls this on each frame while no icon flies, so the tagged action keeps a second
    // fade from starting over the first.
    if (getActionByTag(kFadeTag)) return;
    _isDestory = true;
    // Lets the children fade along with the bar, which draws through them.
    setCascadeOpacityEnabled(true);
    eng::Action* fade =
        eng::Sequence::create(eng::FadeOut::create(kFadeSeconds), eng::RemoveSelf::create());
    fade->setTag(kFadeTag);
    runAction(fade);
}

void CollectBar::setFill(eng::ui::Widget* bar, const eng::Size& fullSize, float filled) {
    if (!bar) return;
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize(eng::Size(std::max(0.0f, filled) * fullSize.width, fullSize.height));
}
