/*
 * Draws a rectangle of one colour, the size of the window unless told otherwise. The colour is not
 * stored in a field of its own: initWithColor() splits it into the node's colour and opacity, and
 * draw() queues one quad for the node.
 */
#include "engine/render/layer_color.h"

#include "engine/render/gl_program.h"
#include "engine/scene/director.h"
#include "engine/scene/renderer.h"

namespace eng {

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    // Reached when allocation or initialisation failed; deleting null does nothing.
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    // Without arguments the layer is fully transparent until a colour and opacity are set.
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualifier matters: a plain init() would call the override above, which calls this method
    // again without end.
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    // Color4B(255, 0, 0, 128) becomes colour (255, 0, 0) and opacity 128.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    RenderCommand command =
        RenderCommand::forNode(this, RenderCommand::Kind::QUAD, transform, "LayerColor");
    command.program = GLProgram::POSITION_COLOR;
    command.blendFunc = _blendFunc;
    command.vertexCount = 4;
    renderer->addCommand(std::move(command));
}

}  // namespace eng
