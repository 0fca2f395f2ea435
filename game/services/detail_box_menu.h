#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"

namespace eng::ui {
class Text;
class Widget;
}  // namespace eng::ui

// The tooltip of an item icon, a child of the running scene named
// "DetailBoxMenu". It sits just above its owner, or below it near the top of
// the screen, and left or right of it near the sides.
class DetailBoxMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "DetailBoxMenu";
    static constexpr const char kClassName[] = "DetailBoxMenu";
    static constexpr const char kLayoutFile[] = "detail_box";

    static DetailBoxMenu* create();
    ~DetailBoxMenu() override;

    virtual const std::string& getSourceFileName() const { return _sourceFileName; }
    virtual void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // The node the tooltip belongs to; retained while the tooltip lives.
    virtual eng::Node* getOwner() const { return _owner; }
    virtual void setOwner(eng::Node* owner);
    virtual const std::string& getDetailMessage() const { return _detailMessage; }
    virtual void setDetailMessage(const std::string& message) { _detailMessage = message; }

    // Shows another text.
    void updateMessage(const std::string& message);
    // Shows the detail message.
    void loadDataToNode();
    // Moves the box below its owner when it would leave the top of the
    // screen, then left or right of it when it would leave a side.
    void updatePosition();

    bool init() override;
    void onEnter() override;
    void onExit() override;

protected:
    DetailBoxMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // The point, in the owner's parent's space, in world space.
    eng::Vec2 ownerSpaceToWorld(const eng::Vec2& point) const;

    std::string _sourceFileName;
    eng::Node* _owner = nullptr;
    std::string _detailMessage;
    eng::Vec2 _visibleOrigin;
    eng::Size _winSize;
    eng::Size _visibleSize;
    eng::ui::Widget* _panel = nullptr;  // a child while in the scene
    eng::ui::Text* _text = nullptr;     // the panel's child
};

class DetailBoxMenuReader : public eng::ui::ClassNodeReader<DetailBoxMenuReader, DetailBoxMenu> {};
