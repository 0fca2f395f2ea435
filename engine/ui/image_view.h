#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "engine/ui/widget_picture.h"

namespace eng::ui {

// A picture. By default its content size is the picture's; with content
// adaption off it stretches the picture over its own size (how progress
// fills show their value). A picture that cannot be loaded is logged and
// draws nothing. Touch is off by default; anchor (0.5, 0.5).
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& file, TextureResType type);

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _picture.getFile(); }
    bool hasPicture() const { return !_picture.isEmpty(); }

    // Kept for the layouts and copies; pictures always stretch whole.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

    Size getVirtualRendererSize() const override { return _picture.getSize(); }
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ImageView() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    Widget* createEmptyCopy() const override;
    void copyKindProperties(const Widget* model) override;

private:
    WidgetPicture _picture;
    bool _scale9Enabled = false;
};

}  // namespace eng::ui
