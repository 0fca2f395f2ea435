#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"
#include "game/ui/base/popup_opening.h"

namespace eng {
class Node;
namespace ui {
class Button;
class ImageView;
class Layout;
class Text;
}  // namespace ui
}  // namespace eng

// The head-up display of the game scene, found there by its name: the
// player's level, experience, coins and diamonds, the settings, shop,
// friends and guild-chat buttons with their badges and, while the player
// visits a farm, the visited farmer's panel with the follow button and the
// way back home. Other menus fly rewards to the screen positions it
// publishes; tutorials make its buttons pulse.
//
// Three layouts make it (upper, lower, left); their "screen_size" panels
// are moved into the HUD at the top, bottom and left edge of the screen and
// scaled to its width (height for the left one). A child missing from a
// layout is logged and the rest works without it.
class MainUI : public eng::Layer {
public:
    static constexpr const char kNodeName[] = "MainUI";
    static constexpr const char kUpperLayoutFile[] = "main_ui_upper";
    static constexpr const char kLowerLayoutFile[] = "main_ui_lower";
    static constexpr const char kLeftLayoutFile[] = "main_ui_left";
    // The chat button shows from this level on.
    static constexpr int kChatLevel = 6;
    // How long a follow or unfollow notice shows.
    static constexpr float kNoticeSeconds = 4.0f;
    // A badge count above this shows as "10+".
    static constexpr int kMostBadgeCount = 10;
    static constexpr const char kPhotoFrame[] = "UI/ui_images/friend_bar/photo.png";
    static constexpr const char kFollowedPhotoFrame[] =
        "UI/ui_images/friend_bar/photo_followers.png";

    static MainUI* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // World positions of the level text, the coin text, the diamond text and
    // the shop button, fixed at the layout pass; the origin before it.
    virtual eng::Vec2 getExpPositionOnScreen() const { return _expPosition; }
    virtual eng::Vec2 getCoinPositionOnScreen() const { return _coinPosition; }
    virtual eng::Vec2 getPremiumCoinPositionOnScreen() const { return _premiumCoinPosition; }
    virtual eng::Vec2 getShopIconPositionOnScreen() const { return _shopIconPosition; }

    // Shows the player's current numbers and the visited world's panels.
    virtual void loadDataToNode();

    // The badges: the guild's unread messages (each frame) and the shop's
    // unseen new items (each refresh).
    void updateUnreadMsgNotification();
    void updateUnreadShopNotification();
    // The chat button shows and takes touches from level kChatLevel on.
    void setChatRmBtnVisible();

    // Tutorials: true starts the button's endless pulse, false stops it and
    // restores its scale and colour.
    void highlightShopMenuBtn(bool on);
    void highlightFriendMenuBtn(bool on);
    void highlightBackHomeMenuBtn(bool on);
    void highlightChatRmBtn(bool on);

    // Opens the popup the HUD's buttons open (settings, shop, friends) from
    // the layout at `path` under `name`, replacing a hidden copy that an
    // earlier close left in the scene. Null when a copy shows already.
    template <class Reader, class Popup>
    static Popup* callPopupMenu(const std::string& name, const std::string& path) {
        return openFreshPopup<Reader, Popup>(name, path);
    }

protected:
    MainUI() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    // The layout pass: the three layouts' panels into the HUD, their
    // children looked up, the fly targets stored.
    virtual void initFromRootNode();
    // Every HUD button's handler.
    virtual void addTouchEvent();
    void btnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

private:
    // The layout's "screen_size" panel, moved into the HUD at the position
    // and scaled to fill the visible width (the visible height when
    // byHeight); null (logged with missingLine) when the layout or the panel
    // is missing.
    eng::ui::Layout* addEdgePanel(const char* file, const eng::Vec2& position, bool byHeight,
                                  const char* missingLine);
    void layoutUpper();
    void layoutLower();
    void layoutLeft();
    void storeFlyTargets();

    void showOwnFarm();
    void showVisitedFarm(int worldUserType);
    void toggleFollowing();
    void showNotice(eng::ui::Text* shown, eng::ui::Text* hidden);
    // The notices' font for the language in use, which may have changed
    // since the layout pass: the layout's own font, or the language's.
    void applyLanguageFonts();
    void highlight(eng::ui::Widget* button, bool on);

    eng::Vec2 _visibleOrigin;
    eng::Size _winSize;
    eng::Size _visibleSize;

    std::pair<std::string, std::string> _friendMenu;
    std::pair<std::string, std::string> _settingMenu;
    std::pair<std::string, std::string> _shopMenu;

    eng::ui::Layout* _upperRoot = nullptr;
    eng::ui::Layout* _lowerRoot = nullptr;
    eng::ui::Layout* _leftRoot = nullptr;

    eng::ui::Button* _settingBtn = nullptr;
    eng::Node* _expPanel = nullptr;
    eng::ui::Text* _levelText = nullptr;
    eng::ui::Text* _expText = nullptr;
    eng::ui::ImageView* _expProgress = nullptr;
    eng::Size _expProgressFullSize;

    eng::ui::Text* _coinText = nullptr;
    eng::ui::Text* _diamondText = nullptr;

    eng::Node* _friendPanel = nullptr;
    eng::ui::ImageView* _friendPhoto = nullptr;
    eng::ui::ImageView* _friendPhotoBG = nullptr;
    eng::ui::Text* _friendLevelText = nullptr;
    eng::ui::Text* _friendNameText = nullptr;
    eng::ui::Button* _followBtn = nullptr;
    eng::ui::Text* _followText = nullptr;
    eng::ui::Text* _unfollowText = nullptr;
    // The layout's font of each notice, which the language's font replaces.
    std::vector<std::pair<eng::ui::Text*, std::string>> _layoutFonts;

    eng::ui::Button* _backHomeBtn = nullptr;
    eng::ui::Button* _shopBtn = nullptr;
    eng::ui::Button* _friendBtn = nullptr;
    eng::ui::Button* _chatRmBtn = nullptr;

    eng::Node* _chatBadge = nullptr;
    eng::ui::Text* _chatBadgeText = nullptr;
    eng::Node* _shopBadge = nullptr;
    eng::ui::Text* _shopBadgeText = nullptr;

    eng::Vec2 _expPosition;
    eng::Vec2 _coinPosition;
    eng::Vec2 _premiumCoinPosition;
    eng::Vec2 _shopIconPosition;
};
