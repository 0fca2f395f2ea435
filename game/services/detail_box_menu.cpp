/*
 * Places and fills a tooltip box beside the node it describes. The owner and message have to be
 * set before the box is added to the scene, because onEnter does the work in one pass: it finds
 * the panel, takes its size, scales the box, places it over the owner, corrects the place at the
 * screen edges and writes the text. onExit drops the children, so a box serves for one showing.
 */
#include "game/services/detail_box_menu.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/services/utils.h"

DetailBoxMenu* DetailBoxMenu::create() { return eng::createAutoreleased<DetailBoxMenu>(); }

DetailBoxMenu::~DetailBoxMenu() { setOwner(nullptr); }

void DetailBoxMenu::setOwner(eng::Node* owner) {
    // Retain first, release second: setting the same owner again must not free it in between.
    if (owner) owner->retain();
    if (_owner) _owner->release();
    _owner = owner;
}

bool DetailBoxMenu::init() {
    if (!Node::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    return true;
}

void DetailBoxMenu::onEnter() {
    Node::onEnter();
    _panel = getChildByName<eng::ui::Widget*>("detail_panel");
    if (_panel) {
        _panel->setTouchEnabled(false);
        setContentSize(_panel->getContentSize());
        if (auto* panel = dynamic_cast<eng::ui::Layout*>(_panel); panel && !_debug) {
            panel->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
        }
    }
    // Size and scale must be settled before the box is placed, as the offset below uses both. The
    // smaller ratio wins: a 960 x 640 window with 960 x 600 visible gives 0.9375.
    if (_winSize.width > 0 && _winSize.height > 0) {
        setScale(
            std::min(_visibleSize.width / _winSize.width, _visibleSize.height / _winSize.height));
    }
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    if (_owner) {
        // The box is anchored at its centre, so it rises by the owner's full height plus half its
        // own: 60 + 100 * 0.8 / 2 = 100.
        const float above = _owner->getContentSize().height * _owner->getScaleY() +
                            getContentSize().height * getScale() / 2;
        setPosition(ownerSpaceToWorld(_owner->getPosition() + eng::Vec2(0, above)));
        updatePosition();
    }
    _text = _panel ? _panel->getChildByName<eng::ui::Text*>("detail_text_box") : nullptr;
    Utils::setFontStyle(_text);
    loadDataToNode();
}

void DetailBoxMenu::onExit() {
    // Cleared before the children go, so a later updateMessage only stores its text and does not
    // touch a freed widget.
    _panel = nullptr;
    _text = nullptr;
    removeAllChildren();
    Node::onExit();
}

void DetailBoxMenu::updateMessage(const std::string& message) {
    _detailMessage = message;
    loadDataToNode();
}

void DetailBoxMenu::loadDataToNode() {
    if (_text) _text->setString(_detailMessage);
}

void DetailBoxMenu::updatePosition() {
    if (!_owner) return;
    // Both edge checks use this first position. A box over the top and a side therefore ends up
    // beside the owner, at the owner's height, since the sideways move replaces the downward one.
    const eng::Vec2 box = getPosition();
    const float halfWidth = getContentSize().width * getScale() / 2;
    const float halfHeight = getContentSize().height * getScale() / 2;
    const eng::Vec2 owner = _owner->getPosition();
    const float ownerWidth = _owner->getContentSize().width * _owner->getScale();
    const float ownerHeight = _owner->getContentSize().height * _owner->getScale();
    if (box.y + halfHeight > _visibleSize.height) {
        setPosition(ownerSpaceToWorld(eng::Vec2(owner.x, owner.y - ownerHeight - halfHeight)));
    }
    if (box.x + halfWidth > _visibleSize.width) {
        setPosition(ownerSpaceToWorld(eng::Vec2(owner.x - ownerWidth - halfWidth, owner.y)));
    } else if (box.x - halfWidth < 0) {
        setPosition(ownerSpaceToWorld(eng::Vec2(owner.x + ownerWidth + halfWidth, owner.y)));
    }
}

eng::Vec2 DetailBoxMenu::ownerSpaceToWorld(const eng::Vec2& point) const {
    eng::Node* parent = _owner ? _owner->getParent() : nullptr;
    return parent ? parent->convertToWorldSpace(point) : point;
}
