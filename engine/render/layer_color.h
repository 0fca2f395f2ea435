#pragma once

#include "engine/core/color.h"
#include "engine/scene/layer.h"

namespace eng {

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    // How the colour mixes with what lies below; premultiplied alpha unless set.
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

private:
    BlendFunc _blendFunc;
};

}  // namespace eng
