/*
 * Builds the paper from page templates and keeps it as two stacks of pages, with an index on each
 * side naming the page on top. initFromRootNode fills the stacks and the table of advert slots,
 * loadDataToNode puts the manager's orders into those slots, and reset folds everything back under
 * the cover. A page that reaches 90 degrees completes its turn in switchPage, which moves the top
 * from one side to the other and lets settle lay the new page flat. The page and advert pointers
 * refer to nodes of the tree and are dropped in onExit.
 */
#include "game/ui/trade/newspaper_popup_menu.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/services/button_component.h"
#include "game/services/menu_loader.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/trade/advert.h"
#include "game/ui/trade/advert_photo.h"
#include "game/ui/trade/dumy_flip_by.h"
#include "game/ui/trade/newspaper_page.h"

namespace {

// The phone's close button sits nearer the paper's corner.
constexpr float kPhoneCloseScale = 0.85f;
// How long a page brought on top takes to lie flat.
constexpr float kSettleSeconds = 1.0f;
constexpr int kFirstPageNumber = 2;

eng::ui::Widget* pagePanel(const char* file) {
    eng::ui::Widget* panel = loadTemplateWidget(menuLayoutPath(file), "panel");
    if (!panel) eng::log("%s panel is null", file);
    return panel;
}

// Actions are stopped before the panel is flattened, because a turn left running would go on
// folding it.
void stopAndFlatten(NewspaperPage* page, bool shown) {
    page->stopAllActions();
    page->flipDegree(0.0f);
    page->setVisible(shown);
}

}  // namespace

NewspaperPopupMenu::PageLayout NewspaperPopupMenu::pageLayoutOf(const std::string& layoutSet) {
    // Gives 6 * (5 + 4) = 54 slots on a pad and 2 * (15 + 14) = 58 for any other layout name. Both
    // sets have one left page more than numbered right pages, which the cover evens out, so five
    // forward turns on a pad use up both sides together.
    if (layoutSet == "pad") return {6, 5, 4};
    return {2, 15, 14};
}

void NewspaperPopupMenu::tryOpen(bool buildHidden) {
    tryOpenPopup<NewspaperPopupMenu, NewspaperPopupMenuReader>({}, buildHidden);
}

void NewspaperPopupMenu::tryClose() { tryClosePopup<NewspaperPopupMenu>(); }

Advert* NewspaperPopupMenu::getAdvert(int slot) const {
    // _advertCount is 0 while the pages are built and after onExit, so a lookup then gives null. A
    // slot within the range can be null too, when its advert could not be built.
    return slot >= 0 && slot < _advertCount ? _adverts[static_cast<size_t>(slot)] : nullptr;
}

void NewspaperPopupMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    _popupBg = findNamedChild<eng::Node>(this, "popup_bg", "popupBg is null");
    _closeButton = findNamedChild<eng::ui::Button>(_popupBg, "button_close", "closeBtn is null");
    if (_closeButton) {
        // Scaled before the feedback reads its scale, so a press springs
        // back to the phone's size.
        if (_padPhone == "phone")
            _closeButton->setScale(_closeButton->getScale() * kPhoneCloseScale);
        addMenuPressFeedback(_closeButton);
        _closeButton->setLocalZOrder(kCloseButtonZ);
    }
    _leftStack = findNamedChild<eng::Node>(_popupBg, "left_stack", "leftStack is null");
    _rightStack = findNamedChild<eng::Node>(_popupBg, "right_stack", "rightStack is null");

    const PageLayout layout = pageLayoutOf(_padPhone);
    const AdvertTemplates templates{
        loadTemplateWidget(Advert::kTemplateFile, Advert::kTemplateName),
        loadTemplateWidget(AdvertPhoto::kTemplateFile, AdvertPhoto::kTemplateName)};
    if (!templates.advert) eng::log("advert_blank is null");
    if (!templates.photo) eng::log("newspaper_photo is null");
    _advertCount = 0;

    if (eng::ui::Widget* left = pagePanel(kLeftPageFile)) {
        const std::vector<Placeholder> places = takePlaceholders(left, layout.advertsPerPage);
        // Left pages count up, 2 to 10 on a pad, and start hidden; settle shows one when
        // switchPage brings it on top.
        for (int i = 0; i < layout.leftPages; ++i) {
            NewspaperPage* page =
                buildPage(left, true, kFirstPageNumber + 2 * i, places, templates);
            if (!page) continue;
            page->setVisible(false);
            _leftPages.push_back(page);
            if (_leftStack) _leftStack->addChild(page);
        }
    }
    if (eng::ui::Widget* right = pagePanel(kRightPageFile)) {
        const std::vector<Placeholder> places = takePlaceholders(right, layout.advertsPerPage);
        // Right pages count down, 9, 7, 5, 3 on a pad, so the end of the vector is the top of the
        // stack. addCover has to follow the loop, as reset turns the last page for the cover.
        for (int number = 2 * layout.rightPages + 1; number > kFirstPageNumber; number -= 2) {
            NewspaperPage* page = buildPage(right, false, number, places, templates);
            if (!page) continue;
            _rightPages.push_back(page);
            if (_rightStack) _rightStack->addChild(page);
        }
        addCover(right);
    }
    _leftIndex = -1;
    _rightIndex = static_cast<int>(_rightPages.size()) - 1;
    _advertCount = std::min(layout.slots(), AdvertisementManager::MAX_NEWS_NUM);
}

std::vector<NewspaperPopupMenu::Placeholder> NewspaperPopupMenu::takePlaceholders(
    eng::ui::Widget* pageTemplate, int count) {
    // Every entry exists from the start, so a missing placeholder leaves a default one at its own
    // index. Without advert_3, entry 2 keeps scale 1 and entry 3 still belongs to advert_4.
    std::vector<Placeholder> places(static_cast<size_t>(count));
    eng::Node* panel = pageTemplate->getChildByName("bg_img");
    for (int i = 0; i < count; ++i) {
        const std::string name = "advert_" + std::to_string(i + 1);
        eng::Node* placeholder = panel ? panel->getChildByName(name) : nullptr;
        if (!placeholder) {
            eng::log("%s is null", name.c_str());
            continue;
        }
        // Read before the removal, which may free the placeholder.
        places[static_cast<size_t>(i)] = {placeholder->getPosition(), placeholder->getScale()};
        placeholder->removeFromParent();
    }
    return places;
}

NewspaperPage* NewspaperPopupMenu::buildPage(const eng::ui::Widget* pageTemplate, bool left,
                                             int number, const std::vector<Placeholder>& places,
                                             const AdvertTemplates& templates) {
    NewspaperPage* page = NewspaperPage::create(this, pageTemplate, left);
    if (!page) return nullptr;
    page->setPageNo(number);
    const int perPage = static_cast<int>(places.size());
    // Slots run through the pages of both sides in page order. With 6 adverts a page, page 2 takes
    // slots 0 to 5, page 3 takes 6 to 11 and page 10 takes 48 to 53; the loop stops early where
    // the fixed array _adverts ends.
    const int firstSlot = (number - kFirstPageNumber) * perPage;
    for (int j = 0; j < perPage; ++j) {
        const int slot = firstSlot + j;
        if (slot >= AdvertisementManager::MAX_NEWS_NUM) break;
        Advert* advert = buildAdvert(templates, places[static_cast<size_t>(j)]);
        if (!advert) continue;
        page->addToPanel(advert);
        _adverts[static_cast<size_t>(slot)] = advert;
    }
    return page;
}

Advert* NewspaperPopupMenu::buildAdvert(const AdvertTemplates& templates,
                                        const Placeholder& place) {
    Advert* advert = Advert::create(templates.advert);
    if (!advert) return nullptr;
    if (AdvertPhoto* photo = AdvertPhoto::create(templates.photo)) {
        if (const eng::Node* spot = templates.advert->getChildByName("photo")) {
            photo->setScale(spot->getScale());
            photo->setPosition(spot->getPosition());
        }
        advert->addAdvertPhoto(photo);
    }
    advert->setScale(place.scale);
    advert->setTouchEnabled(true);
    // Both scales follow the placeholder's, since the advert is itself scaled: at 0.5 they are 0.4
    // and 0.5.
    advert->addComponent(ButtonComponent::create(0.15f, place.scale * 0.8f, 0.1f, place.scale));
    advert->setPosition(place.position);
    advert->setVisible(false);
    return advert;
}

// The cover is built as a right page so that it folds and turns like one, but it holds no slots
// and hides its number.
void NewspaperPopupMenu::addCover(const eng::ui::Widget* pageTemplate) {
    NewspaperPage* cover = NewspaperPage::create(this, pageTemplate, false);
    if (!cover) return;
    if (eng::ui::Text* number = cover->getPageNumberText()) number->setVisible(false);
    auto* picture = eng::ui::ImageView::create(kCoverPicture);
    if (picture) {
        picture->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        const eng::Size page = cover->getContentSize();
        const eng::Size size = picture->getContentSize();
        // Each axis is stretched on its own: a picture 400 wide on a page 600 wide gets a
        // horizontal scale of 1.5. A picture without a size is added unscaled, which avoids a
        // division by zero.
        if (size.width > 0 && size.height > 0) {
            picture->setScale(page.width / size.width, page.height / size.height);
        }
        cover->addToPanel(picture);
    }
    _rightPages.push_back(cover);
    if (_rightStack) _rightStack->addChild(cover);
}

void NewspaperPopupMenu::reset() {
    for (NewspaperPage* page : _leftPages) stopAndFlatten(page, false);
    for (NewspaperPage* page : _rightPages) stopAndFlatten(page, true);
    // The indexes go back before the flip starts, since switchPage reads them when the cover has
    // turned. On a pad _rightIndex becomes 4, the cover above four numbered pages.
    _leftIndex = -1;
    _rightIndex = static_cast<int>(_rightPages.size()) - 1;
    if (!_rightPages.empty()) _rightPages.back()->flipPage();
}

void NewspaperPopupMenu::loadDataToNode() {
    AdvertisementManager* manager = AdvertisementManager::getInstance();
    manager->convertData();
    const AdvertisementManager::SaleOrderList& orders = manager->getSaleOrders();
    // With 40 orders and 54 slots, slots 0 to 39 are filled, and 40 to 53 are hidden and given
    // null in place of an order from an earlier opening.
    const int shown = std::min(static_cast<int>(orders.size()), _advertCount);
    for (int i = 0; i < _advertCount; ++i) {
        Advert* advert = _adverts[static_cast<size_t>(i)];
        if (!advert) continue;
        const bool filled = i < shown;
        advert->setVisible(filled);
        advert->setUI(filled ? orders[static_cast<size_t>(i)].get() : nullptr);
    }
}

void NewspaperPopupMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtnOnTouch(sender, type);
        });
    }
}

void NewspaperPopupMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}

void NewspaperPopupMenu::onExit() {
    // initFromRootNode only appends to the page lists, so they must not keep pages of a tree that
    // is gone.
    _leftPages.clear();
    _rightPages.clear();
    _adverts.fill(nullptr);
    _advertCount = 0;
    _popupBg = nullptr;
    _closeButton = nullptr;
    _leftStack = nullptr;
    _rightStack = nullptr;
    LayoutPopup::onExit();
}

bool NewspaperPopupMenu::isFlipingPage(bool leftSide, int tag) const {
    const std::vector<NewspaperPage*>& pages = leftSide ? _leftPages : _rightPages;
    const int index = leftSide ? _leftIndex : _rightIndex;
    // onExit empties the lists but leaves the indexes, so the upper bound matters as much as the
    // -1 of a side without a page.
    if (index < 0 || index >= static_cast<int>(pages.size())) return false;
    return pages[static_cast<size_t>(index)]->getNumberOfRunningActionsByTag(tag) > 0;
}

void NewspaperPopupMenu::settle(NewspaperPage* page) {
    // Folded edge on before it is shown, so the page does not appear flat for a moment. The action
    // then goes from 90 by -90 degrees to 0, and its tag lets isFlipingPage tell that the page is
    // still settling.
    page->flipDegree(NewspaperPage::kTurnedDegrees);
    page->setVisible(true);
    auto* flat = DumyFlipBy::create(kSettleSeconds, NewspaperPage::kTurnedDegrees,
                                    -NewspaperPage::kTurnedDegrees);
    flat->setTag(NewspaperPage::FLIP_TO_0);
    page->runAction(flat);
}

void NewspaperPopupMenu::switchPage(bool forward) {
    // The turned page's back is the next page of the other side.
    std::vector<NewspaperPage*>& from = forward ? _rightPages : _leftPages;
    std::vector<NewspaperPage*>& to = forward ? _leftPages : _rightPages;
    int& fromIndex = forward ? _rightIndex : _leftIndex;
    int& toIndex = forward ? _leftIndex : _rightIndex;
    // Stops when one side has no page to turn or the other none to bring up, so neither index
    // leaves its vector. On a pad the cover's turn takes left from -1 to 0 and right from 4 to 3:
    // page 2 settles on the left, and page 3, already flat, lies open on the right.
    if (fromIndex < 0 || toIndex + 1 >= static_cast<int>(to.size())) return;
    ++toIndex;
    settle(to[static_cast<size_t>(toIndex)]);
    // Hidden but kept in its list; a turn back finds it at toIndex + 1, and settle sets its angle
    // anew.
    from[static_cast<size_t>(fromIndex)]->setVisible(false);
    --fromIndex;
}
