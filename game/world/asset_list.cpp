#include "game/world/asset_list.h"

namespace asset_list {

namespace {

void addAll(std::vector<Texture>* out, const std::string& folder,
            std::initializer_list<const char*> names, bool mipmap) {
    for (const char* name : names) out->push_back({folder + name, mipmap});
}

std::vector<Texture> buildTextures() {
    std::vector<Texture> list;
    addAll(&list, "mapInfo/big_map/",
           {"cliff.png", "color.png", "decoration-fence-post.png", "decoration-fence-slats.png",
            "edge.png", "flower.png", "guild_road.png", "guild_road_b.png", "pond.png",
            "stone_a.png", "stone_b.png", "stone_c.png", "tracks.png", "tree_a_big.png",
            "tree_a_small.png", "tree_b_big.png", "tree_b_small.png"},
           true);
    addAll(&list, "mapInfo/big_map/image/", {"big_map.png", "map_mark.png"}, true);
    addAll(&list, "building/", {"ranch_images/ranch_images.png", "farm_slot/farm-plot.png"}, true);
    addAll(&list, "product/",
           {"coin.png",
            "crop-01.png",
            "crop-02.png",
            "crop-03.png",
            "crop-04.png",
            "crop-05.png",
            "crop-06.png",
            "exp.png",
            "gxp.png",
            "farm-collector.png",
            "feed-01.png",
            "feed-02.png",
            "feed-03.png",
            "parts-a-01.png",
            "parts-a-02.png",
            "parts-a-03.png",
            "parts-b-01.png",
            "parts-b-02.png",
            "parts-b-03.png",
            "premium-coin.png",
            "product-01-01.png",
            "product-01-02.png",
            "product-01-03.png",
            "product-03-01.png",
            "product-03-02.png",
            "product-03-03.png",
            "product-04-01.png",
            "product-04-02.png",
            "product-04-03.png",
            "product-05-01.png",
            "product-06-01.png",
            "product-06-02.png",
            "product-07-01.png",
            "help.png",
            "ranch-item-chicken.png",
            "ranch-item-cow.png",
            "ranch-item-pig.png",
            "rawproduct-01.png",
            "rawproduct-02.png",
            "rawproduct-03.png",
            "supply-01-a.png",
            "supply-01-b.png",
            "supply-01-c.png",
            "supply-02-a.png",
            "supply-02-b.png",
            "supply-02-c.png"},
           false);
    addAll(&list, "shop_item/",
           {"decoration-001.png",        "decoration-002.png",          "decoration-003.png",
            "decoration-004.png",        "decoration-005.png",          "decoration-006.png",
            "decoration-008.png",        "decoration-009.png",          "decoration-011.png",
            "decoration-012.png",        "decoration-013.png",          "decoration-014.png",
            "productionbuilding-01.png", "productionbuilding-02.png",   "productionbuilding-03.png",
            "productionbuilding-04.png", "productionbuilding-05.png",   "productionbuilding-06.png",
            "productionbuilding-07.png", "productionbuilding-farm.png", "productproducer-01.png",
            "productproducer-02.png",    "productproducer-03.png",      "ranchbuilding-01.png",
            "ranchbuilding-02.png",      "ranchbuilding-03.png"},
           false);
    addAll(&list, "UI/ui_images/",
           {"help_effect.png", "dummy_icon.png", "icon_coin.png", "icon_diamond.png",
            "title_wood_M_v04.png", "ui-btn-move-arrowBack.png", "ui-btn-move-arrowFront.png"},
           false);
    addAll(&list, "UI/ui_images/production_popup/",
           {"barn_icon.png",
            "button_more.png",
            "button_next_item.png",
            "button_speedup.png",
            "button_speedup_friend.png",
            "help_waiting_time.png",
            "machine_star_off.png",
            "machine_star_on.png",
            "page_off.png",
            "page_on.png",
            "production_1_itembox.png",
            "production_2_itembox.png",
            "production_3_itembox.png",
            "production_5_itembox.png",
            "production_barn_icon.png",
            "production_silo_icon.png",
            "production_slot_effect.png",
            "product_box.png",
            "silo_icon.png",
            "ui-btn-arrow.png"},
           false);
    addAll(&list, "UI/ui_images/popup_style/",
           {"popup_a.png", "popup_b.png", "popup_c.png", "popup_c_arrow.png", "popup_d.png"},
           false);
    // "bg_a_550..png" is the file's real name.
    addAll(
        &list, "UI/ui_images/shop_bar_image/",
        {"arrow_button.png",    "bg_a_371.png",        "bg_a_550..png",       "bg_b.png",
         "itemize_icon_01.png", "itemize_icon_02.png", "itemize_icon_03.png", "itemize_icon_04.png",
         "itemize_icon_05.png", "itemize_icon_06.png", "itemize_icon_07.png", "itemize_icon_08.png",
         "more_arrow.png",      "shop_button_off.png", "shop_button_on.png",  "shop_icon_01.png",
         "shop_icon_02.png",    "shop_icon_03.png",    "shop_icon_04.png",    "shop_icon_05.png",
         "title_shop.png"},
        false);
    addAll(
        &list, "UI/ui_images/roadside_shop/",
        {"alert.png", "arrow.png", "box.png", "long_button_green.png", "news_icon.png",
         "not_enough_level_notice.png", "pricetag.png", "table.png", "shelter.png", "pillar.png"},
        false);
    list.push_back({"tutorial/crops_multiply.png", false});
    list.push_back({"UI/ui_images/click_here_arrow.png", false});
    // Queued last, and loaded once more below as the decoration sheet's texture.
    list.push_back({"decoration/decoration.png", true});
    return list;
}

Skeleton regular(const std::string& folder, const std::string& name) {
    return {name, folder + name + "_images/" + name + ".png",
            folder + name + "_images/" + name + ".atlas", folder + name + ".json", true};
}

Skeleton npc(const std::string& name) {
    const std::string base = "npc/" + name + "/" + name;
    return {name, base + ".png", base + ".atlas", base + ".json", true};
}

std::vector<Skeleton> buildSkeletons() {
    std::vector<Skeleton> list;
    for (const char* name : {"home", "roadsideshop", "barn", "silo"}) {
        list.push_back(regular("building/", name));
    }
    list.push_back({"newspaper_stand", "building/newspaper_stand/newspaper_stand.png",
                    "building/newspaper_stand/newspaper_stand.atlas",
                    "building/newspaper_stand.json", true});
    list.push_back({"order_board", "building/truckorderboard_images/order_board.png",
                    "building/truckorderboard_images/order_board.atlas",
                    "building/order_board.json", true});
    for (const char* name : {"truck", "dorothy", "penny", "randy", "scarecrow"}) {
        list.push_back(npc(name));
    }
    list.push_back(regular("building/", "construction"));
    // Three atlases over one skeleton file.
    for (const char* name : {"butterflya", "butterflyb", "butterflyc"}) {
        const std::string images = std::string("building/butterfly_images/") + name;
        list.push_back({name, images + ".png", images + ".atlas", "building/butterfly.json", true});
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
    for (int i = 0; i < 6; ++i) {
        const std::string word = cropWords[i];
        list.push_back({"crop-0" + std::to_string(i + 1),
                        "building/farm_slot/crops/images/" + word + ".png",
                        "building/farm_slot/crops/images/" + word + ".atlas",
                        "building/farm_slot/crops/" + word + ".json", true});
    }
    list.push_back(regular("building/", "guild_house_old"));
    list.push_back(regular("building/", "power_old"));
    // The tutorial movies are not mipmapped; "03-05" and "06" share one
    // picture and atlas.
    list.push_back({"01-02", "tutorial/01-02_images/01-02.png", "tutorial/01-02_images/01-02.atlas",
                    "tutorial/tutorial-001-002.json", false});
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

const char* const kBackgroundMusic = "sound/bgm/bgm.mp3";

const std::vector<Texture>& textures() {
    static const std::vector<Texture> list = buildTextures();
    return list;
}

const std::vector<SpriteSheet>& spriteSheets() {
    static const std::vector<SpriteSheet> list = {
        {"mapInfo/big_map/road.plist", "mapInfo/big_map/road.png"},
        {"mapInfo/big_map/sea.plist", "mapInfo/big_map/sea.png"},
        {"mapInfo/big_map/guild_house.plist", "mapInfo/big_map/guild_house_plist.png"},
        {"mapInfo/big_map/guild_train.plist", "mapInfo/big_map/guild_train_plist.png"},
        {"decoration/decoration.plist", "decoration/decoration.png"},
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
