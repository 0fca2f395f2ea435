"""Single pictures: map pieces, item and shop icons, and the interface's
buttons, panels and marks."""

import json
import os

from PIL import ImageDraw

import draw
from names import ITEMS, WORLD_OBJECTS, short_label
from newspaper_textures import newspaper_textures
from sheets import DECORATIONS, decoration_picture

GREEN, WOOD, CREAM = (90, 170, 70, 255), (150, 100, 55, 255), (250, 240, 215, 255)
BLUE, RED, GOLD = (60, 130, 210, 255), (210, 70, 60, 255), (250, 200, 40, 255)


def rgba(color):
    return tuple(color) + (255,) if len(color) == 3 else tuple(color)


def fence(w, h, posts_only):
    img = draw.canvas(w, h)
    d = ImageDraw.Draw(img)
    if posts_only:
        d.rectangle((w * 0.35, h * 0.05, w * 0.65, h * 0.98), fill=WOOD, outline=draw.outline(WOOD))
        d.polygon([(w * 0.35, h * 0.05), (w * 0.5, 0), (w * 0.65, h * 0.05)], fill=draw.shade(WOOD, 1.2))
    else:
        for y in (0.25, 0.6):
            d.polygon([(0, h * y), (w, h * (y - 0.2)), (w, h * (y - 0.08)), (0, h * (y + 0.12))], fill=WOOD,
                      outline=draw.outline(WOOD))
    return img


def tracks(w, h):
    img = draw.canvas(w, h)
    d = ImageDraw.Draw(img)
    for k in range(6):
        x = w * (0.1 + 0.15 * k)
        d.line((x, h * 0.75 - k * h * 0.08, x + w * 0.12, h * 0.95 - k * h * 0.08), fill=WOOD, width=6)
    d.line((0, h * 0.75, w, h * 0.25), fill=(120, 120, 130, 255), width=4)
    d.line((w * 0.1, h * 0.95, w, h * 0.5), fill=(120, 120, 130, 255), width=4)
    return img


def cliff(w, h):
    img = draw.canvas(w, h)
    d = ImageDraw.Draw(img)
    rock = (150, 120, 90, 255)
    d.polygon([(0, h * 0.3), (w / 2, 0), (w, h * 0.3), (w, h), (0, h)], fill=rock, outline=draw.outline(rock))
    d.polygon([(0, h * 0.3), (w / 2, 0), (w, h * 0.3), (w / 2, h * 0.45)], fill=GREEN)
    for k in range(4):
        d.line((w * 0.1 + k * w * 0.22, h * 0.5, w * 0.18 + k * w * 0.22, h * 0.95), fill=draw.shade(rock, 0.7),
               width=3)
    return img


def flowers(w, h):
    img = draw.canvas(w, h)
    d = ImageDraw.Draw(img)
    colors = [(240, 90, 120, 255), (250, 220, 60, 255), (250, 250, 250, 255), (160, 100, 230, 255)]
    for k in range(12):
        x, y = w * (0.1 + 0.07 * k), h * (0.3 + 0.45 * ((k * 7) % 5) / 5)
        d.line((x, y, x, y + 12), fill=(60, 130, 50, 255), width=2)
        d.ellipse((x - 6, y - 6, x + 6, y + 6), fill=colors[k % 4])
    return img


def big_map(w, h):
    """The whole farm seen from above: grass, a road, fields and the sea."""
    img = draw.canvas(w, h)
    d = ImageDraw.Draw(img)
    draw.diamond(d, w / 2, h / 2, w - 2, h - 2, (120, 180, 80, 255), (70, 120, 50, 255))
    d.polygon([(w * 0.05, h * 0.5), (w * 0.5, h * 0.95), (w * 0.55, h * 0.9), (w * 0.1, h * 0.45)],
              fill=(210, 190, 150, 255))
    d.polygon([(w * 0.6, h * 0.1), (w * 0.95, h * 0.45), (w, h * 0.5), (w, 0), (w * 0.5, 0)], fill=(60, 130, 200, 255))
    for i in range(3):
        for j in range(3):
            draw.diamond(d, w * (0.4 + 0.06 * i - 0.06 * j), h * (0.55 + 0.06 * i + 0.06 * j), w * 0.1, h * 0.1,
                         (130, 85, 50, 255), (80, 50, 30, 255))
    return img


def map_mark(size):
    img = draw.canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse((size * 0.2, size * 0.05, size * 0.8, size * 0.65), fill=RED, outline=draw.outline(RED), width=2)
    d.polygon([(size * 0.25, size * 0.45), (size * 0.5, size * 0.98), (size * 0.75, size * 0.45)], fill=RED)
    d.ellipse((size * 0.38, size * 0.2, size * 0.62, size * 0.44), fill=(255, 255, 255, 255))
    return img


def ranch_ground(w, h):
    img = draw.canvas(w, h)
    d = ImageDraw.Draw(img)
    draw.diamond(d, w / 2, h / 2 + 10, w - 4, h - 24, (190, 160, 100, 255), (120, 90, 50, 255))
    for k in range(9):
        f = k / 8
        for (ax, ay), (bx, by) in (((0, 0.5), (0.5, 0)), ((0.5, 0), (1, 0.5))):
            x, y = w * (ax + (bx - ax) * f), (h - 24) * (ay + (by - ay) * f) + 22
            d.rectangle((x - 3, y - 20, x + 3, y), fill=WOOD)
    d.line((2, h / 2 - 2, w / 2, 10), fill=WOOD, width=4)
    d.line((w / 2, 10, w - 2, h / 2 - 2), fill=WOOD, width=4)
    return img


def ranch_fence(w, h, side):
    """One front edge of the ranch ground's fence, on a canvas of the ground's size, drawn over the animals."""
    img = draw.canvas(w, h)
    d = ImageDraw.Draw(img)
    mid, bottom = h / 2 + 10, h - 2
    (ax, ay), (bx, by) = ((2, mid), (w / 2, bottom)) if side == "a" else ((w / 2, bottom), (w - 2, mid))
    d.line((ax, ay - 16, bx, by - 16), fill=WOOD, width=4)
    d.line((ax, ay - 7, bx, by - 7), fill=WOOD, width=3)
    for k in range(9):
        x, y = ax + (bx - ax) * k / 8, ay + (by - ay) * k / 8
        d.rectangle((x - 3, y - 22, x + 3, y), fill=WOOD)
    return img


def map_textures():
    big_map_dir = "mapInfo/big_map/"
    out = {
        "cliff.png": cliff(192, 160), "color.png": draw.iso_tile(192, 96, (120, 180, 80, 255), (100, 160, 60, 255)),
        "decoration-fence-post.png": fence(24, 80, True), "decoration-fence-slats.png": fence(96, 64, False),
        "edge.png": draw.iso_tile(192, 96, (100, 160, 70, 255), (150, 120, 80, 255), 7), "flower.png": flowers(160, 80),
        "guild_road.png": draw.iso_tile(192, 96, (200, 180, 140, 255), (170, 150, 110, 255), 5),
        "guild_road_b.png": draw.iso_tile(192, 96, (185, 165, 125, 255), (160, 140, 100, 255), 9),
        "pond.png": draw.pond(300, 170), "stone_a.png": draw.stone(100, 80, 1), "stone_b.png": draw.stone(120, 90, 2),
        "stone_c.png": draw.stone(220, 150, 3), "tracks.png": tracks(192, 120),
        "tree_a_big.png": draw.tree(160, 220, (60, 140, 60, 255), True),
        "tree_a_small.png": draw.tree(110, 150, (80, 160, 60, 255), False),
        "tree_b_big.png": draw.tree(160, 220, (40, 110, 70, 255), True),
        "tree_b_small.png": draw.tree(110, 150, (50, 120, 80, 255), False),
    }
    pictures = {big_map_dir + name: img for name, img in out.items()}
    pictures[big_map_dir + "image/big_map.png"] = big_map(768, 384)
    pictures[big_map_dir + "image/map_mark.png"] = map_mark(64)
    pictures[big_map_dir + "environment-grass.png"] = draw.iso_tile(192, 96, (110, 175, 75, 255), (90, 150, 60, 255), 11)
    pictures["building/ranch_images/ranch_images.png"] = ranch_ground(480, 280)
    for side in ("a", "b"):
        pictures["building/ranch_images/ranch_fence_%s.png" % side] = ranch_fence(480, 280, side)
    pictures["building/farm_slot/farm-plot.png"] = draw.soil_patch(192, 96)
    pictures["building/construction_images/construction-box-chicken.png"] = draw.construction_box(280, 220)
    return pictures


def item_picture(item_id, color):
    """A small picture of the item for its icon, where a shape reads better
    than a badge alone."""
    if item_id.startswith("crop-"):
        words = ["wheat", "corn", "soybean", "sugarcane", "carrot", "indigo"]
        return draw.plant(80, 70, words[int(item_id[-1]) - 1], 2)
    if item_id == "rawproduct-01":
        img = draw.canvas(60, 60)
        ImageDraw.Draw(img).ellipse((14, 6, 46, 54), fill=(250, 245, 230, 255), outline=(170, 160, 140, 255), width=2)
        return img
    if item_id == "coin" or item_id == "premium-coin":
        return None
    img = draw.canvas(64, 64)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((10, 10, 54, 54), radius=12, fill=color, outline=draw.outline(color), width=3)
    return img


def product_icons(static_items):
    pictures = {}
    ids = sorted(set(ITEMS) | set(static_items))
    for item_id in ids:
        english, _, _, color = ITEMS.get(item_id, (item_id, "", "", (200, 200, 200)))
        color = rgba(color)
        pictures["product/%s.png" % item_id] = draw.icon(96, color, short_label(english),
                                                         picture=item_picture(item_id, color))
    pictures["product/coin.png"] = draw.icon(96, GOLD, "$")
    pictures["product/premium-coin.png"] = draw.icon(96, (90, 200, 250, 255), "D", shape="square")
    pictures["product/exp.png"] = draw.star(96, (250, 210, 60, 255))
    pictures["product/gxp.png"] = draw.star(96, (120, 200, 120, 255))
    # The tickets some decorations are sold for (achievement rewards).
    pictures["product/ticket-01.png"] = draw.icon(96, (230, 90, 120, 255), "Ticket", shape="square")
    pictures["product/help.png"] = draw.icon(96, (240, 180, 40, 255), "Help")
    pictures["product/farm-collector.png"] = draw.icon(96, (180, 180, 190, 255), "Sickle")
    pictures["product/repair-brush-orange.png"] = draw.icon(96, (240, 140, 40, 255), "Brush", shape="square")
    for animal, picture in (("chicken", draw.chicken(70, 70)),
                            ("cow", draw.quadruped(80, 60, (250, 250, 245, 255), (40, 40, 40, 255))),
                            ("pig", draw.quadruped(80, 60, (245, 170, 180, 255)))):
        pictures["product/ranch-item-%s.png" % animal] = draw.icon(96, (200, 230, 170, 255), "Collect",
                                                                   picture=picture)
    return pictures


def shop_picture(model_id, size=128):
    english = WORLD_OBJECTS.get(model_id, (model_id,))[0]
    deco = {m: (frame, s) for m, frame, s in DECORATIONS}
    if model_id in deco:
        frame, s = deco[model_id]
        picture = decoration_picture(frame, s)
    elif model_id.startswith("productproducer-"):
        picture = [draw.chicken(80, 80), draw.quadruped(100, 75, (250, 250, 245, 255), (40, 40, 40, 255)),
                   draw.quadruped(100, 75, (245, 170, 180, 255))][int(model_id[-1]) - 1]
    elif model_id.startswith("ranchbuilding-"):
        picture = ranch_ground(160, 100)
    elif model_id == "productionbuilding-farm":
        picture = draw.soil_patch(120, 60)
    elif model_id.startswith("obstacle-"):
        picture = {"a": draw.tree(80, 110, (60, 140, 60, 255), model_id[9] == "2"),
                   "b": draw.stone(100, 80, 1 if model_id[9] == "1" else 3), "c": draw.pond(120, 70)}[model_id[-1]]
    else:
        from skeletons import MACHINES
        kinds = list(MACHINES.values())
        wall, roof = kinds[int(model_id[-1]) - 1][:2]
        picture = draw.building(140, 140, wall, roof)
    return draw.icon(size, (235, 225, 200, 255), short_label(english), shape="square", picture=picture)


def ui_textures():
    ui = "UI/ui_images/"
    pp, ps, sb, rs = ui + "production_popup/", ui + "popup_style/", ui + "shop_bar_image/", ui + "roadside_shop/"
    p = {
        ui + "help_effect.png": draw.glow(96, (250, 230, 120, 255)), ui + "dummy_icon.png": draw.icon(64, (200, 200, 200, 255), "?"),
        ui + "icon_coin.png": draw.icon(64, GOLD, "$"), ui + "icon_diamond.png": draw.icon(64, (90, 200, 250, 255), "D", "square"),
        ui + "title_wood_M_v04.png": draw.button(320, 72, WOOD, radius=12),
        ui + "ui-btn-move-arrowBack.png": draw.arrow(64, 48, GREEN, "left"),
        ui + "ui-btn-move-arrowFront.png": draw.arrow(64, 48, GREEN, "right"),
        ui + "click_here_arrow.png": draw.arrow(64, 80, (250, 200, 40, 255), "down"),
        ui + "light.png": draw.glow(128, (255, 250, 200, 255)), ui + "loading.png": draw.icon(64, BLUE, "..."),
        ui + "button_next_item.png": draw.button(72, 72, BLUE, ">"),
        ui + "button_takeout.png": draw.button(72, 72, RED, "<"),
        ui + "button_news_on.png": draw.button(96, 48, GREEN, "ON"), ui + "button_news_off.png": draw.button(96, 48, (150, 150, 150, 255), "OFF"),
        ui + "transparent.png": draw.canvas(8, 8),
        ui + "achievements_popup/award_icon_achi.png": draw.star(80, (250, 180, 40, 255)),
        ui + "friend_bar/photo.png": draw.panel(96, 96, CREAM), ui + "friend_bar/photo_followers.png": draw.panel(96, 96, (220, 240, 200, 255)),
        ui + "friend_bar/npc-randy-photo.png": draw.icon(96, (200, 230, 170, 255), "", "square",
                                                         draw.person(60, 100, (70, 150, 90, 255), (60, 40, 30, 255), (200, 170, 90, 255))),
        ui + "orders_popup/task_trash_b.png": draw.icon(80, RED, "X", "square"),
        # Plain: the close button's own title draws its "X".
        ps + "button_close.png": draw.icon(80, RED, ""),
        pp + "barn_icon.png": draw.icon(64, RED, "Barn", "square"), pp + "silo_icon.png": draw.icon(64, BLUE, "Silo", "square"),
        pp + "button_more.png": draw.button(64, 64, GREEN, "+"), pp + "button_next_item.png": draw.button(64, 64, BLUE, ">"),
        pp + "button_speedup.png": draw.button(120, 56, (90, 200, 250, 255), "Speed"),
        pp + "button_speedup_friend.png": draw.button(120, 56, (120, 200, 120, 255), "Help"),
        pp + "help_waiting_time.png": draw.icon(64, (240, 180, 40, 255), "Wait"),
        pp + "machine_star_off.png": draw.star(40, (160, 160, 160, 255)), pp + "machine_star_on.png": draw.star(40, GOLD),
        pp + "page_off.png": draw.icon(20, (160, 160, 160, 255), ""), pp + "page_on.png": draw.icon(20, GOLD, ""),
        # The object menus' page dots stand under the menu, over the field or
        # building it belongs to.
        pp + "page_dot.png": draw.dot(22, CREAM, (70, 45, 20, 255)),
        pp + "production_1_itembox.png": draw.panel(120, 120, CREAM), pp + "production_2_itembox.png": draw.panel(220, 120, CREAM),
        pp + "production_3_itembox.png": draw.panel(320, 120, CREAM), pp + "production_4_itembox.png": draw.panel(420, 120, CREAM),
        pp + "production_5_itembox.png": draw.panel(520, 120, CREAM),
        # A job's countdown bar: the groove and the fill stretched over its share.
        pp + "progress_bar_bg.png": draw.panel(240, 28, (90, 70, 50, 255)), pp + "progress_bar_fill.png": draw.button(240, 20, GREEN),
        pp + "production_barn_icon.png": draw.icon(56, RED, "Barn"), pp + "production_silo_icon.png": draw.icon(56, BLUE, "Silo"),
        pp + "production_slot_effect.png": draw.glow(96, (255, 255, 180, 255)),
        pp + "product_box.png": draw.panel(96, 96, CREAM), pp + "ui-btn-arrow.png": draw.arrow(48, 48, GREEN, "right"),
        ps + "popup_a.png": draw.panel(400, 300, CREAM), ps + "popup_b.png": draw.panel(400, 300, (235, 220, 190, 255)),
        ps + "popup_c.png": draw.panel(300, 160, (255, 250, 235, 255)), ps + "popup_c_arrow.png": draw.arrow(40, 30, CREAM, "down"),
        ps + "popup_d.png": draw.panel(500, 360, (230, 210, 170, 255)),
        sb + "arrow_button.png": draw.button(56, 56, GREEN, ">"), sb + "bg_a_371.png": draw.panel(371, 200, CREAM),
        sb + "bg_a_550..png": draw.panel(550, 200, CREAM), sb + "bg_b.png": draw.panel(300, 400, (235, 220, 190, 255)),
        sb + "more_arrow.png": draw.arrow(40, 40, GREEN, "down"),
        # The build shop's tabs and title plate: their icons and the title's
        # text are drawn over them.
        sb + "shop_button_off.png": draw.button(120, 56, (170, 170, 170, 255)),
        sb + "shop_button_on.png": draw.button(120, 56, GOLD), sb + "title_shop.png": draw.button(240, 64, WOOD),
        rs + "alert.png": draw.icon(48, RED, "!"), rs + "arrow.png": draw.arrow(48, 48, GREEN, "right"),
        rs + "box.png": draw.panel(120, 100, (200, 150, 90, 255)), rs + "long_button_green.png": draw.button(240, 64, GREEN),
        rs + "news_icon.png": draw.icon(64, BLUE, "News", "square"), rs + "not_enough_level_notice.png": draw.panel(240, 80, (240, 200, 200, 255)),
        rs + "pricetag.png": draw.icon(56, (250, 250, 240, 255), "$", "square"), rs + "table.png": draw.panel(300, 120, WOOD),
        rs + "shelter.png": draw.building(300, 200, (230, 200, 150, 255), (220, 60, 60, 255), shop=True),
        rs + "pillar.png": fence(24, 160, True),
        # The visitor request menu's answers: sell, refuse, wait.
        ui + "visitor_request/button_sell.png": draw.button(240, 64, GREEN),
        ui + "visitor_request/button_refuse.png": draw.button(240, 64, RED),
        ui + "visitor_request/button_wait.png": draw.button(240, 64, BLUE),
        "tutorial/crops_multiply.png": crops_multiply(),
        "UI/intro_story/storyTextBox.png": draw.panel(960, 200, (255, 250, 235, 230)),
    }
    p.update(hud_textures(ui + "hud/"))
    for n in range(1, 9):
        p[sb + "itemize_icon_%02d.png" % n] = draw.icon(64, (200, 230, 170, 255), str(n), "square")
    for n, text in enumerate(["Farm", "Animal", "Machine", "Deco", "Other"], 1):
        p[sb + "shop_icon_%02d.png" % n] = draw.icon(80, (200, 230, 170, 255), text, "square")
    for code, colors in (("en", ((30, 60, 140), (200, 30, 40))), ("tw", ((200, 30, 40), (30, 60, 140))),
                         ("in", ((210, 30, 40), (250, 250, 250)))):
        flag = draw.canvas(72, 48)
        d = ImageDraw.Draw(flag)
        d.rectangle((0, 0, 71, 23), fill=rgba(colors[0]))
        d.rectangle((0, 24, 71, 47), fill=rgba(colors[1]))
        draw.label(d, 36, 24, code.upper(), 18)
        p[ui + "setting_popup/flag/%s_icon.png" % code] = flag
    p.update(setting_popup_textures(ui + "setting_popup/"))
    p.update(achievement_textures(ui + "achievements_popup/"))
    p.update(friend_bar_textures(ui + "friend_bar/"))
    p.update(newspaper_textures(ui))
    p.update(order_board_textures(ui + "orders_popup/"))
    p.update(guild_chat_textures(ui + "guild_chat/"))
    p.update(sell_popup_textures(rs, pp))
    p.update(guild_textures(ui + "guild/"))
    return p


def sell_popup_textures(rs, pp):
    """The sell popup's steppers and its silo and barn tabs (the store's icon on a tab)."""
    tabs = {}
    for store in ("silo", "barn"):
        for state, color in (("on", GOLD), ("off", (175, 160, 140, 255))):
            tab = draw.button(96, 104, color, radius=18)
            draw.paste(tab, draw.icon(64, BLUE if store == "silo" else RED, store.capitalize(), "square"), 16, 18)
            tabs[rs + "tab_%s_%s.png" % (store, state)] = tab
    tabs[rs + "button_minus.png"] = draw.button(64, 64, RED, "-")
    tabs[rs + "button_plus.png"] = draw.button(64, 64, GREEN, "+")
    return tabs


def achievement_textures(ap):
    """The achievement rows: tier stars, progress bar, reward icons and the claim button."""
    grey = (170, 170, 170, 255)
    claim = draw.button(150, 60, GREEN)
    draw.paste(claim, draw.star(44, GOLD), 53, 8)
    return {ap + "award_icon_small_on.png": draw.star(48, GOLD), ap + "award_icon_small_off.png": draw.star(48, grey),
            ap + "slot_bg.png": draw.panel(760, 132, (255, 248, 230, 255)),
            ap + "xp_bar_bg.png": draw.button(260, 30, (120, 100, 80, 255), radius=15),
            ap + "xp_bar_fill.png": draw.button(260, 30, GREEN, radius=15),
            ap + "exp_icon.png": draw.icon(40, (120, 200, 90, 255), "XP"),
            ap + "claim_button.png": claim}


def friend_bar_textures(fb):
    """The friends bar: its wooden board, the two tabs and the level star."""
    return {fb + "bar_bg.png": draw.panel(1280, 190, (190, 140, 85, 255)),
            fb + "tab_on.png": draw.button(200, 56, GOLD, radius=14),
            fb + "tab_off.png": draw.button(200, 56, (175, 160, 140, 255), radius=14),
            fb + "level_star.png": draw.star(48, GOLD),
            fb + "player_photo.png": draw.icon(96, (220, 235, 250, 255), "", "square",
                                               draw.person(60, 100, BLUE, (90, 60, 30, 255)))}
def guild_chat_textures(gc):
    """The guild chat's side panel, its tabs, rows and buttons."""
    hide = draw.button(56, 120, WOOD, radius=14)
    draw.paste(hide, draw.arrow(36, 44, CREAM, "left"), 10, 38)
    return {
        gc + "panel_bg.png": draw.panel(440, 720, (120, 80, 45, 240), border=(70, 45, 20, 255)),
        gc + "list_bg.png": draw.panel(400, 560, (235, 220, 190, 255)),
        gc + "tab_on.png": draw.button(180, 64, (235, 220, 190, 255), radius=18),
        gc + "tab_off.png": draw.button(180, 64, (170, 130, 85, 255), radius=18),
        gc + "row_bg.png": draw.panel(400, 100, CREAM, border=(190, 160, 120, 255)),
        gc + "row_flash.png": draw.panel(400, 100, (255, 230, 120, 200), border=GOLD),
        gc + "button_send.png": draw.button(110, 56, GREEN, "Send"),
        gc + "button_help.png": draw.button(130, 56, GREEN),
        gc + "button_guild.png": draw.icon(80, GOLD, "Guild"),
        gc + "button_hide.png": hide,
    }


def guild_textures(gd):
    """The guild join popup's benefits and spinner, the guild board's tabs and
    the help offer's panel."""
    spinner = draw.canvas(64, 64)
    d = ImageDraw.Draw(spinner)
    # Twelve dots fading round the ring: turning, it reads as waiting.
    import math
    for i in range(12):
        a = -math.pi / 2 + i * math.pi / 6
        x, y, r = 32 + 23 * math.cos(a), 32 + 23 * math.sin(a), 3 + i * 0.35
        d.ellipse((x - r, y - r, x + r, y + r), fill=(90, 170, 70, 60 + i * 16), outline=(40, 80, 30, 60 + i * 16))
    help_icon = draw.icon(64, BLUE, "")
    draw.paste(help_icon, draw.person(28, 40, GREEN, (90, 60, 30, 255)), 8, 12)
    draw.paste(help_icon, draw.person(28, 40, RED, (60, 40, 30, 255)), 28, 12)
    train = draw.icon(64, (230, 230, 220, 255), "", "square")
    draw.paste(train, draw.truck(56, 36, "box"), 4, 14)
    p = {gd + "spinner.png": spinner,
         gd + "benefit_coin.png": draw.icon(64, GOLD, "$"),
         gd + "benefit_xp.png": draw.icon(64, GREEN, "XP"),
         gd + "benefit_help.png": help_icon,
         gd + "benefit_train.png": train,
         gd + "help_panel.png": draw.panel(480, 112, (255, 248, 228, 255), border=(150, 100, 55, 255))}
    grey = (170, 160, 150, 255)
    for name, text in (("home", "Home"), ("level", "Level"), ("rank", "Rank")):
        p[gd + "tab_%s_on.png" % name] = draw.button(130, 72, (235, 220, 190, 255), text, radius=16)
        p[gd + "tab_%s_off.png" % name] = draw.button(130, 72, grey, text, radius=16)
    return p


def order_board_textures(op):
    """The truck order menu's slot cards, detail panel, buttons and marks."""
    paper, grey = (255, 248, 225, 255), (200, 195, 185, 255)
    card = draw.panel(170, 150, paper, border=WOOD)
    d = ImageDraw.Draw(card)
    d.ellipse((77, 6, 93, 22), fill=RED, outline=draw.outline(RED))
    trash_card = draw.panel(170, 150, grey, border=(130, 125, 115, 255))
    hourglass = draw.canvas(170, 150)
    h = ImageDraw.Draw(hourglass)
    h.polygon([(65, 30), (105, 30), (85, 62), (105, 94), (65, 94), (85, 62)],
              fill=(240, 235, 220, 255), outline=(110, 100, 90, 255))
    h.polygon([(75, 88), (95, 88), (85, 74)], fill=(220, 180, 90, 255))
    trash_card.alpha_composite(hourglass)
    tick = draw.canvas(48, 48)
    t = ImageDraw.Draw(tick)
    t.ellipse((2, 2, 45, 45), fill=GREEN, outline=draw.outline(GREEN), width=2)
    t.line([(12, 25), (21, 34), (36, 14)], fill=(255, 255, 255, 255), width=6)
    go = draw.button(180, 64, GREEN)
    go.alpha_composite(draw.truck(90, 56, "box"), (45, 2))
    trash = draw.button(100, 64, RED)
    b = ImageDraw.Draw(trash)
    b.rectangle((36, 22, 64, 52), fill=(250, 250, 250, 255), outline=(120, 40, 30, 255), width=2)
    b.rectangle((30, 15, 70, 21), fill=(250, 250, 250, 255), outline=(120, 40, 30, 255), width=2)
    for x in (44, 50, 56):
        b.line([(x, 27), (x, 47)], fill=(120, 40, 30, 255), width=2)
    line = draw.panel(330, 66, (255, 252, 240, 255), border=(200, 170, 120, 255))
    return {op + "task_bg.png": card, op + "trash_bg.png": trash_card, op + "done.png": tick,
            op + "button_go.png": go, op + "button_trash.png": trash, op + "item_line.png": line,
            op + "detail_bg.png": draw.panel(370, 530, (245, 230, 195, 255)),
            op + "board_bg.png": draw.panel(1040, 620, (170, 120, 70, 255), border=(100, 65, 35, 255)),
            # Already packed: changing its size would need the atlases repacked.
            op + "task_trash_b.png": draw.icon(80, RED, "X", "square")}


def setting_popup_textures(sp):
    """The settings popups' toggles, switches, selected frame and name field."""
    p = {sp + "sound_icon.png": draw.icon(96, BLUE, "FX"), sp + "music_icon.png": draw.icon(96, (160, 100, 230, 255), "BGM"),
         sp + "language_button.png": draw.button(140, 96, (240, 230, 200, 255), radius=16),
         sp + "switch_on.png": draw.button(110, 52, GREEN, "ON", radius=26),
         sp + "switch_off.png": draw.button(110, 52, (150, 150, 150, 255), "OFF", radius=26),
         sp + "input_bg.png": draw.panel(440, 70, (255, 255, 255, 255))}
    frame = draw.canvas(104, 80)
    ImageDraw.Draw(frame).rounded_rectangle((2, 2, 101, 77), radius=12, outline=GOLD, width=6)
    p[sp + "selected_frame.png"] = frame
    return p


def hud_textures(hud):
    """The head-up display's buttons, bars and badges, the level-up popup's
    tick and new mark, and the collect bars' frame."""
    dark, grey = (60, 45, 30, 200), (150, 150, 160, 255)
    return {
        hud + "button_settings.png": draw.icon(80, grey, "Set"),
        hud + "button_shop.png": draw.icon(96, GOLD, "Shop", "square"),
        hud + "button_friends.png": draw.icon(96, GREEN, "Friends"),
        hud + "button_chat.png": draw.icon(96, BLUE, "Chat"),
        hud + "button_home.png": draw.icon(96, (230, 140, 50, 255), "Home", "square"),
        hud + "button_follow.png": draw.button(120, 44, GREEN, "Follow"),
        hud + "button_tick.png": draw.button(180, 64, GREEN, "OK"),
        hud + "bar_back.png": draw.panel(64, 32, dark, border=(40, 28, 16, 255)),
        hud + "bar_fill.png": draw.button(64, 28, GREEN, radius=8),
        hud + "money_back.png": draw.panel(200, 56, dark, border=(40, 28, 16, 255)),
        hud + "badge.png": draw.icon(36, RED, ""),
        hud + "level_star.png": draw.star(76, GOLD),
        hud + "new_mark.png": draw.icon(48, RED, "NEW"),
    }


def crops_multiply():
    img = draw.panel(360, 200, (170, 215, 120, 255))
    draw.paste(img, draw.plant(100, 90, "wheat", 2), 20, 60)
    d = ImageDraw.Draw(img)
    draw.label(d, 180, 100, "1 > 2", 40)
    draw.paste(img, draw.plant(100, 90, "wheat", 2), 230, 40)
    draw.paste(img, draw.plant(100, 90, "wheat", 2), 250, 80)
    return img


def write_all(root, data_dir):
    with open(os.path.join(data_dir, "static-data.json"), encoding="utf-8") as f:
        static = json.load(f)
    pictures = {}
    pictures.update(map_textures())
    pictures.update(product_icons(static["items"]))
    models = sorted(set(static["world_objects"]))
    pictures.update({"shop_item/%s.png" % m: shop_picture(m) for m in models})
    pictures.update(ui_textures())
    for path, img in pictures.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        img.save(full, optimize=True)
    return static
