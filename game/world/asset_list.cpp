/*
 * Names the files the farm needs before it is shown and hands them out as lists for AssetManager
 * to walk. Small helpers build the paths that follow a folder pattern, and the exceptions are
 * written out in full. Each list is built on its first request and then kept. Entry order is load
 * order within a list, while AssetManager sets the order between lists. Its kTotalAssets must
 * match them: 7 textures, 6 sheets, 46 skeletons, the music, and all effects as one make 61.
 */
#include "game/world/asset_list.h"

namespace asset_list {

namespace {

std::vector<Texture> buildTextures() {
    // The other pictures are frames of the sheets below; these are too large
    // to share one. The map's tile sets are here too, with the mipmaps the
    // map gives its layers, so that neither they nor their mipmaps are made
    // on the main thread after the pack, when the map is built.
    return {{"mapInfo/big_map/image/big_map.png", true},
            {"mapInfo/big_map/image/map_mark.png", true},
            {"mapInfo/big_map/ground_tiles.png", true},
            {"mapInfo/big_map/color.png", true},
            {"UI/ui_images/production_popup/production_5_itembox.png", false},
            // "bg_a_550..png" is the file's real name.
            {"UI/ui_images/shop_bar_image/bg_a_550..png", false},
            {"tutorial/crops_multiply.png", false}};
}

// The world's skeletons draw from the shared sheet their atlases name.
const char* const kWorldSheet = "atlas/world-1.png";

// The folder must end with a slash. "building/" and "home" give "building/home_images/home.atlas"
// and "building/home.json"; the name is also the cache key.
Skeleton regular(const std::string& folder, const std::string& name) {
    return {name, kWorldSheet, folder + name + "_images/" + name + ".atlas",
            folder + name + ".json", true};
}

// Here atlas and JSON lie side by side: "truck" gives "npc/truck/truck.atlas" and
// "npc/truck/truck.json".
Skeleton npc(const std::string& name) {
    const std::string base = "npc/" + name + "/" + name;
    return {name, kWorldSheet, base + ".atlas", base + ".json", true};
}

// Names must be unique, since the cache keeps the first entry of a name and drops later ones. Each
// entry is queued and counted by itself, even where many share one picture, so adding one raises
// the total by one.
std::vector<Skeleton> buildSkeletons() {
    std::vector<Skeleton> list;
    for (const char* name : {"home", "roadsideshop", "barn", "silo"}) {
        list.push_back(regular("building/", name));
    }
    // Written out because the atlas folder lacks the "_images" ending that regular() adds.
    list.push_back({"newspaper_stand", kWorldSheet,
                    "building/newspaper_stand/newspaper_stand.atlas",
                    "building/newspaper_stand.json", true});
    // Also written out: the image folder's name differs from the skeleton's.
    list.push_back({"order_board", kWorldSheet, "building/truckorderboard_images/order_board.atlas",
                    "building/order_board.json", true});
    for (const char* name : {"truck", "dorothy", "penny", "randy", "scarecrow"}) {
        list.push_back(npc(name));
    }
    list.push_back(regular("building/", "construction"));
    // Three atlases over one skeleton file.
    for (const char* name : {"butterflya", "butterflyb", "butterflyc"}) {
        // The atlas name serves as the key, so the three variants stay separate entries although
        // their JSON path is the same.
        const std::string images = std::string("building/butterfly_images/") + name;
        list.push_back({name, kWorldSheet, images + ".atlas", "building/butterfly.json", true});
    }
    for (const char* name : {"help_board", "bakery", "feedmill", "dairy", "sugar_mill",
                             "popcorn_pot", "bbq_grill", "pie_oven"}) {
        list.push_back(regular("building/", name));
    }
    for (const char* name : {"chicken", "cow", "pig"})
        list.push_back(regular("ranch_animal/", name));
    for (const char* name : {"stone_a", "stone_b", "stone_c", "tree_a_big", "tree_a_small",
                             "tree_b_big", "tree_b_small", "pond"}) {
        list.push_back(regular("env/", name));
    }
    const char* cropWords[] = {"wheat", "corn", "soybean", "sugarcane", "carrot", "indigo"};
    // A crop's place in the array makes its key: "wheat" at 0 becomes "crop-01" and "indigo" at 5
    // becomes "crop-06". Reordering the words would give keys to other crops, and a new word also
    // needs a higher loop bound.
    for (int i = 0; i < 6; ++i) {
        const std::string word = cropWords[i];
        list.push_back({"crop-0" + std::to_string(i + 1), kWorldSheet,
                        "building/farm_slot/crops/images/" + word + ".atlas",
                        "building/farm_slot/crops/" + word + ".json", true});
    }
    list.push_back(regular("building/", "guild_house_old"));
    list.push_back(regular("building/", "power_old"));
    // The tutorial movies are not mipmapped; "03-05" and "06" share one
    // picture and atlas.
    list.push_back({"01-02", "tutorial/01-02_images/01-02.png", "tutorial/01-02_images/01-02.atlas",
                    "tutorial/tutorial-001-002.json", false});
    // The movies name their own pictures instead of the world sheet, so their paths are spelled
    // out here.
    list.push_back({"03-05", "tutorial/03-06_images/03-06.png", "tutorial/03-06_images/03-06.atlas",
                    "tutorial/tutorial-003-005.json", false});
    list.push_back({"06", "tutorial/03-06_images/03-06.png", "tutorial/03-06_images/03-06.atlas",
                    "tutorial/tutorial-006.json", false});
    list.push_back({"08-09", "tutorial/08-09_images/08-09.png", "tutorial/08-09_images/08-09.atlas",
                    "tutorial/tutorial-008-009.json", false});
    return list;
}

std::vector<std::string> buildSoundEffects() {
    std::vector<std::string> list;
    // Each folder brings its own trailing slash: "Crop/" and "crop_harvest.mp3" give
    // "sound/effect/Crop/crop_harvest.mp3". Keep the mixed capitals of the folders, as they matter
    // on case-sensitive file systems.
    auto add = [&list](const std::string& folder, std::initializer_list<const char*> names) {
        for (const char* name : names) list.push_back("sound/effect/" + folder + name);
    };
    add("background/", {"bgm_environment_main.mp3", "bgm_environment_chicken.mp3",
                        "bgm_environment_cow.mp3", "bgm_environment_pig.mp3"});
    add("Crop/", {"crop_harvest.mp3"});
    add("General_sfx/",
        {"general_coin_increase.mp3", "general_xp_increase.mp3", "general_levelup.mp3",
         "general_fly_to_storage.mp3", "general_high.mp3", "general_low.mp3"});
    add("Remove/", {"remove_pond.mp3", "remove_stone.mp3", "remove_tree.mp3"});
    add("Tap_On/",
        {"tap_on_chicken.mp3", "tap_on_construction.mp3", "tap_on_cow.mp3",
         "tap_on_crop_sickle.mp3", "tap_on_farmplot.mp3", "tap_on_machine.mp3",
         "tap_on_machine_collectproduct.mp3", "tap_on_machine_product_icon.mp3", "tap_on_pig.mp3",
         "tap_on_pond.mp3", "tap_on_stone.mp3", "tap_on_treebush.mp3"});
    add("Truck_order/",
        {"truck_collect_order.mp3", "truck_engine_depart.mp3", "truck_engine_return.mp3",
         "truck_send_order.mp3", "truck_start_horn.mp3"});
    return list;
}

}  // namespace

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what lets other files link to this one.
const char* const kBackgroundMusic = "sound/bgm/bgm.mp3";

// The local static is filled once, on the first call, so the returned reference stays valid and
// callers may loop over it without a copy. The other list getters work the same way.
const std::vector<Texture>& textures() {
    static const std::vector<Texture> list = buildTextures();
    return list;
}

const std::vector<SpriteSheet>& spriteSheets() {
    // An entry without a third value takes the struct's default and gets mipmaps; only the icons
    // sheet turns them off. The world sheet's image path must stay equal to kWorldSheet, so that
    // skeletons and frames share one cached texture.
    static const std::vector<SpriteSheet> list = {
        {"mapInfo/big_map/road.plist", "mapInfo/big_map/road.png"},
        {"mapInfo/big_map/sea.plist", "mapInfo/big_map/sea.png"},
        {"mapInfo/big_map/guild_house.plist", "mapInfo/big_map/guild_house_plist.png"},
        {"mapInfo/big_map/guild_train.plist", "mapInfo/big_map/guild_train_plist.png"},
        // The world's pictures, skeletons and decorations, and the items' and
        // the interface's pictures: frames named by the pictures' file names.
        {"atlas/world-1.plist", "atlas/world-1.png"},
        {"atlas/icons-1.plist", "atlas/icons-1.png", false},
    };
    return list;
}

const std::vector<std::string>& soundEffects() {
    static const std::vector<std::string> list = buildSoundEffects();
    return list;
}

const std::vector<Skeleton>& skeletons() {
    static const std::vector<Skeleton> list = buildSkeletons();
    return list;
}

}  // namespace asset_list
