"""The language files: one flat JSON object of text keys a language."""

import json
import os

from names import ITEMS, WORLD_OBJECTS
from texts import ACHIEVEMENTS, FAMILY_DESCRIPTIONS, HOLDERS, TEXTS, WORLD_DESCRIPTIONS
from tutorial_texts import TUTORIAL_TEXTS

LANGUAGES = ["en", "tw", "in"]


def all_texts(static):
    texts = dict(TEXTS)
    texts.update(TUTORIAL_TEXTS)
    for i, holder in enumerate(HOLDERS, 1):
        texts["ui.order.holder-%02d.name" % i] = holder
    for aid, (title, head, tail) in ACHIEVEMENTS.items():
        texts[aid + ".title"], texts[aid + ".description.head"], texts[aid + ".description.tail"] = title, head, tail
    for family, text in FAMILY_DESCRIPTIONS.items():
        texts["uiObject.%s.description" % family] = text
    for item_id in sorted(set(ITEMS) | set(static["items"])):
        texts["uiObject.%s.name" % item_id] = ITEMS[item_id][:3]
        # Empty, so the menu falls back to the family's text and the time.
        texts["uiObject.%s.description" % item_id] = ("", "", "")
    for model_id, name in WORLD_OBJECTS.items():
        texts["worldObject.%s.name" % model_id] = name
        family = model_id if model_id in WORLD_DESCRIPTIONS else model_id.split("-")[0]
        texts["worldObject.%s.description" % model_id] = WORLD_DESCRIPTIONS.get(family, ("", "", ""))
        # The level-up popup opens the item detail with world-object ids too.
        if model_id in static["world_objects"]:
            texts["uiObject.%s.name" % model_id] = name
            texts["uiObject.%s.description" % model_id] = texts["worldObject.%s.description" % model_id]
    return texts


def write_all(root, static):
    texts = all_texts(static)
    folder = os.path.join(root, "lang")
    os.makedirs(folder, exist_ok=True)
    for index, code in enumerate(LANGUAGES):
        doc = {key: value[index] for key, value in sorted(texts.items())}
        with open(os.path.join(folder, code + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False, sort_keys=True)
            f.write("\n")
