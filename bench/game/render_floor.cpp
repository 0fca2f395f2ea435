#include "bench/game/render_floor.h"

#include <unordered_set>

#include "engine/core/autorelease_pool.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/widget.h"

namespace benchfarm {

namespace {

// A copy placed by the drawn transform alone: no position, anchor or scale
// of its own.
void place(eng::Node* copy, const eng::Node& drawn, const eng::RenderCommand& command) {
    copy->setAnchorPoint(eng::Vec2::ZERO);
    copy->setPosition(eng::Vec2::ZERO);
    copy->setAdditionalTransform(command.transform);
    copy->setGlobalZOrder(command.globalZ);
    copy->setColor(drawn.getDisplayedColor());
    copy->setOpacity(drawn.getDisplayedOpacity());
}

eng::Node* copyOf(const eng::Sprite& drawn, const eng::RenderCommand& command) {
    eng::Sprite* copy = drawn.getSpriteFrame()
                            ? eng::Sprite::createWithSpriteFrame(drawn.getSpriteFrame())
                            : eng::Sprite::createWithTexture(drawn.getTexture());
    if (!copy) return nullptr;
    copy->setContentSize(drawn.getContentSize());
    copy->setFlippedX(drawn.isFlippedX());
    copy->setFlippedY(drawn.isFlippedY());
    copy->setBlendFunc(drawn.getBlendFunc());
    copy->setGrey(drawn.isGrey());
    place(copy, drawn, command);
    return copy;
}

eng::SkeletonAnimation* copyOf(eng::SkeletonAnimation& drawn, const eng::RenderCommand& command) {
    eng::SkeletonAnimation* copy = eng::SkeletonAnimation::createWithData(
        const_cast<eng::SkeletonData*>(&drawn.getSkeletonData()));
    if (!copy) return nullptr;
    if (const eng::Skin* skin = drawn.getSkeleton()->getSkin()) copy->setSkin(skin->getName());
    // Every track the drawn skeleton plays (a crop's stage plays on a track
    // of its own): the copy's pose is stepped and applied as the drawn one's.
    for (int index = 0; index < eng::AnimationState::MAX_TRACKS; ++index) {
        if (const eng::TrackEntry* track = drawn.getCurrent(index)) {
            copy->setAnimation(index, track->getAnimation().getName(), track->getLoop());
        }
    }
    copy->getSkeleton()->setFlipX(drawn.getSkeleton()->getFlipX());
    copy->getSkeleton()->setFlipY(drawn.getSkeleton()->getFlipY());
    copy->setPremultipliedAlpha(drawn.isPremultipliedAlpha());
    copy->setBlendFunc(drawn.getBlendFunc());
    // The floor steps its copies itself (frameOf): the director's scheduler,
    // which runs the game's frame between the floor's, holds nothing of it.
    copy->unscheduleUpdate();
    place(copy, drawn, command);
    return copy;
}

// A widget's picture (an image, a button's face, a panel's background) as a
// sprite of the same frame or texture: the command's transform already
// stretches the picture onto the widget.
eng::Node* copyOfPicture(const eng::Node& drawn, const eng::RenderCommand& command) {
    eng::Sprite* copy = nullptr;
    if (!command.frameName.empty()) {
        eng::SpriteFrame* frame =
            eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(command.frameName);
        if (frame) copy = eng::Sprite::createWithSpriteFrame(frame);
    } else if (command.textureObject) {
        copy = eng::Sprite::createWithTexture(const_cast<eng::Texture2D*>(command.textureObject));
    }
    if (!copy) return nullptr;
    copy->setBlendFunc(command.blendFunc);
    copy->setGrey(command.grey);
    place(copy, drawn, command);
    return copy;
}

}  // namespace

RenderFloor renderFloorOf(const std::vector<eng::RenderCommand>& commands) {
    RenderFloor floor;
    floor.scene = eng::Scene::create();
    floor.root = eng::Node::create();
    floor.scene->addChild(floor.root);
    // A skeleton queues a command per batch; it is copied once. The copies
    // join in the frame's final order, so equal global z keeps it.
    std::unordered_set<const eng::Node*> copiedSkeletons;
    for (const eng::RenderCommand& command : commands) {
        if (!command.node) continue;
        eng::Node* copy = nullptr;
        if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(command.node)) {
            if (copiedSkeletons.count(skeleton)) {
                ++floor.commands;
                continue;
            }
            eng::SkeletonAnimation* skeletonCopy = copyOf(*skeleton, command);
            if (skeletonCopy) {
                copiedSkeletons.insert(skeleton);
                floor.skeletonCopies.push_back(skeletonCopy);
                ++floor.skeletons;
            }
            copy = skeletonCopy;
        } else if (auto* sprite = dynamic_cast<eng::Sprite*>(command.node)) {
            copy = copyOf(*sprite, command);
            if (copy) ++floor.sprites;
        } else if (dynamic_cast<const eng::ui::Widget*>(command.node) &&
                   command.kind == eng::RenderCommand::Kind::QUAD && command.textureObject) {
            copy = copyOfPicture(*command.node, command);
            if (copy) ++floor.pictures;
        }
        if (!copy) continue;
        ++floor.commands;
        floor.root->addChild(copy);
    }
    return floor;
}

void frameOf(const RenderFloor& floor, eng::Renderer* renderer, const eng::Rect& screen, float dt) {
    for (eng::SkeletonAnimation* skeleton : floor.skeletonCopies) skeleton->update(dt);
    renderer->beginFrame();
    renderer->setScreenRect(screen);
    floor.scene->visit(renderer, eng::Mat4::IDENTITY, 0);
    renderer->render();
    eng::AutoreleasePool::getInstance()->drain();
}

}  // namespace benchfarm
