/*
 * Shows a texture, or a frame cut from one, as a single quad. Whichever way a picture is chosen,
 * it ends in setTexture() or setSpriteFrame(), which replace texture and frame together through
 * showPicture() and then update the texture rectangle and content size. draw() tests visibility
 * and queues what makeQuadCommand() builds from that state. The sprite holds a reference to its
 * texture, frame and program, and assignRetained() keeps those counts balanced.
 */
#include "engine/render/sprite.h"

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/render/camera_visibility.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"

namespace eng {

namespace {

// Retains the new object before releasing the old one. In the other order, assigning the object
// already held could destroy it when the slot had the last reference.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createAutoreleased<Sprite>(file); }

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleased<Sprite>(texture);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleased<Sprite>(frame);
}

Sprite::~Sprite() {
    // Assigning null releases what is held. The cast is needed because T cannot be deduced from a
    // bare nullptr.
    assignRetained(_texture, static_cast<Texture2D*>(nullptr));
    assignRetained(_frame, static_cast<SpriteFrame*>(nullptr));
    assignRetained(_program, static_cast<GLProgram*>(nullptr));
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Null selects the standard program, so a new sprite has one before any is set.
    setGLProgram(nullptr);
    // draw() shows nothing off the screen: the parent may skip the visit.
    setDrawsWithinContentBox(true);
    return true;
}

bool Sprite::init(const std::string& file) {
    // init() is virtual, so a subclass's override runs here too, before the picture is set.
    if (!init()) return false;
    if (!setPictureFile(file)) {
        log("Sprite: cannot load %s", file.c_str());
        return false;
    }
    return true;
}

bool Sprite::init(Texture2D* texture) {
    // Null is an error when creating from a texture, whereas setTexture() takes it as a request to
    // clear the picture.
    if (!texture || !init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::init(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

// Sets both fields every time, so a frame from an earlier picture never remains beside a new
// texture.
void Sprite::showPicture(Texture2D* texture, SpriteFrame* frame) {
    assignRetained(_texture, texture);
    assignRetained(_frame, frame);
}

void Sprite::setTexture(Texture2D* texture) {
    showPicture(texture, nullptr);
    // The rectangle and content size keep their old values; draw() skips a sprite without a
    // texture, so the stale rectangle is not drawn.
    if (!texture) return;
    _textureRect = Rect(Vec2::ZERO, texture->getContentSize());
    setContentSize(texture->getContentSize());
}

bool Sprite::setPictureFile(const std::string& file) {
    // A picture packed into a sheet is drawn from it, so that sprites of one
    // sheet share a texture and batch; its own file serves where no sheet
    // holds it.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file)) {
        setSpriteFrame(frame);
        return true;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    showPicture(frame->getTexture(), frame);
    // The rectangle covers the packed part, the content size the untrimmed picture. A 100 x 80
    // picture trimmed to 60 x 40 still has a content size of 100 x 80, so trimming does not move
    // its anchor or children.
    _textureRect = frame->getRect();
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named %s", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setGLProgram(GLProgram* program) {
    if (!program) {
        program = GLProgramCache::getInstance()->getProgram(GLProgram::POSITION_TEXTURE_COLOR);
    }
    assignRetained(_program, program);
}

GLProgram* Sprite::getGLProgram() const {
    // Grey overrides the program without replacing it, so setGrey(false) brings back the one set
    // before.
    return _grey ? GLProgramCache::getInstance()->getProgram(GLProgram::GREY) : _program;
}

bool Sprite::isVisibleToCamera(const Mat4& transform) const {
    // The namespace is required: inside the class, the plain name finds this method and hides the
    // free function.
    return eng::isVisibleToCamera(transform, getContentSize());
}

RenderCommand Sprite::makeQuadCommand(const Mat4& transform) const {
    RenderCommand command =
        RenderCommand::forNode(this, RenderCommand::Kind::QUAD, transform, "Sprite");
    if (_texture) command.texture = _texture->getPath();
    if (_frame) command.frameName = _frame->getName();
    command.textureObject = _texture;
    command.textureRect = _textureRect;
    // A trimmed frame needs its quad placed inside the original picture's area, and a rotated one
    // must be marked so. A whole texture keeps the command's initial values for both.
    if (_frame) {
        command.quad = _frame->placeInOriginal(_textureRect.size);
        command.textureRotated = _frame->isRotated();
    }
    command.flippedX = _flippedX;
    command.flippedY = _flippedY;
    // Asks for the program in effect, so a grey sprite queues the grey one.
    if (GLProgram* program = getGLProgram()) {
        command.program = program->getName();
        command.programObject = program;
    }
    command.blendFunc = _blendFunc;
    command.grey = _grey;
    command.vertexCount = 4;
    return command;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    // Without a texture there is nothing to show, and a sprite outside the camera's view costs no
    // command.
    if (!_texture || !isVisibleToCamera(transform)) return;
    renderer->addCommand(makeQuadCommand(transform));
}

}  // namespace eng
