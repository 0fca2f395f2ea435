/*
 * Shows short guild notices on the running scene. addMessage finds the stack node by name or
 * creates it, lifts the older notices and adds a new slot at the bottom. A slot builds its labels
 * when it enters the scene, lays them out as one centred line, then fades and removes itself. The
 * stack node stays in the scene for later notices.
 */
#include "game/ui/social/guild_message_popup.h"

#include <new>

#include "engine/actions/delay_time.h"
#include "engine/actions/fade_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/services/utils.h"

namespace {
const eng::Color4B kShadow(0, 0, 0, 255);
const eng::Size kShadowOffset(2.0f, -2.0f);
}  // namespace

// The slot comes back autoreleased, so the caller must add it to a parent to keep it. A failed
// init deletes it and gives null.
GuildMessageSlot* GuildMessageSlot::createWithSize(int fontSize) {
    auto* slot = new (std::nothrow) GuildMessageSlot();
    if (slot && slot->initWithSize(fontSize)) {
        slot->autorelease();
        return slot;
    }
    delete slot;
    return nullptr;
}

// Only stores the size; the labels wait for onEnter, where makeLabel reads it.
bool GuildMessageSlot::initWithSize(int fontSize) {
    if (!eng::Node::init()) return false;
    _fontSize = fontSize;
    return true;
}

// The anchor at the lower left lets layOutLine place a label by its left edge.
eng::Label* GuildMessageSlot::makeLabel() const {
    eng::Label* label = eng::Label::createWithTTF("", kFontFile, static_cast<float>(_fontSize));
    label->enableShadow(kShadow, kShadowOffset, 0);
    label->setAlignment(eng::TextHAlignment::LEFT);
    label->setAnchorPoint(eng::Vec2(0, 0));
    Utils::setFontStyle(label);
    label->setSystemFontSize(static_cast<float>(_fontSize));
    return label;
}

void GuildMessageSlot::onEnter() {
    eng::Node::onEnter();
    // A slot that enters a scene again keeps its labels and its running timers instead of building
    // a second line.
    if (_row) return;
    _row = eng::Node::create();
    _row->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _textLabel = makeLabel();
    _nameLabel = makeLabel();
    _row->addChild(_textLabel);
    _row->addChild(_nameLabel);
    addChild(_row);
    // Shows texts that setMessage stored before the labels existed.
    layOutLine();
    addMessageAction();
}

void GuildMessageSlot::setMessage(const std::string& name, const std::string& message) {
    _name = name;
    _message = message;
    layOutLine();
}

// Does nothing before onEnter has built the row; the stored texts are shown then. The row is as
// wide as both labels, cut to whole units, and its middle anchor centres it: widths 80.5 and
// 120.25 give a row of 200, reaching 100 to each side. The message starts exactly where the name
// ends, so any space between them must be in the strings.
void GuildMessageSlot::layOutLine() {
    if (!_row) return;
    _nameLabel->setString(_name);
    _textLabel->setString(_message);
    const eng::Size nameSize = _nameLabel->getContentSize();
    const eng::Size textSize = _textLabel->getContentSize();
    _row->setContentSize(
        eng::Size(static_cast<float>(static_cast<int>(nameSize.width + textSize.width)),
                  static_cast<float>(static_cast<int>(nameSize.height))));
    _nameLabel->setPosition(eng::Vec2(0, 0));
    _textLabel->setPosition(eng::Vec2(nameSize.width, 0));
}

// Two timers end together: each label waits 4 seconds and fades for 1, and the slot removes itself
// after 5. Changing one delay alone would cut the fade short or leave an invisible slot behind.
void GuildMessageSlot::addMessageAction() {
    runAction(eng::Sequence::create(eng::DelayTime::create(kFadeDelaySeconds + kFadeSeconds),
                                    eng::RemoveSelf::create()));
    for (eng::Label* label : {_nameLabel, _textLabel}) {
        label->runAction(eng::Sequence::create(eng::DelayTime::create(kFadeDelaySeconds),
                                               eng::FadeOut::create(kFadeSeconds)));
    }
}

GuildMessagePopup* GuildMessagePopup::create() {
    return eng::createAutoreleased<GuildMessagePopup>();
}

void GuildMessagePopup::addMessage(const std::string& name, const std::string& message) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    // Without a scene there is nowhere to put the stack, so the notice is logged and dropped, not
    // queued.
    if (!scene) {
        eng::log("No running scene for the guild notice [%s]", name.c_str());
        return;
    }
    // The name is the only link to an earlier stack, so a new scene starts with an empty one of
    // its own.
    auto* stack = scene->getChildByName<GuildMessagePopup*>(kNodeName);
    if (!stack) {
        stack = create();
        const eng::Vec2 origin = director->getVisibleOrigin();
        const eng::Size visible = director->getVisibleSize();
        stack->setPosition(origin.x + 0.5f * visible.width, kHeightShare * visible.height);
        scene->addChild(stack, kZOrder, kNodeName);
    }
    // Runs before the new slot is added, so the newcomer stays at height 0. After three notices
    // the oldest stands at 76, the next at 38.
    for (eng::Node* older : stack->getChildren()) {
        older->setPositionY(older->getPositionY() + kLineStep);
    }
    GuildMessageSlot* notice = GuildMessageSlot::createWithSize(kFontSize);
    if (!notice) return;
    stack->addChild(notice);
    // May come before or after the slot enters the scene, as both paths end in layOutLine.
    notice->setMessage(name, message);
}
