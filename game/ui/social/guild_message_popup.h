#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {
class Label;
}

// One line of the guild notice stack: a member's name and what the member
// did, read as one line centred on the stack. It fades by itself and goes.
class GuildMessageSlot : public eng::Node {
public:
    static constexpr const char kFontFile[] = "UI/GROBOLD.ttf";
    // The notice shows this long, its last second fading out.
    static constexpr float kFadeDelaySeconds = 4.0f;
    static constexpr float kFadeSeconds = 1.0f;

    static GuildMessageSlot* createWithSize(int fontSize);

    bool initWithSize(int fontSize);
    void onEnter() override;
    // Shows the name and the message as one line; kept until the slot
    // enters the scene when it has not yet.
    void setMessage(const std::string& name, const std::string& message);

    eng::Label* getNameLabel() const { return _nameLabel; }
    eng::Label* getTextLabel() const { return _textLabel; }
    eng::Node* getRow() const { return _row; }

private:
    GuildMessageSlot() = default;

    eng::Label* makeLabel() const;
    void layOutLine();
    void addMessageAction();

    int _fontSize = 0;
    std::string _name;
    std::string _message;
    eng::Label* _nameLabel = nullptr;
    eng::Label* _textLabel = nullptr;
    eng::Node* _row = nullptr;
};

// The stack of guild notices near the top middle of the screen, built in
// code: each new notice pushes the older ones up one line.
class GuildMessagePopup : public eng::Node {
public:
    static constexpr const char kNodeName[] = "GuildMessagePopup";
    static constexpr int kZOrder = 9999;
    static constexpr int kFontSize = 32;
    // A notice's line and the gap above it.
    static constexpr float kLineStep = 32.0f + 6.0f;
    // Where the stack stands, as a share of the visible screen's height.
    static constexpr float kHeightShare = 0.65f;

    static GuildMessagePopup* create();
    // Shows one notice on the running scene.
    static void addMessage(const std::string& name, const std::string& message);

private:
    GuildMessagePopup() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
