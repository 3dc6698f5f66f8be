#!/usr/bin/env python3
"""Writes content/scenes/TerroristRange.json: the enemy range's ground with one terrorist of
each kind in place of the scripted enemies, each with a point to run to on alert and one to take
cover at, calm until one of them is hit (or, in scripted runs, the A key is let go).

    python3 tools/levels/terrorist_range.py      # from the repository root

Another kind joins the range with one more line in TERRORISTS."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import enemy_range  # noqa: E402
import generate  # noqa: E402
import jsonout  # noqa: E402

SCENE = os.path.join(generate.ROOT, "content", "scenes", "TerroristRange.json")
LEVEL = "Range"

# (template, name, (x, z)): a line across the range 20 to 26 units ahead of the player's start,
# all facing him; each runs 4 units toward him on alert and takes cover 3 units to its side.
TERRORISTS = [
    ("terrorist_chief", "Chief1", (-20, 12)),
    ("terrorist_commandor", "Commandor2", (-15, 14)),
    ("terrorist_soldier", "Soldier3", (-10, 12)),
    ("terrorist_ranger", "Ranger4", (-5, 14)),
    ("terrorist_roof", "Roof5", (0, 12)),
    ("terrorist_rocket_launcher", "RocketLauncher6", (5, 14)),
    ("terrorist_tactical", "Tactical7", (10, 12)),
    ("terrorist_tactical_expert", "TacticalExpert8", (15, 14)),
    ("terrorist_custom_cover", "CustomCover9", (20, 12)),
]


def point(name, x, z):
    return {"name": name, "position": [x, 0, z]}


def terrorist(template, name, xz):
    x, z = xz
    points = "%s/Points/%s" % (LEVEL, name)
    fields = {"type": "TerroristController", "AlertPoints": [points + "Alert"], "CoverPoints": [points + "Cover"],
              "MoveWhileFire": [points + "Alert", points + "Cover"]}
    return {"template": template, "name": name, "position": [x, 0, z], "rotation": [0, 180, 0], "components": [fields]}


def level():
    points = []
    for _, name, (x, z) in TERRORISTS:
        points += [point(name + "Alert", x, z - 4), point(name + "Cover", x + 3, z)]
    return {"name": LEVEL, "components": [{
        "type": "LevelController", "missionDetails": "Clear the range.", "hintText": "They hold fire until one of them is hit.",
        "totalEnemiesCount": len(TERRORISTS), "playerStartingPosition": LEVEL + "/Start", "isSaperatelyTriggered": True}],
        "children": [{"name": "Start", "position": [enemy_range.START[0], 0, enemy_range.START[1]]},
                     {"name": "Points", "children": points}] + [terrorist(*t) for t in TERRORISTS]}


def ground():
    g = enemy_range.ground()
    # The open range: the scripted enemies' cover is not in the way of this line.
    g["children"] = [c for c in g["children"] if not c["name"].startswith("Cover")]
    return g


def scene():
    return enemy_range.range_scene("TerroristRange", ground(), level())


def main():
    jsonout.write(SCENE, scene())
    print("wrote " + os.path.relpath(SCENE, generate.ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
