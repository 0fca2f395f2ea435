// Draws the asset pack's contact sheet or one scene of the game's objects
// or start in a window, to be looked at or written as screenshots.
//
//   farm_gallery --sheet SHEET [--page K] [--frames N] [--screenshot FILE]
//                [--res DIR] [--layouts pad|phone]
//
// SHEET is one of the names below. `assets` shows page K (from 1) of the contact sheet; `ui` the
// press, the outlines and the reward flights; `machines` machines under construction, producing and
// helped by the guild; `fields` growing fields and the truck on its way; `clearing` the obstacles
// and decorations; `visitors` the three visitors with their bubbles and the scarecrow with a hint;
// `painting` a half-painted barn with the brush, a launched silo and the home; `ranch` the three
// pens with animals walking, hungry, eating and ready; `farm` the whole demo farm as built;
// `loading` the loading screen part way; `story` a step of the intro story; `error` the error popup
// over the loading screen; `achievements` the achievement menu with a reward to claim;
// `friends-bar` the friends bar with three followed farms; `shop`, `storage-barn`, `storage-silo`
// and `exit` the build shop, the barn's stock, the silo's upgrade page and the exit menu opened
// on the demo farm; `guild-exp-bar` the guild experience bar; docs/menus/README.md names the
// rest. The loading, story and error sheets run the game's loading scene offline, with settings
// of their own in a scratch folder removed at the end; every sheet reads the layouts of
// --layouts (pad by default). With --frames it draws N frames of 1/60 s and
// ends, writing the last as PNG when --screenshot is given; without, it runs
// until the window is closed or Escape is pressed. It needs a display:
// without one it refuses (exit 1). A page past the last exits 2, so a script
// can write every page.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/desktop_application.h"
#include "desktop/gallery/achievements_sheet.h"
#include "desktop/gallery/clearing_scene.h"
#include "desktop/gallery/contact_sheet.h"
#include "desktop/gallery/error_sheet.h"
#include "desktop/gallery/farm_menu_sheet.h"
#include "desktop/gallery/farm_overview_scene.h"
#include "desktop/gallery/field_menu_sheet.h"
#include "desktop/gallery/fields_scene.h"
#include "desktop/gallery/friends_bar_sheet.h"
#include "desktop/gallery/guild_chat_sheet.h"
#include "desktop/gallery/guild_sheet.h"
#include "desktop/gallery/hud_language_sheet.h"
#include "desktop/gallery/hud_sheet.h"
#include "desktop/gallery/loading_sheet.h"
#include "desktop/gallery/machine_menu_sheet.h"
#include "desktop/gallery/machines_scene.h"
#include "desktop/gallery/newspaper_sheet.h"
#include "desktop/gallery/not_enough_sheet.h"
#include "desktop/gallery/npc_dialogue_sheet.h"
#include "desktop/gallery/npc_request_sheet.h"
#include "desktop/gallery/painting_scene.h"
#include "desktop/gallery/ranch_scene.h"
#include "desktop/gallery/recipe_sheet.h"
#include "desktop/gallery/roadside_shop_sheet.h"
#include "desktop/gallery/settings_sheet.h"
#include "desktop/gallery/story_sheet.h"
#include "desktop/gallery/truck_order_sheet.h"
#include "desktop/gallery/tutorial_movie_sheet.h"
#include "desktop/gallery/ui_feedback_scene.h"
#include "desktop/gallery/visitors_scene.h"
#include "engine/core/main_thread_queue.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/window/window_host.h"
#include "game/app/floor_wiring.h"
#include "game/data/static/game_globals.h"
#include "game/world/asset_manager.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kNoSuchPage = 2;

// The sheets that are one scene each; "assets" is paged and made apart.
const std::map<std::string, std::function<eng::Scene*()>>& sceneSheets() {
    static const std::map<std::string, std::function<eng::Scene*()>> sheets = {
        {"ui", [] { return static_cast<eng::Scene*>(UIFeedbackScene::create()); }},
        {"machines", [] { return static_cast<eng::Scene*>(MachinesScene::create()); }},
        {"fields", [] { return static_cast<eng::Scene*>(FieldsScene::create()); }},
        {"field-menu", [] { return static_cast<eng::Scene*>(FieldMenuSheet::create()); }},
        {"clearing", [] { return static_cast<eng::Scene*>(ClearingScene::create()); }},
        {"farm", [] { return static_cast<eng::Scene*>(FarmOverviewScene::create()); }},
        {"loading", [] { return static_cast<eng::Scene*>(LoadingSheet::create()); }},
        {"machine-menu", [] { return static_cast<eng::Scene*>(MachineMenuSheet::create()); }},
        {"story", [] { return static_cast<eng::Scene*>(StorySheet::create()); }},
        {"error", [] { return static_cast<eng::Scene*>(ErrorSheet::create()); }},
        {"visitors", [] { return static_cast<eng::Scene*>(VisitorsScene::create()); }},
        {"painting", [] { return static_cast<eng::Scene*>(PaintingScene::create()); }},
        {"ranch", [] { return static_cast<eng::Scene*>(RanchScene::create()); }},
        {"not-enough", [] { return static_cast<eng::Scene*>(NotEnoughSheet::create()); }},
        {"hud", [] { return gallery::createHudSheet(false); }},
        {"level-up", [] { return gallery::createHudSheet(true); }},
        {"hud-tw", [] { return gallery::createHudLanguageSheet(); }},
        {"shop", [] { return gallery::createFarmMenuSheet(gallery::FarmPopup::Shop); }},
        {"storage-barn",
         [] { return gallery::createFarmMenuSheet(gallery::FarmPopup::BarnStock); }},
        {"storage-silo",
         [] { return gallery::createFarmMenuSheet(gallery::FarmPopup::SiloUpgrade); }},
        {"exit", [] { return gallery::createFarmMenuSheet(gallery::FarmPopup::Exit); }},
        {"recipe", [] { return static_cast<eng::Scene*>(RecipeSheet::create()); }},
        {"roadside-shop", [] { return static_cast<eng::Scene*>(RoadsideShopSheet::create()); }},
        {"sell-popup", [] { return RoadsideShopSheet::create(RoadsideShopSheet::Popup::Sell); }},
        {"sell-edit-popup",
         [] { return RoadsideShopSheet::create(RoadsideShopSheet::Popup::SellEdit); }},
        {"settings", [] { return static_cast<eng::Scene*>(SettingsSheet::create()); }},
        {"achievements", [] { return static_cast<eng::Scene*>(AchievementsSheet::create()); }},
        {"friends-bar", [] { return static_cast<eng::Scene*>(FriendsBarSheet::create()); }},
        {"npc_dialogue", [] { return static_cast<eng::Scene*>(NPCDialogueSheet::create()); }},
        {"npc_request", [] { return static_cast<eng::Scene*>(NPCRequestSheet::create()); }},
        {"tutorial-movie", [] { return static_cast<eng::Scene*>(TutorialMovieSheet::create()); }},
        {"newspaper", [] { return static_cast<eng::Scene*>(NewspaperSheet::create()); }},
        {"truck-order", [] { return static_cast<eng::Scene*>(TruckOrderSheet::create()); }},
        {"guild-chat", [] { return static_cast<eng::Scene*>(GuildChatSheet::create(false)); }},
        {"guild-help", [] { return static_cast<eng::Scene*>(GuildChatSheet::create(true)); }},
        {"guild-join",
         [] {
             return static_cast<eng::Scene*>(GuildSheet::create(GuildSheet::Shows::JoinWaiting));
         }},
        {"guild-main",
         [] { return static_cast<eng::Scene*>(GuildSheet::create(GuildSheet::Shows::MainBoard)); }},
        {"guild-notice",
         [] {
             return static_cast<eng::Scene*>(
                 GuildSheet::create(GuildSheet::Shows::NoticesAndOffer));
         }},
        {"guild-exp-bar",
         [] {
             return static_cast<eng::Scene*>(GuildSheet::create(GuildSheet::Shows::ExperienceBar));
         }},
    };
    return sheets;
}

struct Options {
    std::string sheet;
    int page = 1;
    int frames = 0;  // 0: until closed
    std::string screenshot;
    std::string resources = FARM_RES_DIR;
    std::string layouts = "pad";
};

// A fresh writable folder for the run, so the sheets that store settings
// (whether the story was read) neither read nor change the player's own.
class ScratchSettings {
public:
    ScratchSettings() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "farm_gallery.XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        _dir = pattern;
        eng::FileUtils::getInstance()->setWritablePath(_dir);
        eng::UserDefault::getInstance()->reload();
    }
    bool ok() const { return !_dir.empty(); }
    ~ScratchSettings() {
        std::error_code error;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, error);
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

private:
    std::string _dir;
};

bool parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--sheet") == 0 && hasValue) {
            options->sheet = argv[++i];
        } else if (std::strcmp(argv[i], "--page") == 0 && hasValue) {
            options->page = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            options->frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            options->screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--res") == 0 && hasValue) {
            options->resources = argv[++i];
        } else if (std::strcmp(argv[i], "--layouts") == 0 && hasValue) {
            options->layouts = argv[++i];
        } else {
            std::fprintf(stderr, "farm_gallery: unknown option %s\n", argv[i]);
            return false;
        }
    }
    if (options->sheet != "assets" && !sceneSheets().count(options->sheet)) {
        std::string names = "assets";
        for (const auto& sheet : sceneSheets()) names += ", " + sheet.first;
        std::fprintf(stderr, "farm_gallery: --sheet must be one of %s\n", names.c_str());
        return false;
    }
    if (options->layouts != "pad" && options->layouts != "phone") {
        std::fprintf(stderr, "farm_gallery: --layouts must be pad or phone\n");
        return false;
    }
    if (!options->screenshot.empty() && options->frames <= 0) options->frames = 90;
    return true;
}

class GalleryApplication : public DesktopApplication {
public:
    explicit GalleryApplication(const Options& options) : _options(options) {}

    bool applicationDidFinishLaunching() override {
        eng::Director* director = eng::Director::getInstance();
        if (!director->getOpenGLView()) director->setOpenGLView(eng::GLView::create("Gallery"));
        director->getOpenGLView()->setDesignResolutionSize(1280, 720,
                                                           eng::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(kFrameSeconds);
        // The whole pack, now: the pages show what the loader brought in.
        eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
        AssetManager* assets = AssetManager::getInstance();
        eng::MainThreadQueue::getInstance()->drain();
        std::printf("loaded %d of %d assets\n", assets->getCompletedAsset(),
                    assets->getTotalNumOfAsset());

        eng::Scene* scene = nullptr;
        const auto oneScene = sceneSheets().find(_options.sheet);
        if (oneScene != sceneSheets().end()) {
            scene = oneScene->second();
        } else {
            std::vector<ContactSheet::Entry> entries = ContactSheet::entries();
            int pages = ContactSheet::pageCount(entries.size());
            if (_options.page < 1 || _options.page > pages) {
                std::fprintf(stderr, "farm_gallery: the contact sheet has %d pages\n", pages);
                _noSuchPage = true;
                return false;
            }
            scene = ContactSheet::createPage(entries, _options.page);
        }
        if (!scene) return false;
        director->runWithScene(scene);
        return true;
    }
    bool noSuchPage() const { return _noSuchPage; }

private:
    const Options& _options;
    bool _noSuchPage = false;
};

int run(eng::WindowHost& host, GalleryApplication& application, const Options& options) {
    if (!host.launch()) {
        if (application.noSuchPage()) return kNoSuchPage;
        std::fprintf(stderr, "farm_gallery: launch failed\n");
        return 1;
    }
    if (options.frames <= 0) {
        host.run();
        return 0;
    }
    // Fixed steps, so a screenshot shows the same moment however slowly
    // the frames draw.
    for (int frame = 1; frame <= options.frames && host.pumpEvents(); ++frame) {
        if (frame == options.frames && !options.screenshot.empty()) {
            host.requestScreenshot(options.screenshot);
        }
        host.step(kFrameSeconds);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) return 1;
    wireFloors();
    eng::FileUtils::getInstance()->setResourceRoot(options.resources);
    // The game's root is the folder above the pack, and some resources are
    // named from there ("res/shop_item/ShopList.txt"): that folder is
    // searched too, after the pack, so the build shop has its rows.
    std::filesystem::path pack = std::filesystem::absolute(options.resources).lexically_normal();
    if (pack.filename().empty()) pack = pack.parent_path();
    eng::FileUtils::getInstance()->addSearchPath(pack.parent_path().string());
    _padPhone = options.layouts;
    ScratchSettings settings;
    if (!settings.ok()) {
        std::fprintf(stderr, "farm_gallery: cannot make a scratch folder for its settings\n");
        return 1;
    }

    GalleryApplication application(options);
    int status = 1;
    {
        eng::WindowHost host(&application, eng::WindowOptions{"Farm gallery", 1280, 720});
        if (!host.isOpen()) {
            std::fprintf(stderr,
                         "farm_gallery: no display; it draws pages to be looked at "
                         "(run it under xvfb-run for screenshots)\n");
            return 1;
        }
        status = run(host, application, options);
        eng::Director::getInstance()->reset();
    }
    return status;
}
