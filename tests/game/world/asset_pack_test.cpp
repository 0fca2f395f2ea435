/*
 * Checks the packaged files against what the game asks of them, reading the files directly instead
 * of running the asset loader. A table of needs, keyed by skeleton name, is matched with the
 * skeletons in asset_list, and one shared checker looks up the animations, skins, slots and bones,
 * both for these and for skeletons read straight from their files. Other tests go through
 * pictures, sheets, sounds, packed frames, particles, shaders, item pictures and the shop's lists.
 * Relative paths are looked up under "res" of the source tree, which the fixture sets before each
 * test.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/gl_program.h"
#include "engine/render/image.h"
#include "engine/render/plist_reader.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture2d.h"
#include "engine/resources/file_utils.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_json.h"
#include "game/data/static/shop_manager.h"
#include "game/world/asset_list.h"
#include "tests/game/world/asset_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Names = std::vector<std::string>;

// Counts from 1 up to and including count, without leading zeros: numbered("task", 9) gives
// "task1" to "task9". A count of zero gives an empty list.
Names numbered(const std::string& prefix, int count, const std::string& suffix = "") {
    Names names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

// Takes its first list by value, so the caller's list, such as kMachine, is left as it was. Order
// is kept and repeated names are not removed.
Names join(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the farm's objects, the story and the dialogues ask of each skeleton.
struct SkeletonNeeds {
    // The key of the row: it must equal the name of an asset_list::Skeleton exactly, or that entry
    // is reported as having no needs.
    std::string name;
    Names animations;
    Names skins = {};
    // Each of these slots must also show a mesh in the default skin, which is more than the other
    // lists ask: for them it is enough that the name is found.
    Names slots = {};
    Names bones = {};
    // Whether some slot must show a bounding box. It is on unless a row says otherwise, and as the
    // last field it can only be turned off by a row that also fills in the three lists before it,
    // if only with {}.
    bool bounds = true;
};

// The part that the rows of several objects have in common. Those rows add their own extra names
// with join, so a name put in here is then asked of every skeleton whose row uses the list.
const Names kMachine = {"stop", "working"};
const Names kObstacle = {"idle", "click", "action"};
const Names kChicken = {"stand_A", "walk", "starve_A", "eat", "finish_A", "finish_B", "harvest"};

// Crosses three sizes with four steps into 12 names, from "2x2_working" to "4x4_open". One
// skeleton holds them all, so a missing size shows up as four failures.
Names constructionAnimations() {
    Names names;
    for (const char* size : {"2x2", "3x3", "4x4"}) {
        for (const char* step : {"_working", "_working_push", "_ready", "_open"}) {
            names.push_back(std::string(size) + step);
        }
    }
    return names;
}

const std::vector<SkeletonNeeds>& cacheNeeds() {
    // Built once, on the first call, and handed out by reference afterwards. The search in the
    // skeleton test takes begin() and end() from separate calls, which is only valid because both
    // come from this same vector.
    static const std::vector<SkeletonNeeds> needs = [] {
        // Rows are filled in field order: name, animations, skins, slots, bones, bounds. What a
        // row leaves out keeps its default, so {"roadsideshop", {"idle"}} asks for one animation
        // and a bounding box, while the "power_old" row asks for no name at all and still has the
        // durations of its animations checked.
        std::vector<SkeletonNeeds> list = {
            {"home",
             join({"idle_lv1", "idle_old"}, numbered("idle_old_off", 6)),
             {},
             numbered("old_body", 6)},
            {"roadsideshop", {"idle"}},
            {"barn",
             join({"idle_old", "idle", "push"}, numbered("idle_old_off", 6)),
             {"lv1"},
             numbered("old_body", 6)},
            {"silo",
             join({"idle_old", "idle", "push"}, numbered("idle_old_off", 4)),
             {"lv1"},
             numbered("body_main_old", 4)},
            {"newspaper_stand", {"idle_b"}},
            {"order_board", {"idle"}, {}, {}, join({"order_board"}, numbered("task", 9))},
            {"truck",
             {"up_left_stop", "up_left", "down_left_box", "left_box", "up_gold", "up"},
             {"empty", "box", "gold"}},
            {"dorothy", {"idle1", "idle2", "tired", "wave", "walk2"}},
            {"penny", {"idle", "flower", "wave", "walk"}},
            {"randy", {"idle", "windup", "wave", "walk"}},
            {"scarecrow", {"small_talk", "talk"}},
            {"construction", constructionAnimations()},
            {"butterflya", {"fly_A"}, {}, {}, {}, false},
            {"butterflyb", {"fly_B"}, {}, {}, {}, false},
            {"butterflyc", {"fly_B"}, {}, {}, {}, false},
            {"help_board", {"idle"}, {}, {}, {}, false},
            {"bakery", join(kMachine, {"push_open", "door_close"}), {"lv1"}},
            {"feedmill", join(kMachine, {"push"}), {"lv1"}},
            {"dairy", join(kMachine, {"push_open", "door_close"}), {"lv1"}},
            {"sugar_mill", join(kMachine, {"push_open"}), {"lv1"}},
            {"popcorn_pot", join(kMachine, {"push"}), {"lv1"}},
            {"bbq_grill", join(kMachine, {"push_open", "door_close"}), {"lv1"}},
            {"pie_oven", join(kMachine, {"push_open", "door_close"}), {"lv1"}},
            {"chicken", join(kChicken, {"stand_B"}), {}, {}, {}, false},
            {"cow", join(kChicken, {"activate"}), {}, {}, {}, false},
            {"pig",
             {"production_look", "production_RUN", "hungry", "hungry_look", "hungry_look2",
              "hungry_look3", "production_eat", "ready_wait", "ready_to_hungry"},
             {},
             {},
             {},
             false},
            {"guild_house_old", {"idle"}},
            {"power_old", {}, {}, {}, {}, false},
            {"01-02", {"tutorial-001", "tutorial-002"}, {}, {}, {}, false},
            {"03-05", {"tutorial-003", "tutorial-004", "tutorial-005"}, {}, {}, {}, false},
            {"06", {"tutorial-006"}, {}, {}, {}, false},
            {"08-09", {"tutorial-008", "tutorial-009"}, {}, {}, {}, false},
        };
        // Only the name and the animations are given, so each obstacle must have a bounding box as
        // well.
        for (const char* obstacle : {"stone_a", "stone_b", "stone_c", "tree_a_big", "tree_a_small",
                                     "tree_b_big", "tree_b_small", "pond"}) {
            list.push_back({obstacle, kObstacle});
        }
        // Gives "crop-01" to "crop-06"; the fixed zero in the prefix fits single digits only. With
        // the 32 rows written out above and the 8 obstacles, the table comes to 46 rows, and the
        // number of listed skeletons must be the same.
        for (int i = 1; i <= 6; ++i) {
            list.push_back({"crop-0" + std::to_string(i),
                            {"stage_a", "stage_b", "stage_c", "stage_d"},
                            {},
                            {},
                            {},
                            false});
        }
        return list;
    }();
    return needs;
}

// Looks only at what each slot shows by its own attachment name in the default skin. A box that is
// found just in another skin, or under a name its slot does not start with, is not counted.
bool hasBoundingBox(const eng::SkeletonData& data) {
    const eng::Skin* skin = data.getDefaultSkin();
    if (!skin) return false;
    for (const eng::SlotData& slot : data.getSlots()) {
        // Null when the default skin has nothing under that name for the slot; such a slot is
        // passed over.
        const eng::Attachment* attachment = skin->getAttachment(slot.index, slot.attachmentName);
        if (attachment && attachment->getType() == eng::AttachmentType::BOUNDING_BOX) return true;
    }
    return false;
}

// Missing animations, skins and bones are reported one by one and the check goes on. A missing
// slot, or one that shows nothing, ends the check of this skeleton, since the following lines use
// the pointer; the caller then carries on with its next entry. The text in where opens each
// message, as the same names recur in many skeletons.
void expectNeeds(const eng::SkeletonData& data, const SkeletonNeeds& needs,
                 const std::string& where) {
    for (const std::string& name : needs.animations) {
        EXPECT_NE(data.findAnimation(name), nullptr) << where << ": animation " << name;
    }
    for (const std::string& name : needs.skins)
        EXPECT_NE(data.findSkin(name), nullptr) << where << ": skin " << name;
    for (const std::string& name : needs.bones)
        EXPECT_NE(data.findBone(name), nullptr) << where << ": bone " << name;
    for (const std::string& name : needs.slots) {
        // Paint parts are hit-tested against the mesh each slot shows.
        const eng::SlotData* slot = data.findSlot(name);
        ASSERT_NE(slot, nullptr) << where << ": slot " << name;
        const eng::Attachment* shown =
            data.getDefaultSkin()->getAttachment(slot->index, slot->attachmentName);
        ASSERT_NE(shown, nullptr) << where << ": slot " << name << " shows nothing";
        EXPECT_EQ(shown->getType(), eng::AttachmentType::MESH) << where << ": slot " << name;
    }
    if (needs.bounds) {
        EXPECT_TRUE(hasBoundingBox(data)) << where << ": no bounding box";
    }
    // Goes through all the animations in the file, not just the needed ones, so an empty one that
    // no row names fails too.
    for (const auto& animation : data.getAnimations()) {
        EXPECT_GT(animation->getDuration(), 0.0f) << where << ": " << animation->getName();
    }
}

// Reads the files anew on each call and gives the caller data of its own. The result can be null,
// so the tests assert on it before use.
std::unique_ptr<eng::SkeletonData> readSkeleton(const std::string& json, const std::string& atlas) {
    return eng::SkeletonJson::readSkeletonDataFile(json, eng::Atlas::create(atlas), 1.0f);
}

// Asks only whether an image comes back; the pixels are not looked at.
bool decodes(const std::string& path) { return eng::Image::createWithImageFile(path) != nullptr; }

class AssetPackTest : public farmtest::AssetTest {};

TEST_F(AssetPackTest, EveryListedPictureSheetAndSoundIsThereInItsFormat) {
    // Set up before the first file is read, so that a complaint logged along the way fails the
    // test even when the call itself reports success.
    farmtest::LogCapture log;
    for (const asset_list::Texture& entry : asset_list::textures())
        EXPECT_TRUE(decodes(entry.path)) << entry.path;
    // Passes the listed picture along with the frame list, so the pair is tried together as
    // asset_list names it.
    for (const asset_list::SpriteSheet& sheet : asset_list::spriteSheets()) {
        EXPECT_TRUE(
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist, sheet.image))
            << sheet.plist;
    }
    Names sounds = join({asset_list::kBackgroundMusic}, asset_list::soundEffects());
    for (const std::string& sound : sounds) {
        // The size is tested first, so an empty or very short result fails without its bytes being
        // read. A bare frame starts with eleven set bits: for 0xff 0xfb, 0xfb & 0xe0 is 0xe0 and
        // the sound passes, while 0xff 0x1b gives 0x00 and fails.
        std::vector<unsigned char> bytes = eng::FileUtils::getInstance()->getDataFromFile(sound);
        // An ID3 tag or a bare MPEG frame sync.
        const bool mp3 =
            bytes.size() > 128 && ((bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') ||
                                   (bytes[0] == 0xff && (bytes[1] & 0xe0) == 0xe0));
        EXPECT_TRUE(mp3) << sound;
    }
    // The message is only put together when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(AssetPackTest, TheFramesTheDecorationsAndTheOrderBoardUseAreInTheirSheets) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // All the sheets are in before the first lookup, because frames are found by name alone and
    // the names below do not say which sheet holds them.
    for (const asset_list::SpriteSheet& sheet : asset_list::spriteSheets()) {
        ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet.plist, sheet.image)) << sheet.plist;
    }
    for (const char* frame : {"kegs.png", "dhalias.png", "wren_house.png", "daisies.png",
                              "hay_bale.png", "stone_road_a.png", "wheel_barrow.png", "lantern.png",
                              "lily_log.png", "bird_house.png", "wood_pile.png", "lupines.png"}) {
        EXPECT_NE(frames->getSpriteFrameByName(frame), nullptr) << frame;
    }
    // The board's marks live in the board skeleton's own picture.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("building/truckorderboard_images/order_board.plist",
                                                "building/truckorderboard_images/order_board.png"));
    EXPECT_NE(frames->getSpriteFrameByName("mission-task_v02.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("mission-task-tick.png"), nullptr);
}

// The packed sheets hold the pictures under their file names, without their
// clear borders: each frame, put back by its offset into its source size,
// must give the file's picture pixel for pixel, or a sprite asked for by
// that name would show something else or sit elsewhere.
TEST_F(AssetPackTest, EveryPackedFrameShowsItsFilesPictureWhereItWas) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // Counts the frames really compared. Names without a folder are skipped, so without the check
    // at the end a sheet whose names had lost their folders would pass with nothing compared.
    int compared = 0;
    for (const char* sheet : {"atlas/world-1", "atlas/icons-1"}) {
        const std::string plist = std::string(sheet) + ".plist";
        ASSERT_TRUE(frames->addSpriteFramesWithFile(plist)) << plist;
        // The whole sheet is decoded a second time as a plain image, as the comparison below needs
        // its bytes in memory.
        const eng::Image* page = eng::Image::createWithImageFile(std::string(sheet) + ".png");
        ASSERT_NE(page, nullptr) << sheet;
        eng::ValueMap contents;
        ASSERT_TRUE(eng::readPlistFile(plist, &contents));
        // The names come from the sheet's own list, so a newly packed picture is compared without
        // any change here.
        for (const auto& entry : contents.at("frames").asValueMap()) {
            const std::string& name = entry.first;
            // Frames of the decoration sheet have no file of their own.
            if (name.find('/') == std::string::npos) continue;
            const eng::Image* file = eng::Image::createWithImageFile(name);
            const eng::SpriteFrame* frame = frames->getSpriteFrameByName(name);
            ASSERT_TRUE(file && frame) << name;
            const eng::Rect& rect = frame->getRect();
            // The size before trimming must be the file's own size; the corner worked out below
            // rests on it.
            ASSERT_EQ(frame->getOriginalSize(), eng::Size(static_cast<float>(file->getWidth()),
                                                          static_cast<float>(file->getHeight())))
                << name;
            // The kept part's top-left corner in the picture, rows from the top.
            const int left =
                static_cast<int>((file->getWidth() - rect.size.width) / 2 + frame->getOffset().x);
            // The offset runs from the centre of the whole picture to the centre of the kept part,
            // with y pointing up, so it is added for the column and subtracted for the row. For a
            // 100 by 80 picture with a 60 by 40 kept part and an offset of (5, 10), left is 20 + 5
            // = 25 and top is 20 - 10 = 10.
            const int top =
                static_cast<int>((file->getHeight() - rect.size.height) / 2 - frame->getOffset().y);
            const int width = static_cast<int>(rect.size.width);
            const int height = static_cast<int>(rect.size.height);
            // Wrong pixels are added up and reported once per picture, where a check on each pixel
            // could print thousands of lines.
            int wrong = 0;
            for (int y = 0; y < file->getHeight(); ++y) {
                for (int x = 0; x < file->getWidth(); ++x) {
                    const unsigned char* own = file->getData() + 4 * (y * file->getWidth() + x);
                    // The right and bottom edges are outside: with left 25 and width 60, columns
                    // 25 to 84 are kept.
                    const bool kept = x >= left && x < left + width && y >= top && y < top + height;
                    if (!kept) {
                        // The sheet has nothing for a pixel outside the kept part, so it must be
                        // fully clear in the file. Otherwise the packing has cut away something
                        // visible.
                        wrong += own[3] != 0;
                        continue;
                    }
                    // A plain shift from the picture to the sheet, which holds only for frames
                    // stored unturned. With the kept part at (25, 10) and the frame at (200, 300)
                    // in the sheet, picture pixel (30, 12) is read from (205, 302).
                    const int sx = static_cast<int>(rect.origin.x) + x - left;
                    const int sy = static_cast<int>(rect.origin.y) + y - top;
                    // Four bytes to a pixel, the last one alpha, in rows without padding; the file
                    // and the sheet are both read this way.
                    const unsigned char* packed =
                        page->getData() + 4 * (sy * page->getWidth() + sx);
                    // Clear pixels may differ in colour; nothing shows of them.
                    wrong += own[3] == 0 ? packed[3] != 0 : !std::equal(own, own + 4, packed);
                }
            }
            EXPECT_EQ(wrong, 0) << name;
            ++compared;
        }
    }
    // A floor and not an exact count, so pictures can be added to the sheets without touching the
    // test.
    EXPECT_GT(compared, 150);
}

TEST_F(AssetPackTest, EveryCachedSkeletonHasWhatItsObjectsAskOfIt) {
    const auto& entries = asset_list::skeletons();
    // Each entry is matched with a row further down; as long as names are not repeated, equal
    // counts also rule out a row left behind for a skeleton no longer listed.
    ASSERT_EQ(entries.size(), cacheNeeds().size());
    std::set<std::string> decoded;  // the skeletons share sheets
    for (const asset_list::Skeleton& entry : entries) {
        // insert says whether the path is new, so a sheet named by many skeletons is decoded only
        // once.
        if (decoded.insert(entry.texture).second) {
            EXPECT_TRUE(decodes(entry.texture)) << entry.texture;
        }
        auto data = readSkeleton(entry.json, entry.atlas);
        ASSERT_NE(data, nullptr) << entry.name;
        // The loader builds the skeleton once the listed picture is in: it
        // must be the one the atlas draws from.
        for (const eng::AtlasPage& page : data->getAtlas()->getPages()) {
            ASSERT_NE(page.texture, nullptr) << entry.name << ": " << page.image;
            // The list holds paths relative to the search path while the texture knows its full
            // one, so the listed path is resolved before the two are compared.
            EXPECT_EQ(page.texture->getPath(),
                      eng::FileUtils::getInstance()->fullPathForFilename(entry.texture))
                << entry.name;
        }
        auto needs = std::find_if(cacheNeeds().begin(), cacheNeeds().end(),
                                  [&](const SkeletonNeeds& n) { return n.name == entry.name; });
        // Ends the whole test, because the row is used right after; a skeleton added to asset_list
        // therefore needs a row in cacheNeeds() too.
        ASSERT_NE(needs, cacheNeeds().end()) << entry.name;
        expectNeeds(*data, *needs, entry.name);
    }
}

TEST_F(AssetPackTest, SkeletonsReadStraightFromTheirFilesHaveTheirAnimations) {
    const Names story1 = {"01s_play", "01s_stop", "02s_play", "02s_stop", "03s_play", "03s_stop"};
    const Names story2 = {"04s_play",    "04s_stop",    "05s_01_play", "05s_01_stop",
                          "05s_02_play", "05s_02_stop", "05s_03_play", "05s_03_stop"};
    struct FileSkeleton {
        std::string json, atlas;
        Names animations;
    };
    // The names here are those of the files, not of asset_list, so these skeletons have no row in
    // cacheNeeds().
    const std::vector<FileSkeleton> files = {
        {"UI/intro_story/intro_story_s1s2s3.json",
         "UI/intro_story/intro_story_s1s2s3_images/storyPartOne.atlas", story1},
        {"UI/intro_story/intro_story_s4s5.json",
         "UI/intro_story/intro_story_s4s5_images/storyPartTwo.atlas", story2},
        {"npc/dorothy/dorothy_talk.json", "npc/dorothy/dorothy_talk.atlas", {"talk"}},
        {"npc/penny/penny_talk.json", "npc/penny/penny_talk.atlas", {"talk"}},
        {"npc/randy/randy_talk.json", "npc/randy/randy_talk.atlas", {"talk"}},
        {"npc/scarecrow/scarecrow.json", "npc/scarecrow/scarecrow.atlas", {"talk"}},
    };
    for (const FileSkeleton& file : files) {
        auto data = readSkeleton(file.json, file.atlas);
        ASSERT_NE(data, nullptr) << file.json;
        // A row made on the spot: only the animations are asked for, and no bounding box. The
        // file's path serves both as the name, which the checker does not use, and as the start of
        // each message.
        expectNeeds(*data, {file.json, file.animations, {}, {}, {}, false}, file.json);
        // No picture is listed for these skeletons, so it is only checked that each page of the
        // atlas has found one.
        for (const eng::AtlasPage& page : data->getAtlas()->getPages()) {
            EXPECT_NE(page.texture, nullptr) << file.atlas << ": " << page.image;
        }
    }
}

TEST_F(AssetPackTest, PicturesParticlesAndShadersLoadedByNameAreThere) {
    farmtest::LogCapture log;
    for (const char* picture : {"UI/intro_story/storyTextBox.png",
                                "UI/ui_images/light.png",
                                "UI/ui_images/loading.png",
                                "mapInfo/big_map/environment-grass.png",
                                "building/construction_images/construction-box-chicken.png",
                                "UI/ui_images/achievements_popup/award_icon_achi.png",
                                "UI/ui_images/friend_bar/photo.png",
                                "UI/ui_images/friend_bar/photo_followers.png",
                                "UI/ui_images/friend_bar/npc-randy-photo.png",
                                "product/repair-brush-orange.png",
                                "UI/ui_images/button_next_item.png",
                                "UI/ui_images/button_takeout.png",
                                "UI/ui_images/button_news_on.png",
                                "UI/ui_images/button_news_off.png",
                                "UI/ui_images/newspaper/cover_tabletsize.png",
                                "UI/ui_images/orders_popup/task_trash_b.png",
                                "UI/ui_images/transparent.png",
                                "UI/ui_images/setting_popup/flag/en_icon.png",
                                "UI/ui_images/setting_popup/flag/tw_icon.png",
                                "UI/ui_images/setting_popup/flag/in_icon.png"}) {
        EXPECT_TRUE(decodes(picture)) << picture;
    }
    for (const char* effect :
         {"effect/building_effcet.plist", "effect/help_effect.plist", "effect/bomb.plist",
          "effect/use_diamonds_a_v02.plist", "effect/use_diamonds_b_v02.plist"}) {
        EXPECT_NE(eng::ParticleSystem::create(effect), nullptr) << effect;
    }
    // The outline's fragment shader is built with both vertex shaders, since a program needs its
    // two halves to fit and one pair working says nothing of the other.
    for (const char* vertex : {"shader/spine.vsh", "shader/sprite.vsh"}) {
        EXPECT_NE(eng::GLProgram::createWithFilenames(vertex, "shader/whiteOutline.fsh"), nullptr)
            << vertex;
    }
    EXPECT_NE(eng::GLProgram::createWithFilenames("shader/spine.vsh", "shader/white.fsh"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Text that does not parse leaves the document null, so callers test IsObject() before they look
// anything up. Parse copies the strings it keeps, and the document can outlive the text it was
// read from.
rapidjson::Document readJson(const std::string& path) {
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(path);
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    return doc;
}

TEST_F(AssetPackTest, EveryItemAndModelOfTheDataSetHasItsPicture) {
    // The data set lies outside "res", so it is named by its path from the source tree and not
    // through the search path.
    rapidjson::Document data = readJson(farmtest::sourceDir() + "server/data/static-data.json");
    ASSERT_TRUE(data.IsObject());
    // Each family of the data set keeps its pictures in a folder of its own, and the key of a
    // member is the file name: a key "x" under "items" needs "product/x.png".
    for (const auto& [family, folder] :
         {std::pair{"items", "product/"}, std::pair{"world_objects", "shop_item/"}}) {
        ASSERT_TRUE(data.HasMember(family));
        // An empty family would run the loop below zero times and pass without a single picture
        // being checked.
        ASSERT_GT(data[family].MemberCount(), 0u);
        for (const auto& member : data[family].GetObject()) {
            const std::string path = std::string(folder) + member.name.GetString() + ".png";
            EXPECT_TRUE(decodes(path)) << path;
        }
    }
}

TEST_F(AssetPackTest, TheShopListFillsEveryTabAndTheRanchOutlinesAreThere) {
    // Has to come before the lists are read. The shop is one object for the whole process and the
    // fixture does not reset it, so it stays filled after this test.
    ShopManager::getInstance()->setData();
    const ShopManager& shop = *ShopManager::getInstance();
    // The order of the ids is compared as well as the ids. The extra brackets keep the macro from
    // taking the commas inside the braces as separate arguments.
    EXPECT_EQ(shop.getRanchItemList(), (Names{"productionbuilding-farm", "ranchbuilding-01",
                                              "ranchbuilding-02", "ranchbuilding-03"}));
    EXPECT_EQ(shop.getAnimalItemList(),
              (Names{"productproducer-01", "productproducer-02", "productproducer-03"}));
    EXPECT_EQ(shop.getMachineItemList().size(), 7u);
    EXPECT_EQ(shop.getDecorationItemList().size(), 12u);
    // Goes over the lists by pointer, so all four are checked in one loop without being copied.
    for (const Names* tab : {&shop.getRanchItemList(), &shop.getAnimalItemList(),
                             &shop.getMachineItemList(), &shop.getDecorationItemList()}) {
        for (const std::string& id : *tab) EXPECT_TRUE(decodes("shop_item/" + id + ".png")) << id;
    }

    rapidjson::Document bodies = readJson("building/ranch_bodies.json");
    // Tested from the outside in, so that a missing member stops the test here before the lookups
    // that count on it.
    ASSERT_TRUE(bodies.IsObject() && bodies.HasMember("rigidBodies") &&
                bodies["rigidBodies"].IsArray());
    Names names;
    for (const auto& body : bodies["rigidBodies"].GetArray()) {
        names.push_back(body["name"].GetString());
        EXPECT_TRUE(body.HasMember("origin"));
        // An empty list has no first polygon to look at. Of the polygons only the first is
        // measured, and it needs three entries, the fewest corners that enclose an area.
        ASSERT_TRUE(body["polygons"].IsArray() && !body["polygons"].Empty());
        EXPECT_GE(body["polygons"][0].Size(), 3u);
    }
    // One comparison settles the number of bodies, their order and the spelling of their names.
    EXPECT_EQ(names, (Names{"ChickenRanch", "CowRanch", "PigRanch"}));
}

}  // namespace
