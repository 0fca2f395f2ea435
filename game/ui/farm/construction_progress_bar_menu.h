#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"

namespace eng {
class EventListenerTouchOneByOne;
namespace ui {
class Text;
}  // namespace ui
}  // namespace eng

class Machine;

// The bar over a machine under construction: its name, the building time
// left, a bar that fills, the speed-up button with its live diamond price
// and the guild help mark. Found in the running scene as "ProductionMenu",
// like the production menus, so only one opens at a time. It swallows every
// touch and closes on the first one outside its controls.
//
// The speed-up finishes the construction at once ("instant-construct",
// through Machine::instantFinish); dragging the help mark onto the machine
// asks the guild for help once (Machine::onHelp).
class ConstructionProgressBarMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "ProductionMenu";
    static constexpr const char kClassName[] = "ConstructionProgressBarMenu";
    static constexpr const char kLayoutPath[] = "UI/production_waiting_bar_mc.csb";

    static ConstructionProgressBarMenu* create();
    bool init() override;

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // Not retained: the menu closes before its machine goes.
    Machine* getOwner() const { return _owner; }
    void setOwner(Machine* owner) { _owner = owner; }
    bool isClosing() const { return _closing; }

    // The price of finishing now, as the bar shows it.
    int currentPrice() const;
    // The construction finished now for its price; false, spending
    // nothing, without the diamonds.
    bool instantFinish();
    // Asks the guild for help; the mark turns grey.
    bool markHelp();
    void close();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    eng::ui::Text* getPriceText() const { return _priceText; }
    eng::ui::Text* getTimeText() const { return _timeText; }
    eng::Node* getBar() const { return _bar; }
    eng::Size getBarFullSize() const { return _barFullSize; }
    eng::ui::Widget* getHelpBox() const { return _helpBox; }
    eng::ui::Widget* getHelpIcon() const { return _helpIcon; }

protected:
    ConstructionProgressBarMenu() = default;
    ~ConstructionProgressBarMenu() override;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void initFromRootNode();
    void loadDataToNode();
    void setupForTutorial();
    void addTouchEvents();
    void showHelpMark(bool available);
    void speedUpOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void helpOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    std::string helpRefusalText() const;
    // Whether the finger (world space) is over the machine.
    bool overOwner(const eng::Vec2& finger) const;

    std::string _sourceFileName;
    Machine* _owner = nullptr;
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _closing = false;
    eng::Node* _speedUpRoot = nullptr;
    eng::Node* _bar = nullptr;
    eng::Size _barFullSize;
    eng::ui::Text* _nameText = nullptr;
    eng::ui::Text* _timeText = nullptr;
    eng::ui::Widget* _speedUpButton = nullptr;
    eng::ui::Text* _priceText = nullptr;
    eng::ui::Widget* _helpBox = nullptr;
    eng::ui::Widget* _helpIcon = nullptr;
    eng::Vec2 _helpBoxRest;
};

class ConstructionProgressBarMenuReader
    : public eng::ui::ClassNodeReader<ConstructionProgressBarMenuReader,
                                      ConstructionProgressBarMenu> {};
