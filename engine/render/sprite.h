#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"

namespace eng {

class GLProgram;
class SpriteFrame;
class Texture2D;

// A picture: a whole texture or a sprite-sheet frame. Its content size is the
// picture's (untrimmed) size and its anchor (0.5, 0.5). It queues one QUAD
// command per frame unless it lies outside the camera's view.
//
// The init overloads serve createAutoreleased, so that a subclass gets
// `createAutoreleased<MySprite>(file)` without writing its own.
class Sprite : public Node {
public:
    // No picture yet: draws nothing until one is set.
    static Sprite* create();
    // The sprite-frame cache's frame of that name when a loaded sheet holds
    // the picture (sheets name frames by the pictures' resource names),
    // else the file through the texture cache. Null (logged) when neither
    // has it.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    // Null (logged) when the sprite-frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    bool init() override;
    bool init(const std::string& file);
    bool init(Texture2D* texture);
    bool init(SpriteFrame* frame);

    // The whole texture; the content size becomes its size. Null clears the
    // picture and keeps the content size.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // The picture of a file name, as create(file) finds it; false (and the
    // current picture kept) when neither a sheet nor the file has it.
    bool setPictureFile(const std::string& file);
    void setSpriteFrame(SpriteFrame* frame);
    // Logs and keeps the current picture when the frame is unknown.
    void setSpriteFrame(const std::string& frameName);
    // Null when the sprite shows a whole texture.
    SpriteFrame* getSpriteFrame() const { return _frame; }
    // The part of the texture shown, in pixels.
    const Rect& getTextureRect() const { return _textureRect; }

    // Mirror the picture only, not the children.
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // The program used while not grey; null restores the standard one.
    void setGLProgram(GLProgram* program);
    // The program in effect: the grey program while grey.
    GLProgram* getGLProgram() const;
    void setGrey(bool grey) { _grey = grey; }
    bool isGrey() const { return _grey; }

    // Subclasses may queue commands of their own before or after this one;
    // one that queues them while its content box is off the screen turns
    // setDrawsWithinContentBox off.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // The camera test draw() applies, for subclasses that queue more.
    bool isVisibleToCamera(const Mat4& transform) const;

protected:
    Sprite() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    // This sprite's QUAD command under `transform`, not yet queued.
    RenderCommand makeQuadCommand(const Mat4& transform) const;

private:
    void showPicture(Texture2D* texture, SpriteFrame* frame);

    Texture2D* _texture = nullptr;  // retained
    SpriteFrame* _frame = nullptr;  // retained
    GLProgram* _program = nullptr;  // retained
    Rect _textureRect;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _grey = false;
    BlendFunc _blendFunc;
};

}  // namespace eng
