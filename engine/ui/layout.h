#pragma once

#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_picture.h"

namespace eng::ui {

// A panel: a sized container with an optional solid background colour and
// background picture, both stretched over its size. Touch is off by default
// (a full-screen panel with touch on would swallow every touch under it).
// With clipping on, its children draw and take touches only inside it.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color) { _backgroundColor = color; }
    const Color3B& getBackGroundColor() const { return _backgroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { _backgroundOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _backgroundOpacity; }

    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return _backgroundImage.getFile(); }
    void removeBackGroundImage() { _backgroundImage.clear(); }
    // Kept for the layouts and copies; pictures always stretch whole.
    void setBackGroundImageScale9Enabled(bool enabled) { _backgroundScale9 = enabled; }
    bool isBackGroundImageScale9Enabled() const { return _backgroundScale9; }

    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    bool clipsChildren() const override { return _clippingEnabled; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Layout() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    Widget* createEmptyCopy() const override;
    void copyKindProperties(const Widget* model) override;

private:
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backgroundColor;
    uint8_t _backgroundOpacity = 255;
    WidgetPicture _backgroundImage;
    bool _backgroundScale9 = false;
    bool _clippingEnabled = false;
};

}  // namespace eng::ui
