/*
 * Copies the values of a layout entry onto a node that already exists, with one function for each
 * kind of node. A setter runs only when the read of its key succeeded, so a key that is left out
 * keeps what the node had; the outline and shadow of a text are the exception and fill gaps with
 * defaults. Words that stand for enum values go through readChoice and the tables below. The
 * functions keep no state and do not call each other, so a caller combines those that fit its
 * node.
 */
#include "engine/ui/widget_properties.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_entry.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"

namespace eng::ui {

namespace {

// Reads a text key that must be one of `choices`; logs anything else.
template <class E, size_t N>
bool readChoice(const LayoutEntry& entry, const char* key,
                const std::pair<const char*, E> (&choices)[N], E* out) {
    // When the key yields no string the function returns quietly; only a word that is present but
    // unknown reaches the log. In both cases *out is left alone.
    std::string value;
    if (!entry.readString(key, &value)) return false;
    for (const auto& choice : choices) {
        // The match is exact, so "Center" is not taken for "center".
        if (value == choice.first) {
            *out = choice.second;
            return true;
        }
    }
    log("LayoutLoader: %s: \"%s\" of \"%s\" has no value \"%s\"; ignored", entry.getFile().c_str(),
        key, entry.getName().c_str(), value.c_str());
    return false;
}

// These tables list the words a layout may use. readChoice deduces the length from the array, so a
// new row needs no other change here.
const std::pair<const char*, TextHAlignment> kHAlignments[] = {
    {"left", TextHAlignment::LEFT},
    {"center", TextHAlignment::CENTER},
    {"right", TextHAlignment::RIGHT},
};
const std::pair<const char*, TextVAlignment> kVAlignments[] = {
    {"top", TextVAlignment::TOP},
    {"center", TextVAlignment::CENTER},
    {"bottom", TextVAlignment::BOTTOM},
};
const std::pair<const char*, Layout::BackGroundColorType> kColorTypes[] = {
    {"none", Layout::BackGroundColorType::NONE},
    {"solid", Layout::BackGroundColorType::SOLID},
};
const std::pair<const char*, ScrollView::Direction> kDirections[] = {
    {"none", ScrollView::Direction::NONE},
    {"vertical", ScrollView::Direction::VERTICAL},
    {"horizontal", ScrollView::Direction::HORIZONTAL},
    {"both", ScrollView::Direction::BOTH},
};
const std::pair<const char*, ListView::Gravity> kGravities[] = {
    {"left", ListView::Gravity::LEFT},
    {"right", ListView::Gravity::RIGHT},
    {"centerHorizontal", ListView::Gravity::CENTER_HORIZONTAL},
    {"top", ListView::Gravity::TOP},
    {"bottom", ListView::Gravity::BOTTOM},
    {"centerVertical", ListView::Gravity::CENTER_VERTICAL},
};

}  // namespace

void applySpriteProperties(Sprite* sprite, const LayoutEntry& entry) {
    std::string picture;
    TextureResType type = TextureResType::LOCAL;
    if (entry.readPicture("texture", &picture, &type)) {
        // The type decides the setter: a PLIST name goes in as a sprite frame, any other as a
        // picture file.
        if (type == TextureResType::PLIST) {
            sprite->setSpriteFrame(picture);
        } else {
            sprite->setPictureFile(picture);
        }
    }
    // One variable serves both keys, since each setter runs only after its own read has filled it.
    bool flag = false;
    if (entry.readBool("flipX", &flag)) sprite->setFlippedX(flag);
    if (entry.readBool("flipY", &flag)) sprite->setFlippedY(flag);
}

void applyWidgetProperties(Widget* widget, const LayoutEntry& entry) {
    // The tests are on the reads and not on the values, so an explicit false is applied just like
    // a true.
    bool flag = false;
    if (entry.readBool("touch", &flag)) widget->setTouchEnabled(flag);
    if (entry.readBool("swallow", &flag)) widget->setSwallowTouches(flag);
    if (entry.readBool("propagate", &flag)) widget->setPropagateTouchEvents(flag);
    if (entry.readBool("grey", &flag)) widget->setGrey(flag);
}

void applyImageProperties(ImageView* image, const LayoutEntry& entry) {
    std::string picture;
    TextureResType type = TextureResType::LOCAL;
    // readPicture fills name and type together, and they have to be passed on as a pair.
    if (entry.readPicture("texture", &picture, &type)) image->loadTexture(picture, type);
    bool flag = false;
    if (entry.readBool("scale9", &flag)) image->setScale9Enabled(flag);
}

void applyTextProperties(Text* text, const LayoutEntry& entry) {
    std::string value;
    if (entry.readString("font", &value)) text->setFontName(value);
    float number = 0.0f;
    if (entry.readFloat("fontSize", &number)) text->setFontSize(number);
    if (entry.readFloat("lineSpacing", &number)) text->setLineSpacing(number);
    Color4B color;
    if (entry.readColor4("textColor", &color)) text->setTextColor(color);
    // The start value only gives the variable something to hold; without a valid word in the entry
    // it never reaches the text.
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    if (readChoice(entry, "hAlign", kHAlignments, &hAlignment)) {
        text->setTextHorizontalAlignment(hAlignment);
    }
    TextVAlignment vAlignment = TextVAlignment::TOP;
    if (readChoice(entry, "vAlign", kVAlignments, &vAlignment)) {
        text->setTextVerticalAlignment(vAlignment);
    }
    // The object's presence alone turns the outline on. The reads inside are not checked, so the
    // values set before them stand for missing keys: an empty object gives an opaque black outline
    // of size 1.
    if (auto outline = entry.getObject("outline")) {
        Color4B outlineColor(0, 0, 0, 255);
        outline->readColor4("color", &outlineColor);
        int size = 1;
        outline->readInt("size", &size);
        text->enableOutline(outlineColor, size);
    }
    // The shadow follows the same pattern, with opaque black, 2 to the right and 2 down, and no
    // blur as its defaults.
    if (auto shadow = entry.getObject("shadow")) {
        Color4B shadowColor(0, 0, 0, 255);
        shadow->readColor4("color", &shadowColor);
        Vec2 offset(2.0f, -2.0f);
        shadow->readVec2("offset", &offset);
        int blur = 0;
        shadow->readInt("blur", &blur);
        // The offset is read as a vector but passed as a Size, whose parts may therefore be
        // negative.
        text->enableShadow(shadowColor, Size(offset.x, offset.y), blur);
    }
    // The string is set after the styles above, so the setter finds the final font, colours and
    // alignment in place.
    if (entry.readString("text", &value)) text->setString(value);
}

void applyButtonProperties(Button* button, const LayoutEntry& entry) {
    std::string picture;
    TextureResType type = TextureResType::LOCAL;
    // The three state pictures share the same variables, so each must be handed on before the next
    // read overwrites it.
    if (entry.readPicture("normal", &picture, &type)) button->loadTextureNormal(picture, type);
    if (entry.readPicture("pressed", &picture, &type)) button->loadTexturePressed(picture, type);
    if (entry.readPicture("disabled", &picture, &type)) button->loadTextureDisabled(picture, type);
    bool flag = false;
    if (entry.readBool("scale9", &flag)) button->setScale9Enabled(flag);
    if (entry.readBool("bright", &flag)) button->setBright(flag);
    // The title's settings are touched only when the entry has a title object, and each key inside
    // it is optional as well.
    if (auto title = entry.getObject("title")) {
        std::string value;
        if (title->readString("font", &value)) button->setTitleFontName(value);
        float size = 0.0f;
        if (title->readFloat("fontSize", &size)) button->setTitleFontSize(size);
        Color3B color;
        if (title->readColor3("color", &color)) button->setTitleColor(color);
        if (title->readString("text", &value)) button->setTitleText(value);
    }
}

void applyPanelProperties(Layout* panel, const LayoutEntry& entry) {
    if (auto background = entry.getObject("background")) {
        Layout::BackGroundColorType colorType = Layout::BackGroundColorType::NONE;
        if (readChoice(*background, "type", kColorTypes, &colorType)) {
            panel->setBackGroundColorType(colorType);
        }
        // Colour and opacity are applied whatever the type is, also when it is "none" or absent.
        Color3B color;
        if (background->readColor3("color", &color)) panel->setBackGroundColor(color);
        int opacity = 255;
        if (background->readInt("opacity", &opacity)) {
            // A layout number may not fit a byte: 300 becomes 255 and -5 becomes 0, where a bare
            // cast would wrap 300 to 44.
            panel->setBackGroundColorOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
        }
    }
    std::string picture;
    TextureResType type = TextureResType::LOCAL;
    // The image is a key of the entry itself and not of the background object, so it works without
    // one.
    if (entry.readPicture("backgroundImage", &picture, &type)) {
        panel->setBackGroundImage(picture, type);
    }
    bool flag = false;
    if (entry.readBool("backgroundScale9", &flag)) panel->setBackGroundImageScale9Enabled(flag);
    if (entry.readBool("clipping", &flag)) panel->setClippingEnabled(flag);
}

void applyScrollProperties(ScrollView* view, const LayoutEntry& entry) {
    ScrollView::Direction direction = ScrollView::Direction::VERTICAL;
    if (readChoice(entry, "direction", kDirections, &direction)) view->setDirection(direction);
    bool flag = false;
    if (entry.readBool("bounce", &flag)) view->setBounceEnabled(flag);
    if (entry.readBool("scrollBar", &flag)) view->setScrollBarEnabled(flag);
    Size inner;
    // The order rule in the header concerns this call: the view needs its final size before the
    // inner size arrives.
    if (entry.readSize("innerSize", &inner)) view->setInnerContainerSize(inner);
}

void applyListProperties(ListView* list, const LayoutEntry& entry) {
    ListView::Gravity gravity = ListView::Gravity::LEFT;
    // An unknown gravity word is logged and leaves the list's gravity as it was; the margin is
    // still read.
    if (readChoice(entry, "gravity", kGravities, &gravity)) list->setGravity(gravity);
    float margin = 0.0f;
    if (entry.readFloat("margin", &margin)) list->setItemsMargin(margin);
}

}  // namespace eng::ui
