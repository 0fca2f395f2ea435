"""The build shop's list and the ranch outlines."""

import json
import os

SHOP_LIST = {
    "ranchIds": ["productionbuilding-farm", "ranchbuilding-01", "ranchbuilding-02", "ranchbuilding-03"],
    "animalIds": ["productproducer-01", "productproducer-02", "productproducer-03"],
    "machineIds": ["productionbuilding-%02d" % n for n in range(1, 8)],
    "decorationIds": ["decoration-%03d" % n for n in (1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 14)],
}

# A ranch's fence is a diamond on the ground: points in units of the node's
# width, (0, 0) at its lower-left corner.
DIAMOND = [{"x": 0.0, "y": 0.25}, {"x": 0.5, "y": 0.0}, {"x": 1.0, "y": 0.25}, {"x": 0.5, "y": 0.5}]


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def write_all(root):
    write_json(os.path.join(root, "shop_item", "ShopList.txt"), SHOP_LIST)
    bodies = [{"name": name, "origin": {"x": 0, "y": 0}, "polygons": [DIAMOND]}
              for name in ("ChickenRanch", "CowRanch", "PigRanch")]
    write_json(os.path.join(root, "building", "ranch_bodies.json"), {"rigidBodies": bodies})
