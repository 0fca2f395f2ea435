/*
 * Copies node trees by recursion. Widgets copy themselves through clone(); other nodes are made
 * afresh as a sprite, label or plain node, and then receive the common properties, the size and
 * the copied children. A branch that cannot be made is left out while its siblings are still
 * copied.
 */
#include "engine/ui/node_cloning.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/widget.h"

namespace eng::ui {

namespace {

Sprite* cloneSprite(const Sprite& model) {
    Sprite* copy = Sprite::create();
    if (!copy) return nullptr;
    // The frame comes first because it also says which part of the texture to show; the bare
    // texture is used only without one.
    if (model.getSpriteFrame()) {
        copy->setSpriteFrame(model.getSpriteFrame());
    } else if (model.getTexture()) {
        copy->setTexture(model.getTexture());
    }
    copy->setFlippedX(model.isFlippedX());
    copy->setFlippedY(model.isFlippedY());
    copy->setBlendFunc(model.getBlendFunc());
    // While grey the model reports the grey program, not its own.
    if (!model.isGrey()) copy->setGLProgram(model.getGLProgram());
    // The copy of a grey model keeps the program it was created with, and greying is switched on
    // afterwards.
    copy->setGrey(model.isGrey());
    return copy;
}

// The font source is chosen at creation, so system and TTF labels take separate calls. Outline and
// shadow are enabled only where the model has them.
Label* cloneLabel(const Label& model) {
    const Size& dims = model.getDimensions();
    Label* copy =
        model.isSystemFont()
            ? Label::createWithSystemFont(
                  model.getString(), model.getSystemFontName(), model.getSystemFontSize(), dims,
                  model.getHorizontalAlignment(), model.getVerticalAlignment())
            : Label::createWithTTF(model.getString(), model.getTTFConfig().fontFilePath,
                                   model.getTTFConfig().fontSize, dims,
                                   model.getHorizontalAlignment(), model.getVerticalAlignment());
    if (!copy) return nullptr;
    copy->setTextColor(model.getTextColor());
    copy->setLineSpacing(model.getLineSpacing());
    if (model.getOutlineSize() > 0) {
        copy->enableOutline(model.getOutlineColor(), model.getOutlineSize());
    }
    if (model.isShadowEnabled()) {
        copy->enableShadow(model.getShadowColor(), model.getShadowOffset(),
                           model.getShadowBlurRadius());
    }
    return copy;
}

// The casts also match subclasses, so a class derived from Sprite is copied as a Sprite without a
// log. The typeid test is exact: whatever else is not precisely a Node is logged.
Node* cloneOwnKind(const Node& model) {
    if (auto* sprite = dynamic_cast<const Sprite*>(&model)) return cloneSprite(*sprite);
    if (auto* label = dynamic_cast<const Label*>(&model)) return cloneLabel(*label);
    if (typeid(model) != typeid(Node)) {
        log("cloneNode: %s is of a class that cannot be copied; copied as a plain node",
            model.getName().c_str());
    }
    return Node::create();
}

}  // namespace

void copyNodeProperties(const Node& model, Node* copy) {
    copy->setName(model.getName());
    copy->setTag(model.getTag());
    copy->setIgnoreAnchorPointForPosition(model.isIgnoreAnchorPointForPosition());
    copy->setAnchorPoint(model.getAnchorPoint());
    copy->setPosition(model.getPosition());
    copy->setScale(model.getScaleX(), model.getScaleY());
    copy->setRotation(model.getRotation());
    copy->setSkewX(model.getSkewX());
    copy->setSkewY(model.getSkewY());
    copy->setVisible(model.isVisible());
    copy->setLocalZOrder(model.getLocalZOrder());
    copy->setGlobalZOrder(model.getGlobalZOrder());
    copy->setCascadeColorEnabled(model.isCascadeColorEnabled());
    copy->setCascadeOpacityEnabled(model.isCascadeOpacityEnabled());
    copy->setColor(model.getColor());
    copy->setOpacity(model.getOpacity());
}

Node* cloneNode(const Node* model) {
    if (!model) return nullptr;
    // Has to precede cloneOwnKind(), which knows no widgets and would reduce them to plain nodes.
    if (auto* widget = dynamic_cast<const Widget*>(model)) return widget->clone();
    Node* copy = cloneOwnKind(*model);
    if (!copy) return nullptr;
    copyNodeProperties(*model, copy);
    // Set after the picture or text, so the model's size replaces the one the copy got from those.
    copy->setContentSize(model->getContentSize());
    for (Node* child : model->getChildren()) {
        if (Node* childCopy = cloneNode(child)) copy->addChild(childCopy);
    }
    return copy;
}

}  // namespace eng::ui
