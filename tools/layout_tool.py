#!/usr/bin/env python3
"""Writes, checks and prints layout files (docs/formats/layout.md).

  layout_tool.py new CLASS          a skeleton layout whose root is CLASS
  layout_tool.py check FILE...      report problems; exit status 1 if any
  layout_tool.py tree FILE          the node names, one path a line
"""

import json
import sys


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def is_whole(v):
    return isinstance(v, int) and not isinstance(v, bool)


def numbers(count):
    return lambda v: isinstance(v, list) and len(v) == count and all(map(is_number, v))


def channels(counts):
    return lambda v: (isinstance(v, list) and len(v) in counts
                      and all(is_whole(c) and 0 <= c <= 255 for c in v))


def choice(*values):
    return lambda v: v in values


def size(v):
    return numbers(2)(v) and v[0] >= 0 and v[1] >= 0


def picture(v):
    return isinstance(v, str) or (isinstance(v, dict) and isinstance(v.get("frame"), str))


def sub_object(checks):
    return lambda v: isinstance(v, dict) and all(k in checks and checks[k](x) for k, x in v.items())


text = lambda v: isinstance(v, str)
flag = lambda v: isinstance(v, bool)
channel = lambda v: is_whole(v) and 0 <= v <= 255

COMMON = {
    "kind": text, "class": text, "name": text, "tag": is_whole,
    "position": numbers(2), "anchor": numbers(2),
    "scale": lambda v: is_number(v) or numbers(2)(v), "rotation": is_number,
    "size": size, "z": is_whole, "visible": flag, "color": channels((3,)),
    "opacity": channel, "cascadeColor": flag, "cascadeOpacity": flag,
    "relativePosition": numbers(2), "relativeSize": size,
    "children": lambda v: isinstance(v, list),
}
WIDGET = {"touch": flag, "swallow": flag, "propagate": flag, "grey": flag}
PANEL = dict(WIDGET, **{
    "background": sub_object({"type": choice("none", "solid"), "color": channels((3,)),
                              "opacity": channel}),
    "backgroundImage": picture, "backgroundScale9": flag, "clipping": flag,
})
SCROLL = dict(PANEL, **{
    "direction": choice("none", "vertical", "horizontal", "both"),
    "innerSize": size, "bounce": flag, "scrollBar": flag,
})
KINDS = {
    "Node": {},
    "Sprite": {"texture": picture, "flipX": flag, "flipY": flag},
    "ImageView": dict(WIDGET, texture=picture, scale9=flag),
    "Text": dict(WIDGET, **{
        "text": text, "font": text, "fontSize": is_number, "textColor": channels((3, 4)),
        "hAlign": choice("left", "center", "right"), "vAlign": choice("top", "center", "bottom"),
        "lineSpacing": is_number,
        "outline": sub_object({"color": channels((3, 4)), "size": is_whole}),
        "shadow": sub_object({"color": channels((3, 4)), "offset": numbers(2), "blur": is_whole}),
    }),
    "Button": dict(WIDGET, **{
        "normal": picture, "pressed": picture, "disabled": picture, "bright": flag,
        "scale9": flag,
        "title": sub_object({"text": text, "font": text, "fontSize": is_number,
                             "color": channels((3,))}),
    }),
    "Panel": PANEL,
    "ScrollView": SCROLL,
    "ListView": dict(SCROLL, **{
        "direction": choice("vertical", "horizontal"),
        "gravity": choice("left", "right", "centerHorizontal", "top", "bottom",
                          "centerVertical"),
        "margin": is_number,
    }),
    "Widget": dict(WIDGET),
    "TileMap": {"file": text},
}
TRACK_VALUES = {
    "position": numbers(2), "scale": lambda v: is_number(v) or numbers(2)(v),
    "rotation": is_number, "opacity": is_number, "color": numbers(3), "visible": flag,
}


class Checker:
    def __init__(self, path):
        self.path = path
        self.problems = []

    def problem(self, where, what):
        self.problems.append(f"{self.path}: {where}: {what}")

    def entry(self, node, where):
        if not isinstance(node, dict):
            self.problem(where, "an entry must be an object")
            return
        kind = node.get("kind", "Node")
        if kind not in KINDS:
            self.problem(where, f"unknown kind {kind!r} (built as a plain node)")
        allowed = dict(COMMON, **KINDS.get(kind, {}))
        for key, value in node.items():
            if key not in allowed:
                self.problem(where, f"unknown key {key!r} for kind {kind}")
            elif not allowed[key](value):
                self.problem(where, f"bad value for {key!r}: {json.dumps(value)}")
        if kind == "TileMap" and "file" not in node:
            self.problem(where, "a tile map needs a \"file\"")
        for child in node.get("children", []) if isinstance(node.get("children"), list) else []:
            name = child.get("name", "") if isinstance(child, dict) else ""
            self.entry(child, f"{where} / {name!r}")

    def timeline(self, timeline, root):
        if not isinstance(timeline, dict):
            self.problem("timeline", "must be an object")
            return
        fps = timeline.get("fps", 60)
        if not is_number(fps) or fps <= 0:
            self.problem("timeline", "\"fps\" must be a positive number")
        length = timeline.get("length")
        if not is_whole(length) or length < 0:
            self.problem("timeline", "\"length\" must be a whole number of frames, 0 or more")
            length = None
        for animation in timeline.get("animations", []):
            ok = (isinstance(animation, dict) and isinstance(animation.get("name"), str)
                  and is_whole(animation.get("from")) and is_whole(animation.get("to"))
                  and 0 <= animation["from"] <= animation["to"]
                  and (length is None or animation["to"] <= length))
            if not ok:
                self.problem("timeline", f"bad animation {json.dumps(animation)}")
        for track in timeline.get("tracks", []):
            self.track(track, root)

    def track(self, track, root):
        if not isinstance(track, dict):
            self.problem("timeline", "a track must be an object")
            return
        target = track.get("target", "")
        where = f"timeline track {target!r}"
        if not isinstance(target, str) or find(root, target) is None:
            self.problem(where, "the target names no node")
        check = TRACK_VALUES.get(track.get("property"))
        if check is None:
            self.problem(where, f"unknown property {track.get('property')!r}")
            return
        keys = track.get("keys")
        if not isinstance(keys, list) or not keys:
            self.problem(where, "needs a non-empty array \"keys\"")
            return
        for key in keys:
            ok = (isinstance(key, dict) and is_whole(key.get("frame")) and key["frame"] >= 0
                  and "value" in key and check(key["value"])
                  and flag(key.get("tween", True)))
            if not ok:
                self.problem(where, f"bad keyframe {json.dumps(key)}")


def find(root, path):
    node = root
    for name in path.split("/") if path else []:
        children = node.get("children", []) if isinstance(node, dict) else []
        node = next((c for c in children if isinstance(c, dict) and c.get("name") == name), None)
        if node is None:
            return None
    return node


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def check(paths):
    failed = False
    for path in paths:
        checker = Checker(path)
        try:
            document = load(path)
        except (OSError, ValueError) as error:
            checker.problem("file", str(error))
            document = None
        if document is not None:
            if not isinstance(document, dict):
                checker.problem("file", "must be one JSON object")
            else:
                if document.get("version", 1) != 1:
                    checker.problem("file", "\"version\" must be 1")
                for key in document:
                    if key not in ("version", "root", "timeline"):
                        checker.problem("file", f"unknown key {key!r}")
                root = document.get("root")
                if not isinstance(root, dict):
                    checker.problem("file", "needs a \"root\" entry")
                else:
                    checker.entry(root, repr(root.get("name", "")))
                    if "timeline" in document:
                        checker.timeline(document["timeline"], root)
        for line in checker.problems:
            print(line)
        failed = failed or bool(checker.problems)
    return 1 if failed else 0


def tree(path):
    def walk(node, names):
        for child in node.get("children", []):
            if not isinstance(child, dict):
                continue
            here = names + [json.dumps(child.get("name", ""))]
            label = child.get("kind", "Node")
            if "class" in child:
                label += f", class {child['class']}"
            print(f"{' / '.join(here)}  ({label})")
            walk(child, here)

    root = load(path)["root"]
    label = root.get("kind", "Node") + (f", class {root['class']}" if "class" in root else "")
    print(f"{json.dumps(root.get('name', ''))}  (root: {label})")
    walk(root, [])
    return 0


def new(class_name):
    layout = {
        "version": 1,
        "root": {
            "kind": "Node", "class": class_name, "name": class_name,
            "children": [{"kind": "Panel", "name": "screen_size", "size": [1280, 720],
                          "touch": False, "children": []}],
        },
    }
    print(json.dumps(layout, indent=2))
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "check":
        return check(argv[2:])
    if len(argv) == 3 and argv[1] == "tree":
        return tree(argv[2])
    if len(argv) == 3 and argv[1] == "new":
        return new(argv[2])
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
