#pragma once

// The kind properties of layout entries, one function per class; the
// NodeReader applies those that fit the node it made.

namespace eng {
class Sprite;
namespace ui {

class Button;
class ImageView;
class Layout;
class LayoutEntry;
class ListView;
class ScrollView;
class Text;
class Widget;

void applySpriteProperties(Sprite* sprite, const LayoutEntry& entry);
void applyWidgetProperties(Widget* widget, const LayoutEntry& entry);
void applyImageProperties(ImageView* image, const LayoutEntry& entry);
void applyTextProperties(Text* text, const LayoutEntry& entry);
void applyButtonProperties(Button* button, const LayoutEntry& entry);
void applyPanelProperties(Layout* panel, const LayoutEntry& entry);
// After the size: the inner container is never smaller than the view.
void applyScrollProperties(ScrollView* view, const LayoutEntry& entry);
void applyListProperties(ListView* list, const LayoutEntry& entry);

}  // namespace ui
}  // namespace eng
