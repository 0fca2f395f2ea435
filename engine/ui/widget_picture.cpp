/*
 * Resolves a widget's picture name to a texture or a sprite frame and queues the command that
 * stretches it over the widget. load picks the source and hands the result to hold, the one place
 * where the two pointers and their reference counts change; copying, clearing and destruction go
 * through it too. draw and getSize then work from those pointers alone, and a frame, when set,
 * takes priority over the whole texture.
 */
#include "engine/ui/widget_picture.h"

#include "engine/core/log.h"
#include "engine/render/camera_visibility.h"
#include "engine/render/gl_program.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/renderer.h"

namespace eng::ui {

WidgetPicture::WidgetPicture(const WidgetPicture& other) : _file(other._file), _type(other._type) {
    hold(other._texture, other._frame);
}

WidgetPicture& WidgetPicture::operator=(const WidgetPicture& other) {
    if (this != &other) {
        hold(other._texture, other._frame);
        _file = other._file;
        _type = other._type;
    }
    return *this;
}

WidgetPicture::~WidgetPicture() { hold(nullptr, nullptr); }

// The new pair is retained before the old one is released, so holding the same texture or frame
// again cannot drop its count to zero in between. Either pointer may be null.
void WidgetPicture::hold(Texture2D* texture, SpriteFrame* frame) {
    if (texture) texture->retain();
    if (frame) frame->retain();
    if (_texture) _texture->release();
    if (_frame) _frame->release();
    _texture = texture;
    _frame = frame;
}

bool WidgetPicture::load(const std::string& file, TextureResType type) {
    _file = file;
    _type = type;
    // The old picture goes first, so the failing returns below leave the picture empty instead of
    // showing the previous one.
    hold(nullptr, nullptr);
    if (file.empty()) return true;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
        if (!frame) {
            log("Widget: no sprite frame named %s", file.c_str());
            return false;
        }
        hold(frame->getTexture(), frame);
        return true;
    }
    // A picture packed into a sheet is drawn from it, as sprites draw theirs,
    // so the widgets of one screen share a texture and batch; its own file
    // serves where no sheet holds it.
    if (SpriteFrame* packed = SpriteFrameCache::getInstance()->getSpriteFrameByName(file)) {
        hold(packed->getTexture(), packed);
        return true;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Widget: cannot load picture %s", file.c_str());
        return false;
    }
    hold(texture, nullptr);
    return true;
}

void WidgetPicture::clear() { load("", _type); }

Size WidgetPicture::getSize() const {
    if (_frame) return _frame->getOriginalSize();
    return _texture ? _texture->getContentSize() : Size::ZERO;
}

void WidgetPicture::draw(Renderer* renderer, const Node* owner, const Mat4& transform,
                         const Size& size, bool grey, const char* label) const {
    Size picture = getSize();
    if (!_texture || size.width <= 0 || size.height <= 0 || picture.width <= 0 ||
        picture.height <= 0) {
        return;
    }
    // The test takes the unstretched transform, because size is already in the owner's own units.
    if (!isVisibleToCamera(transform, size)) return;
    // A 50 by 20 picture on a 100 by 60 widget is scaled by 2 and 3. The check above also keeps a
    // zero picture size out of these divisions.
    Mat4 stretched =
        transform * Mat4::scaling(size.width / picture.width, size.height / picture.height);
    RenderCommand command =
        RenderCommand::forNode(owner, RenderCommand::Kind::QUAD, stretched, label);
    command.texture = _texture->getPath();
    command.textureObject = _texture;
    // The stretch above maps the picture's own size onto the widget.
    command.quad = Rect(Vec2::ZERO, picture);
    if (_frame) {
        // A trimmed frame fills only part of its original size, so the quad is narrowed to that
        // part and the empty margin is kept.
        command.quad = _frame->placeInOriginal(_frame->getRect().size);
        command.frameName = _frame->getName();
        command.textureRect = _frame->getRect();
        command.textureRotated = _frame->isRotated();
    } else {
        command.textureRect = Rect(Vec2::ZERO, picture);
    }
    command.program = grey ? GLProgram::GREY : GLProgram::POSITION_TEXTURE_COLOR;
    command.grey = grey;
    command.vertexCount = 4;
    renderer->addCommand(std::move(command));
}

}  // namespace eng::ui
