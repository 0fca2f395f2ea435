/*
 * Gives gallery scenes a common look: a ground as large as the visible area with a title on it,
 * and captions in one font and colour.
 */
#include "desktop/gallery_scene_parts.h"

#include "engine/render/label.h"
#include "engine/render/layer_color.h"
#include "engine/scene/director.h"

namespace gallery {

namespace {

constexpr const char* kFont = "UI/GROBOLD.ttf";
const eng::Color4B kFarmGreen(124, 178, 84, 255);
const eng::Color3B kCaptionColor(28, 56, 18);

}  // namespace

void addGround(eng::Node* scene, const std::string& title) {
    const eng::Size area = eng::Director::getInstance()->getVisibleSize();
    eng::LayerColor* ground = eng::LayerColor::create(kFarmGreen, area.width, area.height);
    // Keeps the ground behind what the scene adds later.
    ground->setGlobalZOrder(-100);
    scene->addChild(ground, 0);
    addCaption(scene, title, eng::Vec2(120, area.height - 34), 30);
}

void addCaption(eng::Node* parent, const std::string& text, const eng::Vec2& at, float size) {
    eng::Label* label = eng::Label::createWithTTF(text, kFont, size);
    // Without the label the scene simply goes on uncaptioned.
    if (!label) return;
    label->setColor(kCaptionColor);
    label->setPosition(at);
    parent->addChild(label, 5);
}

}  // namespace gallery
