/*
 * Builds the sliding shop panel, its four tabs and the rows behind them, and moves it out of the
 * way while a row's object is carried. The widgets are looked up first, then a row is made for
 * each model of each page, and changePage puts one page's rows into the single list. Rows call
 * back to hide or show the panel and to lower the count of new items. Hiding moves only the panel,
 * while closing slides the whole popup out and then closes it.
 */
#include "game/ui/farm/shop_menu.h"

#include <algorithm>

#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/shop_manager.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/farm/shop_item.h"

namespace {

// The tab lit while its page shows, the others dimmed.
constexpr uint8_t kDimTab = 150;

// Ties one step of a tutorial to a page and row. The step must match exactly, so a key can appear
// twice: cowranch_buy_tutorial points at ranchbuilding-02 in step 1 and productproducer-02 in step
// 2.
struct TutorialPointer {
    const char* key;
    int step;
    ShopMenu::pageName page;
    const char* modelId;
};

// Which page and row each buying tutorial points at, first match wins.
constexpr TutorialPointer kTutorialPointers[] = {
    {"machine_buy_tutorial", 1, ShopMenu::MACHINE_PAGE, "productionbuilding-01"},
    {"feedmill_buy_tutorial", 1, ShopMenu::MACHINE_PAGE, "productionbuilding-02"},
    {"farmslot_buy_tutorial", 1, ShopMenu::FARM_PAGE, "productionbuilding-farm"},
    {"cowranch_buy_tutorial", 1, ShopMenu::FARM_PAGE, "ranchbuilding-02"},
    {"cowranch_buy_tutorial", 2, ShopMenu::ANIMAL_PAGE, "productproducer-02"},
    {"markhelp_construction_tutorial", 0, ShopMenu::MACHINE_PAGE, "productionbuilding-03"},
};

// The farm page leaves the switch and shares the final return with any value outside the enum, so
// there is always a list to refer to.
const std::vector<std::string>& modelsOf(ShopMenu::pageName page) {
    const ShopManager* shop = ShopManager::getInstance();
    switch (page) {
        case ShopMenu::ANIMAL_PAGE:
            return shop->getAnimalItemList();
        case ShopMenu::MACHINE_PAGE:
            return shop->getMachineItemList();
        case ShopMenu::DECORATION_PAGE:
            return shop->getDecorationItemList();
        case ShopMenu::FARM_PAGE:
            break;
    }
    return shop->getRanchItemList();
}

// Takes an int because pageOfTab returns kPages, cast to a page, for "no tab": 3 passes, 4 does
// not. It guards the array accesses that use a caller's page.
bool isPage(int page) { return page >= 0 && page < ShopMenu::kPages; }

}  // namespace

ShopMenu* ShopMenu::create() { return eng::createAutoreleased<ShopMenu>(); }

ShopMenu::ShopMenu() : LayoutPopup(kClassName, OutsideTouch::Stays) {}

ShopMenu::~ShopMenu() = default;

int ShopMenu::getNumOfNewItem(pageName page) const { return isPage(page) ? _newItems[page] : 0; }

void ShopMenu::setNumOfNewItem(pageName page, int count) {
    // A count lowered below zero stays at 0, so the badge never shows a negative number.
    if (isPage(page)) _newItems[page] = std::max(0, count);
}

const eng::RefVector<ShopItem*>& ShopMenu::getRows(pageName page) const {
    // A reference has to be returned, so an invalid page gets the farm rows.
    return _rows[isPage(page) ? page : FARM_PAGE];
}

eng::ui::Widget* ShopMenu::getTabButton(pageName page) const {
    return isPage(page) ? _tabs[page] : nullptr;
}

// The tab strip's width is added so that the tabs leave the screen too. A panel 400 wide and a
// strip 60 wide at scale 1.5 give -(600 + 90) = -690.
float ShopMenu::hiddenX() const {
    const float panel = _panel ? _panel->getContentSize().width * _panel->getScaleX() : 0.0f;
    const float strip =
        _tabStrip ? _tabStrip->getContentSize().width * (_panel ? _panel->getScaleX() : 1.0f)
                  : 0.0f;
    return -(panel + strip);
}

// Not the popups' fitted frame: the shop covers the visible screen at its
// own scale and lays no black screen, since the farm stays in play behind
// it.
void ShopMenu::initFromRootNode() {
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    _slidingOut = false;
    _frame = findNamedChild<eng::ui::Layout>(this, "screen_size", "screen_size is null");
    float frameHeight = _visibleSize.height;
    if (_frame) {
        _frame->setTouchEnabled(false);
        // The layout's design height has to be read before the next line overwrites the size. A
        // height of 0 keeps the visible height, which makes the scale 1.
        if (_frame->getContentSize().height > 0) frameHeight = _frame->getContentSize().height;
        _frame->setContentSize(_visibleSize);
        if (!_debug) _frame->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
    }
    _panel = findNamedChild<eng::ui::Widget>(_frame, "shop_menu", "shopMenu is null");
    // Fits the panel to the screen by height: 1080 visible over a 720 layout gives 1.5.
    if (_panel) _panel->setScale(_visibleSize.height / frameHeight);
    _itemList = findNamedChild<eng::ui::ListView>(_panel, "item_list", "itemList is null");
    if (_itemList) _itemList->setScrollBarEnabled(false);
    _titleText = findNamedChild<eng::ui::Text>(_panel, "title_text", "titleText is null");
    makeLabel(_titleText);
    if (_titleText) {
        _titleText->setString(LanguageManager::getInstance()->getStringForKey("ui.shopMenu.title"));
    }
    eng::Node* tabBack = findNamedChild<eng::Node>(_panel, "shop_bg_b", "shopBgB is null");
    _tabStrip = findNamedChild<eng::Node>(tabBack, "all_button", "allButton is null");
    const struct {
        pageName page;
        const char* name;
        const char* missing;
    } tabs[] = {{ANIMAL_PAGE, "shop_button_a", "animalBtnPtr is null"},
                {FARM_PAGE, "shop_button_b", "farmBtnPtr is null"},
                {DECORATION_PAGE, "shop_button_d", "decoBtnPtr is null"},
                {MACHINE_PAGE, "shop_button_e", "machineBtnPtr is null"}};
    for (const auto& tab : tabs) {
        // Stored by page value, not by table order, so a page can index its tab directly.
        _tabs[tab.page] = findNamedChild<eng::ui::Button>(_tabStrip, tab.name, tab.missing);
        addMenuPressFeedback(_tabs[tab.page]);
    }
    _closeButton = findNamedChild<eng::ui::Button>(_panel, "shop_button", "closeBtnPtr is null");
    addMenuPressFeedback(_closeButton);
    highlightTab(_tabs[FARM_PAGE]);
    // hiddenX needs both the panel's scale and the tab strip, so this cannot move above them. The
    // panel starts off screen and the next call slides it in.
    if (_panel) _panel->setPosition(eng::Vec2(hiddenX(), 0.0f));
    showUpAction();
}

// Rebuilds the rows and counters of all pages, then shows the farm page. Without a row template
// the pages end up empty and their counts 0.
void ShopMenu::loadDataToNode() {
    if (!_itemList) return;
    eng::ui::Widget* rowTemplate =
        loadTemplateWidget(ShopItem::kTemplateFile, ShopItem::kTemplateName);
    if (!rowTemplate) eng::log("shop_item is null");
    const ShopManager* shop = ShopManager::getInstance();
    for (pageName page : {FARM_PAGE, ANIMAL_PAGE, MACHINE_PAGE, DECORATION_PAGE}) {
        _newItems[page] = 0;
        _rows[page].clear();
        if (!rowTemplate) continue;
        for (const std::string& modelId : modelsOf(page)) {
            ShopItem* row = ShopItem::create(rowTemplate, modelId);
            if (!row) continue;
            // The row needs its menu to find the list's bounds, slide the panel and lower the
            // count for its page.
            row->setOwnerMenuPtr(this);
            row->setShopPage(page);
            if (!shop->getLevelUpNewItemIsKnown(modelId)) ++_newItems[page];
            // Holds the rows of the pages that are not in the list at the moment, ready for
            // changePage.
            _rows[page].pushBack(row);
        }
    }
    changePage(FARM_PAGE);
    _itemList->setPropagateTouchEvents(false);
    updateNumOfNewItem();
    // Comes last because it may switch away from the farm page and needs the rows to exist.
    setupForTutorial();
}

void ShopMenu::setupForTutorial() {
    TutorialProgress& tutorials = TutorialProgress::get();
    for (const TutorialPointer& pointer : kTutorialPointers) {
        if (tutorials.runningStep(pointer.key) != pointer.step) continue;
        // The page must change first: highlightItem searches only the rows now in the list.
        changePage(pointer.page);
        highlightItem(pointer.modelId);
        return;
    }
}

void ShopMenu::updateNumOfNewItem() {
    for (int page = 0; page < kPages; ++page) {
        eng::Node* badge = _tabs[page] ? _tabs[page]->getChildByName("notification_bg") : nullptr;
        if (!badge) continue;
        const int count = _newItems[page];
        badge->setVisible(count >= 1);
        if (auto* text = badge->getChildByName<eng::ui::Text*>("count_text"))
            text->setString(count <= 10 ? std::to_string(count) : "10+");
    }
}

// Passing null matches no tab and dims them all, which changePage uses for an invalid page.
void ShopMenu::highlightTab(eng::ui::Widget* lit) {
    for (eng::ui::Button* tab : _tabs) {
        if (!tab) continue;
        const uint8_t shade = tab == lit ? 255 : kDimTab;
        tab->setColor(eng::Color3B(shade, shade, shade));
    }
}

void ShopMenu::changePage(pageName page) {
    // The list and _page keep their last valid page here.
    if (!isPage(page)) {
        highlightTab(nullptr);
        return;
    }
    _page = page;
    highlightTab(_tabs[page]);
    if (!_itemList) return;
    std::vector<eng::ui::Widget*> rows(_rows[page].begin(), _rows[page].end());
    Utils::replaceItemList(_itemList, rows);
}

void ShopMenu::highlightItem(const std::string& modelId) {
    // Remembered even when no shown row matches; the row itself may also decline the pulse while
    // it is locked.
    _highlighted = modelId;
    if (!_itemList) return;
    for (eng::ui::Widget* item : _itemList->getItems()) {
        auto* row = dynamic_cast<ShopItem*>(item);
        if (row && row->getName() == modelId) row->setHighlight(true);
    }
}

// Returns kPages for an unknown sender, which getTabButton turns into null and changePage into no
// lit tab.
ShopMenu::pageName ShopMenu::pageOfTab(eng::Ref* tab) const {
    for (int page = 0; page < kPages; ++page) {
        if (tab && _tabs[page] == tab) return static_cast<pageName>(page);
    }
    return static_cast<pageName>(kPages);
}

void ShopMenu::menuBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    const pageName page = pageOfTab(sender);
    // The tab lights as soon as it is touched, while the rows change only when pressFeedback
    // reports a press.
    if (type == eng::ui::TouchEventType::BEGAN) highlightTab(getTabButton(page));
    if (pressFeedback(sender, type)) changePage(page);
}

void ShopMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) onDestory();
}

// A slide already under way to the same side is left to finish instead of being restarted. One to
// the other side is stopped, and the panel turns back from where it is, again over kSlideSeconds.
void ShopMenu::slidePanelTo(float x, int tag) {
    if (!_panel || _panel->getActionByTag(tag)) return;
    _panel->stopAllActions();
    eng::Action* move = eng::MoveTo::create(kSlideSeconds, eng::Vec2(x, _panel->getPositionY()));
    move->setTag(tag);
    _panel->runAction(move);
}

void ShopMenu::showUpAction() { slidePanelTo(0.0f, kShowTag); }

void ShopMenu::enterHiddenAction() { slidePanelTo(hiddenX(), kHideTag); }

void ShopMenu::onDestory() {
    // _slidingOut covers the time between the start of the slide and close(), so a second press on
    // the close button has no effect.
    if (!isReady() || isClosing() || _slidingOut) return;
    _slidingOut = true;
    stopAllActions();
    // Moves the popup itself relative to its current place, by the distance that hides the panel.
    // close() is the last step of the sequence, so the shop stays until the slide ends.
    auto* slide = eng::Sequence::create(
        eng::MoveTo::create(kSlideSeconds, eng::Vec2(getPositionX() + hiddenX(), getPositionY())),
        eng::CallFunc::create([this] { close(); }));
    slide->setTag(kCloseTag);
    runAction(slide);
}

void ShopMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    for (eng::ui::Button* tab : _tabs) {
        if (!tab) continue;
        tab->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            menuBtnOnTouch(sender, type);
        });
    }
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtnOnTouch(sender, type);
        });
    }
}

// Releases the rows and clears the widget pointers before the base class leaves the scene, so
// later calls meet null and skip their work.
void ShopMenu::onExit() {
    for (auto& rows : _rows) rows.clear();
    std::fill(std::begin(_tabs), std::end(_tabs), nullptr);
    _frame = nullptr;
    _panel = nullptr;
    _itemList = nullptr;
    _titleText = nullptr;
    _tabStrip = nullptr;
    _closeButton = nullptr;
    LayoutPopup::onExit();
}
