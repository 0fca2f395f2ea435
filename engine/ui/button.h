#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_picture.h"

namespace eng {

class Label;

namespace ui {

// A pressable picture with an optional title. It shows its pressed picture
// while highlighted and its disabled picture while not bright; a missing
// pressed or disabled picture falls back to the normal one. Its content
// size is the normal picture's unless content adaption is off. Touch is on
// by default; anchor (0.5, 0.5).
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    ~Button() override;
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return _normal.getFile(); }
    const std::string& getPressedFile() const { return _pressed.getFile(); }
    const std::string& getDisabledFile() const { return _disabled.getFile(); }

    // Kept for the layouts and copies; pictures always stretch whole.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }
    // Not bright: the disabled picture. Touch enabling is separate.
    void setBright(bool bright) { _bright = bright; }
    bool isBright() const { return _bright; }

    // The title is drawn centred over the button, in its own font: a name
    // ending in ".ttf" or a system font.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    const Color3B& getTitleColor() const { return _titleColor; }

    Size getVirtualRendererSize() const override { return _normal.getSize(); }
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Button() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    Widget* createEmptyCopy() const override;
    void copyKindProperties(const Widget* model) override;

private:
    const WidgetPicture& shownPicture() const;
    Label* title();

    WidgetPicture _normal;
    WidgetPicture _pressed;
    WidgetPicture _disabled;
    bool _scale9Enabled = false;
    bool _bright = true;
    Label* _title = nullptr;  // retained; made with the first title setting
    std::string _titleFontName;
    float _titleFontSize = 14.0f;
    Color3B _titleColor;
};

}  // namespace ui
}  // namespace eng
