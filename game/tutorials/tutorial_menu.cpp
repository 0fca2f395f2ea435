/*
 * Shows a short looping movie or a picture in a popup and tells a tutorial when the player has
 * confirmed it. The content number selects a row of kContents, which gives the title, what to show
 * and the key that hears "watched". loadDataToNode() replaces the previous content and sets when
 * the confirm button appears: after one pass of a movie, or at once for a picture or a failure.
 * The popup is reused when it is already open, so each load must first undo what the last one
 * left.
 */
#include "game/tutorials/tutorial_menu.h"

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/tutorials/tutorial_keys.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/world/asset_manager.h"

namespace {

// What each content shows and who hears "watched": a skeleton and its
// animation, or a picture.
struct MovieContent {
    const char* titleKey;
    // The skeleton and animation names are null in a picture row.
    const char* skeleton;
    const char* animation;
    // Null in a movie row; loadDataToNode() tests this field to choose between the two kinds.
    const char* picture;
    const char* watchedKey;
};

// The row position is the content number, so rows must keep the order of the TutorialContent
// values. The guild movies appear twice: rows 7 and 8 report to kMarkHelp, rows 9 and 10 show the
// same movies but report to the construction and production help keys.
constexpr MovieContent kContents[] = {
    {"tutorial.farm.movie.harvest", "01-02", "tutorial-001", nullptr,
     tutorial_keys::kFarmSlotHarvest},
    {"tutorial.farm.movie.seed", "01-02", "tutorial-002", nullptr, tutorial_keys::kFarmSlotSeed},
    {"tutorial.farm.movie.multiply", nullptr, nullptr, "tutorial/crops_multiply.png",
     tutorial_keys::kFarmSlotMultiply},
    {"tutorial.ranch.movie.buyChicken", "03-05", "tutorial-003", nullptr,
     tutorial_keys::kRanchBuyAnimal},
    {"tutorial.ranch.movie.feed", "03-05", "tutorial-004", nullptr, tutorial_keys::kRanchFeed},
    {"tutorial.ranch.movie.collect", "03-05", "tutorial-005", nullptr,
     tutorial_keys::kRanchCollect},
    {"tutorial.bakery.movie.bake", "06", "tutorial-006", nullptr,
     tutorial_keys::kMachineAddProduction},
    {"tutorial.guild.movie.constructionHelp", "08-09", "tutorial-008", nullptr,
     tutorial_keys::kMarkHelp},
    {"tutorial.guild.movie.productionHelp", "08-09", "tutorial-009", nullptr,
     tutorial_keys::kMarkHelp},
    {"tutorial.guild.movie.constructionHelp", "08-09", "tutorial-008", nullptr,
     tutorial_keys::kMarkHelpConstruction},
    {"tutorial.guild.movie.productionHelp", "08-09", "tutorial-009", nullptr,
     tutorial_keys::kMarkHelpProduction},
};

constexpr int kContentCount = static_cast<int>(sizeof(kContents) / sizeof(kContents[0]));
// Marks the delayed showing of the confirm button, so that a reload can cancel exactly that
// action.
constexpr int kShowConfirmTag = 0x7457;

// Null for a number outside the table, which callers must handle; with 11 rows, 0 to 10 are valid.
const MovieContent* contentOf(int content) {
    return content >= 0 && content < kContentCount ? &kContents[content] : nullptr;
}

// One lookup shared by the whole process. It starts empty, and findSkeleton() then asks the asset
// manager.
TutorialMenu::SkeletonLookup& skeletonLookup() {
    static TutorialMenu::SkeletonLookup lookup;
    return lookup;
}

eng::SkeletonData* findSkeleton(const std::string& name) {
    if (skeletonLookup()) return skeletonLookup()(name);
    return AssetManager::getInstance()->getSkeletonData(name);
}

}  // namespace

void TutorialMenu::setSkeletonLookup(SkeletonLookup lookup) {
    skeletonLookup() = std::move(lookup);
}

// A number outside the table gives an empty key, which confirmBtnOnTouch() treats as nobody to
// tell.
std::string TutorialMenu::watchedKeyOf(int content) {
    const MovieContent* shown = contentOf(content);
    return shown ? shown->watchedKey : "";
}

void TutorialMenu::tryOpen(const std::string& key, TutorialContent content) {
    // An open popup is refilled instead of a second one being stacked on it. The content is set
    // before loadDataToNode(), which reads it.
    if (TutorialMenu* shown = findPopup<TutorialMenu>()) {
        eng::log("Tutmenu exist");
        shown->setEventListenerName(key);
        shown->setCurTutorial(content);
        shown->loadDataToNode();
        return;
    }
    eng::log("Tutmenu tryopen");
    tryOpenPopup<TutorialMenu, TutorialMenuReader>([&](TutorialMenu* menu) {
        menu->setEventListenerName(key);
        menu->setCurTutorial(content);
    });
}

void TutorialMenu::initFromRootNode() {
    eng::log("TutorialMenu onenter");
    LayoutPopup::initFromRootNode();
    eng::Node* background = getChildByName("popup_bg");
    _menuPanel = findNamedChild<eng::ui::Layout>(background, "panel", "menuPanel is null");
    if (_menuPanel) _menuPanel->setTouchEnabled(false);
    _confirmButton =
        findNamedChild<eng::ui::Button>(_menuPanel, "confirm_button", "confirmBtn is null");
    if (_confirmButton) {
        addMenuPressFeedback(_confirmButton);
        _confirmButton->setTitleText(
            LanguageManager::getInstance()->getStringForKey("normalPhase.confirm"));
        // Hidden until loadDataToNode() decides, through showConfirmAfter(), when it may appear.
        _confirmButton->setVisible(false);
    }
    eng::Node* title = background ? background->getChildByName("title") : nullptr;
    _titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    makeLabel(_titleText);
}

void TutorialMenu::loadDataToNode() {
    // A timer left from the previous content would otherwise reveal the button too early. If a 5
    // second movie is replaced after 4 seconds, the button would show 1 second into the new one.
    stopActionByTag(kShowConfirmTag);
    if (_menuPanel) {
        // Movies and pictures carry the same node name, so one search removes either kind.
        if (eng::Node* old = _menuPanel->getChildByName(kSkinName))
            old->removeFromParentAndCleanup(true);
    }
    const MovieContent* shown = contentOf(_curTutorial);
    if (!shown) {
        eng::log("TutorialMenu: no content %d", static_cast<int>(_curTutorial));
        // With nothing to wait for, the button appears immediately and the player can still leave
        // the popup.
        showConfirmAfter(-1.0f);
        return;
    }
    if (_titleText)
        _titleText->setString(LanguageManager::getInstance()->getStringForKey(shown->titleKey));
    if (shown->picture) {
        showPicture(shown->picture);
        showConfirmAfter(-1.0f);
        return;
    }
    // The movie's length becomes the button's delay; a negative result from showMovie() means it
    // failed and shows the button at once.
    showConfirmAfter(showMovie(shown->skeleton, shown->animation));
}

// Returns the seconds of one pass of the animation, or -1 when the skeleton, the panel or the
// animation is missing.
float TutorialMenu::showMovie(const std::string& skeleton, const std::string& animation) {
    eng::SkeletonData* data = findSkeleton(skeleton);
    if (!data || !_menuPanel) {
        eng::log("TutorialMenu: no movie %s", skeleton.c_str());
        return -1.0f;
    }
    eng::SkeletonAnimation* movie = eng::SkeletonAnimation::createWithData(data, false);
    if (!movie) return -1.0f;
    movie->setName(kSkinName);
    movie->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    movie->setSlotsToSetupPose();
    // Loops on track 0, so the movie keeps playing after the button has appeared.
    eng::TrackEntry* entry = movie->setAnimation(0, animation, true);
    // The movies draw around their own origin, not at it: the middle of
    // what the first pose shows goes to the panel's centre.
    const eng::Size panel = _menuPanel->getContentSize();
    eng::Vec2 centre(panel.width * 0.5f, panel.height * 0.5f);
    // Applies the first pose without advancing time; the extent below is measured from it.
    movie->update(0.0f);
    eng::Rect shown;
    // In a 400 by 300 panel the centre is (200, 150). If the pose's middle lies at (30, -20), the
    // node goes to (170, 170) and the drawing lands in the centre. Without a measurable extent the
    // node's origin stays at the panel's centre.
    if (Utils::getSkeletonExtent(movie, &shown))
        centre -= eng::Vec2(shown.getMidX(), shown.getMidY());
    movie->setPosition(centre);
    _menuPanel->addChild(movie);
    // Checked only after the node is added, so a skeleton without the named animation still shows
    // as a still figure.
    if (!entry) {
        eng::log("TutorialMenu: no animation %s", animation.c_str());
        return -1.0f;
    }
    return entry->getAnimationEnd();
}

void TutorialMenu::showPicture(const std::string& file) {
    if (!_menuPanel) return;
    eng::Sprite* picture = eng::Sprite::create(file);
    if (!picture) {
        eng::log("TutorialMenu: no picture %s", file.c_str());
        return;
    }
    picture->setName(kSkinName);
    picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size panel = _menuPanel->getContentSize();
    picture->setPosition(eng::Vec2(panel.width * 0.5f, panel.height * 0.5f));
    _menuPanel->addChild(picture);
}

// A negative value shows the button now. Zero or more hides it first and leaves the showing to an
// action.
void TutorialMenu::showConfirmAfter(float seconds) {
    if (!_confirmButton) return;
    _confirmButton->setVisible(seconds < 0);
    if (seconds < 0) return;
    eng::ui::Button* button = _confirmButton;
    eng::Action* show =
        eng::Sequence::create(eng::DelayTime::create(seconds),
                              eng::CallFunc::create([button] { button->setVisible(true); }));
    show->setTag(kShowConfirmTag);
    // Runs on the popup, not on the button, because loadDataToNode() cancels it by tag on the
    // popup.
    runAction(show);
}

void TutorialMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (!_confirmButton) return;
    _confirmButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
        confirmBtnOnTouch(sender, type);
    });
}

void TutorialMenu::confirmBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    eng::log("evname %s", _eventListenerName.c_str());
    // The receiver comes from the content on show, not from _eventListenerName, which is only
    // logged here.
    const std::string watched = watchedKeyOf(_curTutorial);
    if (!watched.empty()) Utils::sendMessageToTutorialListener(watched, "watched");
    close();
}
