#!/usr/bin/env python3
"""Writes the "GameplayNewSnow" scene, the outpost's environment templates and one headless
scenario per level played there.

    python3 tools/levels/snow.py          # from the repository root

The scene is built like "GameplayClassic" (generate.py): the same hub, player, HUD and level
objects, and the same checks of every level before anything is written; only the place, its
look and its levels are the outpost's."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate  # noqa: E402
import jsonout  # noqa: E402
import props  # noqa: E402
import snow_levels  # noqa: E402
import snow_outpost  # noqa: E402

NAME = "GameplayNewSnow"
SCENE = os.path.join(generate.ROOT, "content", "scenes", NAME + ".json")

# The outpost's enemy values per difficulty (Easy, Normal, Hard), in the form of the town's
# (generate.py): the same reach, but the yards are open from every side, so from Normal up its
# soldiers take a rifle hit less and hit a little softer. Tuned on tools/certify.
DIFFICULTY_ROWS = [dict(generate.DIFFICULTY_ROWS[0]),
                   dict(generate.DIFFICULTY_ROWS[1], enemySoldierHealth=110, enemySoldierDamage=2.5),
                   dict(generate.DIFFICULTY_ROWS[2], enemySoldierHealth=110, enemySoldierDamage=3)]


def snowfall():
    """Flakes falling round the player wherever he goes; a child of his root, so they do not tip
    with his view."""
    return {"name": "Snowfall", "position": [0, 4.5, 0],
            "components": [{"type": "ParticleSystem", "preset": "Snowfall", "playOnAwake": True}]}


def player():
    o = generate.player_object()
    o["children"] = [snowfall()]
    return o


def scene(env_root, segments, subsegments):
    slots = generate.level_slots(snow_levels)
    hub = generate.hub_object([o["name"] for o in slots], DIFFICULTY_ROWS, segments=segments, subsegments=subsegments,
                              allMiniMaps=["HUD/HudRoot/Radar/RadarMap:MiniMap"])
    hud = generate.hud_instance(NAME, generate.objective_hud_overrides(snow_levels) or None)
    return generate.scene_file(NAME, [hub, player(), hud, env_root] + slots, look="Snow")


def main():
    bodies = {name: make() for name, make in props.TEMPLATES.items()}
    snow_bodies = {name: make() for name, make in snow_outpost.TEMPLATES.items()}
    bodies.update(snow_bodies)
    env_root, segments, subsegments = snow_outpost.environment()
    problems, report = generate.check_levels(env_root, bodies, segments, subsegments, snow_levels,
                                             DIFFICULTY_ROWS)
    for line in report:
        print(line)
    if problems:
        for p in problems:
            print("problem: " + p, file=sys.stderr)
        return 1
    for name, body in snow_bodies.items():
        jsonout.write(os.path.join(generate.TEMPLATES, name + ".json"), body)
    jsonout.write(SCENE, scene(env_root, segments, subsegments))
    for lv in snow_levels.LEVELS:
        jsonout.write(os.path.join(generate.SCENARIOS, "snow-level%d.json" % lv["number"]),
                      generate.level_scenario(lv, segments, subsegments, snow_levels, NAME))
    print("wrote %d outpost templates and %s" % (len(snow_bodies), os.path.relpath(SCENE, generate.ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
