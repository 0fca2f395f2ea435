/*
 * Turns touches into taps on a text field and lifts the content clear of the soft keyboard. The
 * layer notes where a touch begins, drops it on release if it moved too far, and otherwise reports
 * to onClickTrackNode, where the field opens or closes the keyboard. The text field is built on
 * the first onEnter rather than in init, so text and delegate given earlier wait in members until
 * then. The listener lives from onEnter to onExit, while the text field survives leaving the
 * scene.
 */
#include "game/services/keyboard_input_field.h"

#include <cmath>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"

void KeyboardNotificationLayer::onEnter() {
    Node::onEnter();
    if (_listener) return;
    _listener = eng::EventListenerTouchOneByOne::create();
    // Returning true claims the touch wherever it lands, without which onTouchEnded would not
    // follow. Touches outside the layer must be claimed too, since a tap elsewhere closes the
    // keyboard.
    _listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        _beginPos = convertToNodeSpace(touch->getLocation());
        return true;
    };
    _listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
        if (!_trackNode) return;
        const eng::Vec2 end = convertToNodeSpace(touch->getLocation());
        // Each axis is tested on its own and the limit still counts as a tap: with a slop of 20, a
        // move of (20, 20) is a tap and (21, 0) is a drag.
        if (std::fabs(end.x - _beginPos.x) > kTapSlop ||
            std::fabs(end.y - _beginPos.y) > kTapSlop) {
            _beginPos = eng::Vec2(-1, -1);
            return;
        }
        const eng::Size& size = getContentSize();
        onClickTrackNode(eng::Rect(0, 0, size.width, size.height).containsPoint(end));
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _listener, this);
}

void KeyboardNotificationLayer::onExit() {
    eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // The dispatcher owned the listener, so the pointer must not outlive the removal. Clearing it
    // also lets the next onEnter register a new one.
    _listener = nullptr;
    Node::onExit();
}

void KeyboardNotificationLayer::keyboardWillShow(const KeyboardNotificationInfo& info) {
    if (!_trackNode) return;
    const eng::Size& size = _trackNode->getContentSize();
    // Subtracting half the size treats the position as the node's centre, which fits the 0.5
    // anchor that KeyboardInputField gives its text field.
    const eng::Vec2 origin = _trackNode->getPosition() - eng::Vec2(size.width / 2, size.height / 2);
    const eng::Rect tracked(origin.x, origin.y, size.width, size.height);
    if (!tracked.intersectsRect(info.end)) return;
    // Lifts the tracked node's bottom edge to the keyboard's top edge: a keyboard top at 300 and a
    // node bottom at 120 give a rise of 180.
    const float rise = info.end.getMaxY() - tracked.getMinY();
    for (eng::Node* child : getChildren()) {
        child->setPosition(child->getPosition() + eng::Vec2(0, rise));
    }
}

KeyboardInputField* KeyboardInputField::createWithSize(float width, float height, int fontSize,
                                                       const std::string& fontName) {
    return eng::createAutoreleased<KeyboardInputField>(width, height, fontSize, fontName);
}

bool KeyboardInputField::init(float width, float height, int fontSize,
                              const std::string& fontName) {
    if (!Node::init()) return false;
    setContentSize(eng::Size(width, height));
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _fontSize = fontSize;
    _fontName = fontName;
    return true;
}

void KeyboardInputField::onEnter() {
    KeyboardNotificationLayer::onEnter();
    // On a later entry the existing text field is kept with what was typed. The base call comes
    // first because the listener has to be renewed each time.
    if (_textField) return;
    _textField = eng::ui::TextField::create(kPlaceholder, _fontName, static_cast<float>(_fontSize));
    // Sized as the field, not to its text, so the keyboard test sees the
    // whole input area.
    _textField->ignoreContentAdaptWithSize(false);
    _textField->setContentSize(getContentSize());
    _textField->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _textField->setTextColor(eng::Color4B(0, 0, 0, 255));
    if (_delegate) _textField->addEventListener(_delegate);
    _textField->setString(_pendingText);
    _textField->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(_textField);
    // Until this is set, onTouchEnded and keyboardWillShow return early.
    _trackNode = _textField;
}

std::string KeyboardInputField::getText() const {
    // Typed text lives only in the text field and is not copied back to _pendingText.
    return _textField ? _textField->getString() : _pendingText;
}

void KeyboardInputField::setText(const std::string& text) {
    _pendingText = text;
    if (_textField) _textField->setString(text);
}

void KeyboardInputField::closeKeyboard() {
    if (_textField) _textField->detachWithIME();
}

void KeyboardInputField::setTextFieldDelegate(const eng::ui::TextField::EventCallback& delegate) {
    _delegate = delegate;
    if (_textField) _textField->addEventListener(delegate);
}

bool KeyboardInputField::hasAttachIME() const {
    return _textField && _textField->isAttachedWithIME();
}

void KeyboardInputField::onClickTrackNode(bool inside) {
    if (!_textField) return;
    if (!inside) {
        _textField->detachWithIME();
    } else if (!_textField->isAttachedWithIME()) {
        _textField->attachWithIME();
    }
}
