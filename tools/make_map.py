#!/usr/bin/env python3
"""Writes the farm map: the layout "mapInfo/big_map/big_map.csb", its tile map
"mapInfo/big_map/big_map_tiles.json", the ground tileset picture, and the
server's copy of the free tiles, fixed places and grid sizes
"server/data/farm-map.json" (the server judges placing by it).

  tools/make_map.py [RES_DIR]

Deterministic, so the output is committed. The clearable obstacles are read
from server/data/obstacles.json (the server judges clearing by that list) and
the development server's starting farm from server/data/starting-farm.json;
the tool stops with an error when any of them, or a place the game fixes on
the map, would stand on a blocked tile or on another footprint.
Needs Debian's python3-pil.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "asset_pack"))

import draw  # noqa: E402

COLUMNS = 48
# The truck parks and the visitors stop at fixed map points, in front of the
# home's fixed tile (28, 65): rows are counted from the top, points from the
# bottom, so the rows below the farm set where its tiles lie among those
# points. 144 rows put the home's front corner at y 3744, just above the
# visitors' highest point, and leave the camera's margins (y 1705 to 5387)
# well around the farm. Drawn size 9312 x 6960.
ROWS = 144
# How far the farm's tiles lie above where 112 rows put them; the scenery
# that stands by the farm moves with it.
FARM_RAISE = (ROWS - 112) * 48
TILE_W, TILE_H = 192, 96
MAP_DIR = "mapInfo/big_map/"
TILES_FILE = "big_map_tiles.json"
GROUND_PICTURE = "ground_tiles.png"

# Ground tileset, GIDs from 1 in picture order.
GRASS, MEADOW, ROAD, SEA, SHORE, EDGE = range(1, 7)
MASK_FIRST_GID = 7  # "color.png": any tile of it marks a free tile

# Footprints the game fixes on every farm: (name, x, y, width, height).
FIXED = [
    ("home", 28, 65, 4, 4), ("roadsideShop", 18, 79, 3, 2), ("truckOrderBoard", 25, 66, 1, 2),
    ("newspaperStand", 20, 83, 1, 1), ("GuildHouse", 15, 46, 3, 5),
]
# The offline demo farm's objects, as records: (model, x, y).
DEMO_FARM = [
    ("storage-a", 31, 61), ("storage-b", 32, 63), ("productionbuilding-02", 22, 68),
    ("productionbuilding-farm", 29, 72),
]
TRUCK_AT = (4985, 3450)
# Where the visitors stop: their homes, wandering points and the ends of
# their walks in (game/objects/request_npc_kinds.cpp), on the farm's road.
VISITOR_STOPS = [
    (5183, 3602), (5093, 3557), (5164, 3500), (5200, 3600), (4465, 3255),
    (5273, 3542), (5266, 3650), (5276, 3459), (5280, 3650), (5090, 3560),
    (5371, 3497), (5371, 3604), (5469, 3551),
]
# Grid sizes (width, height) of every model that stands on the farm's tiles,
# as the game's objects set them; the server judges placing by this table.
GRIDS = {
    "storage-a": (3, 3), "storage-b": (1, 1), "productionbuilding-farm": (1, 1),
    "productionbuilding-01": (3, 3), "productionbuilding-02": (3, 3), "productionbuilding-03": (4, 4),
    "productionbuilding-04": (2, 2), "productionbuilding-05": (3, 3), "productionbuilding-06": (2, 2),
    "productionbuilding-07": (3, 3), "ranchbuilding-01": (3, 3), "ranchbuilding-02": (4, 4),
    "ranchbuilding-03": (4, 4), "obstacle-01-a": (1, 1), "obstacle-01-b": (1, 1),
    "obstacle-02-a": (1, 1), "obstacle-02-b": (2, 2), "obstacle-02-c": (3, 3),
}
DECORATION_GRID = (1, 1)
# The server's copy of the map's free tiles, fixed footprints and grid sizes.
SERVER_MAP_FILE = "farm-map.json"
# Obstacle kinds by model id; a model with two looks alternates between them.
KINDS_OF_MODEL = {
    "obstacle-01-a": (1, 3), "obstacle-02-a": (2, 4), "obstacle-01-b": (5, 6),
    "obstacle-02-b": (7,), "obstacle-02-c": (8,),
}
KIND_GRID = {1: (1, 1), 2: (1, 1), 3: (1, 1), 4: (1, 1), 5: (1, 1), 6: (1, 1), 7: (2, 2), 8: (3, 3)}
KIND_WORD = {1: "tree_a_small", 2: "tree_a_big", 3: "tree_b_small", 4: "tree_b_big",
             5: "stone_a", 6: "stone_b", 7: "stone_c", 8: "pond"}
AID_NODE = {1: "cut_tree", 2: "cut_tree", 3: "cut_tree", 4: "cut_tree",
            5: "stone", 6: "stone", 7: "stone", 8: "pond"}

# Roads as polylines in map pixels, along the truck's and the visitors'
# routes: the west road the truck leaves by and the visitors come in on, the
# south road it comes back on, the junction between them, and the farm's lane
# up to the truck's home in front of the home. The lane runs a little above
# the truck's line so that the newspaper stand's tile at the junction stays
# grass; the lane ends in a yard where the visitors stand. A tile is road
# when its centre lies nearer a line than the road's half width, or when a
# stop lies on it.
ROADS = [
    ([(-100, 4660), (3534, 2851), (3860, 2860)], 70),
    ([(3820, 2680), (6387, 1415), (9400, -60)], 70),
    ([(3820, 2680), (3820, 2930)], 70),
    ([(3820, 2930), (4985, 3500)], 70),
    ([(5000, 3500), (5420, 3560)], 120),
]


def bottom_corner(x, y):
    """Where an object standing on the tile is drawn: its diamond's bottom."""
    return (x * TILE_W + (TILE_W // 2 if y % 2 == 1 else 0) + TILE_W // 2,
            (ROWS - y - 1) * TILE_H // 2)


def centre(x, y):
    bx, by = bottom_corner(x, y)
    return bx, by + TILE_H // 2


def footprint(x, y, width, height):
    """Width runs up-left, height up-right from the anchor, the lowest tile."""
    tiles = []
    row_x, row_y = x, y
    for _ in range(height):
        tx, ty = row_x, row_y
        for _ in range(width):
            tiles.append((tx, ty))
            if ty % 2 == 0:
                tx -= 1
            ty -= 1
        if row_y % 2 != 0:
            row_x += 1
        row_y -= 1
    return tiles


def distance_to_segment(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    return ((px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2) ** 0.5


def tile_under(point):
    """The tile whose diamond holds the point."""
    def inside(tile):
        cx, cy = centre(*tile)
        return abs(point[0] - cx) / (TILE_W / 2) + abs(point[1] - cy) / (TILE_H / 2) <= 1
    return next(((x, y) for y in range(ROWS) for x in range(COLUMNS) if inside((x, y))), None)


STOP_TILES = {tile_under(p) for p in [TRUCK_AT] + VISITOR_STOPS}


def on_road(cx, cy):
    return any(distance_to_segment((cx, cy), a, b) < half_width
               for road, half_width in ROADS for a, b in zip(road, road[1:]))


def sea_line(cx):
    """The shore climbs to the left, so the sea shows only in the top right
    corner of the camera's reach, above the farm's obstacles."""
    return 5300 + max(0, 6500 - cx) * 0.4


def ground_of(x, y):
    cx, cy = centre(x, y)
    if cy > sea_line(cx):
        return SEA
    if cy > sea_line(cx) - 150:
        return SHORE
    if y >= ROWS - 3:
        return EDGE
    if on_road(cx, cy) or (x, y) in STOP_TILES:
        return ROAD
    return MEADOW if (x * 7 + y * 3) % 11 == 0 else GRASS


def in_farm(x, y):
    """Tiles objects may stand on: the grass of the farm, off the roads."""
    cx, cy = centre(x, y)
    return (1 <= x < COLUMNS - 1 and 1 <= y < ROWS - 3 and 1700 <= cx <= 9150
            and 1800 <= cy <= 5300 and ground_of(x, y) in (GRASS, MEADOW))


class Occupancy:
    def __init__(self):
        self.owner = {}

    def place(self, what, tiles, free):
        for tile in tiles:
            if not free(*tile):
                sys.exit(f"make_map: {what} stands on blocked tile {tile}")
            if tile in self.owner:
                sys.exit(f"make_map: {what} overlaps {self.owner[tile]} at {tile}")
        for tile in tiles:
            self.owner[tile] = what


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def clearable_obstacles(server_data, occupancy, cleared):
    """The obstacle list as map properties: ((x, y), kind), in list order;
    those named in cleared take no tiles."""
    seen = {}
    out = []
    for entry in load(os.path.join(server_data, "obstacles.json")):
        model, x, y = entry["model"], entry["x"], entry["y"]
        looks = KINDS_OF_MODEL[model]
        kind = looks[seen.get(model, 0) % len(looks)]
        seen[model] = seen.get(model, 0) + 1
        if not (1 <= x < COLUMNS and 1 <= y < ROWS):
            sys.exit(f"make_map: obstacle {model} at {x},{y} lies off the map")
        name = f"{model}.{x},{y}"
        if name not in cleared:
            occupancy.place(name, footprint(x, y, *KIND_GRID[kind]), in_farm)
        out.append(((x, y), kind))
    return out


class Random:
    """A small linear congruential generator, so the output never depends on
    the Python version."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return (self.state >> 8) % n


def outside_grass(x, y):
    return (1 <= x < COLUMNS and 1 <= y < ROWS and not in_farm(x, y)
            and ground_of(x, y) in (GRASS, MEADOW))


def background_obstacles(occupancy, count):
    """Trees and stones on the grass around the farm, off every footprint."""
    rng = Random(24)
    candidates = [(x, y) for y in range(1, ROWS) for x in range(1, COLUMNS) if outside_grass(x, y)]
    out = []
    attempts = 0
    while len(out) < count and attempts < 5000:
        attempts += 1
        x, y = candidates[rng.below(len(candidates))]
        kind = 1 + rng.below(7)
        tiles = footprint(x, y, *KIND_GRID[kind])
        # Keep a tile of grass between neighbours so each reads on its own.
        near = [(tx + dx, ty + dy) for tx, ty in tiles for dx in (-1, 0, 1) for dy in (-2, -1, 0, 1, 2)]
        if all(outside_grass(*t) for t in tiles) and not any(t in occupancy.owner for t in near):
            occupancy.place(f"BG {kind} {x},{y}", tiles, outside_grass)
            out.append(((x, y), kind))
    return out


def sprite(name, picture, position, anchor=(0.5, 0.1), scale=None):
    entry = {"kind": "Sprite", "name": name, "texture": MAP_DIR + picture,
             "position": [position[0], position[1]], "anchor": list(anchor)}
    if scale is not None:
        entry["scale"] = scale
    return entry


def obstacle_aid(kind, tile, index):
    """An editing aid standing where the obstacle's tile is picked: the
    tile's centre, less the 92 pixels the reading tool adds and the map's
    32-pixel vertical offset it takes off again."""
    cx, cy = centre(*tile)
    return sprite(f"{KIND_WORD[kind]}_{index}", KIND_WORD[kind] + ".png", (cx, cy - 92 + 32))


def scenery_rows(occupancy, region, pictures, step):
    """Sprites on the grass tiles of a region, every step-th of them."""
    tiles = [(x, y) for y in range(ROWS) for x in range(COLUMNS)
             if region(*centre(x, y)) and ground_of(x, y) in (GRASS, MEADOW)
             and not in_farm(x, y) and (x, y) not in occupancy.owner]
    children = []
    for i, tile in enumerate(tiles[::step]):
        picture = pictures[i % len(pictures)]
        children.append(sprite(f"{picture[:-4]}_{i}", picture, bottom_corner(*tile)))
    return children


def scenery(occupancy):
    trees = ["tree_a_big.png", "tree_b_big.png", "tree_a_small.png", "tree_b_small.png"]
    width = COLUMNS * TILE_W + TILE_W // 2
    # Cliffs 192 wide every 190 along the bottom edge, the last one ending
    # at the map's right edge rather than hanging past it.
    cliff = [sprite(f"cliff_{i}", "cliff.png", (x, 0), anchor=(0.5, 0.4))
             for i, x in enumerate(range(96, width - 96 + 1, 190))]
    sea = [sprite(f"rock_{i}", "stone_a.png" if i % 2 else "stone_b.png",
                  (6300 + i * 420, sea_line(6300 + i * 420) + 260)) for i in range(7)]
    road = [sprite(f"guild_road_{i}", "guild_road.png" if i % 2 == 0 else "guild_road_b.png",
                   (3000 - i * 96 + 48, 3080 + FARM_RAISE - i * 48 - 24), anchor=(0.5, 0.5))
            for i in range(5)]
    # Along the far side of the south road.
    road += [sprite(f"fence_{i}", "decoration-fence-slats.png", (4150 + i * 96, 2650 - i * 48),
                    anchor=(0.5, 0)) for i in range(8)]
    road += [sprite("flower_0", "flower.png", (2500, 1900 + FARM_RAISE), anchor=(0.5, 0))]
    tracks = [sprite(f"tracks_{i}", "tracks.png", (300 + i * 190, 3950 + i * 95), anchor=(0.5, 0.5))
              for i in range(8)]
    return [
        ("cliff", cliff),
        ("right_tree", scenery_rows(occupancy, lambda cx, cy: cx > 7000 and 900 < cy < 1800, trees, 2)),
        ("road", road),
        ("sea", sea),
        ("top_tree", scenery_rows(occupancy, lambda cx, cy: 2200 < cx < 5600 and cy > 5300, trees, 5)),
        ("top_l_tree", scenery_rows(occupancy, lambda cx, cy: cx < 1700 and cy > 3000, trees, 3)),
        ("bottom_l_tree", scenery_rows(occupancy, lambda cx, cy: cx < 1700 and cy < 3000, trees, 3)),
        ("tracks", tracks),
    ]


def properties(entries):
    return [{"name": f"{x},{y}", "value": str(kind)} for (x, y), kind in entries]


def tile_map(obstacles, background):
    ground, mask = [], []
    for y in range(ROWS):
        ground.append([ground_of(x, y) for x in range(COLUMNS)])
        mask.append([MASK_FIRST_GID if in_farm(x, y) else 0 for x in range(COLUMNS)])

    def layer(name, rows, props=None):
        entry = {"name": name, "width": COLUMNS, "height": ROWS, "gids": rows}
        if props is not None:
            entry["properties"] = props
        return entry

    return {
        "orientation": "staggered", "staggerAxis": "y", "staggerIndex": "odd",
        "width": COLUMNS, "height": ROWS, "tileWidth": TILE_W, "tileHeight": TILE_H,
        "tilesets": [{"firstGid": GRASS, "image": GROUND_PICTURE},
                     {"firstGid": MASK_FIRST_GID, "image": "color.png"}],
        "properties": properties(obstacles),
        "layers": [layer("Tile Layer 1", ground),
                   layer("Tile Layer 2", [[0] * COLUMNS for _ in range(ROWS)], properties(background)),
                   layer("tile_can_use", mask)],
    }


def grid_of(model):
    return DECORATION_GRID if model.startswith("decoration-") else GRIDS[model]


def server_map(server_data):
    """What the server needs to judge placing: the free tiles (a row of "0"
    blocked and "1" free per y), the fixed footprints and each model's grid."""
    for model, looks in KINDS_OF_MODEL.items():
        if any(KIND_GRID[kind] != GRIDS[model] for kind in looks):
            sys.exit(f"make_map: the looks of {model} differ from its grid")
    # The barn and the silo are records of every farm, not models of the shop.
    models = ["storage-a", "storage-b"] + list(load(os.path.join(server_data, "static-data.json"))["world_objects"])
    grids = {}
    for model in models:
        if model.startswith("productproducer-"):
            continue  # animals live in their ranch
        if not model.startswith("decoration-") and model not in GRIDS:
            sys.exit(f"make_map: {model} has no grid size")
        grids[model] = list(grid_of(model))
    document = {
        "columns": COLUMNS, "rows": ROWS,
        "free_tiles": ["".join("1" if in_farm(x, y) else "0" for x in range(COLUMNS))
                       for y in range(ROWS)],
        "fixed": [{"name": name, "x": x, "y": y, "width": w, "height": h} for name, x, y, w, h in FIXED],
        "grids": grids,
    }
    # One line per row of tiles, fixed place and grid, so that a change reads in a diff.
    def lines(key, items):
        return f' "{key}": ' + ("[\n" if key != "grids" else "{\n") + ",\n".join(
            "  " + item for item in items) + ("\n ]" if key != "grids" else "\n }")
    return "{\n" + ",\n".join([
        f' "columns": {COLUMNS}', f' "rows": {ROWS}',
        lines("free_tiles", [json.dumps(row) for row in document["free_tiles"]]),
        lines("fixed", [json.dumps(entry) for entry in document["fixed"]]),
        lines("grids", [f"{json.dumps(model)}: {json.dumps(grid)}" for model, grid in grids.items()]),
    ]) + "\n}\n"


def dump_tile_map(document):
    """The GIDs are one flat list, written a row a line so that a change to
    the map reads in a diff."""
    placeholders = {}
    for i, layer in enumerate(document["layers"]):
        rows = layer["gids"]
        layer["gids"] = f"@gids{i}@"
        placeholders[f'"@gids{i}@"'] = "[\n" + ",\n".join(
            "    " + ",".join(str(g) for g in row) for row in rows) + "\n   ]"
    text = json.dumps(document, indent=1)
    for placeholder, gids in placeholders.items():
        text = text.replace(placeholder, gids)
    return text + "\n"


def layout(obstacles, background, occupancy):
    width, height = COLUMNS * TILE_W + TILE_W // 2, ROWS * TILE_H // 2 + TILE_H // 2
    aids = {"cut_tree": [], "stone": [], "pond": []}
    for i, (tile, kind) in enumerate(obstacles):
        aids[AID_NODE[kind]].append(obstacle_aid(kind, tile, i))
    bg = [obstacle_aid(kind, tile, i) for i, (tile, kind) in enumerate(background)]
    hx, hy = bottom_corner(28, 65)
    children = [
        {"kind": "TileMap", "name": "big_map", "file": MAP_DIR + TILES_FILE, "children": [
            {"name": "map_make"}, {"name": "grid_preview"}]},
        {"name": "Bounding", "size": [width, height]},
        {"name": "home", "position": [hx, hy]},
        {"name": "cut_tree", "children": aids["cut_tree"]},
        {"name": "stone", "children": aids["stone"]},
        {"name": "pond", "children": aids["pond"]},
        {"name": "bg_tree", "children": bg},
    ]
    children += [{"name": name, "children": nodes} for name, nodes in scenery(occupancy)]
    return {"version": 1, "root": {"name": "big_map_root", "children": children}}


def ground_tileset():
    """Edgeless tiles, so the ground reads as one meadow rather than a
    board; a meadow tile is grass with flowers in it, the same green."""
    grass = (110, 175, 75, 255)
    kinds = [(grass, (90, 150, 60, 255), 11), (grass, (250, 230, 120, 255), 4),
             ((200, 180, 140, 255), (170, 150, 110, 255), 5), ((60, 130, 200, 255), (150, 200, 240, 255), 2),
             ((230, 210, 150, 255), (200, 180, 120, 255), 3), ((100, 160, 70, 255), (150, 120, 80, 255), 7)]
    page = draw.canvas(TILE_W * len(kinds), TILE_H)
    for i, (color, speckle, seed) in enumerate(kinds):
        page.paste(draw.iso_tile(TILE_W, TILE_H, color, speckle, seed, edged=False), (i * TILE_W, 0))
    return page


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "res")
    server_data = os.path.join(repo, "server", "data")

    # Each farm drawn on this map: the offline demo, a new player's farm and
    # the farm players visit, every one with the fixed places and the
    # obstacles that are still standing.
    farms = {"offline demo farm": DEMO_FARM}
    for name, file in (("starting farm", "starting-farm.json"), ("visited farm", "npc-farm.json")):
        farms[name] = [(o["model"], o["x"], o["y"]) for o in load(os.path.join(server_data, file))["objects"]]
    visited_cleared = set(load(os.path.join(server_data, "npc-farm.json")).get("destructions", []))
    for farm, objects in farms.items():
        occupancy = Occupancy()
        for name, x, y, w, h in FIXED:
            occupancy.place(f"{farm}: {name}", footprint(x, y, w, h), in_farm)
        for model, x, y in objects:
            occupancy.place(f"{farm}: {model} {x},{y}", footprint(x, y, *grid_of(model)), in_farm)
        cleared = visited_cleared if farm == "visited farm" else set()
        obstacles = clearable_obstacles(server_data, occupancy, cleared)
    # On the road, a stop lies on no footprint: those stand on free tiles.
    for point in [TRUCK_AT] + VISITOR_STOPS:
        tile = tile_under(point)
        if tile is None or ground_of(*tile) != ROAD:
            sys.exit(f"make_map: the stop {point} lies off the road")
    occupancy = Occupancy()
    background = background_obstacles(occupancy, 48)

    out = os.path.join(root, MAP_DIR)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, TILES_FILE), "w", encoding="utf-8") as f:
        f.write(dump_tile_map(tile_map(obstacles, background)))
    with open(os.path.join(out, "big_map.csb"), "w", encoding="utf-8") as f:
        json.dump(layout(obstacles, background, occupancy), f, indent=1)
        f.write("\n")
    ground_tileset().save(os.path.join(out, GROUND_PICTURE), optimize=True)
    with open(os.path.join(server_data, SERVER_MAP_FILE), "w", encoding="utf-8") as f:
        f.write(server_map(server_data))


if __name__ == "__main__":
    main()
