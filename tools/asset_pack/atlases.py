"""Packs the farm's pictures into a few shared texture sheets, so that the
sprites and skeletons drawn one after another come from one texture and go
out in one draw call.

Runs after every other step, over the files they wrote:
- atlas/world-N.png (drawn in the world): the skeletons' regions
  of building/, env/, npc/ and ranch_animal/, whose atlas files are rewritten
  to name the sheet as their page (their own page pictures are removed), and
  the world's single pictures and the decoration sheet's frames, listed in
  atlas/world-N.plist;
- atlas/icons-N.png: the item, shop and interface pictures, listed
  in atlas/icons-N.plist.
Each group lands whole on one page, so a skeleton's loader waits for one
picture; a sheet that overflows a SIDE x SIDE page goes on in the next.
A single picture's frame is named by its file's resource name
("product/coin.png"), so the sprite-frame cache answers the names the game
asks for; the files themselves stay, as what the sheets are made from and
as any file's stand-in where no sheet is loaded.
"""

import glob
import os

from PIL import Image

from sheets import write_sheet_plist
from skeleton_writer import GAP

SIDE = 2048
SKELETON_FOLDERS = ("building", "env", "npc", "ranch_animal")
# Single pictures of the world, by resource-name pattern.
WORLD_PICTURES = ("building/farm_slot/*.png", "building/ranch_images/*.png",
                  "building/construction_images/construction-box-*.png", "mapInfo/big_map/*.png")
ICON_PICTURES = ("product/*.png", "shop_item/*.png", "UI/ui_images/*.png", "UI/ui_images/*/*.png")
# Larger pictures (the map's ground, the story's pages) gain nothing from
# sharing a sheet and would crowd the others out.
LARGEST = 512
# Sheets of their own that the world picks frames from.
FRAME_SHEETS = ("decoration/decoration.plist",)


class Group:
    """Pictures that must land on one page: one skeleton atlas's regions, or
    one single picture (with its trim: what its clear border leaves)."""

    def __init__(self, key, pictures, trim=None):
        self.key, self.pictures, self.trim = key, pictures, trim  # pictures: [(name, image)]


def read_atlas(path):
    """[(page picture, [(region name, box, rotated)])] of an atlas file."""
    pages = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "page":
                pages.append((words[1], []))
            elif words[0] == "region":
                box = tuple(int(v) for v in words[2:6])
                pages[-1][1].append((words[1], box, len(words) > 6 and words[6] == "rotated"))
    return pages


def skeleton_groups(root):
    groups = []
    for folder in SKELETON_FOLDERS:
        for path in sorted(glob.glob(os.path.join(root, folder, "**", "*.atlas"), recursive=True)):
            pictures = []
            for page, regions in read_atlas(path):
                image = Image.open(os.path.join(os.path.dirname(path), page)).convert("RGBA")
                for name, (x, y, w, h), rotated in regions:
                    # A rotated region covers h x w pixels of its page.
                    cw, ch = (h, w) if rotated else (w, h)
                    pictures.append(((name, rotated), image.crop((x, y, x + cw, y + ch))))
            groups.append(Group(path, pictures))
    return groups


def picture_groups(root, patterns):
    groups, seen = [], set()
    for pattern in patterns:
        for path in sorted(glob.glob(os.path.join(root, pattern))):
            name = os.path.relpath(path, root).replace(os.sep, "/")
            image = Image.open(path).convert("RGBA")
            # A sheet's own picture is drawn through its frames.
            is_sheet = os.path.exists(path[:-4] + ".plist") or path.endswith("_plist.png")
            if name in seen or is_sheet or max(image.size) > LARGEST:
                continue
            seen.add(name)
            groups.append(trimmed(name, image))
    return groups


def trimmed(name, image):
    """A single picture without its clear border, so the sheet holds more.
    The frame's offset (from the picture's centre to the kept part's, in
    points, y up) and source size put it back where it was."""
    box = image.getchannel("A").getbbox() or (0, 0, 1, 1)
    x0, y0, x1, y1 = box
    offset = ((x0 + x1 - image.width) / 2, (image.height - y0 - y1) / 2)
    return Group(None, [(name, image.crop(box))], offset + image.size)


def frame_groups(root):
    groups = []
    for plist in FRAME_SHEETS:
        folder = os.path.dirname(os.path.join(root, plist))
        image = Image.open(os.path.join(folder, os.path.basename(plist)[:-6] + ".png")).convert("RGBA")
        for name, (x, y, w, h) in region_boxes_of_plist(os.path.join(root, plist)).items():
            groups.append(trimmed(name, image.crop((x, y, x + w, y + h))))
    return groups


def region_boxes_of_plist(path):
    """{frame name: box} of a sheet the generator wrote (unrotated frames)."""
    boxes, name = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("<key>") and not line.startswith("<key>frame<"):
                name = line[5:line.index("</key>")]
            elif line.startswith("<key>frame</key>") and name:
                numbers = line.split("<string>")[1].split("</string>")[0]
                boxes[name] = tuple(int(v) for v in numbers.replace("{", "").replace("}", "").split(","))
    return boxes


def skyline_pack(pictures):
    """Boxes for the pictures on a SIDE x SIDE page, tallest first, each as
    low as the skyline of those placed allows (then leftmost); None when
    they do not fit. Every box keeps GAP clear pixels to its right and
    below."""
    order = sorted(range(len(pictures)), key=lambda i: (-pictures[i][1].height, -pictures[i][1].width))
    skyline = [(0, 0, SIDE)]  # (x, y, width) segments, left to right
    boxes = [None] * len(pictures)
    for i in order:
        w, h = pictures[i][1].width + GAP, pictures[i][1].height + GAP
        best = None
        for start in range(len(skyline)):
            x, top, room, end = skyline[start][0], 0, 0, start
            while room < w and end < len(skyline):
                top, room, end = max(top, skyline[end][1]), room + skyline[end][2], end + 1
            if room >= w and top + h <= SIDE and (best is None or (top, x) < best[:2]):
                best = (top, x)
        if best is None:
            return None
        top, x = best
        boxes[i] = (x, top, w - GAP, h - GAP)
        # The new segment covers [x, x + w); what the old ones left beyond it stays.
        rest = []
        for sx, sy, sw in skyline:
            if sx + sw <= x or sx >= x + w:
                rest.append((sx, sy, sw))
            else:
                if sx < x:
                    rest.append((sx, sy, x - sx))
                if sx + sw > x + w:
                    rest.append((x + w, sy, sx + sw - x - w))
        rest.append((x, top + h, w))
        skyline = sorted(rest)
    return boxes


def pack_pages(groups):
    """[(pictures, boxes)] per page; each group whole on one page, in order."""
    pages, current = [], []
    for group in groups:
        trial = current + group.pictures
        if current and skyline_pack(trial) is None:
            pages.append(current)
            trial = list(group.pictures)
        current = trial
    if current:
        pages.append(current)
    return [(pictures, skyline_pack(pictures)) for pictures in pages]


def page_image(pictures, boxes):
    height = max(y + h for x, y, w, h in boxes) + GAP
    image = Image.new("RGBA", (SIDE, 1 << (height - 1).bit_length()), (0, 0, 0, 0))
    for (_, img), (x, y, _, _) in zip(pictures, boxes):
        image.alpha_composite(img, (x, y))
    return image


def write_skeleton_atlas(root, path, sheet, regions):
    """Points the atlas at its regions on the sheet and removes its own
    page pictures, which nothing reads any more."""
    for page, _ in read_atlas(path):
        own = os.path.join(os.path.dirname(path), page)
        # A page that is also a sprite sheet's texture (the order board's
        # marks) stays for that sheet.
        if os.path.exists(own) and not os.path.exists(own[:-4] + ".plist"):
            os.remove(own)
    up = os.path.relpath(os.path.join(root, sheet), os.path.dirname(path)).replace(os.sep, "/")
    lines = ["page " + up]
    for (name, rotated), (x, y, w, h) in regions:
        # The box covers the stored pixels; a rotated region names its own
        # width and height.
        if rotated:
            w, h = h, w
        lines.append("region %s %d %d %d %d%s" % (name, x, y, w, h, " rotated" if rotated else ""))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_sheets(root, prefix, groups):
    os.makedirs(os.path.join(root, "atlas"), exist_ok=True)
    for old in glob.glob(os.path.join(root, "atlas", prefix + "-*")):
        os.remove(old)
    owner = {}
    for group in groups:
        for picture in group.pictures:
            owner[id(picture)] = group
    for number, (pictures, boxes) in enumerate(pack_pages(groups), 1):
        sheet = "atlas/%s-%d.png" % (prefix, number)
        page_image(pictures, boxes).save(os.path.join(root, sheet), optimize=True)
        frames, trims, atlases = {}, {}, {}
        for picture, box in zip(pictures, boxes):
            group = owner[id(picture)]
            if group.key:
                atlases.setdefault(group.key, []).append((picture[0], box))
            else:
                frames[picture[0]], trims[picture[0]] = box, group.trim
        for path, regions in atlases.items():
            write_skeleton_atlas(root, path, sheet, regions)
        if frames:
            write_sheet_plist(os.path.join(root, sheet[:-4] + ".plist"), os.path.basename(sheet), frames,
                              trims)


def write_all(root):
    world = skeleton_groups(root) + picture_groups(root, WORLD_PICTURES) + frame_groups(root)
    write_sheets(root, "world", world)
    write_sheets(root, "icons", picture_groups(root, ICON_PICTURES))
