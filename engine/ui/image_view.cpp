/*
 * Draws one picture over the widget's content size. Loading a picture also refreshes that size,
 * and draw() reads both afresh.
 */
#include "engine/ui/image_view.h"

namespace eng::ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    return createAutoreleased<ImageView>(file, type);
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ignoreContentAdaptWithSize(true);
    return true;
}

// A missing picture still makes an image view: it draws nothing, as the
// menus expect of a product without its icon.
bool ImageView::init(const std::string& file, TextureResType type) {
    // The plain init() turns content adaption on before the picture is loaded, so the size update
    // in loadTexture() sees that setting.
    if (!init()) return false;
    loadTexture(file, type);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    _picture.load(file, type);
    updateContentSizeToRenderer();
}

void ImageView::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    _picture.draw(renderer, this, transform, getContentSize(), isGrey(), "ImageView");
}

Widget* ImageView::createEmptyCopy() const { return ImageView::create(); }

void ImageView::copyKindProperties(const Widget* model) {
    Widget::copyKindProperties(model);
    auto* image = static_cast<const ImageView*>(model);
    // Assigned directly rather than through loadTexture(), so this step does not update the
    // content size.
    _picture = image->_picture;
    _scale9Enabled = image->_scale9Enabled;
}

}  // namespace eng::ui
