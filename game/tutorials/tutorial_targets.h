#pragma once

#include <string>

namespace eng {
class Node;
}  // namespace eng

// What the field, painting and ranch tutorials find on the player's farm:
// the objects they point at and place the guide by, the counts their
// corrections read, and the few things they ask the farm's objects and
// menus to do. The game's own form looks through WorldObjectManager's list
// of the player's objects in list order and the running scene's menus;
// tests put a stand-in behind get() with plain nodes for the objects.
class TutorialTargets {
public:
    // The kinds of object a tutorial looks for.
    enum class Kind { FIELD, HOME, SILO, BARN, CHICKEN_RANCH, COW_RANCH };

    static TutorialTargets& get();
    virtual ~TutorialTargets() = default;

    // The first of the player's objects of the kind; null without one.
    virtual eng::Node* firstObject(Kind kind);
    // The first field whose crop is ripe; null when none is.
    virtual eng::Node* firstRipeField();
    // The first field without a crop; null when every field grows one.
    virtual eng::Node* firstEmptyField();
    // How many objects of the model the player owns.
    virtual int numOfObject(const std::string& modelId);
    // The animals in the first chicken ranch; -1 without a chicken ranch.
    virtual int chickenCount();

    // The first chicken ranch opens the build shop at its animal.
    virtual void askRanchToCallShopMenu();
    // A chicken's progress bar with its speed-up lit: the open bar is asked
    // to light it, or else every chicken ranch opens the bar of its first
    // animal still producing (which lights it as it opens).
    virtual void showChickenSpeedUp();
    // Takes an open progress bar off the screen.
    virtual void removeProgressBar();
    // The open build shop turns to the page and row the running tutorial
    // points at.
    virtual void pointShopForTutorial();

protected:
    TutorialTargets() = default;
    // Puts a stand-in behind get() (null restores the game's own).
    static void replaceInstance(TutorialTargets* standIn);
};
