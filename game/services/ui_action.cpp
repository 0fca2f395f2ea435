/*
 * Builds small visual effects out of actions and child nodes, and reads what is already running
 * back from the nodes instead of keeping flags. Press, bounce, pulse and flash are recognised by
 * action tag; the popup, the loading icon and the click-here arrow by child name, so each must get
 * its tag or name when it starts. Popups and the light flash fall back to the running scene when
 * no node is given. Popups and flashes end with their own removal, while the loading icon spins
 * until removeLoadingIcon takes it off.
 */
#include "game/services/ui_action.h"

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/label.h"
#include "engine/render/layer_color.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/services/click_here_arrow.h"
#include "game/services/resource_ids.h"
#include "game/services/utils.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr const char kFont[] = "UI/GROBOLD.ttf";
constexpr float kPopupFadeRate = 3.0f;
constexpr const char kLightPicture[] = "UI/ui_images/light.png";
constexpr const char kLoadingPicture[] = "UI/ui_images/loading.png";
constexpr const char kArrowFront[] = "UI/ui_images/ui-btn-move-arrowFront.png";
constexpr const char kArrowBack[] = "UI/ui_images/ui-btn-move-arrowBack.png";
const char* const kDiamondEffects[] = {"effect/use_diamonds_a_v02.plist",
                                       "effect/use_diamonds_b_v02.plist"};

eng::Node* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Whether a "once" effect may start on the node.
bool canStartOnce(eng::Node* node, int tag) { return node && !node->getActionByTag(tag); }

// The tag belongs on the outermost action, the one handed to runAction, because canStartOnce and
// the stop calls look for the running action and not for steps nested in it.
eng::Action* tagged(eng::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

eng::ActionInterval* greyWhiteTint() {
    return eng::Sequence::create(eng::TintTo::create(0.5f, 128, 128, 128),
                                 eng::TintTo::create(0.5f, 255, 255, 255));
}

}  // namespace

// A repeated press while the first still scales is ignored, not restarted; once that action has
// finished its tag is gone and a new press runs.
void UIAction::buttonOnClick(eng::Node* node, float duration, float scale) {
    if (!canStartOnce(node, kPressTag)) return;
    // A release still scaling would otherwise outlast the press and leave the
    // button at its released size under the finger.
    node->stopAllActionsByTag(kReleaseTag);
    node->runAction(tagged(eng::ScaleTo::create(duration, scale), kPressTag));
}

void UIAction::buttonRelease(eng::Node* node, float duration, float scale) {
    if (!node) return;
    node->stopAllActionsByTag(kPressTag);
    // A finger moving off the button releases it on every move; one release
    // at a time is enough.
    node->stopAllActionsByTag(kReleaseTag);
    node->runAction(tagged(eng::ScaleTo::create(duration, scale), kReleaseTag));
}

eng::ui::Text* UIAction::createPopupMessgae(const std::string& text) {
    eng::ui::Text* label = eng::ui::Text::create(text, kFont, 30);
    label->setTextColor(eng::Color4B(255, 255, 255, 255));
    // Over the grass and the buildings alike.
    label->enableOutline(eng::Color4B(0, 0, 0, 255), 3);
    Utils::setFontStyle(label);
    return label;
}

// The child name is the lock: it is freed when RemoveSelf ends the popup after 1.5 s, and until
// then a further message is dropped, not queued, even when its text differs.
void UIAction::popupMessage(const std::string& text, const eng::Vec2& position, eng::Node* node) {
    if (!node) node = runningScene();
    if (!node || node->getChildByName(kPopupName)) return;
    eng::ui::Text* popup = createPopupMessgae(text);
    popup->setPosition(position);
    // The fade eased in: the message stays readable for most of its rise
    // and goes only at the end.
    popup->runAction(tagged(
        eng::Sequence::create(
            eng::Spawn::create(eng::MoveBy::create(1.5f, eng::Vec2(0, 50)),
                               eng::EaseIn::create(eng::FadeOut::create(1.5f), kPopupFadeRate)),
            eng::RemoveSelf::create()),
        kPopupTag));
    node->addChild(popup, _onClickMenuZOrder, kPopupName);
}

// As a child the backdrop inherits the node's scale, so it carries the inverse: at a node scale of
// 0.5 it gets 2, and 0.5 * 2 draws it at full size. A scale of zero has no inverse and is left
// out. The scale is read once, so a later change of the node's scale is not followed.
eng::LayerColor* UIAction::createBlackScreen(eng::Node* node, const eng::Vec2& position) {
    if (!node) return nullptr;
    eng::LayerColor* backdrop = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128));
    backdrop->setPosition(position);
    if (node->getScale() != 0.0f) backdrop->setScale(1.0f / node->getScale());
    node->addChild(backdrop, -1);
    return backdrop;
}

eng::Node* UIAction::createObjectOnMoveAnimation() {
    // The anchor is the picture corner that faces the centre, since all four sprites stay at the
    // indicator's origin: the upper left arrow hangs by its lower right corner, (1, 0).
    struct Arrow {
        const char* picture;
        bool flipped;
        eng::Vec2 anchor;
    };
    // Upper left, upper right, lower right, lower left: they light up round
    // the object clockwise.
    const Arrow arrows[] = {{kArrowFront, false, eng::Vec2(1, 0)},
                            {kArrowFront, true, eng::Vec2(0, 0)},
                            {kArrowBack, true, eng::Vec2(0, 1)},
                            {kArrowBack, false, eng::Vec2(1, 1)}};
    // Arrow i starts at i * t + 0.1 and fades for t, so the last is full at 4 * t + 0.1. With a
    // counter of 0.8, t is 0.2: starts at 0.1, 0.3, 0.5 and 0.7, done at 0.9.
    const float t = _longPressTimeCounter * 0.25f;
    eng::Node* indicator = eng::Node::create();
    // Filled below by comparing picture pointers, not text, which works because the table stores
    // kArrowFront itself. A picture that fails to load leaves its size at zero.
    eng::Size front;
    eng::Size back;
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* sprite = eng::Sprite::create(arrows[i].picture);
        if (!sprite) continue;
        sprite->setFlippedX(arrows[i].flipped);
        sprite->setAnchorPoint(arrows[i].anchor);
        sprite->setOpacity(0);
        sprite->runAction(tagged(
            eng::Sequence::create(eng::DelayTime::create(i * t + 0.1f), eng::FadeIn::create(t)),
            kMoveArrowTag));
        indicator->addChild(sprite);
        (arrows[i].picture == kArrowFront ? front : back) = sprite->getContentSize();
    }
    indicator->setContentSize(eng::Size(front.width + back.width, front.height + back.height));
    return indicator;
}

// The resting scale is read before the bounce, and the once guard protects that reading: a second
// start midway could take 1.2 for the resting size of a node at 1.0 and leave it enlarged. From
// 1.0 the node goes to 1.3 and back within 0.3 s.
void UIAction::itemInitAnimation(eng::Node* node) {
    if (!canStartOnce(node, kPopInTag)) return;
    const float scale = node->getScale();
    node->runAction(tagged(
        eng::Sequence::create(eng::EaseOut::create(eng::ScaleTo::create(0.15f, scale + 0.3f), 0.5f),
                              eng::EaseIn::create(eng::ScaleTo::create(0.15f, scale), 0.5f)),
        kPopInTag));
}

void UIAction::getItemLightingEffect(eng::Node* node, const eng::Vec2& position) {
    if (!node) node = runningScene();
    if (!node) return;
    for (const char* file : kDiamondEffects) {
        eng::ParticleSystem* effect = eng::ParticleSystem::create(file);
        if (!effect) continue;
        effect->setAutoRemoveOnFinish(true);
        effect->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
        effect->setPosition(position);
        node->addChild(effect, _itemIconZOrder);
    }
    if (eng::Sprite* light = eng::Sprite::create(kLightPicture)) {
        light->setPosition(position);
        light->runAction(
            tagged(eng::Sequence::create(eng::FadeOut::create(0.2f), eng::RemoveSelf::create()),
                   kDropTag));
        node->addChild(light, _itemIconZOrder);
    }
}

void UIAction::createLoadingIcon() {
    eng::Node* scene = runningScene();
    if (!scene || scene->getChildByName(kLoadingName)) return;
    eng::Sprite* icon = eng::Sprite::create(kLoadingPicture);
    if (!icon) return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    icon->setPosition(window.width / 2, window.height / 2);
    icon->runAction(
        tagged(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 180.0f)), kLoadingTag));
    scene->addChild(icon, _onClickMenuZOrder, kLoadingName);
}

// Searches only the scene running now, so an icon put on an earlier scene is not found here.
void UIAction::removeLoadingIcon() {
    eng::Node* scene = runningScene();
    eng::Node* icon = scene ? scene->getChildByName(kLoadingName) : nullptr;
    if (!icon) return;
    icon->stopAllActions();
    icon->removeFromParent();
}

// The scales are absolute: whatever scale the node starts from, it is at 1.0 after the first
// one-second round.
void UIAction::itemHighlightAnimation(eng::Node* node) {
    if (!canStartOnce(node, kItemHighlightTag)) return;
    node->runAction(tagged(eng::RepeatForever::create(eng::Sequence::create(
                               eng::Spawn::create(eng::ScaleTo::create(0.5f, 0.85f),
                                                  eng::TintTo::create(0.5f, 128, 128, 128)),
                               eng::Spawn::create(eng::ScaleTo::create(0.5f, 1.0f),
                                                  eng::TintTo::create(0.5f, 255, 255, 255)))),
                           kItemHighlightTag));
}

void UIAction::itemFlashingAnimation(eng::Node* node) {
    if (!canStartOnce(node, kItemFlashingTag)) return;
    node->runAction(tagged(eng::RepeatForever::create(greyWhiteTint()), kItemFlashingTag));
}

// Looks the same as itemFlashingAnimation but has its own tag, so stopping one by tag leaves the
// other running.
void UIAction::gameObjectHighlightAnimation(eng::Node* node) {
    if (!canStartOnce(node, kGameObjectHighlightTag)) return;
    node->runAction(tagged(eng::RepeatForever::create(greyWhiteTint()), kGameObjectHighlightTag));
}

bool UIAction::isClickHereArrowExist() {
    eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
    return root && root->getChildByName(kClickHereArrowName);
}

void UIAction::removeClickHereArrow() {
    eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
    if (root) root->removeChildByName(kClickHereArrowName);
}

// Removing first means that a call without a root or an owner still clears the old arrow, and that
// the name stays unique for the lookups above.
void UIAction::markClickHereArrow(float scale, eng::Node* owner, const eng::Vec2& offset) {
    removeClickHereArrow();
    eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
    if (!root || !owner) {
        eng::log("markClickHereArrow: no map root or no owner");
        return;
    }
    ClickHereArrow* arrow = ClickHereArrow::create(offset);
    arrow->setScale(scale);
    arrow->setOwner(owner);
    arrow->setPosition(owner->getPosition() + eng::Vec2(0, 120));
    root->addChild(arrow, _itemIconZOrder, kClickHereArrowName);
}

eng::Sprite* UIAction::createProdIcon(const std::string& itemId, const std::string& text) {
    eng::Sprite* icon = eng::Sprite::create(picturePathForId("product/", itemId));
    if (!icon) return nullptr;
    icon->setName(kProdIconName);
    icon->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    icon->setScale(1.0f);
    // The label fades with its icon.
    icon->setCascadeOpacityEnabled(true);
    if (!text.empty()) {
        eng::Label* label = eng::Label::createWithTTF(text, kFont, 45);
        label->enableOutline(eng::Color4B(0, 0, 0, 255), 2);
        // Child coordinates count from the icon's lower left corner, not from its anchor: an icon
        // 80 high gets its label centred on (0, 40).
        label->setPosition(0, icon->getContentSize().height / 2);
        icon->addChild(label);
    }
    return icon;
}
