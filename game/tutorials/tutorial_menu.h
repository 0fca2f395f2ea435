#pragma once

#include <functional>
#include <string>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

namespace eng {
class SkeletonData;
namespace ui {
class Button;
class Layout;
class Text;
}  // namespace ui
}  // namespace eng

// The tutorials' how-to popup: a title and, in a panel, a looping movie (or
// one still picture) of the gesture the player is about to make. Its confirm
// button shows once the movie has played through; confirming reports
// "watched" to the tutorial of the shown content and closes the popup. It
// takes every touch and has no other way out, so a content that cannot be
// shown (its movie missing, or no content at all) shows the button at once:
// otherwise the player would be locked in.
class TutorialMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "TutorialMenu";
    static constexpr const char kLayoutFile[] = "tutorial_popup";
    // The movie or picture in the panel.
    static constexpr const char kSkinName[] = "Skin";

    enum TutorialContent : int {
        MOVIE_HARVEST = 0,
        MOVIE_SEED = 1,
        PICTURE_MULTIPLY = 2,
        MOVIE_BUY_CHICKEN = 3,
        MOVIE_FEED = 4,
        MOVIE_COLLECT = 5,
        MOVIE_BAKE = 6,
        MOVIE_GUILD_CONSTRUCTION_HELP = 7,
        MOVIE_GUILD_PRODUCTION_HELP = 8,
        MOVIE_CONSTRUCTION_HELP = 9,
        MOVIE_PRODUCTION_HELP = 10,
    };

    // Where the movies' skeletons come from: the asset loader's cache unless
    // a test puts its own lookup in place (empty restores the cache).
    using SkeletonLookup = std::function<eng::SkeletonData*(const std::string& name)>;
    static void setSkeletonLookup(SkeletonLookup lookup);

    static TutorialMenu* create() { return eng::createAutoreleased<TutorialMenu>(); }

    // Opens the popup with the content, or swaps the content of the one
    // shown in place. The key is only logged: the content chooses who gets
    // "watched".
    static void tryOpen(const std::string& key, TutorialContent content);
    // The tutorial key that hears "watched" for the content; empty for a
    // value outside the table.
    static std::string watchedKeyOf(int content);

    TutorialContent getCurTutorial() const { return _curTutorial; }
    void setCurTutorial(TutorialContent content) { _curTutorial = content; }
    const std::string& getEventListenerName() const { return _eventListenerName; }
    void setEventListenerName(const std::string& name) { _eventListenerName = name; }
    eng::ui::Button* getConfirmButton() const { return _confirmButton; }
    eng::ui::Layout* getMenuPanel() const { return _menuPanel; }
    eng::ui::Text* getTitleText() const { return _titleText; }

    void initFromRootNode() override;
    // Shows the current content: title, movie or picture, and the confirm
    // button at once or after one run of the movie.
    void loadDataToNode() override;
    void addTouchEvent() override;
    void confirmBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    TutorialMenu() : LayoutPopup(kClassName, OutsideTouch::Stays) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Seconds until the confirm button shows; negative when it shows now.
    float showMovie(const std::string& skeleton, const std::string& animation);
    void showPicture(const std::string& file);
    void showConfirmAfter(float seconds);

    eng::ui::Layout* _menuPanel = nullptr;
    eng::ui::Button* _confirmButton = nullptr;
    eng::ui::Text* _titleText = nullptr;
    std::string _eventListenerName;
    TutorialContent _curTutorial = MOVIE_HARVEST;
};

class TutorialMenuReader : public eng::ui::ClassNodeReader<TutorialMenuReader, TutorialMenu> {};
