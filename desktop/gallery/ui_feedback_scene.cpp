#include "desktop/gallery/ui_feedback_scene.h"

#include <algorithm>
#include <string>

#include "desktop/gallery/gallery_scene_parts.h"
#include "desktop/gallery/skeleton_extent.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/layer_color.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/services/button_component.h"
#include "game/services/custom_spine_animation.h"
#include "game/services/custom_sprite.h"
#include "game/services/ui_action.h"
#include "game/world/asset_manager.h"

namespace {

constexpr const char* kButtonPicture = "UI/ui_images/button_next_item.png";
constexpr const char* kBuilding = "home";
constexpr const char* kCrop = "crop-01";
constexpr float kButtonScale = 1.5f;
const eng::Color4B kMarkerColor(255, 255, 255, 110);
// Where the building skin stands and the box it is fitted into.
const eng::Vec2 kSkinCentre(930, 200);
const eng::Size kSkinRoom(300, 230);
// Outlines reach this many screen points beyond the skin.
constexpr float kSkinOutline = 7.0f;

void addMarker(eng::Node* parent, const eng::Vec2& at) {
    eng::LayerColor* marker = eng::LayerColor::create(kMarkerColor, 14, 14);
    marker->setPosition(at.x - 7, at.y - 7);
    parent->addChild(marker, 1);
}

eng::Sprite* addButton(eng::Node* parent, const eng::Vec2& at) {
    eng::Sprite* button = eng::Sprite::create(kButtonPicture);
    if (!button) return nullptr;
    button->setScale(kButtonScale);
    button->setPosition(at);
    // As menus set it up: down to 0.8 of the widget's scale in 0.15 s.
    button->addComponent(ButtonComponent::create(0.15f, 0.8f * kButtonScale, 0.2f, kButtonScale));
    parent->addChild(button, 2);
    return button;
}

}  // namespace

UIFeedbackScene* UIFeedbackScene::create() { return eng::createAutoreleased<UIFeedbackScene>(); }

bool UIFeedbackScene::init() {
    if (!eng::Scene::init()) return false;
    gallery::addGround(this, "UI feedback");

    // Buttons: one at rest for comparison, one held down.
    if (!addButton(this, eng::Vec2(760, 480))) return false;
    _pressedButton = addButton(this, eng::Vec2(890, 480));
    if (!_pressedButton) return false;
    gallery::addCaption(this, "at rest", eng::Vec2(760, 390));
    gallery::addCaption(this, "pressed", eng::Vec2(890, 390));

    // A farm building's skin with its outline behind it.
    eng::SkeletonData* data = AssetManager::getInstance()->getSkeletonData(kBuilding);
    auto* skin = data ? CustomSpineAnimation::createWithData(data, eng::Vec3(1, 1, 1),
                                                             eng::Vec3(0, 0, 0), -1.0f)
                      : nullptr;
    eng::Rect extent;
    if (!skin || !skeletonExtent(skin, &extent)) {
        eng::log("UIFeedbackScene: the skeleton %s cannot be shown", kBuilding);
        return false;
    }
    float scale =
        std::min(kSkinRoom.width / extent.size.width, kSkinRoom.height / extent.size.height);
    // The outline copy grows about the skin's centre, so its rim is even.
    float grow = 2 * kSkinOutline / scale;
    eng::Vec3 factor(1 + grow / extent.size.width, 1 + grow / extent.size.height, 1);
    eng::Vec2 middle(extent.getMinX() + extent.size.width / 2,
                     extent.getMinY() + extent.size.height / 2);
    skin->setHighlightScaleFactor(factor);
    skin->setHighlightPosition(
        eng::Vec3(-(factor.x - 1) * middle.x, -(factor.y - 1) * middle.y, 0));
    skin->setIsHighlight(true);
    skin->setScale(scale);
    skin->setPosition(kSkinCentre.x - middle.x * scale, kSkinCentre.y - middle.y * scale);
    addChild(skin, 2);
    gallery::addCaption(this, "outlined skin",
                        eng::Vec2(kSkinCentre.x, kSkinCentre.y - kSkinRoom.height / 2 - 30));

    CustomSprite* crop = CustomSprite::create("product/" + std::string(kCrop) + ".png");
    if (!crop) return false;
    crop->setScale(1.6f);
    crop->setPosition(kSpriteX, kSpriteY);
    crop->setIsHighlight(true);
    addChild(crop, 2);
    gallery::addCaption(this, "outlined sprite", eng::Vec2(kSpriteX, kSpriteY - 110));

    scheduleUpdate();
    return true;
}

void UIFeedbackScene::update(float dt) {
    eng::Scene::update(dt);
    if (!_started) {
        _started = true;
        // Started from the first frame, when the scene runs, so the icons
        // find it.
        if (auto* button = _pressedButton->getComponent(ButtonComponent::kName)) {
            static_cast<ButtonComponent*>(button)->onTouchBegan();
        }
        eng::Vec2 coin(kCoinStartX, kCoinStartY);
        eng::Vec2 crop(kCoinStartX + 150, kCoinStartY);
        UIAction::getCoin("+25", 1.0f, 0.0f, coin);
        // Later, so the two icons do not cover each other on the way.
        UIAction::getItem(kCrop, "+2", 1.0f, 0.3f, crop);
        addMarker(this, coin);
        addMarker(this, crop);
        gallery::addCaption(this, "reward flights from here",
                            eng::Vec2(kCoinStartX + 75, kCoinStartY - 40));
        // Without the HUD shown, icons head for the top middle.
        eng::Size area = eng::Director::getInstance()->getVisibleSize();
        eng::Vec2 target(area.width / 2, area.height - UIAction::kFallbackTargetBelowTop);
        addMarker(this, target);
        gallery::addCaption(this, "to here", eng::Vec2(target.x + 70, target.y));
    }
    _elapsed += dt;
    if (!_pressStopped && _elapsed >= kPressSeconds) {
        _pressedButton->pause();
        _pressStopped = true;
    }
    if (!_flightsStopped && _elapsed >= kFlightSeconds) {
        for (eng::Node* child : getChildren()) {
            if (child->getName() == UIAction::kProdIconName) child->pause();
        }
        _flightsStopped = true;
    }
}
