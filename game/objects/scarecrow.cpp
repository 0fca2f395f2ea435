/*
 * Shows a talking figure with a speech bubble and reports taps on it to the tutorial it stands
 * for. The figure's skin is its child, but the bubble hangs on the map root, so moving, replacing
 * and removing it are done separately through _bubble. setMessage drives the bubble: it removes
 * the old one, makes a new one and pops it in. Touches go through _tap, and one that ends as a tap
 * is turned into a listener key by instructedTutorialKey from _curTutorial.
 */
#include "game/objects/scarecrow.h"

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/events/touch.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/objects/figure_bounding.h"
#include "game/objects/object_bubbles.h"
#include "game/objects/skeleton_skin.h"
#include "game/services/utils.h"
#include "game/world/world_object_manager.h"

const eng::Vec2 Scarecrow::kBubbleOffset(40, 175);

const char* Scarecrow::instructedTutorialKey(TutorialContent content) {
    switch (content) {
        case FARMSLOT_HARVEST:
            return "farmslot_harvest_tutorial";
        case FARMSLOT_SEED:
            return "farmslot_seed_tutorial";
        case RANCH_BUY_ANIMAL:
            return "ranch_buyanimal_tutorial";
        case RANCH_FEED:
            return "ranch_feed_tutorial";
        case RANCH_COLLECT:
            return "ranch_collect_tutorial";
        case MARK_HELP_CONSTRUCTION:
            return "markhelp_construction_tutorial";
        // The production help tutorial waits for this tap as the construction
        // one does.
        case MARK_HELP_PRODUCTION:
            return "markhelp_production_tutorial";
        default:
            return nullptr;
    }
}

bool Scarecrow::init() {
    if (!FreeRunObject::init()) return false;
    _tap.clear();
    setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    setIsMovable(false);
    createSkinNode();
    addTouchEvents();
    auto bounding = makeFigureBounding();
    // The box is set up before std::move hands it over, as the local pointer must not be used
    // afterwards.
    bounding->setCareOverlap(true);
    setVirtual3DBounding(std::move(bounding));
    return true;
}

void Scarecrow::createSkinNode() {
    if (eng::SkeletonAnimation* skin =
            addCachedSkin(this, "scarecrow", eng::Vec2::ZERO, kSkinScale)) {
        skin->setAnimation(0, "small_talk", true);
    }
}

eng::SkeletonAnimation* Scarecrow::getSkin() const {
    return getChildByName<eng::SkeletonAnimation*>("Skin");
}

void Scarecrow::addTouchEvents() { registerTouchListener(); }

// The bubble does not inherit this position and is moved by hand: a scarecrow at (100, 200) puts
// it at (140, 375).
void Scarecrow::setWorldPositon(const eng::Vec2& position) {
    setPosition(position);
    if (Virtual3DBounding* box = getVirtual3DBounding()) box->setPro2D(position.x, position.y);
    if (eng::Node* bubble = _bubble.node()) bubble->setPosition(position + kBubbleOffset);
}

void Scarecrow::createAndAddBubble() {
    if (getBubble()) return;
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::Node* root = world->getCurWorldUserType() == WorldObjectManager::SELF
                          ? world->getMapRoot()
                          : world->getOtherWorldMapRoot();
    // Without a map root nothing is created and _bubble stays empty, so callers must test for a
    // bubble afterwards, as setMessage does.
    if (!root) {
        eng::log("Scarecrow: no map to put the bubble on");
        return;
    }
    ObjectBubbles& bubbles = ObjectBubbles::get();
    MessageBubble* bubble = bubbles.createMessageBubble();
    eng::Node* node = bubbles.nodeOf(bubble);
    if (!node) return;
    node->setPosition(getPosition() + kBubbleOffset);
    root->addChild(node, kBubbleZOrder);
    _bubble.reset(bubble, node);
}

void Scarecrow::removeBubble() {
    eng::Node* bubble = _bubble.node();
    if (!bubble) return;
    bubble->stopAllActions();
    bubble->removeFromParent();
    _bubble.clear();
}

// The old bubble has to go first, because createAndAddBubble returns early while one exists. An
// empty text still replaces it, so getBubble can be non-null with nothing to see.
void Scarecrow::setMessage(const std::string& text) {
    removeBubble();
    createAndAddBubble();
    eng::Node* bubble = _bubble.node();
    if (!bubble) return;
    if (text.empty()) {
        bubble->setVisible(false);
        return;
    }
    bubble->setVisible(true);
    ObjectBubbles::get().setMessage(getBubble(), text);
    addMessageBubbleAction();
}

void Scarecrow::addMessageBubbleAction() {
    eng::Node* bubble = _bubble.node();
    // The tag marks a running pop-in. Without this test a second call would throw the scale back
    // to 0.1 and start another 0.2 second growth to 1.
    if (!bubble || bubble->getActionByTag(kPopInTag)) return;
    bubble->setScale(kPopInStartScale);
    eng::Action* popIn = eng::ScaleTo::create(kPopInSeconds, 1.0f);
    popIn->setTag(kPopInTag);
    bubble->runAction(popIn);
}

bool Scarecrow::onTouchBegan(eng::Touch* touch, eng::Event*) {
    return _tap.begin(getSkin(), touch->getLocation());
}

void Scarecrow::onTouchMoved(eng::Touch* touch, eng::Event*) { _tap.move(getSkin(), *touch); }

void Scarecrow::onTouchEnded(eng::Touch*, eng::Event*) {
    // end is called whatever the content, since it also brightens the skin; contents without a key
    // then send nothing.
    if (!_tap.end(getSkin())) return;
    if (const char* key = instructedTutorialKey(_curTutorial))
        Utils::sendMessageToTutorialListener(key, "instructed");
}

void Scarecrow::onTouchCancelled(eng::Touch*, eng::Event*) { _tap.cancel(getSkin()); }
