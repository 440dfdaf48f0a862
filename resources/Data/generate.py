#!/usr/bin/env python3
"""Writes the six game tables beside this script. Edit the numbers here, run it, commit the output.

    python3 resources/Data/generate.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Slot number -> key stem; slot numbers are the level tool slots 1..18.
SLOTS = {
    1: "SPRAYER", 2: "NAIL_CLIPPERS", 3: "NAIL_COVER", 4: "HEALING_CREAM", 5: "SOAP", 6: "VACUUMER",
    7: "TRIMMER", 8: "NEWSPAPERS", 9: "XRAY_SCANNER", 10: "PERFUME", 11: "PAD_DECAL",
    12: "CALLUS_REMOVER", 13: "CHOPSTICKS", 14: "TONGS", 15: "BANDAGE", 16: "COMB", 17: "FLOSS",
    18: "EXTRACTOR",
}
# Golden variants, won by watching a video, for the tools players see most.
GOLDEN_SLOTS = [1, 5, 2, 8, 16, 14, 15, 6, 10, 17, 13, 18]

MAX_NORMAL = 56
MAX_SPECIAL = 10
# Levels that hand over the next free tool (tools 2..18 in slot order); tool 1 is the starter.
TOOL_LEVELS = [1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 23, 26, 29, 32]
TIP_EVERY = 3         # a tip (and the upgrade panel) after every third level
SPECIAL_EVERY = 5     # a special level offered after every fifth level
SHARED_FROM = 49      # levels 49..56 reuse the templates of levels 9..16
# Level templates made so far ("Level/Level 1".."Level N"). A level whose own template is not made
# yet plays one of these in turn, so every day of the table can be played; raise it as levels land.
BUILT_LEVELS = 22
DOG_MODELS = 6        # "Home/Pets/Pet 1".."Pet 6": dogs of the normal levels
SPECIAL_MODELS = [7, 8, 9, 10, 11, 7, 8, 9, 10, 11]  # the special room's animals


def round_to(value, step):
    return int(step * round(value / step))


def tools():
    rows = [{"id": slot, "name": "TOOL_" + stem, "slotId": slot, "require_video": 0}
            for slot, stem in SLOTS.items()]
    for i, slot in enumerate(GOLDEN_SLOTS):
        rows.append({"id": 19 + i, "name": "TOOL_" + SLOTS[slot] + "_GOLD", "slotId": slot,
                     "require_video": 1})
    return rows


def prefab_id(n):
    own = n - 40 if n >= SHARED_FROM else n
    if own > BUILT_LEVELS:
        own = (own - 1) % BUILT_LEVELS + 1
    return 0 if own == n else own


def normal_levels():
    rows = []
    for n in range(1, MAX_NORMAL + 1):
        # 100 coins on day 1 rising evenly to 450 on day 56, just under the 500 paid past the table.
        reward = round_to(100 + (n - 1) * 350 / (MAX_NORMAL - 1), 10)
        # Tips run from 300 to 1300, the amount paid past the table.
        tip = round_to(300 + (n - 1) * 1000 / (MAX_NORMAL - 1), 50) if n % TIP_EVERY == 0 else 0
        receive = TOOL_LEVELS.index(n) + 2 if n in TOOL_LEVELS else 0
        rows.append({
            "id": n,
            "pet_model": (n - 1) % DOG_MODELS + 1,
            "reward": reward,
            "receive_tool": receive,
            "tip": tip,
            "next_special_level": 1 if n % SPECIAL_EVERY == 0 else 0,
            "prefab_id": prefab_id(n),
        })
    return rows


def special_levels():
    rows = []
    for i in range(1, MAX_SPECIAL + 1):
        # 600 rising to 2250, the amount paid past the table.
        reward = round_to(600 + (i - 1) * 1650 / (MAX_SPECIAL - 1), 50)
        rows.append({
            "id": i,
            "pet_model": SPECIAL_MODELS[i - 1],
            "reward": reward,
            "asking_text": "SPECIAL_ASKING_%d" % i,
            "play_text": "SPECIAL_PLAY",
            "level_title": "SPECIAL_TITLE_%d" % i,
        })
    return rows


def upgrades(prices, slots):
    # Each slot's first item, then its better second one: one at a time, in table order.
    return [{"id": i + 1, "slotId": i % slots + 1, "price": price} for i, price in enumerate(prices)]


DECOR_PRICES = [200, 300, 450, 600, 800, 1000, 1250, 1500, 1800, 2100, 2500, 3000]
FRAME_PRICES = [250, 400, 600, 850, 1100, 1400, 1800, 2300]

PARTNERS = [
    ("Bluefin Ad Exchange", "https://bluefin-ads.example.com/privacy"),
    ("Northwind Mediation", "https://northwind.example.net/legal/privacy"),
    ("Pebble Rewards Network", "https://pebble-rewards.example.org/privacy-policy"),
    ("Lanternfish Video Ads", "https://lanternfish.example.com/privacy"),
    ("Orchard Analytics", "https://orchard-analytics.example.net/privacy"),
    ("Kestrel Attribution", "https://kestrel.example.org/privacy"),
    ("Meadowlark Banners", "https://meadowlark.example.com/policies/privacy"),
    ("Tidepool Games Network", "https://tidepool.example.net/privacy"),
]


def partners():
    return [{"id": i + 1, "name": name, "privacy_url": url} for i, (name, url) in enumerate(PARTNERS)]


def write(name, rows):
    # One record per line: readable in a diff, still plain JSON.
    text = "[\n" + ",\n".join("  " + json.dumps(row, ensure_ascii=False) for row in rows) + "\n]\n"
    with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    write("Tools", tools())
    write("Decors", upgrades(DECOR_PRICES, 6))
    write("Frames", upgrades(FRAME_PRICES, 4))
    write("NormalLevel", normal_levels())
    write("SpecialLevel", special_levels())
    write("Partner", partners())
