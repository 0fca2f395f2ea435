#!/usr/bin/python3
"""Writes the development server's data set with a season's waits cut short.

The scripted first season (tests/season/first_season.script) plays against
a server whose rules are the real ones but whose clocks are quick, so the
whole season runs in a few minutes:

- every construction takes at most 3 s, but the feed mill's keeps its 120 s
  so that a guild member has time to help it; every crop or product takes
  at most 4 s;
- levels 1 to 5 need 1 experience each, so a new account reaches the truck
  orders (level 4) and the guild (level 6) within its first harvests and
  eggs;
- a visitor asks for one piece of an item drawn at random among those
  unlocked, so a new account starts with one of each that it lacks and the
  season does not make itself, and whichever she draws can be sold.

With --tutorials it writes the data set of the first season with its
tutorials (tests/season/first_season_with_tutorials.script): level 1 lasts
through the level-1 tutorials, which close when the player leaves the
level, and the products keep their real times, so the hens the feeding
tutorial asks to finish at once are still laying when the player gets to
them; the machines and ranches give no experience when they are launched:
on these quick levels a launch would end its level halfway through the
tutorial that launched it (the bakery's is followed by its first bread).
Its later levels are sized so that no level ends inside its tutorials:
level 4 holds the truck tutorial's first order and ends with its second,
levels 6 and 7 end on a few fields' wheat after their tutorials; the
Dairy, which the construction-help tutorial of level 6 buys, is sold from
level 6 and keeps a long construction to be helped; and the account starts
with the coins for the Dairy, the cow ranch and its cow, more than its
first levels earn.

usage: make_season_data.py [--tutorials] OUT_DIR   (copies server/data into OUT_DIR)
"""

import json
import pathlib
import shutil
import sys

CONSTRUCTION_SECONDS = 3
# The construction the season's guild help shortens.
HELPED_MODEL = "productionbuilding-02"
PRODUCTION_SECONDS = 4
QUICK_LEVELS = 5
# The level the season ends at, and the kinds of items a visitor asks for.
SEASON_LEVEL = 6
VISITOR_KINDS = ("crop-", "product-", "rawproduct-", "supply-")
# The buildings whose launch gives experience.
LAUNCHED_MODELS = ("productionbuilding-", "ranchbuilding-")
# Made or kept during the season: the wheat, the hens' eggs, the bakery's
# bread.
SEASON_MADE = ("crop-01", "rawproduct-01", "product-01-01")
# One experience more than the level-1 tutorials give (six harvests,
# sixteen painted parts, three hens and three eggs: 28), so the next harvest
# after them is level 2.
TUTORIAL_LEVEL_ONE_EXP = 29
# The experience of levels 4, 6 and 7 of the tutorial season (by index).
# Level 4 starts with 2 over from level 3: the truck tutorial's first order
# (14) stays inside it and its second (7) ends it. Level 6 starts with 3
# over, and its tutorials give none (the cow ranch's cow either): three
# fields' wheat end it. Level 7's tutorials give none: two fields end it.
TUTORIAL_LEVEL_EXP = {3: 20, 5: 6, 6: 2}
# Bought by the construction-help tutorial at level 6, and helped while it
# is built.
TUTORIAL_DAIRY = "productionbuilding-03"
TUTORIAL_DAIRY_LEVEL = 6
TUTORIAL_COINS = 1000


def main():
    args = sys.argv[1:]
    tutorials = args[:1] == ["--tutorials"]
    if tutorials:
        args = args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    source = pathlib.Path(__file__).resolve().parent.parent / "server" / "data"
    out = pathlib.Path(args[0])
    shutil.copytree(source, out, dirs_exist_ok=True)

    static_path = out / "static-data.json"
    static = json.loads(static_path.read_text())
    for model_id, model in static["world_objects"].items():
        helped = model_id == HELPED_MODEL or (tutorials and model_id == TUTORIAL_DAIRY)
        if not helped and model.get("duration", 0) > CONSTRUCTION_SECONDS:
            model["duration"] = CONSTRUCTION_SECONDS
        if tutorials and model_id == TUTORIAL_DAIRY:
            model["duration"] = static["world_objects"][HELPED_MODEL]["duration"]
            model["costs"][0]["unlock_level"] = TUTORIAL_DAIRY_LEVEL
        if tutorials and model_id.startswith(LAUNCHED_MODELS):
            model["exp"] = 0
    for item in static["items"].values():
        if not tutorials and item.get("duration", 0) > PRODUCTION_SECONDS:
            item["duration"] = PRODUCTION_SECONDS
    # Every duration needs its instant-finish price.
    priced = {entry["second"] for entry in static["instant_finish_costs"]}
    for seconds in (CONSTRUCTION_SECONDS, PRODUCTION_SECONDS):
        if seconds not in priced:
            static["instant_finish_costs"].append({"second": seconds, "cost": 1})
    static["instant_finish_costs"].sort(key=lambda entry: entry["second"])
    for level in static["levels"][:QUICK_LEVELS]:
        level["level_up_exp"] = 1
    if tutorials:
        static["levels"][0]["level_up_exp"] = TUTORIAL_LEVEL_ONE_EXP
        for index, exp in TUTORIAL_LEVEL_EXP.items():
            static["levels"][index]["level_up_exp"] = exp
    for group in ("CROP", "PRODUCT", "RAW_PRODUCT", "SUPPLY"):
        static["game_parameters"]["NPC_%s_MIN" % group] = 1
        static["game_parameters"]["NPC_%s_MAX" % group] = 1
    static_path.write_text(json.dumps(static, indent=1))

    farm_path = out / "starting-farm.json"
    farm = json.loads(farm_path.read_text())
    stocks = farm["stocks"]
    if tutorials:
        farm["user"]["coin"] = TUTORIAL_COINS
    for item_id, item in static["items"].items():
        wished = item_id.startswith(VISITOR_KINDS) and item.get("unlock_level", 99) <= SEASON_LEVEL
        if wished and item_id not in SEASON_MADE:
            stocks.setdefault(item_id, 1)
    farm_path.write_text(json.dumps(farm, indent=1))


if __name__ == "__main__":
    main()
