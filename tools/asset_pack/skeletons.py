"""Every skeleton of the pack: the cache entries the asset loader reads and
the ones the story and the dialogues load straight from their files."""

import os

from PIL import ImageDraw

import draw
from skeleton_writer import Anim, Part, write_skeleton

OLD_WOOD = (150, 138, 118, 255)

CROP_WORDS = ["wheat", "corn", "soybean", "sugarcane", "carrot", "indigo"]

# Walls, roofs, tap animations and the machines' sizes on the map, by cache
# name.
MACHINES = {
    "bakery": ((200, 110, 80, 255), (150, 60, 50, 255), "push_open", (356, 392)),
    "feedmill": ((210, 190, 140, 255), (90, 130, 60, 255), "push", (430, 410)),
    "dairy": ((240, 240, 235, 255), (60, 110, 190, 255), "push_open", (604, 554)),
    "sugar_mill": ((240, 220, 150, 255), (200, 140, 40, 255), "push_open", (286, 270)),
    "popcorn_pot": ((230, 80, 70, 255), (250, 230, 120, 255), "push", (398, 325)),
    "bbq_grill": ((90, 90, 95, 255), (190, 70, 40, 255), "push_open", (318, 260)),
    "pie_oven": ((190, 150, 110, 255), (170, 70, 90, 255), "push_open", (380, 430)),
}


def regular(root, folder, name):
    base = os.path.join(root, folder)
    return (os.path.join(base, name + ".json"), os.path.join(base, name + "_images", name + ".atlas"),
            os.path.join(base, name + "_images", name + ".png"))


def loops(names, duration=2.0, motion="bob", amount=3.0):
    return {n: Anim(duration, motion, amount) for n in names}


def paint_parts(w, h, prefix, count):
    """Weathered grey planks over the building in two rows, one per paint
    slot, as meshes so a tap can be tested against each; grey on every wall,
    so what is still to paint shows."""
    columns = count // 2
    pw, ph = int(w * 0.7 / columns), int(h * 0.16)
    parts = []
    for i in range(count):
        img = draw.canvas(pw, ph)
        d = ImageDraw.Draw(img)
        d.rectangle((0, 0, pw - 1, ph - 1), fill=OLD_WOOD, outline=(70, 50, 30, 255))
        for k in range(1, 3):
            d.line((0, ph * k / 3, pw, ph * k / 3), fill=(90, 70, 50, 255))
        col, row = i % columns, i // columns
        parts.append(Part("%s%d" % (prefix, i + 1), img, x=-w * 0.35 + pw * (col + 0.5),
                          y=h * 0.1 + row * h * 0.2, mesh=True))
    return parts


def paint_offs(prefix, count):
    return {"idle_old_off%d" % (i + 1): Anim(0.3, "squash", 0.02, switches={"%s%d" % (prefix, i + 1): [(0, None)]})
            for i in range(count)}


def write_building(root, name, wall, roof, anims, skins=("lv1",), paint=None, painted_idle="idle", size=(300, 300),
                   **kind):
    json_path, atlas, page = regular(root, "building/", name)
    w, h = size
    body = draw.building(w, h, wall, roof, **kind) if name != "silo" else draw.silo_tower(w, h, wall, roof)
    parts = [Part("body", body)]
    # The first level looks like the picture itself; real art can give each
    # level a region of its own.
    skin_map = {skin: {"body": "body"} for skin in skins}
    if paint:
        prefix, count = paint
        parts += paint_parts(w, h, prefix, count)
        anims.update(paint_offs(prefix, count))
        # A launched building is built again with its new idle loop, which
        # keeps every old part off.
        anims[painted_idle].switches = {"%s%d" % (prefix, i + 1): [(0, None)] for i in range(count)}
    write_skeleton(json_path, atlas, page, parts, anims, skins=skin_map)


def write_buildings(root):
    barn_wall, barn_roof = (190, 50, 40, 255), (240, 240, 230, 255)
    write_building(root, "home", (240, 220, 180, 255), (200, 70, 60, 255),
                   dict(idle_lv1=Anim(3.0, "squash", 0.01), idle_old=Anim(3.0, "squash", 0.01)), skins=(),
                   paint=("old_body", 6), painted_idle="idle_lv1", size=(384, 360), chimney=True)
    write_building(root, "roadsideshop", (230, 200, 150, 255), (220, 60, 60, 255), loops(["idle"]), skins=(),
                   size=(300, 260), shop=True)
    write_building(root, "barn", barn_wall, barn_roof,
                   dict(idle_old=Anim(3.0, "squash", 0.01), idle=Anim(3.0, "squash", 0.01),
                        push=Anim(0.5, "squash", 0.08)), paint=("old_body", 6), size=(320, 320))
    write_building(root, "silo", (200, 200, 210, 255), (80, 120, 190, 255),
                   dict(idle_old=Anim(3.0, "squash", 0.01), idle=Anim(3.0, "squash", 0.01),
                        push=Anim(0.5, "squash", 0.08)), paint=("body_main_old", 4), size=(200, 340))
    for name, (wall, roof, tap, size) in MACHINES.items():
        anims = dict(stop=Anim(2.0, "squash", 0.01), working=Anim(1.0, "squash", 0.04))
        anims[tap] = Anim(0.6, "squash", 0.08)
        if tap == "push_open":
            anims["door_close"] = Anim(0.4, "squash", 0.03)
        write_building(root, name, wall, roof, anims, size=size, chimney=name in ("bakery", "pie_oven"),
                       flat=name in ("feedmill", "sugar_mill"))
    write_building(root, "guild_house_old", (180, 150, 110, 255), (110, 80, 140, 255), loops(["idle"]),
                   skins=(), size=(300, 340))
    write_building(root, "power_old", (160, 160, 150, 255), (90, 90, 90, 255), loops(["idle"]), skins=(),
                   size=(240, 260), flat=True)

    # The stand and the order board keep their pictures in folders of their own.
    stand = os.path.join(root, "building", "newspaper_stand")
    write_skeleton(os.path.join(root, "building", "newspaper_stand.json"), os.path.join(stand, "newspaper_stand.atlas"),
                   os.path.join(stand, "newspaper_stand.png"),
                   [Part("body", draw.signboard(160, 200, (60, 110, 170, 255), "NEWS"))], loops(["idle_b"]))
    write_order_board(root)

    json_path, atlas, page = regular(root, "building/", "construction")
    sizes = {2: 200, 3: 280, 4: 360}
    parts = [Part("box%d" % n, draw.construction_box(px, int(px * 0.8)), shown=(n == 3)) for n, px in sizes.items()]
    anims = {}
    for n in sizes:
        show = {"box%d" % m: [(0, "box%d" % m if m == n else None)] for m in sizes}
        anims["%dx%d_working" % (n, n)] = Anim(1.0, "squash", 0.03, switches=show)
        anims["%dx%d_working_push" % (n, n)] = Anim(0.4, "squash", 0.08, switches=show)
        anims["%dx%d_ready" % (n, n)] = Anim(1.2, "hop", 8, switches=show)
        anims["%dx%d_open" % (n, n)] = Anim(1.0, "shrink", switches=show)
    write_skeleton(json_path, atlas, page, parts, anims)

    json_path, atlas, page = regular(root, "building/", "help_board")
    write_skeleton(json_path, atlas, page, [Part("body", draw.signboard(120, 120, (240, 180, 40, 255), "HELP"))],
                   loops(["idle"], 1.5, "hop", 6), with_bounds=False)

    wings = {"butterflya": (250, 170, 40, 255), "butterflyb": (120, 170, 250, 255), "butterflyc": (240, 120, 200, 255)}
    for name, wing in wings.items():
        folder = os.path.join(root, "building", "butterfly_images")
        write_skeleton(os.path.join(root, "building", "butterfly.json"), os.path.join(folder, name + ".atlas"),
                       os.path.join(folder, name + ".png"), [Part("wing", draw.butterfly(48, 40, wing))],
                       dict(fly_A=Anim(1.6, "hop", 30), fly_B=Anim(2.0, "hop", 40)), with_bounds=False)


def write_order_board(root):
    """The board's page also holds the task marker and tick frames, which the
    board registers as a sprite sheet of its own."""
    folder = os.path.join(root, "building", "truckorderboard_images")
    board = draw.signboard(240, 220, (150, 100, 60, 255))
    marker = draw.icon(40, (250, 240, 210, 255), "", shape="square")
    tick = draw.canvas(40, 40)
    d = ImageDraw.Draw(tick)
    d.line((6, 22, 16, 34, 34, 6), fill=(40, 170, 60, 255), width=7)
    parts = [Part("body", board, bone="order_board"),
             Part("mission-task_v02", marker, shown=False), Part("mission-task-tick", tick, shown=False)]
    bones = [("order_board", "body", 0, 0)]
    for i in range(9):
        bones.append(("task%d" % (i + 1), "order_board", -60 + (i % 3) * 60, 180 - (i // 3) * 45))
    write_skeleton(os.path.join(root, "building", "order_board.json"), os.path.join(folder, "order_board.atlas"),
                   os.path.join(folder, "order_board.png"), parts, loops(["idle"], 3.0, "squash", 0.01), bones=bones)
    from sheets import write_sheet_plist, region_boxes
    boxes = region_boxes(os.path.join(folder, "order_board.atlas"))
    write_sheet_plist(os.path.join(folder, "order_board.plist"), "order_board.png",
                      {n + ".png": boxes[n] for n in ("mission-task_v02", "mission-task-tick")})


# The dialogues' scales of the talking skeletons, and the height a talking
# visitor has in a dialogue's layout.
TALK_SCALES = {"dorothy": 4.65, "penny": 4.5, "randy": 3.3}
TALK_HEIGHT = 440.0


def write_npcs(root):
    people = {
        "dorothy": ((230, 90, 140, 255), (150, 80, 40, 255), None,
                    ["idle1", "idle2", "tired", "wave"], "walk2"),
        "penny": ((250, 200, 60, 255), (240, 190, 90, 255), None, ["flower", "idle", "wave"], "walk"),
        "randy": ((70, 150, 90, 255), (60, 40, 30, 255), (200, 170, 90, 255), ["windup", "idle", "wave"], "walk"),
    }
    for name, (shirt, hair, hat, idles, walk) in people.items():
        base = os.path.join(root, "npc", name, name)
        anims = {n: Anim(2.0 + 0.5 * i, "sway" if n == "wave" else "bob", 6 if n == "wave" else 2)
                 for i, n in enumerate(idles)}
        anims[walk] = Anim(0.8, "hop", 6)
        picture = draw.person(90, 160, shirt, hair, hat)
        write_skeleton(base + ".json", base + ".atlas", base + ".png", [Part("body", picture)], anims)
        # The dialogues scale each talking skeleton by its own factor; drawn at
        # the factor's inverse, every visitor stands as tall there.
        talk = os.path.join(root, "npc", name, name + "_talk")
        part = Part("body", picture, scale=TALK_HEIGHT / (picture.height * TALK_SCALES[name]))
        write_skeleton(talk + ".json", talk + ".atlas", talk + ".png", [part],
                       {"talk": Anim(0.6, "squash", 0.03)}, with_bounds=False)
    base = os.path.join(root, "npc", "scarecrow", "scarecrow")
    write_skeleton(base + ".json", base + ".atlas", base + ".png", [Part("body", draw.scarecrow(120, 180))],
                   {"small_talk": Anim(1.2, "sway", 4), "talk": Anim(0.6, "squash", 0.03)})
    base = os.path.join(root, "npc", "truck", "truck")
    looks = [Part("body", draw.truck(220, 140, "empty"))] + [
        Part("skin_" + load, draw.truck(220, 140, load)) for load in ("empty", "box", "gold")]
    anims = {n: Anim(0.5, "hop", 3) for n in ("up_left", "down_left_box", "left_box", "up_gold", "up")}
    anims["up_left_stop"] = Anim(2.0, "squash", 0.01)
    write_skeleton(base + ".json", base + ".atlas", base + ".png", looks, anims,
                   skins={load: {"body": "skin_" + load} for load in ("empty", "box", "gold")})


def write_animals(root):
    animals = {
        "chicken": (draw.chicken(90, 90), ["stand_A", "stand_B", "finish_A", "finish_B", "harvest", "eat"],
                    ["walk", "starve_A"]),
        "cow": (draw.quadruped(160, 120, (250, 250, 245, 255), spots=(40, 40, 40, 255), snout=(240, 180, 180, 255)),
                ["stand_A", "activate", "finish_A", "finish_B", "harvest", "eat"], ["walk", "starve_A"]),
        "pig": (draw.quadruped(130, 100, (245, 170, 180, 255), snout=(230, 130, 150, 255)),
                ["production_look", "production_eat", "ready_wait", "ready_to_hungry"],
                ["production_RUN", "hungry", "hungry_look", "hungry_look2", "hungry_look3"]),
    }
    for name, (picture, moves, walks) in animals.items():
        anims = {n: Anim(1.5, "squash", 0.05) for n in moves}
        anims.update({n: Anim(0.8, "hop", 5) for n in walks})
        write_skeleton(*regular(root, "ranch_animal/", name), [Part("body", picture)], anims, with_bounds=False)


def obstacle_anims():
    return {"idle": Anim(3.0, "sway", 1.0), "click": Anim(0.5, "squash", 0.1), "action": Anim(1.0, "shrink")}


def write_env(root):
    pictures = {
        "stone_a": draw.stone(100, 80, 1), "stone_b": draw.stone(120, 90, 2), "stone_c": draw.stone(220, 150, 3),
        "tree_a_big": draw.tree(160, 220, (60, 140, 60, 255), True),
        "tree_a_small": draw.tree(110, 150, (80, 160, 60, 255), False),
        "tree_b_big": draw.tree(160, 220, (40, 110, 70, 255), True),
        "tree_b_small": draw.tree(110, 150, (50, 120, 80, 255), False),
        "pond": draw.pond(300, 170),
    }
    for name, picture in pictures.items():
        write_skeleton(*regular(root, "env/", name), [Part("body", picture)], obstacle_anims())


def write_crops(root):
    folder = os.path.join(root, "building", "farm_slot", "crops")
    for word in CROP_WORDS:
        parts = [Part("sprout", draw.plant(120, 100, word, 0)), Part("growing", draw.plant(120, 100, word, 1), shown=False),
                 Part("ripe", draw.plant(120, 100, word, 2), shown=False)]

        def show(name):
            return {p: [(0, p if p == name else None)] for p in ("sprout", "growing", "ripe")}

        anims = {"stage_a": Anim(0.5, "grow", switches=show("sprout")),
                 "stage_b": Anim(0.5, "grow", switches=show("growing")),
                 "stage_c": Anim(2.0, "sway", 2, switches=show("ripe")),
                 "stage_d": Anim(0.6, "shrink", switches=show("ripe"))}
        write_skeleton(os.path.join(folder, word + ".json"), os.path.join(folder, "images", word + ".atlas"),
                       os.path.join(folder, "images", word + ".png"), parts, anims, with_bounds=False)


def movie_frame(w, h, scene):
    """One picture of a tutorial movie: a field, a ranch or a machine."""
    img = draw.panel(w, h, (170, 215, 120, 255))
    if scene == "field":
        draw.paste(img, draw.soil_patch(120, 60), w / 2 - 60, h / 2 - 10)
        draw.paste(img, draw.plant(100, 80, "wheat", 2), w / 2 - 50, h / 2 - 60)
    elif scene == "ranch":
        draw.paste(img, draw.chicken(70, 70), w / 2 - 35, h / 2 - 35)
    else:
        draw.paste(img, draw.building(140, 140, (200, 110, 80, 255), (150, 60, 50, 255), chimney=True),
                   w / 2 - 70, h / 2 - 80)
    return img


def write_tutorial_movies(root):
    hand = draw.arrow(40, 50, (250, 250, 250, 255))
    movies = {"01-02": ("tutorial-001-002", [("tutorial-001", "field"), ("tutorial-002", "field")]),
              "03-06": ("tutorial-003-005", [("tutorial-003", "ranch"), ("tutorial-004", "ranch"),
                                              ("tutorial-005", "ranch")]),
              "08-09": ("tutorial-008-009", [("tutorial-008", "machine"), ("tutorial-009", "machine")])}
    for folder, (json_name, steps) in movies.items():
        images = os.path.join(root, "tutorial", folder + "_images")
        scenes = sorted({scene for _, scene in steps})
        if folder == "03-06":
            scenes.append("field")
        parts = [Part("frame_" + s, movie_frame(320, 200, s), shown=(s == scenes[0])) for s in scenes]
        parts.append(Part("hand", hand, x=40, y=40, bone="hand"))

        def movie(scene):
            return Anim(3.0, "hop", 30, bone="hand",
                        switches={"frame_" + s: [(0, "frame_" + s if s == scene else None)] for s in scenes})

        atlas, page = os.path.join(images, folder + ".atlas"), os.path.join(images, folder + ".png")
        bones = [("hand", "body", 0, 0)]
        write_skeleton(os.path.join(root, "tutorial", json_name + ".json"), atlas, page, parts,
                       {name: movie(scene) for name, scene in steps}, bones=bones, with_bounds=False)
        if folder == "03-06":
            write_skeleton(os.path.join(root, "tutorial", "tutorial-006.json"), atlas, page, parts,
                           {"tutorial-006": movie("field")}, bones=bones, with_bounds=False)


STORY_OVERSCAN = 1.03


def story_picture(w, h, step):
    k = w / 480  # the figures are drawn for a 480 wide picture
    img = draw.canvas(w, h, (150, 200, 240, 255))
    d = ImageDraw.Draw(img)
    d.rectangle((0, h * 0.6, w, h), fill=(110, 170, 70, 255))
    if step % 2 == 0:
        draw.paste(img, draw.building(int(160 * k), int(160 * k), (240, 220, 180, 255), (200, 70, 60, 255),
                                      chimney=True), w * 0.55, h * 0.3)
    else:
        draw.paste(img, draw.tree(int(90 * k), int(120 * k), (60, 140, 60, 255), True), w * 0.6, h * 0.4)
    draw.paste(img, draw.person(int(60 * k), int(100 * k), (70, 150, 90, 255), (60, 40, 30, 255),
                                (200, 170, 90, 255)), w * 0.2 + step * 20 * k, h * 0.45)
    d.ellipse((w * 0.05, h * 0.05, w * 0.05 + 40 * k, h * 0.05 + 40 * k), fill=(250, 220, 60, 255))
    return img


def write_story(root):
    folder = os.path.join(root, "UI", "intro_story")
    stories = {"intro_story_s1s2s3": ("storyPartOne", ["01s", "02s", "03s"]),
               "intro_story_s4s5": ("storyPartTwo", ["04s", "05s_01", "05s_02", "05s_03"])}
    for name, (atlas_name, steps) in stories.items():
        # Half the 1920 x 1080 screen the story is made for, drawn twice the
        # size and a little more (the steps squash it by up to 2 %), centred
        # on the skeleton's origin, so it fills the screen.
        scale = 2.0 * STORY_OVERSCAN
        parts = [Part("scene_" + s, story_picture(960, 540, i), y=-540 * STORY_OVERSCAN, scale=scale,
                      shown=(i == 0)) for i, s in enumerate(steps)]
        anims = {}
        for s in steps:
            show = {"scene_" + o: [(0, "scene_" + o if o == s else None)] for o in steps}
            anims[s + "_play"] = Anim(4.0, "squash", 0.02, switches=show)
            anims[s + "_stop"] = Anim(0.5, "squash", 0.01, switches=show)
        images = os.path.join(folder, name + "_images")
        write_skeleton(os.path.join(folder, name + ".json"), os.path.join(images, atlas_name + ".atlas"),
                       os.path.join(images, atlas_name + ".png"), parts, anims, with_bounds=False)


def write_all(root):
    write_buildings(root)
    write_npcs(root)
    write_animals(root)
    write_env(root)
    write_crops(root)
    write_tutorial_movies(root)
    write_story(root)
