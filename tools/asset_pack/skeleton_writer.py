"""Writes one skeleton: its atlas page picture, its atlas text and its JSON
(docs/formats/skeleton.md)."""

import json
import os

from PIL import Image


class Part:
    """A picture shown by one slot. (x, y) is where the picture's bottom
    centre sits on its bone, y up; a region is drawn `scale` times its
    picture's size (a large flat picture kept small in the pack)."""

    def __init__(self, name, image, x=0.0, y=0.0, bone="body", mesh=False, shown=True, scale=1.0):
        self.name, self.image, self.x, self.y = name, image, x, y
        self.bone, self.mesh, self.shown, self.scale = bone, mesh, shown, scale


# Clear pixels between pictures on a page: the outline shader samples a few
# texels beyond a picture's edge (more at smaller mipmap levels), and must
# find nothing of its neighbour there.
GAP = 4


def pack(parts):
    """Places the pictures in rows on one page; returns (page, {name: box})."""
    width = max(256, max(p.image.width for p in parts) + 2 * GAP)
    width = 1 << (width - 1).bit_length()
    boxes, x, y, row = {}, 0, 0, 0
    for p in parts:
        if p.name in boxes:
            continue
        if x + p.image.width > width:
            x, y, row = 0, y + row + GAP, 0
        boxes[p.name] = (x, y, p.image.width, p.image.height)
        x += p.image.width + GAP
        row = max(row, p.image.height)
    page = Image.new("RGBA", (width, y + row + GAP), (0, 0, 0, 0))
    for p in parts:
        bx, by, _, _ = boxes[p.name]
        page.alpha_composite(p.image, (bx, by))
    return page, boxes


def write_atlas(path, page_name, boxes):
    lines = ["page " + page_name]
    lines += ["region %s %d %d %d %d" % ((name,) + box) for name, box in boxes.items()]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def attachment(part):
    w, h = part.image.width, part.image.height
    if not part.mesh:
        region = {"type": "region", "x": part.x, "y": part.y + h * part.scale / 2, "width": w, "height": h}
        if part.scale != 1.0:
            region.update(scaleX=part.scale, scaleY=part.scale)
        return region
    x0, x1, y0, y1 = part.x - w / 2, part.x + w / 2, part.y, part.y + h
    return {"type": "mesh", "vertices": [x0, y0, x1, y0, x1, y1, x0, y1],
            "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 2, 3, 0]}


def bounds_box(parts):
    xs, ys = [], []
    for p in parts:
        if p.bone == "body" and not p.mesh:
            xs += [p.x - p.image.width / 2, p.x + p.image.width / 2]
            ys += [p.y, p.y + p.image.height]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    return {"type": "boundingbox", "vertices": [x0, y0, x1, y0, x1, y1, x0, y1]}


def keys(timeline, duration, motion, amount):
    """Keys of one bone timeline. Looping motions return to where they start."""
    if motion == "bob":
        return [{"time": 0}, {"time": duration / 2, "y": amount}, {"time": duration}]
    if motion == "sway":
        return [{"time": 0}, {"time": duration / 4, "angle": amount}, {"time": duration * 3 / 4, "angle": -amount},
                {"time": duration}]
    if motion == "squash":
        return [{"time": 0}, {"time": duration / 2, "x": 1 + amount, "y": 1 - amount}, {"time": duration}]
    if motion == "shrink":
        return [{"time": 0}, {"time": duration * 0.3, "x": 1.1, "y": 1.1}, {"time": duration, "x": 0.01, "y": 0.01}]
    if motion == "grow":
        return [{"time": 0, "x": 0.3, "y": 0.3}, {"time": duration, "x": 1, "y": 1}]
    if motion == "hop":
        return [{"time": 0}, {"time": duration * 0.3, "y": amount}, {"time": duration * 0.6}, {"time": duration}]
    raise ValueError(motion)


TIMELINE_OF = {"bob": "translate", "hop": "translate", "sway": "rotate", "squash": "scale",
               "shrink": "scale", "grow": "scale"}


class Anim:
    """An animation: its length, the motion of its bone and, optionally,
    attachment switches {slot: [(time, name or None)]}."""

    def __init__(self, duration, motion="bob", amount=4.0, bone="body", switches=None):
        self.duration, self.motion, self.amount, self.bone = duration, motion, amount, bone
        self.switches = switches or {}

    def to_json(self):
        out = {"duration": self.duration}
        if self.motion:
            timeline = TIMELINE_OF[self.motion]
            out["bones"] = {self.bone: {timeline: keys(timeline, self.duration, self.motion, self.amount)}}
        if self.switches:
            out["slots"] = {slot: {"attachment": [{"time": t, "name": n, "curve": "stepped"} for t, n in ks]}
                            for slot, ks in self.switches.items()}
        return out


def write_skeleton(json_path, atlas_path, page_path, parts, animations, skins=None, bones=None,
                   with_bounds=True, write_page=True):
    """Writes the page picture (unless shared and written already), the atlas
    and the skeleton JSON. `skins` maps a skin name to {slot: region} swaps of
    the default look; `bones` lists extra bones as (name, parent, x, y)."""
    for path in (json_path, atlas_path, page_path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
    page, boxes = pack(parts)
    if write_page:
        page.save(page_path, optimize=True)
    write_atlas(atlas_path, os.path.basename(page_path), boxes)
    if json_path is None:
        return
    bone_list = [{"name": "root"}, {"name": "body", "parent": "root"}]
    for name, parent, x, y in bones or []:
        bone_list.append({"name": name, "parent": parent, "x": x, "y": y})
    slots, default = [], {}
    for p in parts:
        if p.name.startswith("skin_"):
            continue
        slots.append({"name": p.name, "bone": p.bone, "attachment": p.name if p.shown else None})
        default[p.name] = {p.name: attachment(p)}
    if with_bounds:
        slots.append({"name": "bounds", "bone": "body", "attachment": "bounds"})
        default["bounds"] = {"bounds": bounds_box(parts)}
    skin_json = {"default": default}
    by_name = {p.name: p for p in parts}
    for skin, swaps in (skins or {}).items():
        skin_json[skin] = {}
        for slot, region in swaps.items():
            entry = attachment(by_name[slot])
            entry["path"] = region
            skin_json[skin][slot] = {slot: entry}
    doc = {"bones": bone_list, "slots": slots, "skins": skin_json,
           "animations": {name: a.to_json() for name, a in animations.items()}}
    with open(json_path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, sort_keys=True)
        f.write("\n")
