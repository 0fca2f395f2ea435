/*
 * Gives two popups one shared advert offer: find() gathers its nodes, initTexts() fills them once,
 * and showCooldownOrSwitch() picks which of the two panels shows. The cool-down is worked out at
 * each call from the player's end time and the server's clock, and none of it is cached here.
 * Paying is split into a check and a spend, so that a caller can place the advert between the two.
 */
#include "game/ui/trade/sale_popup_parts.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"

namespace {

constexpr const char kSwitchOn[] = "UI/ui_images/button_news_on.png";
constexpr const char kSwitchOff[] = "UI/ui_images/button_news_off.png";

std::string lang(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

// Touch is turned off so that a text inside a button, such as the paid price, does not take the
// tap itself.
void label(eng::ui::Text* text, const std::string& value) {
    if (!text) return;
    text->setTouchEnabled(false);
    text->setString(value);
    Utils::setFontStyle(text);
}

}  // namespace

// Touch and grey change together, so a greyed button takes no taps.
void setUsable(eng::ui::Widget* button, bool usable) {
    if (!button) return;
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(button)) image->setScale9Enabled(false);
    button->setTouchEnabled(usable);
    button->setGrey(!usable);
}

// The order matters: each parent has to be found before its children, down to the price, which
// lies two levels below the paid button.
AdvertOffer AdvertOffer::find(const eng::Node* holder) {
    AdvertOffer offer;
    offer.panel = findNamedChild<eng::Node>(holder, "ad_panel", "advPanel is null");
    offer.text = findNamedChild<eng::ui::Text>(offer.panel, "ad_text", "advText is null");
    offer.switchImage =
        findNamedChild<eng::ui::ImageView>(offer.panel, "ad_button", "advBtnPtr is null");
    offer.cooldownPanel =
        findNamedChild<eng::Node>(holder, "ad_colddown_panel", "advColddownPanel is null");
    offer.timerText =
        findNamedChild<eng::ui::Text>(offer.cooldownPanel, "timer_text", "timerText is null");
    offer.freeText =
        findNamedChild<eng::ui::Text>(offer.cooldownPanel, "free_ad_text", "freeAdText is null");
    offer.paidButton = findNamedChild<eng::ui::Widget>(offer.cooldownPanel, "diamond_button_panel",
                                                       "advColddownBtnPtr is null");
    const eng::Node* price =
        findNamedChild<eng::Node>(offer.paidButton, "diamond_panel", "diamondPanel is null");
    offer.paidPrice = findNamedChild<eng::ui::Text>(price, "diamond", "diamondText is null");
    return offer;
}

void AdvertOffer::initTexts() {
    label(text, lang("normalPhase.advertise") + " " + Utils::getTimeStringFromSecond(_advTimer));
    label(freeText, lang("normalPhase.freeAdIN"));
    label(timerText, "");
    label(paidPrice, std::to_string(_advColddownDiamond));
    addMenuPressFeedback(switchImage);
    addMenuPressFeedback(paidButton);
    showSwitch(false);
    if (cooldownPanel) cooldownPanel->setVisible(false);
}

void AdvertOffer::showSwitch(bool on) {
    if (switchImage) switchImage->loadTexture(on ? kSwitchOn : kSwitchOff);
}

// The time left is read once, so both panels follow the same answer and just one of them shows.
// Whole seconds are shown: 65500 ms reads as 65 s, and under 1000 ms reads as 0 s while the
// cool-down still counts as running.
bool AdvertOffer::showCooldownOrSwitch() {
    const long long left = freeAdvertCooldownLeftMs();
    const bool cooling = left > 0;
    if (panel) panel->setVisible(!cooling);
    if (cooldownPanel) cooldownPanel->setVisible(cooling);
    if (cooling) {
        if (timerText)
            timerText->setString(
                Utils::getTimeStringFromSecond(static_cast<unsigned long long>(left / 1000)));
        if (paidPrice) paidPrice->setString(std::to_string(_advColddownDiamond));
    } else {
        showSwitch(false);
    }
    return cooling;
}

// With an end of 10000 and a server time of 7000 this gives 3000; at or past the end it gives 0,
// never a negative number.
long long freeAdvertCooldownLeftMs() {
    const long long end =
        UserDataManager::getInstance()->getLatestFreeAdEndTime(UserDataManager::PLAYER);
    const auto now = static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
    eng::log("Latest Free Ad %lld, Server Time %llu", end, static_cast<unsigned long long>(now));
    return now < end ? end - now : 0;
}

bool canPayAdvert() {
    return StorageDataManager::getInstance()->tryAddPremiumCoin(-_advColddownDiamond);
}

// The balance is asked again here, so false means that nothing was spent.
bool advColddownInstantFinish() {
    if (!canPayAdvert()) return false;
    Utils::changePremiumCoinProcess(-_advColddownDiamond);
    return true;
}
