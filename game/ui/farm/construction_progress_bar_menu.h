#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/object_menu.h"
#include "game/ui/farm/countdown_bar_parts.h"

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
class ConstructionProgressBarMenu : public ObjectMenu {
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

    // The price of finishing now, as the bar shows it.
    int currentPrice() const;
    // The construction finished now for its price; false, spending
    // nothing, without the diamonds.
    bool instantFinish();
    // Asks the guild for help; the mark turns grey.
    bool markHelp();

    void addTouchEvents() override;
    void onExit() override;
    void update(float dt) override;

    eng::ui::Text* getPriceText() const { return _parts.priceText; }
    eng::ui::Text* getTimeText() const { return _parts.timeText; }
    eng::Node* getBar() const { return _parts.bar; }
    eng::Size getBarFullSize() const { return _parts.barFullSize; }
    eng::ui::Widget* getHelpBox() const { return _helpBox; }
    eng::ui::Widget* getHelpIcon() const { return _helpIcon; }

protected:
    ConstructionProgressBarMenu();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void buildMenu() override;
    void initFromRootNode();
    void loadDataToNode();
    void setupForTutorial();
    void showHelpMark(bool available);
    void speedUpOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void helpOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    std::string helpRefusalText() const;
    // Whether the finger (world space) is over the machine.
    bool overOwner(const eng::Vec2& finger) const;

    std::string _sourceFileName;
    Machine* _owner = nullptr;
    CountdownBarParts _parts;
    eng::ui::Widget* _helpBox = nullptr;
    eng::ui::Widget* _helpIcon = nullptr;
    eng::Vec2 _helpBoxRest;
};

class ConstructionProgressBarMenuReader
    : public eng::ui::ClassNodeReader<ConstructionProgressBarMenuReader,
                                      ConstructionProgressBarMenu> {};
