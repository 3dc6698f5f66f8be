#!/usr/bin/env python3
"""Writes the templates of the scripted enemies: content/templates/enemy_*.json.

    python3 tools/levels/simple_enemies.py          # from the repository root

enemy_body is the figure they share: the enemy soldier's look and hit boxes (the soldier's
ragdoll parts without its damage relays), a muzzle with its flash, a centre point for shots from
a roof and the sight that wakes them. Each kind's template adds its components and the points it
moves between, as children placed relative to where the enemy stands."""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate  # noqa: E402
import jsonout  # noqa: E402

BONES = ["Hips", "Chest", "Head", "UpperArmL", "ForearmL", "UpperArmR", "ForearmR", "ThighL", "ShinL", "ThighR",
         "ShinR"]
HIT_BOXES = ["./%s:%s" % (b, "SphereCollider" if b == "Head" else "BoxCollider") for b in BONES]

# Everything but the movement capsules (layer 2) stops their shots.
SHOOT_MASK = 0xFFFFFFFF & ~(1 << 2)

SHARED = {"HP": 100, "fireSpeed": 1.5, "enemyShootLayerMask": SHOOT_MASK, "bulletPoint": "./Muzzle",
          "centerPoint": "./Center", "fireSound": "sound:rifle_shot"}


def soldier_parts():
    """The enemy soldier's body parts and rifle, with its damage relays left out."""
    with open(os.path.join(generate.TEMPLATES, "soldier_enemy.json")) as f:
        soldier = json.load(f)
    parts = []
    for child in soldier["children"]:
        if child["name"] not in BONES + ["Rifle"]:
            continue
        part = copy.deepcopy(child)
        part["components"] = [c for c in part.get("components", []) if c["type"] != "LocationDamage"]
        parts.append(part)
    return parts


def body():
    # The muzzle sits at the height of a crouching player's shoulders: their shots fly level, and a
    # player who only crouches in the open is still in the line of fire.
    return {
        "name": "Enemy",
        "components": [
            {"type": "Animator", "controller": "animator:simple_enemy"},
            {"type": "SoldierFigure", "look": "Enemy", "ragdollBones": ["./" + b for b in BONES + ["Rifle"]]},
            {"type": "EnemySight"},
            {"type": "HostileTarget"},
        ],
        "children": soldier_parts() + [
            {"name": "Muzzle", "position": [0.22, 1.15, 0.75], "children": [
                {"name": "Flash", "active": False, "components": [
                    {"type": "ParticleSystem", "preset": "MuzzleFlash", "playOnAwake": True, "burstCount": 3}]}]},
            {"name": "Center", "position": [0, 1.4, 0.3]},
        ],
    }


def point(name, x, z):
    return {"name": name, "position": [x, 0, z]}


def enemy_base(kind_flag, ragdoll, **fields):
    comp = {"type": "EnemyBase", kind_flag: True, "hasRagdoll": ragdoll, "fireStrength": 4,
            "colliders": [] if ragdoll else HIT_BOXES}
    comp.update(SHARED)
    comp.update(fields)
    return comp


def kind_template(name, base, kind, children=()):
    return {"template": "enemy_body", "name": name, "components": [base, kind], "children": list(children)}


def controller(ragdoll, **fields):
    comp = {"type": "EnemyController", "hasRagdoll": ragdoll, "bulletDamage": 4,
            "colliders": [] if ragdoll else HIT_BOXES}
    comp.update(SHARED)
    comp.update(fields)
    return comp


def templates():
    return {
        "enemy_body": body(),
        "enemy_stationary": kind_template(
            "EnemyStationary", enemy_base("isStationary", False), {"type": "EnemyStationary"}),
        # Side-steps 4 units to its right and back.
        "enemy_strafer": kind_template(
            "EnemyStrafer", enemy_base("isStraffer", True),
            {"type": "EnemyStrafer", "strafeSpeed": 1.6, "fireIntervalMin": 1.5, "fireIntervalMax": 2.5,
             "strafIntervalMin": 1.5, "strafIntervalMax": 2.5, "maxMoveToPos": "./FarPoint", "isMoveRight": True,
             "startWait": 0.5},
            [point("FarPoint", 4, 0)]),
        # Runs a triangle: its start, 6 units to the right, then 6 forward of that.
        "enemy_runner": kind_template(
            "EnemyRunner", enemy_base("isRunner", True),
            {"type": "EnemyRunner", "moveToPoints": [".", "./Point1", "./Point2"], "startDelay": 0.5,
             "stayTimeMin": 2, "stayTimeMax": 3},
            [point("Point1", 6, 0), point("Point2", 6, -6)]),
        "enemy_hider": kind_template(
            "EnemyHider", enemy_base("isHider", False),
            {"type": "EnemyHider", "hideTimeMin": 2, "hideTimeMax": 3, "fireTimeMin": 2.5, "fireTimeMax": 3.5}),
        "enemy_controller_stationary": {
            "template": "enemy_body", "name": "EnemyControllerStationary",
            "components": [controller(False, cantMove=True)]},
        # Side-steps 3 units to its left and back between bursts.
        "enemy_controller_mover": {
            "template": "enemy_body", "name": "EnemyControllerMover",
            "components": [controller(True, enemyMovement=".:EnemyMovementController"),
                           {"type": "EnemyMovementController", "maxMoveTo": "./FarPoint", "movementSpeed": 1.5,
                            "startWait": 0.3}],
            "children": [point("FarPoint", -3, 0)]},
        # Walks aiming to a firing position 3 units to its right once told to (takePosition, bound by
        # a level), then stands and fires.
        "enemy_controller_positioner": {
            "template": "enemy_body", "name": "EnemyControllerPositioner",
            "components": [controller(False, cantMove=True),
                           {"type": "EnemyTakePositionController", "positionToTake": "./FiringPosition",
                            "moveRight": True, "movementSpeed": 1.5, "startWaitTime": 0.5}],
            "children": [point("FiringPosition", 3, 0)]},
        # Runs to a firing point 5 units ahead and aims from there.
        "enemy_controller_runner": {
            "template": "enemy_body", "name": "EnemyControllerRunner",
            "components": [controller(True, enemyRunning=".:EnemyRunningController"),
                           {"type": "EnemyRunningController", "moveToPoints": [".", "./RunPoint"]}],
            "children": [point("RunPoint", 0, 5)]},
    }


def main():
    for name, body_ in templates().items():
        path = os.path.join(generate.TEMPLATES, name + ".json")
        jsonout.write(path, body_)
        print("wrote " + os.path.relpath(path, generate.ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
