/*
 * Taps through the settings, advanced settings and language popups and checks both their widgets
 * and the managers behind them. The fixture installs a recording audio backend and a recording
 * HUD, so music state and HUD refreshes can be read back. Switches and language live in singletons
 * and stored user defaults that outlast a test, so tests set the values they depend on or rely on
 * the state teardown leaves. Most steps need a frame after opening or tapping before the scene is
 * read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/platform/device_info.h"
#include "engine/resources/user_default.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/services/language_manager.h"
#include "game/services/sound_manager.h"
#include "game/ui/player/adv_setting_menu.h"
#include "game/ui/player/farm_name_popup.h"
#include "game/ui/player/language_item.h"
#include "game/ui/player/language_menu.h"
#include "game/ui/player/setting_menu.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

using Backend = eng::RecordingAudioBackend;
constexpr int kEnglish = eng::DeviceInfo::LANGUAGE_ENGLISH;
constexpr int kChinese = eng::DeviceInfo::LANGUAGE_CHINESE_TRADITIONAL;

class SettingMenusTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        auto backend = std::make_unique<Backend>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        audio = backend.get();
        eng::AudioEngine::getInstance()->setBackend(std::move(backend));
        hud = RecordingHud::create();
        // The recorder goes in under the main UI's node name, so a lookup by that name finds it.
        scene->addChild(hud, 0, MainUI::kNodeName);
    }
    // Leaves every switch on and the language English.
    // ATouchOutsideTheButtonsClosesEachPopupUnchanged sets nothing itself and expects just these
    // values.
    void TearDown() override {
        SoundManager::getInstance()->turnOnOffSoundEffect(true);
        SoundManager::getInstance()->turnOnOffBGM(true);
        for (int i = 0; i < AdvSettingManager::NUM_OF_SETTINGS; ++i)
            AdvSettingManager::getInstance()->setEnable(switchAt(i), true);
        LanguageManager::getInstance()->changeLanguage(kEnglish);
        UiSceneTest::TearDown();
    }

    // Lets loops walk the settings by index, which needs the enumerators to run from 0 without
    // gaps.
    static AdvSettingManager::AdvSettingEnable switchAt(int i) {
        return static_cast<AdvSettingManager::AdvSettingEnable>(i);
    }
    // Popup must offer kClassName, the name its node carries in the scene.
    template <class Popup>
    bool shows() const {
        return scene->getChildByName(Popup::kClassName) != nullptr;
    }
    // Null when the node at the path is not a widget.
    static eng::ui::Widget* widget(const std::string& path) {
        return dynamic_cast<eng::ui::Widget*>(findMenuChild(path));
    }
    // Null when the menu is already open; the frame runs either way.
    SettingMenu* openSettings() {
        SettingMenu* menu = SettingMenu::tryOpen();
        frame();
        return menu;
    }

    // Borrowed: the audio engine owns the backend after setBackend.
    Backend* audio = nullptr;
    RecordingHud* hud = nullptr;
};

constexpr const char kSound[] = "SettingMenu/popup_bg/setting_page_1/sound_button";
constexpr const char kMusic[] = "SettingMenu/popup_bg/setting_page_1/music_button";

TEST_F(SettingMenusTest, TheTogglesShowTheSwitchesAndFlipThemWhileTheMenuStays) {
    SoundManager* sound = SoundManager::getInstance();
    // The two switches start out different, so a button wired to the wrong one would show the
    // wrong grey state.
    sound->turnOnOffSoundEffect(false);
    sound->turnOnOffBGM(true);
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(SettingMenu::tryOpen(), nullptr) << "one copy";
    EXPECT_TRUE(widget(kSound)->isGrey());
    EXPECT_FALSE(widget(kMusic)->isGrey());

    ASSERT_TRUE(tapMenuChild(kMusic));
    // Checked without a frame in between: the button and the switch must change within the tap
    // itself.
    EXPECT_TRUE(widget(kMusic)->isGrey());
    EXPECT_FALSE(sound->getBGMOnOff());
    // Only the absence of playing is required; whether the music is paused or stopped is left
    // open.
    EXPECT_NE(audio->getMusicState(), Backend::State::PLAYING);
    ASSERT_TRUE(tapMenuChild(kMusic));
    EXPECT_FALSE(widget(kMusic)->isGrey());
    EXPECT_EQ(audio->getMusicState(), Backend::State::PLAYING);
    EXPECT_EQ(audio->getMusicFile(), "sound/bgm/bgm.mp3");

    ASSERT_TRUE(tapMenuChild(kSound));
    EXPECT_FALSE(widget(kSound)->isGrey());
    EXPECT_TRUE(sound->getEffectOnOff());
    // Gives a close set off by one of the taps the time to take effect before the menu is looked
    // for.
    frame();
    EXPECT_TRUE(shows<SettingMenu>());
}

TEST_F(SettingMenusTest, NameAdvancedAndLanguageCloseTheMenuAndOpenTheirPopup) {
    struct Case {
        const char* button;
        const char* opened;
    };
    const Case cases[] = {
        {"name_button", FarmNamePopup::kClassName},
        {"adv_button", AdvSettingMenu::kClassName},
        {"language_button", LanguageMenu::kClassName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(openSettings(), nullptr);
        ASSERT_TRUE(tapMenuChild(std::string("SettingMenu/popup_bg/setting_page_1/") + c.button));
        // The same frame must cover both the closing of the settings and the opening of the next
        // popup.
        frame();
        EXPECT_FALSE(shows<SettingMenu>());
        ASSERT_NE(scene->getChildByName(c.opened), nullptr);
        // Clears the scene for the next round, which opens the settings again.
        scene->removeChildByName(c.opened);
    }
}

// Whichever popup it is, a touch outside its buttons closes it and changes
// nothing.
TEST_F(SettingMenusTest, ATouchOutsideTheButtonsClosesEachPopupUnchanged) {
    // The farm-name popup is not part of this list.
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {SettingMenu::kClassName, [] { SettingMenu::tryOpen(); }},
        {AdvSettingMenu::kClassName, [] { AdvSettingMenu::tryOpen(); }},
        {LanguageMenu::kClassName, [] { LanguageMenu::tryOpen(); }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        open();
        frame();
        ASSERT_NE(scene->getChildByName(name), nullptr);
        // A point in the corner of the screen, away from the buttons of all three popups.
        tap(eng::Vec2(15, 15));
        frame();
        EXPECT_EQ(scene->getChildByName(name), nullptr);
    }
    EXPECT_TRUE(SoundManager::getInstance()->getEffectOnOff());
    EXPECT_TRUE(SoundManager::getInstance()->getBGMOnOff());
    EXPECT_EQ(LanguageManager::getInstance()->getCurLanguageType(), kEnglish);
    for (int i = 0; i < AdvSettingManager::NUM_OF_SETTINGS; ++i)
        EXPECT_TRUE(AdvSettingManager::getInstance()->isEnable(switchAt(i)));
}

// Gives the path of a row's switch; adding /on or /off to it reaches one of the two pictures.
std::string switchPath(const char* row) {
    return std::string("AdvSettingMenu/popup_bg/sub_bg/adv_ScrollView/") + row + "/onoff_button";
}

TEST_F(SettingMenusTest, TheSwitchesShowTheStoredValuesEachOpeningAndAFlipIsStoredAtOnce) {
    AdvSettingManager* settings = AdvSettingManager::getInstance();
    // The second pattern is the reverse of the first, so each switch is seen both on and off, and
    // a menu that kept the pictures of its first opening would fail.
    for (const std::vector<bool>& stored : {std::vector<bool>{true, false, true, false},
                                            std::vector<bool>{false, true, false, true}}) {
        for (int i = 0; i < 4; ++i) settings->setEnable(switchAt(i), stored[i]);
        AdvSettingMenu::tryOpen();
        frame();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(AdvSettingMenu::kSwitchRows[i]);
            eng::Node* button = findMenuChild(switchPath(AdvSettingMenu::kSwitchRows[i]));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getChildByName("on")->isVisible(), stored[i]);
            EXPECT_EQ(button->getChildByName("off")->isVisible(), !stored[i]);
        }
        // Closed and given a frame, so that the next tryOpen builds the menu from the newly stored
        // values.
        AdvSettingMenu::tryClose();
        frame();
    }
    // The explanation above the diamond switch has none of its own.
    AdvSettingMenu::tryOpen();
    frame();
    EXPECT_EQ(findMenuChild("AdvSettingMenu/popup_bg/sub_bg/adv_ScrollView/double_noti")
                  ->getChildByName("onoff_button"),
              nullptr);

    // The last round left the diamond switch on; one tap turns it off, in a
    // fresh read of the stored settings too, as after a restart.
    ASSERT_TRUE(tapMenuChild(switchPath("diamond_noti")));
    EXPECT_FALSE(settings->isEnable(AdvSettingManager::DOUBLE_TAP_ENABLE));
    EXPECT_TRUE(findMenuChild(switchPath("diamond_noti") + "/off")->isVisible());
    eng::UserDefault::getInstance()->reload();
    // The fallback is true, so false can only come from a stored value and not from a missing key.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("double_tap_enable", true));
    // A second manager beside the singleton shares none of its members, so it shows what a new
    // start would find. The animal switch, still on, shows that the flip did not touch its
    // neighbour.
    AdvSettingManager restarted;
    EXPECT_FALSE(restarted.isEnable(AdvSettingManager::DOUBLE_TAP_ENABLE));
    EXPECT_TRUE(restarted.isEnable(AdvSettingManager::NOTI_ANIMAL_ENABLE));
    EXPECT_TRUE(shows<AdvSettingMenu>());
}

TEST_F(SettingMenusTest, TheLanguagesStandTwoToARowWithTheCurrentOneMarked) {
    // With a language other than the first one current, a mark that simply stayed on the first
    // item would be noticed.
    LanguageManager::getInstance()->changeLanguage(kChinese);
    LanguageMenu::tryOpen();
    frame();
    auto* menu = scene->getChildByName<LanguageMenu*>(LanguageMenu::kClassName);
    ASSERT_NE(menu, nullptr);
    // The popup's layout comes with a ScrollView beside the list, as the layout test checks; in
    // the open menu it must be gone.
    EXPECT_EQ(findMenuChild("LanguageMenu/popup_bg/setting_page")->getChildByName("ScrollView"),
              nullptr);
    auto* list = dynamic_cast<eng::ui::ListView*>(
        findMenuChild("LanguageMenu/popup_bg/setting_page/language_listview"));
    ASSERT_NE(list, nullptr);
    // Three languages at two to a row take two rows, the second half filled.
    ASSERT_EQ(list->getItems().size(), 2u);

    struct Slot {
        size_t row;
        const char* item;
        int type;
    };
    for (const Slot& slot : {Slot{0, "language_en", kEnglish}, Slot{0, "language_tw", kChinese},
                             Slot{1, "language_in", eng::DeviceInfo::LANGUAGE_INDONESIAN}}) {
        SCOPED_TRACE(slot.item);
        auto* item =
            dynamic_cast<LanguageItem*>(list->getItem(slot.row)->getChildByName(slot.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getItemLanguageType(), slot.type);
        EXPECT_EQ(item->getOnSelectedIcon()->isVisible(), slot.type == kChinese);
        EXPECT_EQ(item->getItemText()->getString(),
                  LanguageManager::getLanguageTypeName(slot.type));
        // Compares two truth values: the font must be Noto for Chinese and Indonesian and must be
        // something else for English.
        EXPECT_EQ(item->getItemText()->getFontName() == "Noto", slot.type != kEnglish);
    }
    // item_1 and item_2 are the place names in the row layout. The items go by their language
    // names instead, and the place without a language in the second row must not stay behind as an
    // empty node.
    EXPECT_EQ(list->getItem(0)->getChildByName("item_1"), nullptr);
    EXPECT_EQ(list->getItem(1)->getChildByName("item_1"), nullptr);
    EXPECT_EQ(list->getItem(1)->getChildByName("item_2"), nullptr);
    EXPECT_EQ(list->getItem(1)->getChildren().size(), 1u) << "Indonesian alone";
}

TEST_F(SettingMenusTest, ChoosingALanguageStoresItRedrawsTheHudAndClosesTheMenu) {
    struct Case {
        int from;
        int chosen;
        const char* flag;
        const char* title;
    };
    const Case cases[] = {
        {kEnglish, kChinese, "language_tw", "\xe8\xa8\xad\xe5\xae\x9a"},  // 設定
        // The language in use is loaded again and the menu closes.
        {kChinese, kChinese, "language_tw", "\xe8\xa8\xad\xe5\xae\x9a"},
        {kChinese, kEnglish, "language_en", "Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Sets the starting language before the menu opens, so a round does not depend on how the
        // last one ended.
        LanguageManager::getInstance()->changeLanguage(c.from);
        LanguageMenu::tryOpen();
        frame();
        // Counted after the language was set and the menu opened, so only refreshes caused by the
        // choice are measured. Exactly one is due, even when the chosen language is already in
        // use.
        const int refreshes = hud->refreshes;
        auto* menu = scene->getChildByName<LanguageMenu*>(LanguageMenu::kClassName);
        ASSERT_NE(menu, nullptr);
        // Both languages chosen in these cases stand in the first row, and the flag's name is also
        // the name of the item's node.
        eng::Node* row = menu->getRows().at(0);
        auto* item = row->getChildByName<LanguageItem*>(c.flag);
        ASSERT_NE(item, nullptr);
        // The tap needs scene coordinates, so the icon's centre is converted from its own space:
        // an icon of 100 by 60 is hit at its local point (50, 30).
        eng::Vec2 at = item->getItemIcon()->convertToWorldSpace(
            eng::Vec2(item->getItemIcon()->getContentSize().width / 2,
                      item->getItemIcon()->getContentSize().height / 2));
        tap(at);
        frame();
        EXPECT_EQ(LanguageManager::getInstance()->getCurLanguageType(), c.chosen);
        // Reads the settings back from storage, so the check covers what was written and not only
        // what is held in memory.
        eng::UserDefault::getInstance()->reload();
        EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("Language", ""),
                  LanguageManager::getLanguageTypeCode(c.chosen));
        EXPECT_EQ(hud->refreshes, refreshes + 1);
        EXPECT_FALSE(shows<LanguageMenu>());

        // The settings open in the new language, with its flag and font.
        ASSERT_NE(openSettings(), nullptr);
        auto* title =
            dynamic_cast<eng::ui::Text*>(findMenuChild("SettingMenu/popup_bg/title/title_text"));
        EXPECT_EQ(title->getString(), c.title);
        // Noto is due exactly when Chinese was chosen; the English title must have another font.
        EXPECT_EQ(title->getFontName() == "Noto", c.chosen == kChinese);
        auto* flag = dynamic_cast<eng::ui::ImageView*>(
            findMenuChild("SettingMenu/popup_bg/setting_page_1/language_button/flag_icon"));
        EXPECT_EQ(flag->getTextureFile(), LanguageItem::flagPicture(c.chosen));
        // Without this the next round's openSettings would get null, as only one copy may be open.
        scene->removeChildByName(SettingMenu::kClassName);
    }
}

}  // namespace
}  // namespace farmtest
