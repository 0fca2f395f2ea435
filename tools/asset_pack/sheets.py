"""Sprite sheets (docs/formats/sprite-sheet.md): pictures packed into one
texture and a property list naming their frames."""

import os
from xml.sax.saxutils import escape

from PIL import ImageDraw

import draw
from skeleton_writer import Part, pack

# Decoration frames by model id, with the skin sizes the decorations use.
DECORATIONS = [
    ("decoration-001", "kegs.png", (153, 118)), ("decoration-002", "dhalias.png", (112, 96)),
    ("decoration-003", "wren_house.png", (98, 188)), ("decoration-004", "daisies.png", (138, 96)),
    ("decoration-005", "hay_bale.png", (143, 146)), ("decoration-006", "stone_road_a.png", (90, 47)),
    ("decoration-008", "wheel_barrow.png", (109, 110)), ("decoration-009", "lantern.png", (107, 260)),
    ("decoration-011", "lily_log.png", (134, 89)), ("decoration-012", "bird_house.png", (106, 187)),
    ("decoration-013", "wood_pile.png", (103, 94)), ("decoration-014", "lupines.png", (137, 105)),
]


def region_boxes(atlas_path):
    boxes = {}
    with open(atlas_path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[0] == "region":
                boxes[words[1]] = tuple(int(v) for v in words[2:6])
    return boxes


def write_sheet_plist(path, texture_name, frames, trims=None):
    """frames: name -> box on the texture; trims: name -> (offset x, offset
    y, source width, source height) of a frame cut from a larger picture."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
           "    <key>frames</key>", "    <dict>"]
    for name, (x, y, w, h) in frames.items():
        ox, oy, sw, sh = (trims or {}).get(name, (0, 0, w, h))
        out += ["        <key>%s</key>" % escape(name), "        <dict>",
                "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                "            <key>offset</key><string>{%g,%g}</string>" % (ox, oy),
                "            <key>rotated</key><false/>",
                "            <key>sourceSize</key><string>{%d,%d}</string>" % (sw, sh), "        </dict>"]
    out += ["    </dict>", "    <key>metadata</key>", "    <dict>",
            "        <key>textureFileName</key><string>%s</string>" % escape(texture_name), "    </dict>",
            "</dict>", "</plist>"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def write_sheet(root, plist, image, pictures):
    """pictures: frame name -> picture."""
    os.makedirs(os.path.dirname(os.path.join(root, plist)), exist_ok=True)
    page, boxes = pack([Part(name, img) for name, img in pictures.items()])
    page.save(os.path.join(root, image), optimize=True)
    write_sheet_plist(os.path.join(root, plist), os.path.basename(image), boxes)


def decoration_picture(frame, size):
    w, h = size
    img = draw.canvas(w, h)
    d = ImageDraw.Draw(img)
    wood, bloom = (150, 100, 55, 255), {"dhalias.png": (220, 60, 90, 255), "daisies.png": (250, 250, 250, 255),
                                        "lupines.png": (140, 90, 220, 255)}
    if frame == "kegs.png":
        for i, x in enumerate((0.05, 0.38, 0.2)):
            y = 0.35 if i < 2 else 0.02
            d.ellipse((w * x, h * y, w * (x + 0.42), h * (y + 0.62)), fill=wood, outline=draw.outline(wood), width=2)
            d.ellipse((w * (x + 0.08), h * (y + 0.1), w * (x + 0.34), h * (y + 0.52)), fill=draw.shade(wood, 1.2))
    elif frame in bloom:
        d.ellipse((w * 0.05, h * 0.5, w * 0.95, h * 0.98), fill=(80, 150, 60, 255))
        for k in range(7):
            x, y = w * (0.15 + 0.12 * k), h * (0.25 + 0.18 * (k % 3))
            d.ellipse((x - 10, y - 10, x + 10, y + 10), fill=bloom[frame], outline=draw.outline(bloom[frame]))
            d.ellipse((x - 3, y - 3, x + 3, y + 3), fill=(250, 210, 60, 255))
    elif frame in ("wren_house.png", "bird_house.png"):
        d.rectangle((w * 0.45, h * 0.45, w * 0.55, h * 0.98), fill=wood)
        roof = (200, 70, 60, 255) if frame == "bird_house.png" else (90, 140, 200, 255)
        d.rectangle((w * 0.2, h * 0.2, w * 0.8, h * 0.5), fill=(230, 200, 150, 255), outline=draw.outline(wood))
        d.polygon([(w * 0.1, h * 0.22), (w * 0.5, h * 0.02), (w * 0.9, h * 0.22)], fill=roof)
        d.ellipse((w * 0.42, h * 0.3, w * 0.58, h * 0.4), fill=(40, 30, 20, 255))
    elif frame == "hay_bale.png":
        hay = (230, 200, 90, 255)
        d.rounded_rectangle((w * 0.05, h * 0.2, w * 0.95, h * 0.95), radius=16, fill=hay, outline=draw.outline(hay),
                            width=3)
        for k in range(1, 4):
            d.line((w * 0.05, h * (0.2 + 0.19 * k), w * 0.95, h * (0.2 + 0.19 * k)), fill=draw.shade(hay, 0.8), width=2)
    elif frame == "stone_road_a.png":
        draw.diamond(d, w / 2, h / 2, w - 2, h - 2, (170, 165, 150, 255), (110, 105, 95, 255))
        for x, y in ((0.35, 0.4), (0.6, 0.55), (0.5, 0.3)):
            d.ellipse((w * x - 8, h * y - 5, w * x + 8, h * y + 5), fill=(200, 195, 180, 255))
    elif frame == "wheel_barrow.png":
        d.polygon([(w * 0.1, h * 0.3), (w * 0.8, h * 0.3), (w * 0.7, h * 0.6), (w * 0.2, h * 0.6)],
                  fill=(200, 60, 50, 255), outline=(110, 30, 25, 255))
        d.ellipse((w * 0.35, h * 0.55, w * 0.6, h * 0.9), fill=(50, 50, 50, 255))
        d.line((w * 0.8, h * 0.3, w * 0.98, h * 0.15), fill=wood, width=5)
    elif frame == "lantern.png":
        d.rectangle((w * 0.45, h * 0.3, w * 0.55, h * 0.98), fill=(60, 60, 70, 255))
        d.rectangle((w * 0.3, h * 0.08, w * 0.7, h * 0.3), fill=(250, 220, 120, 255), outline=(60, 60, 70, 255),
                    width=3)
        d.polygon([(w * 0.25, h * 0.08), (w * 0.5, 0), (w * 0.75, h * 0.08)], fill=(60, 60, 70, 255))
    elif frame == "lily_log.png":
        d.ellipse((w * 0.05, h * 0.3, w * 0.95, h * 0.95), fill=(70, 140, 210, 255))
        d.rounded_rectangle((w * 0.15, h * 0.35, w * 0.85, h * 0.6), radius=10, fill=wood)
        d.ellipse((w * 0.4, h * 0.65, w * 0.55, h * 0.8), fill=(240, 150, 190, 255))
    elif frame == "wood_pile.png":
        for row in range(3):
            for k in range(3 - row):
                x, y = w * (0.12 + 0.27 * k + 0.13 * row), h * (0.62 - 0.25 * row)
                d.ellipse((x, y, x + w * 0.27, y + h * 0.3), fill=wood, outline=draw.outline(wood), width=2)
                d.ellipse((x + w * 0.08, y + h * 0.08, x + w * 0.19, y + h * 0.22), fill=(220, 180, 120, 255))
    return img


def write_all(root):
    write_sheet(root, "decoration/decoration.plist", "decoration/decoration.png",
                {frame: decoration_picture(frame, size) for _, frame, size in DECORATIONS})
    road, sea = (200, 180, 140, 255), (60, 130, 200, 255)
    write_sheet(root, "mapInfo/big_map/road.plist", "mapInfo/big_map/road.png",
                {"road_straight.png": draw.iso_tile(192, 96, road, (170, 150, 110, 255)),
                 "road_corner.png": draw.iso_tile(192, 96, draw.shade(road, 0.95), (170, 150, 110, 255), 3)})
    write_sheet(root, "mapInfo/big_map/sea.plist", "mapInfo/big_map/sea.png",
                {"sea.png": draw.iso_tile(192, 96, sea, (150, 200, 240, 255)),
                 "shore.png": draw.iso_tile(192, 96, (230, 210, 150, 255), (200, 180, 120, 255))})
    write_sheet(root, "mapInfo/big_map/guild_house.plist", "mapInfo/big_map/guild_house_plist.png",
                {"guild_house.png": draw.building(300, 300, (180, 150, 110, 255), (110, 80, 140, 255)),
                 "guild_flag.png": draw.signboard(80, 120, (110, 80, 140, 255))})
    write_sheet(root, "mapInfo/big_map/guild_train.plist", "mapInfo/big_map/guild_train_plist.png",
                {"train_engine.png": draw.truck(200, 120, "empty"), "train_car.png": draw.truck(200, 120, "box")})
