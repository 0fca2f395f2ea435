#pragma once

namespace eng {
class Node;
namespace ui {
class ImageView;
class Text;
class Widget;
}  // namespace ui
}  // namespace eng

// What the sell popup and the sell-edit popup share: the advert offer with
// its switch, the free advert's cool-down panel with its paid advert, and
// the look of a button that cannot be used yet.

// Touchable and drawn normal, or untouchable and drawn grey.
void setUsable(eng::ui::Widget* button, bool usable);

// The children under a popup's "ad_panel" and "ad_colddown_panel".
struct AdvertOffer {
    eng::Node* panel = nullptr;
    eng::ui::Text* text = nullptr;
    eng::ui::ImageView* switchImage = nullptr;
    eng::Node* cooldownPanel = nullptr;
    eng::ui::Text* timerText = nullptr;
    eng::ui::Text* freeText = nullptr;
    eng::ui::Widget* paidButton = nullptr;
    eng::ui::Text* paidPrice = nullptr;

    // Looks the children up under the popup part that holds both panels.
    static AdvertOffer find(const eng::Node* holder);
    // The texts, the switch off and the cool-down panel hidden.
    void initTexts();
    // The switch's picture for the flag.
    void showSwitch(bool on);
    // The cool-down panel with the time left and the paid advert's price
    // while the free advert cools down, else the switch (off). True while
    // it cools down.
    bool showCooldownOrSwitch();
};

// Milliseconds until the player's next free advert; 0 once it may be had.
long long freeAdvertCooldownLeftMs();

// Whether the player holds the paid advert's diamonds.
bool canPayAdvert();
// Spends them when the player holds them; whether it did. Called once the
// advert has been accepted, so that a refused advert costs nothing.
bool advColddownInstantFinish();
