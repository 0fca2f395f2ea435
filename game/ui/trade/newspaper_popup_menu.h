#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/data/orders/advertisement_manager.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
}  // namespace eng::ui

class Advert;
class NewspaperPage;

// The newspaper: other players' advertised sales as a paper whose pages the
// player turns with a finger, the cover on top. A tap on an advert visits
// the seller. Closing hides the paper; the next opening turns it back to
// the cover, refills it and turns the cover open by itself.
class NewspaperPopupMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "NewspaperPopupMenu";
    static constexpr const char kNodeName[] = "NewspaperPopupMenu";
    static constexpr const char kLayoutFile[] = "newspaper_popup";
    static constexpr const char kLeftPageFile[] = "newspaper_left_page";
    static constexpr const char kRightPageFile[] = "newspaper_right_page";
    static constexpr const char kCoverPicture[] = "UI/ui_images/newspaper/cover_tabletsize.png";
    static constexpr int kCloseButtonZ = 99;

    // How the adverts spread over the pages of a layout set: the pages are
    // numbered from 2 (the first left page), left pages even, right pages
    // odd, the cover unnumbered on top of the right pages.
    struct PageLayout {
        int advertsPerPage;
        int leftPages;
        int rightPages;  // without the cover
        int slots() const { return advertsPerPage * (leftPages + rightPages); }
    };
    static PageLayout pageLayoutOf(const std::string& layoutSet);

    static NewspaperPopupMenu* create() { return eng::createAutoreleased<NewspaperPopupMenu>(); }

    // Opens the paper, or shows the hidden one again, built hidden when told.
    static void tryOpen(bool buildHidden);
    static void tryClose();

    void initFromRootNode() override;
    // Takes over the advertisement manager's latest list and fills the slots
    // in its order; the slots beyond it are hidden and hold no order.
    void loadDataToNode() override;
    void addTouchEvent() override;
    void onExit() override;

    // Completes a page turn: forward after a right page reached 90 degrees
    // (its back becomes the next left page), backward after a left page did.
    void switchPage(bool forward);
    // Whether that side's page on top runs the action of the tag.
    bool isFlipingPage(bool leftSide, int tag) const;

    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    // Left pages in ascending numbers, right pages deepest first with the
    // cover last.
    const std::vector<NewspaperPage*>& getLeftPages() const { return _leftPages; }
    const std::vector<NewspaperPage*>& getRightPages() const { return _rightPages; }
    // The page on top of each side; -1 for none.
    int getLeftIndex() const { return _leftIndex; }
    int getRightIndex() const { return _rightIndex; }
    int getAdvertCount() const { return _advertCount; }
    Advert* getAdvert(int slot) const;

protected:
    NewspaperPopupMenu() : LayoutPopup(kClassName, OutsideTouch::Closes, OnClose::Hides) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    // Every page flat, the left pages hidden, the cover on top turning open.
    void reset() override;

private:
    struct Placeholder {
        eng::Vec2 position;
        float scale = 1.0f;
    };
    struct AdvertTemplates {
        const eng::ui::Widget* advert = nullptr;
        const eng::ui::Widget* photo = nullptr;
    };
    // Reads the template's advert placeholders and removes them, so that
    // the pages copied from it have none.
    static std::vector<Placeholder> takePlaceholders(eng::ui::Widget* pageTemplate, int count);
    // One numbered page holding the advert slots of its number.
    NewspaperPage* buildPage(const eng::ui::Widget* pageTemplate, bool left, int number,
                             const std::vector<Placeholder>& places,
                             const AdvertTemplates& templates);
    Advert* buildAdvert(const AdvertTemplates& templates, const Placeholder& place);
    void addCover(const eng::ui::Widget* pageTemplate);
    // A page brought on top at 90 degrees settles flat over a second.
    static void settle(NewspaperPage* page);

    eng::Node* _popupBg = nullptr;
    eng::ui::Button* _closeButton = nullptr;
    eng::Node* _leftStack = nullptr;
    eng::Node* _rightStack = nullptr;
    std::vector<NewspaperPage*> _leftPages;   // children of the left stack
    std::vector<NewspaperPage*> _rightPages;  // children of the right stack
    int _leftIndex = -1;
    int _rightIndex = -1;
    std::array<Advert*, AdvertisementManager::MAX_NEWS_NUM> _adverts{};
    int _advertCount = 0;
};

class NewspaperPopupMenuReader
    : public eng::ui::ClassNodeReader<NewspaperPopupMenuReader, NewspaperPopupMenu> {};
