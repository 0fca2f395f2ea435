#pragma once

#include <string>

#include "engine/core/mat4.h"
#include "engine/core/size.h"

namespace eng {

class Node;
class Renderer;
class SpriteFrame;
class Texture2D;

namespace ui {

// Where a widget's picture comes from: a file found through the search
// path, or a frame of the sprite-frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// A picture a widget draws as part of itself rather than as a child, so
// that the widget's children stay exactly those of its layout.
class WidgetPicture {
public:
    WidgetPicture() = default;
    WidgetPicture(const WidgetPicture& other);
    WidgetPicture& operator=(const WidgetPicture& other);
    ~WidgetPicture();

    // An empty name clears the picture. False, logged, when the picture
    // cannot be found; the picture is empty then and draws nothing.
    bool load(const std::string& file, TextureResType type);
    void clear();
    bool isEmpty() const { return _texture == nullptr; }
    // The name as loaded, also when loading failed.
    const std::string& getFile() const { return _file; }
    TextureResType getType() const { return _type; }
    // The untrimmed picture size; zero when empty.
    Size getSize() const;

    // Queues one QUAD command for `owner` that stretches the picture over
    // (0, 0, size) of the owner's space: the command's transform maps the
    // picture's own rectangle there. Nothing when empty, when the size is
    // empty, or when that rectangle is out of the camera's view.
    void draw(Renderer* renderer, const Node* owner, const Mat4& transform, const Size& size,
              bool grey, const char* label) const;

private:
    void hold(Texture2D* texture, SpriteFrame* frame);

    Texture2D* _texture = nullptr;  // retained
    SpriteFrame* _frame = nullptr;  // retained; null for a whole texture
    std::string _file;
    TextureResType _type = TextureResType::LOCAL;
};

}  // namespace ui
}  // namespace eng
