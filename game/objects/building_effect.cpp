/*
 * Plays a one-shot burst of dust on a node.
 */
#include "game/objects/building_effect.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"

void addBuildingEffect(eng::Node* owner) {
    eng::ParticleSystem* dust = eng::ParticleSystem::create("effect/building_effcet.plist");
    if (!dust) return;
    dust->setAutoRemoveOnFinish(true);
    // Half the owner's size is its centre in child coordinates: 200 by 100 gives (100, 50).
    dust->setPosition(
        eng::Vec2(owner->getContentSize().width / 2, owner->getContentSize().height / 2));
    dust->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    owner->addChild(dust, 10);
}
