#!/usr/bin/env python3
"""Writes content/scenes/EnemyRange.json: a flat range with some cover and one scripted enemy
of each kind, a dog and a terrorist, standing idle until the player comes near or fires.

    python3 tools/levels/enemy_range.py          # from the repository root

The player and HUD are the gameplay scenes' own. Every enemy stands in RANGE_ENEMIES; another
kind joins the range with one more line there."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate  # noqa: E402
import jsonout  # noqa: E402

SCENE = os.path.join(generate.ROOT, "content", "scenes", "EnemyRange.json")
LEVEL = "Range"

# (template, (x, z), yaw): a line of enemies 24 to 30 units ahead of the player's start, all
# facing him, beyond their sight until he walks up.
RANGE_ENEMIES = [
    ("enemy_stationary", (-12, 14), 180),
    ("enemy_strafer", (-5, 16), 180),
    ("enemy_runner", (1, 18), 180),
    ("enemy_hider", (8, 15), 180),
    ("enemy_controller_stationary", (14, 14), 180),
    ("enemy_controller_mover", (-16, 18), 180),
    ("enemy_controller_runner", (4, 22), 180),
    # A dog by the far berm, waiting like a sentry until it sees or hears the player, and a
    # terrorist marksman who fights once a shot lands on him.
    ("dog_enemy", (-22, 24), 180),
    ("terrorist_ranger", (20, 24), 180),
]

# (template, (x, z), yaw): cover on the range; the hider crouches behind the sandbags before it.
COVER = [
    ("env_sandbags", (8, 14), 0),
    ("env_crate", (-8, 4), 15),
    ("env_crate_stack", (3, 2), 0),
    ("env_barrels", (12, 6), 0),
    ("env_sandbags", (-2, 8), 0),
    ("env_wall", (-18, 14), 90),
    ("env_wall", (18, 14), 90),
]
# Pieces whose origin is their centre stand on the ground at this height.
LIFT = {"env_wall": 1.5}

START = (0, -12)
ACTIVATION_Z = 8


def enemy_name(i, template):
    kind = template.replace("enemy_", "").replace("_enemy", "").replace("terrorist_", "")
    return "%s%d" % (kind.title().replace("_", ""), i + 1)


def placed(template, name, xz, yaw):
    return {"template": template, "name": name, "position": [xz[0], LIFT.get(template, 0), xz[1]],
            "rotation": [0, yaw, 0]}


def enemy(template, name, xz, yaw):
    e = placed(template, name, xz, yaw)
    if template.startswith("enemy_controller"):
        # The second family reports to the level it is given; the first takes its parent.
        e["components"] = [{"type": "EnemyController", "levelController": LEVEL + ":LevelController"}]
    elif template == "dog_enemy":
        e["components"] = [{"type": "AI", "huntPlayer": False, "standWatch": True}]
    return e


def level():
    enemies = [enemy(t, enemy_name(i, t), xz, yaw) for i, (t, xz, yaw) in enumerate(RANGE_ENEMIES)]
    first_family = [LEVEL + "/" + e["name"] + ":EnemyBase" for (t, _, _), e in zip(RANGE_ENEMIES, enemies)
                    if t.startswith("enemy_") and not t.startswith("enemy_controller")]
    return {"name": LEVEL, "components": [{
        "type": "LevelController", "missionDetails": "Clear the range.", "hintText": "They wait until you come close or fire.",
        "totalEnemiesCount": len(enemies), "playerStartingPosition": LEVEL + "/Start", "enemies": first_family,
        "activationTrigger": LEVEL + "/Activation", "isSaperatelyTriggered": True}],
        "children": [{"name": "Start", "position": [START[0], 0, START[1]]}, activation()] + enemies}


def activation():
    """A volume across the range just short of the enemies: walking into it wakes them all. It is
    the only thing that wakes the whole level; a hit wakes the enemy hit."""
    return {"name": "Activation", "position": [0, 2, ACTIVATION_Z], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [40, 4, 2]}, {"type": "PlayerTriggerController"}]}


HALF = 32  # half the range's width: earth berms close it off there


def berm(name, x, z, length, yaw):
    """A long earth bank at the range's edge: nobody walks or falls off the range."""
    return {"name": name, "position": [x, 1.25, z], "rotation": [0, yaw, 0], "components": [
        {"type": "MeshRenderer", "size": [length, 2.5, 3], "color": "#b9894e", "texture": "Sand", "uvScale": 0.35,
         "isStatic": True},
        {"type": "BoxCollider", "size": [length, 2.5, 3]}]}


def ground():
    side = 2 * HALF + 3
    return {"name": "Ground", "components": [{"type": "NavMeshSource"}], "children": [
        {"template": "env_ground", "name": "Floor", "position": [0, -0.5, 0],
         "components": [{"type": "MeshRenderer", "size": [120, 1, 120]}, {"type": "BoxCollider", "size": [120, 1, 120]}]},
        berm("BermNorth", 0, HALF, side, 0), berm("BermSouth", 0, -HALF, side, 0),
        berm("BermEast", HALF, 0, side, 90), berm("BermWest", -HALF, 0, side, 90),
    ] + [placed(t, "Cover%d" % (i + 1), xz, yaw) for i, (t, xz, yaw) in enumerate(COVER)]}


def range_scene(name, ground_object, level_object):
    """A range scene: the gameplay hub, player and HUD over its ground and its one level."""
    return generate.scene_file(name, [
        # Level 1 hides the first town extra: the range has none, an empty stand-in keeps that quiet.
        generate.hub_object([LEVEL], subsegments=["Extras"]),
        {"name": "Extras"},
        generate.player_object(),
        generate.hud_instance(name),
        ground_object,
        level_object,
    ])


def scene():
    return range_scene("EnemyRange", ground(), level())


def main():
    jsonout.write(SCENE, scene())
    print("wrote " + os.path.relpath(SCENE, generate.ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
