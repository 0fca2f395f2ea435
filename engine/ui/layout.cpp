/*
 * Draws a panel's background, a solid colour first and the picture over it, and can confine the
 * panel and its children to its box. visit() sets up the clip around the whole base visit, while
 * draw() only adds the panel's own commands.
 */
#include "engine/ui/layout.h"

#include "engine/render/camera_visibility.h"
#include "engine/render/gl_program.h"
#include "engine/scene/renderer.h"

namespace eng::ui {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    _backgroundImage.load(file, type);
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden panel takes the plain path too, so no clip is pushed for it.
    if (!_clippingEnabled || !isVisible()) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    Mat4 world = parentTransform * getNodeToParentTransform();
    // The clip is the box around the transformed panel, so a rotated panel clips to its upright
    // bounds. Each push needs its pop, or the clip would reach later nodes.
    renderer->pushClipRect(worldBoundingBox(world, getContentSize()));
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer->popClipRect();
}

void Layout::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    const Size& size = getContentSize();
    if (_colorType == BackGroundColorType::SOLID && size.width > 0 && size.height > 0) {
        RenderCommand command =
            RenderCommand::forNode(this, RenderCommand::Kind::QUAD, transform, "LayoutColor");
        const Color3B& shown = command.color;
        // Scales the background by the node's shown colour: 200 under 128 gives 200 * 128 / 255 =
        // 100. All three channels are read through the reference before the assignment replaces
        // them.
        command.color = Color3B(static_cast<uint8_t>(_backgroundColor.r * shown.r / 255),
                                static_cast<uint8_t>(_backgroundColor.g * shown.g / 255),
                                static_cast<uint8_t>(_backgroundColor.b * shown.b / 255));
        command.opacity = static_cast<uint8_t>(_backgroundOpacity * command.opacity / 255);
        command.program = GLProgram::POSITION_COLOR;
        command.vertexCount = 4;
        renderer->addCommand(std::move(command));
    }
    _backgroundImage.draw(renderer, this, transform, size, isGrey(), "LayoutImage");
}

Widget* Layout::createEmptyCopy() const { return Layout::create(); }

void Layout::copyKindProperties(const Widget* model) {
    Widget::copyKindProperties(model);
    auto* layout = static_cast<const Layout*>(model);
    _colorType = layout->_colorType;
    _backgroundColor = layout->_backgroundColor;
    _backgroundOpacity = layout->_backgroundOpacity;
    _backgroundImage = layout->_backgroundImage;
    _backgroundScale9 = layout->_backgroundScale9;
    _clippingEnabled = layout->_clippingEnabled;
}

}  // namespace eng::ui
