#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.h"

namespace eng {
class FiniteTimeAction;
class LayerColor;
class Node;
class Sprite;
namespace ui {
class Text;
}
}  // namespace eng

struct ConsumeItem;
class ProductionMenu;

// Shared visual feedback, as engine actions on engine nodes: button press
// and release, floating texts, backdrops, the loading icon, the move arrows,
// pulses and flashes, the tutorials' click-here arrow, product icons, the
// reward icons that fly to the HUD counters or the storage bar, drop and
// diamond-spend effects, and the openers of four small menus. Static
// functions only; the nodes made here belong to the node they are added to
// and remove themselves when their sequence ends.
//
// A "once" effect does nothing while the node already runs an action with
// its tag.
class UIAction {
public:
    // Action tags.
    static constexpr int kPressTag = 101;
    static constexpr int kReleaseTag = 102;
    static constexpr int kDropTag = 103;
    static constexpr int kFlyTag = 104;
    static constexpr int kPopupTag = 105;
    static constexpr int kMoveArrowTag = 107;
    static constexpr int kPopInTag = 108;
    static constexpr int kLoadingTag = 109;
    static constexpr int kItemHighlightTag = 111;
    static constexpr int kItemFlashingTag = 112;
    static constexpr int kGameObjectHighlightTag = 113;

    // Child names.
    static constexpr const char kPopupName[] = "popupMessage";
    static constexpr const char kLoadingName[] = "Loading";
    static constexpr const char kClickHereArrowName[] = "ClickHereArrow";
    static constexpr const char kProdIconName[] = "ProdIcon";

    // A flight takes this long; the icon lands here when its target menu is
    // not in the running scene: the top middle, 50 below the top.
    static constexpr float kFlightDuration = 1.5f;
    static constexpr float kFallbackTargetBelowTop = 50.0f;

    // ---- feedback on nodes ----
    // Once (tag 101): scales the node to `scale`. A release still under way
    // is stopped first, so the press always ends pressed.
    static void buttonOnClick(eng::Node* node, float duration, float scale);
    // Stops the press (and an earlier release), then scales to `scale`
    // (tag 102).
    static void buttonRelease(eng::Node* node, float duration, float scale);
    // A white text of size 30 in "UI/GROBOLD.ttf" with a black outline of 2.
    static eng::ui::Text* createPopupMessgae(const std::string& text);
    // One floating text at the position on the node (null: the running
    // scene), rising 50 and fading out in 1.5 s; dropped while the node
    // already shows one.
    static void popupMessage(const std::string& text, const eng::Vec2& position,
                             eng::Node* node = nullptr);
    // A half-black backdrop at the position, behind the node's content (z -1),
    // scaled so that it covers the screen whatever the node's scale.
    static eng::LayerColor* createBlackScreen(eng::Node* node, const eng::Vec2& position);
    // Four arrows fading in one after the other around the node's origin,
    // for an object being moved. The caller places it.
    static eng::Node* createObjectOnMoveAnimation();
    // Closes the build shop when it is open.
    static void closeShopMenu();
    // Once (tag 108): a short bounce up by 0.3 and back.
    static void itemInitAnimation(eng::Node* node);
    // The diamond sparkles and a light flash at the position on the node
    // (null: the running scene).
    static void getItemLightingEffect(eng::Node* node, const eng::Vec2& position);
    // The spinning loading icon in the middle of the window; one at most.
    static void createLoadingIcon();
    static void removeLoadingIcon();
    // Once (tag 111): an endless shrink-and-grey pulse.
    static void itemHighlightAnimation(eng::Node* node);
    // Once (tag 112): an endless grey-white flashing.
    static void itemFlashingAnimation(eng::Node* node);
    // Once (tag 113): the same flashing on a farm object.
    static void gameObjectHighlightAnimation(eng::Node* node);

    // ---- the tutorials' click-here arrow on the farm's map root ----
    static bool isClickHereArrowExist();
    static void removeClickHereArrow();
    // Replaces any arrow with one that follows the owner, offset above it.
    static void markClickHereArrow(float scale, eng::Node* owner, const eng::Vec2& offset);

    // The picture "product/" + itemId + ".png" named "ProdIcon", anchored at
    // its bottom middle, with the text (when not empty) as a label at its
    // left middle. Null (logged) when the picture is missing.
    static eng::Sprite* createProdIcon(const std::string& itemId, const std::string& text);

    // ---- flying rewards ----
    // Each flies an icon from `start` (world space) after the delay, in
    // 1.5 s on an eased curve, to its target; `extra`, when given, runs after
    // the flight and before the landing. Without a running scene or an
    // icon picture nothing flies and the landing happens at once, so the
    // counts of icons in flight stay true; `extra` then runs on the running
    // scene in the next frame (without a scene it is dropped).
    //
    // To the storage bar; the landing takes one entry off the storage's
    // list of items in flight and refreshes the bar when none is left.
    static void getItem(const std::string& itemId, const std::string& text, float scale,
                        float delay, const eng::Vec2& start,
                        eng::FiniteTimeAction* extra = nullptr);
    // To the HUD's experience; the landing refreshes the HUD and opens the
    // level-up popup when a level-up is waiting.
    static void getExp(const std::string& text, float scale, float delay, const eng::Vec2& start,
                       eng::FiniteTimeAction* extra = nullptr);
    // To the HUD's coins; the landing refreshes the HUD.
    static void getCoin(const std::string& text, float scale, float delay, const eng::Vec2& start,
                        eng::FiniteTimeAction* extra = nullptr);
    // To the HUD's diamonds; the landing refreshes the HUD.
    static void getPremiumCoin(const std::string& text, float scale, float delay,
                               const eng::Vec2& start, eng::FiniteTimeAction* extra = nullptr);
    // To the guild bar; the landing takes one entry off the list of guild
    // experience in flight and refreshes the bar when none is left.
    static void getGxp(const std::string& text, float scale, float delay, const eng::Vec2& start,
                       eng::FiniteTimeAction* extra = nullptr);
    // The shop picture of a decoration, to the HUD's shop button (the
    // origin without a HUD).
    static void getDecoration(const std::string& decorationId, float scale, float delay,
                              const eng::Vec2& start);

    // An item icon labelled "-" + quantity that drops onto the node after the
    // delay: goods leaving the storage for a job, an order or a request.
    static void dropItem(const std::string& itemId, int quantity, float scale, float delay,
                         eng::Node* node, eng::FiniteTimeAction* extra = nullptr);
    // Diamond-spend feedback on a button: sparkles, a flash and a "-" +
    // amount diamond icon dropping into it after the delay.
    static void usePremiumCoin(int amount, float delay, eng::Node* node,
                               eng::FiniteTimeAction* extra = nullptr);

    // ---- menu openers ----
    // Opens the storage fill bar of the store (ItemData::StorageType). A bar
    // of that store that is not closing stays; any other is replaced.
    static void callGoToStorageMenu(int storageType);
    // Lifts any freeze, closes the other menus (the collect bars stay) and
    // opens the level-up popup in the middle of the window.
    static void callLevelUpMenu();
    // Opens the guild experience bar, replacing one that shows.
    static void callGuildExpMenu();
    // Opens the not-enough-resources menu, replacing one that shows.
    static void callNotEnoughResMenu(ProductionMenu* owner, const std::string& productId,
                                     const std::vector<ConsumeItem>& missingItems,
                                     eng::Node* actionTarget);
};
