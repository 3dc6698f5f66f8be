#!/usr/bin/env python3
"""Writes the "GameplayClassic" scene, its environment templates, the HUD template and one
headless scenario per level.

    python3 tools/levels/generate.py          # from the repository root

The written files are committed; the build never runs this. Before writing, it checks the
level data against the town: no start, soldier or patrol point inside a collider, and every
soldier beyond reach of the player's start pose. A failed check writes nothing."""
import importlib
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import expand  # noqa: E402
import hud  # noqa: E402
import jsonout  # noqa: E402
import levels  # noqa: E402
import props  # noqa: E402
import town  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TEMPLATES = os.path.join(ROOT, "content", "templates")
SCENE = os.path.join(ROOT, "content", "scenes", "GameplayClassic.json")
SCENARIOS = os.path.join(ROOT, "tests", "scenarios")

# The real characters are other folders' templates; until one is there, a figure stands in.
PLAYER_TEMPLATE = "player"
ENEMY_TEMPLATE = "soldier_enemy"
FRIEND_TEMPLATE = "soldier_friend"
EYE_HEIGHT = 1.6         # a soldier's eyes
PLAYER_EYE_HEIGHT = 1.9  # the player's camera
BODY_RADIUS = 0.65
# The levels' gun spreads (AIM) are the spreads of a soldier firing within 15 m; one who fires
# out to levels.SHOOT_RANGE scatters his shots this many times wider, wherever the player is.
LONG_RANGE_SPREAD = 3.0


# Enemy values per difficulty (Easy, Normal, Hard) in the town. From Normal up a soldier sees as
# far as an aimed rifle hits him (60 m) and fires back from there (levels.SHOOT_RANGE), so a fight
# at range costs health both ways; on Easy he notices later, unless shot at. Listening stays
# shorter than the distance from every level's start to its nearest soldier, so the first shot of
# a level wakes only the soldiers it is fired at. Shots land from afar as often as close by, so
# a hit hurts little and the fights cost health through the number of guns that see the player.
# Hard reaches farther and hits harder than Normal. Terrorists are no kind the rows name: they
# keep their template's values. Tuned on tools/certify.
DIFFICULTY_ROWS = [
    {"enemySoldierHealth": 100, "enemySoldierAttackRange": 30, "enemySoldierListenRange": 25, "enemySoldierDamage": 2,
     "enemyDogHealth": 60, "enemyDogAttackRange": 3, "enemyDogListenRange": 20, "enemyDogDamage": 8,
     "enemyTankHealth": 100, "enemyTankAttackRange": 40, "enemyTankDamage": 10},
    {"enemySoldierHealth": 130, "enemySoldierAttackRange": 60, "enemySoldierListenRange": 30, "enemySoldierDamage": 3,
     "enemyDogHealth": 80, "enemyDogAttackRange": 3, "enemyDogListenRange": 25, "enemyDogDamage": 12,
     "enemyTankHealth": 150, "enemyTankAttackRange": 50, "enemyTankDamage": 15},
    {"enemySoldierHealth": 130, "enemySoldierAttackRange": 65, "enemySoldierListenRange": 32, "enemySoldierDamage": 3.5,
     "enemyDogHealth": 100, "enemyDogAttackRange": 3, "enemyDogListenRange": 30, "enemyDogDamage": 16,
     "enemyTankHealth": 200, "enemyTankAttackRange": 60, "enemyTankDamage": 20},
]


def have_template(name):
    return os.path.exists(os.path.join(TEMPLATES, name + ".json"))


# --- Colliders of the town, for the checks ------------------------------------------------------

class Box:
    """An upright box turned about Y: centre, half extents, yaw in degrees."""

    def __init__(self, center, half, yaw, owner):
        self.c, self.h, self.yaw, self.owner = center, half, yaw, owner

    def _local(self, p):
        a = math.radians(self.yaw)
        dx, dy, dz = p[0] - self.c[0], p[1] - self.c[1], p[2] - self.c[2]
        # Inverse of the yaw turn (+Z forward, a turn of 90 takes +Z to +X).
        return (dx * math.cos(a) - dz * math.sin(a), dy, dx * math.sin(a) + dz * math.cos(a))

    def blocks_body(self, x, y, z, height=1.8):
        lx, _, lz = self._local((x, self.c[1], z))
        if self.c[1] + self.h[1] <= y + 0.3 or self.c[1] - self.h[1] >= y + height:
            return False
        return abs(lx) < self.h[0] + BODY_RADIUS and abs(lz) < self.h[2] + BODY_RADIUS

    def ground_distance(self, x, z):
        """How far the point is from the box's footprint, across the ground."""
        lx, _, lz = self._local((x, self.c[1], z))
        return math.hypot(max(abs(lx) - self.h[0], 0.0), max(abs(lz) - self.h[2], 0.0))

    def hits_segment(self, a, b):
        la, lb = self._local(a), self._local(b)
        t0, t1 = 0.0, 1.0
        for i in range(3):
            d = lb[i] - la[i]
            if abs(d) < 1e-9:
                if abs(la[i]) > self.h[i]:
                    return False
                continue
            u, v = (-self.h[i] - la[i]) / d, (self.h[i] - la[i]) / d
            t0, t1 = max(t0, min(u, v)), min(t1, max(u, v))
            if t0 > t1:
                return False
        return True


def _turn(x, z, yaw):
    a = math.radians(yaw)
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


def colliders_of(obj, bodies, origin=(0.0, 0.0, 0.0), yaw=0.0, path=""):
    """Every collider box in an environment object tree, in world space."""
    name = obj.get("name", obj.get("template", "?"))
    here = path + "/" + name
    px, py, pz = obj.get("position", (0, 0, 0))
    ox, oz = _turn(px, pz, yaw)
    pos = (origin[0] + ox, origin[1] + py, origin[2] + oz)
    turn = yaw + (obj.get("rotation", (0, 0, 0))[1])
    found = []
    comps = list(obj.get("components", []))
    if "template" in obj:
        body = bodies[obj["template"]]
        patched = {c["type"]: c for c in comps}
        base = [c for c in body.get("components", []) if c["type"] == "BoxCollider"]
        if base and "BoxCollider" in patched:
            base = [dict(base[0], **patched["BoxCollider"])] + base[1:]
        comps = base
        children = body.get("children", [])
    else:
        comps = [c for c in comps if c["type"] == "BoxCollider"]
        children = obj.get("children", [])
    for c in comps:
        if c["type"] != "BoxCollider" or c.get("isTrigger"):
            continue
        cx, cy, cz = c.get("center", (0, 0, 0))
        wx, wz = _turn(cx, cz, turn)
        s = c.get("size", (1, 1, 1))
        found.append(Box((pos[0] + wx, pos[1] + cy, pos[2] + wz), (s[0] / 2, s[1] / 2, s[2] / 2), turn, here))
    for child in children + ([] if "template" not in obj else obj.get("children", [])):
        found += colliders_of(child, bodies, pos, turn, here)
    return found


def watched_points(s):
    """Where a soldier stands, or every metre of its patrol."""
    if "route" not in s:
        return [s["pos"]]
    pts = []
    legs = list(zip(s["route"], s["route"][1:]))
    for (x0, z0), (x1, z1) in legs:
        steps = max(1, int(math.dist((x0, z0), (x1, z1))))
        pts += [(x0 + (x1 - x0) * i / steps, z0 + (z1 - z0) * i / steps) for i in range(steps + 1)]
    return pts


def hidden_pieces(n, segments, subsegments):
    """The environment pieces GameController.setUpEnvoirment hides when level n starts."""
    if 1 <= n <= 5:
        hidden = set(segments[1:])
        if n == 1:
            hidden.add(subsegments[0])
        if n in (4, 5):
            hidden.add(subsegments[1])
        return hidden
    by_level = {6: (2, 3), 7: (0, 2, 3), 8: (0, 3), 9: (0, 3), 10: (0, 1, 3), 20: (2, 3)}
    by_level.update({k: (0, 1) for k in range(11, 17)})
    by_level.update({k: (3, 0) for k in range(17, 20)})
    return set(segments[i] for i in by_level.get(n, ()))


# Cover at the start: something waist to head high and over a metre wide (sandbags, crates, a
# car; not a house, the town wall or a post) this close to where the player stands when the
# level begins.
START_COVER_REACH = 5.0
COVER_TOP = (1.0, 3.2)


def start_cover(boxes, x, z):
    """The nearest piece of cover to a start, and its distance (None, inf without any)."""
    best, best_d = None, float("inf")
    for b in boxes:
        top = b.c[1] + b.h[1]
        # Off the ground, too low or too high, or too narrow to hide a man (a post).
        if b.c[1] - b.h[1] > 0.3 or not COVER_TOP[0] <= top <= COVER_TOP[1] or max(b.h[0], b.h[2]) < 0.6:
            continue
        d = b.ground_distance(x, z)
        if d < best_d:
            best, best_d = b, d
    return best, best_d


def earshot(s, rows):
    """How far off an enemy may hear the player's first shot: the longest listening range its
    kind takes in the scene's difficulty rows (a terrorist keeps the levels' own)."""
    if is_terrorist(s):
        return levels.LISTEN_RANGE
    key = "enemySoldierListenRange" if is_soldier(s) else "enemyDogListenRange"
    return max(row[key] for row in rows)


def check_levels(env_root, bodies, segments, subsegments, campaign=levels, rows=None):
    """`campaign` is a module of levels (LEVELS and AIM): levels.py, or another scene's; `rows`
    the scene's difficulty rows (the town's when left out). A start must be out of earshot of
    every enemy at every difficulty and out of its sight at any distance (sight reaches as far
    as the player's own)."""
    rows = rows or DIFFICULTY_ROWS
    problems = []
    hidden_by_level = {lv["number"]: hidden_pieces(lv["number"], segments, subsegments) for lv in campaign.LEVELS}
    boxes = colliders_of(env_root, bodies)
    report = []
    for lv in campaign.LEVELS:
        n = lv["number"]
        live = [b for b in boxes if not any(("/" + h + "/") in (b.owner + "/") for h in hidden_by_level[n])]
        sx, sz = lv["start"]
        points = [("start", sx, 0, sz), ("friend", lv["friend"][0], 0, lv["friend"][1])]
        for s in lv["soldiers"]:
            for i, (x, z) in enumerate(s.get("route", [s.get("pos")])):
                points.append(("%s point %d" % (s["name"], i + 1) if "route" in s else s["name"], x, s.get("y", 0), z))
        for what, x, y, z in points:
            for b in live:
                if b.blocks_body(x, y, z):
                    problems.append("level %d: %s at (%g, %g) stands in %s" % (n, what, x, z, b.owner))
                    break
        # A tank is wider than a man: its way keeps clear of everything by half its hull.
        for s in lv["soldiers"]:
            if not is_tank(s):
                continue
            for x, z in watched_points(s):
                b = next((b for b in live if b.c[1] + b.h[1] > 0.3 and b.c[1] - b.h[1] < 2.5
                          and b.ground_distance(x, z) < TANK_CLEARANCE), None)
                if b:
                    problems.append("level %d: %s at (%g, %g) passes within %g m of %s" % (n, s["name"], x, z, TANK_CLEARANCE, b.owner))
                    break
        cover, cover_d = start_cover(live, sx, sz)
        if cover_d > START_COVER_REACH:
            problems.append("level %d: no cover within %g m of the start (nearest %s at %.1f m)"
                            % (n, START_COVER_REACH, cover.owner if cover else "none", cover_d))
        eye = (sx, PLAYER_EYE_HEIGHT, sz)
        nearest = 1e9
        for s in lv["soldiers"]:
            reach = TANK_REACH if is_tank(s) else earshot(s, rows)
            said = False
            for x, z in watched_points(s):
                e = (x, s.get("y", 0) + EYE_HEIGHT, z)
                d = math.dist(e, eye)
                nearest = min(nearest, d)
                if said:
                    continue
                if d <= reach + 2:
                    problems.append("level %d: %s comes within %.1f m of the start, in earshot (%g m)"
                                    % (n, s["name"], d, reach))
                    said = True
                elif not any(b.hits_segment(e, eye) for b in live):
                    problems.append("level %d: %s at (%.1f, %.1f) sees the start from %.1f m" % (n, s["name"], x, z, d))
                    said = True
        module = objective_module(lv)
        if module and hasattr(module, "check_level"):
            problems += module.check_level(lv, live)
        report.append("level %d: %d soldiers, nearest %.1f m from the start; cover %.1f m from it (%s)"
                      % (n, len(lv["soldiers"]), nearest, cover_d, cover.owner.rsplit("/", 1)[-1] if cover else "none"))
    return problems, report


# --- The scene ------------------------------------------------------------------------------

# The enemies a level places besides soldiers, by their "kind": the template and whether the
# figure is a soldier's (the level's checks look at soldiers' colours).
KIND_TEMPLATES = {"dog": "dog_enemy"}


def is_soldier(s):
    return s.get("kind", "soldier") == "soldier"


def is_terrorist(s):
    """A terrorist is placed by its kind's template name ("kind": "terrorist_ranger")."""
    return s.get("kind", "").startswith("terrorist_")


def is_tank(s):
    """A tank ("kind": "tank") stands at `pos` or drives its `route` round; its cannon needs no
    sight of the player, only his being within its reach."""
    return s.get("kind") == "tank"


# The farthest the tank's cannon reaches at any difficulty: its start poses keep beyond it.
TANK_REACH = max(row["enemyTankAttackRange"] for row in DIFFICULTY_ROWS)
# Half the tank's hull and tracks across, and a little room.
TANK_CLEARANCE = 2.6


def has_ai(s):
    return not is_terrorist(s) and not is_tank(s)


def soldier(level_name, s, aim):
    """One enemy of a level: a soldier (the NPC template with the level's gunnery, or a stand-in),
    or another kind of NPC from its template. A dog waits where it is put, like a sentry, until
    it sees or hears the player."""
    if is_terrorist(s):
        # Standing at ease, its aim wandering, until a shot on any of them alerts them all.
        x, z = s["pos"]
        return {"template": s["kind"], "name": s["name"], "position": [x, s.get("y", 0), z],
                "rotation": [0, s.get("yaw", 0), 0],
                "components": [{"type": "TerroristController", "CurrentBehave": "AIMING_RANDOM"}]}
    if is_tank(s):
        x, z = s.get("pos", s.get("route", [(0, 0)])[0])
        tank = {"type": "TankAIController", "myBehaviour": "patrolling" if "route" in s else "standWatch"}
        if "route" in s:
            tank["wayPoints"] = "%s/%sRoute" % (level_name, s["name"])
        # On the radar like the level's other enemies.
        return {"template": "tank_enemy", "name": s["name"], "position": [x, 0, z],
                "rotation": [0, s.get("yaw", 0), 0], "components": [tank, {"type": "MiniMapMarker"}]}
    if not is_soldier(s):
        x, z = s["pos"]
        return {"template": KIND_TEMPLATES[s["kind"]], "name": s["name"], "position": [x, s.get("y", 0), z],
                "rotation": [0, s.get("yaw", 0), 0],
                "components": [{"type": "AI", "huntPlayer": False, "standWatch": True}]}
    x, z = s.get("pos", s.get("route", [(0, 0)])[0])
    o = {"name": s["name"], "position": [x, s.get("y", 0), z]}
    if "yaw" in s:
        o["rotation"] = [0, s["yaw"], 0]
    ai = {"type": "AI", "attackRange": s.get("attackRange", levels.ATTACK_RANGE), "listenRange": levels.LISTEN_RANGE,
          "shootRange": levels.SHOOT_RANGE,
          "shootAngle": aim["shootAngle"], "delayShootTime": aim["delayShootTime"]}
    if "route" in s:
        ai["waypointGroup"] = "%s/%sRoute" % (level_name, s["name"])
        ai["standWatch"] = False
    else:
        ai["standWatch"] = True
    if have_template(ENEMY_TEMPLATE):
        o["template"] = ENEMY_TEMPLATE
        o["components"] = [ai, {"type": "NPCAttack", "inaccuracy": aim["inaccuracy"] * LONG_RANGE_SPREAD, "damage": aim["damage"]}]
        return o
    else:
        o["components"] = [ai, {"type": "NavMeshAgent", "speed": 3.5},
                           {"type": "SoldierFigure", "look": "Enemy"}]
    return o


def route(level_name, s):
    return {"name": s["name"] + "Route",
            "children": [{"name": "P%d" % (i + 1), "position": [x, s.get("y", 0), z]}
                         for i, (x, z) in enumerate(s["route"])]}


def friend(lv):
    x, z = lv["friend"]
    o = {"name": "Friend", "position": [x, 0, z], "rotation": [0, lv["yaw"], 0]}
    if have_template(FRIEND_TEMPLATE):
        o["template"] = FRIEND_TEMPLATE
        return o
    else:
        o["components"] = [{"type": "SoldierFigure", "look": "Friendly"}]
    return o


def objective_module(lv):
    kind = lv.get("objective")
    return importlib.import_module(kind + "_objective") if kind else None


def objective_parts(lv, name):
    """A level with an objective (`"objective": "bomb"` builds from bomb_objective.py) gets the
    module's fields on its LevelController, components on its root and pieces among its children."""
    module = objective_module(lv)
    if not module:
        return {}, [], []
    return module.parts(lv, name)


def objective_hud_overrides(campaign=levels):
    """What the objectives set on the scene's HUD instance (a module's `hud_overrides(lv)`)."""
    out = {}
    for lv in campaign.LEVELS:
        module = objective_module(lv)
        if module and hasattr(module, "hud_overrides"):
            out.update(module.hud_overrides(lv))
    return out


def objective_scenario_steps(lv, name):
    """A module's own checks of its level in the level's scenario (`scenario_steps(lv, name)`)."""
    module = objective_module(lv)
    return module.scenario_steps(lv, name) if module and hasattr(module, "scenario_steps") else []


# From this level on a level starts with the offer of a reward for a video (levels 1-4 teach
# the game without interruptions).
FIRST_OFFER_LEVEL = 5


def starting_offer():
    return {"template": "shop_starting_offer", "name": "StartingOffer",
            "components": [{"type": "StartingOffer", "Player": "Player:FPSPlayer"}]}


def level_object(lv, campaign=levels):
    name = "Level%d" % lv["number"]
    aim = campaign.AIM[lv["number"]]
    soldiers = [soldier(name, s, aim) for s in lv["soldiers"]]
    act = lv["activation"]
    fields, components, pieces = objective_parts(lv, name)
    return {
        "name": name, "active": False,
        "components": [dict({
            "type": "LevelController",
            "startRotationAngles": [0, lv["yaw"], 0],
            "missionDetails": lv["missionDetails"],
            "translationKey": lv["translationKey"],
            "hintText": lv["hintText"],
            "activationTrigger": name + "/Activation",
            "totalEnemiesCount": len(lv["soldiers"]),
            "levelEnemies": ["%s/%s:AI" % (name, s["name"]) for s in lv["soldiers"] if has_ai(s)],
            "playerStartingPosition": name + "/Start",
            "freindlySlodier": name + "/Friend",
        }, **fields)] + components,
        "children": [
            {"name": "Start", "position": [lv["start"][0], 0, lv["start"][1]], "rotation": [0, lv["yaw"], 0]},
            {"name": "Activation", "position": list(act["center"]),
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(act["size"])},
                            {"type": "PlayerTriggerController"}]},
            friend(lv),
        ] + soldiers + [route(name, s) for s in lv["soldiers"] if "route" in s] + pieces
        + ([starting_offer()] if lv["number"] >= FIRST_OFFER_LEVEL else []),
    }


def level_slots(campaign=levels):
    """The controller's `levels`: entry n - 1 is level n. A level played in another scene keeps
    an empty, inactive slot here so the numbering holds."""
    by_number = {lv["number"]: lv for lv in campaign.LEVELS}
    last = max(by_number)
    slots = [level_object(by_number[n], campaign) if n in by_number else {"name": "Level%d" % n, "active": False}
             for n in range(1, last + 1)]
    return slots


WEAPONS = "Player/CameraPivot/MainCamera/Weapons"
# The shop's guns in gun-index order: gun g is weapon g + 1 of the holder's weaponOrder.
GUN_NAMES = ["M4", "MP5", "Shotgun", "SCAR", "AK47", "Pistol", "SilencedPistol", "Sniper", "Marksman"]


def player_object():
    """The player template with this scene's HUD stick, a camera, and the whole roster in hand."""
    holder = expand.instance(TEMPLATES, {"template": "weapon_holder"}, WEAPONS)
    return {
        "template": PLAYER_TEMPLATE, "name": "Player",
        "components": [{"type": "MobleInputController", "walker": "HUD/HudRoot/Joystick:Joystick",
                        "zoomLamp": "HUD/HudRoot/Zoom/On", "runLamp": "HUD/HudRoot/Run/On"},
                       {"type": "FPSPlayer", "hitMarkerObj": "HUD/HudRoot/HitMarker",
                        "crosshairObj": "HUD/HudRoot/Crosshair", "damageArcs": "HUD/HudRoot/DamageArcs:DamageArcs"}],
        "overrides": {
            "CameraPivot/MainCamera": {"components": [{"type": "Camera", "fieldOfView": 62}]},
            "CameraPivot/MainCamera/Weapons": {"components": holder["components"], "children": holder["children"]},
        },
    }


def player_paths():
    """Where the hub finds the player's parts."""
    return {
        "weapons": [WEAPONS + "/Pivot/" + n for n in GUN_NAMES],
        "playerWeapons": WEAPONS + ":PlayerWeapons", "input": "Player:MobleInputController",
        "mainPlayer": "Player", "fpsPlayer": "Player", "_fpsPlayer": "Player:FPSPlayer",
        "smoothMouseLook": "Player/CameraPivot:SmoothMouseLook",
    }


def hub_object(level_names, rows=None, **fields):
    """The game controller's object of a gameplay scene: the controller wired to the player and
    the HUD, with the scene's own fields, its difficulty rows (the town's when left out) and the
    level music."""
    paths = player_paths()
    controller = {
        "type": "GameController", "weapons": paths["weapons"], "playerWeapons": paths["playerWeapons"],
        "input": paths["input"], "mainPlayer": paths["mainPlayer"], "fpsPlayer": paths["fpsPlayer"],
        "ui": "HUD:UIController", "levels": level_names, "falseEffectObj": "HUD/WhiteOut",
        "music": "Hub:AudioSource", "deathClips": ["sound:death_grunt"], "flashSound": ["sound:flashbang_bang"],
        "mainGunBottun": "HUD/HudRoot/MainGun", "seceondryGunButton": "HUD/HudRoot/SecondGun",
        "shootBtn": "HUD/HudRoot/Fire", "joyStick": "HUD/HudRoot/Joystick", "_fpsPlayer": paths["_fpsPlayer"]}
    controller.update(fields)
    return {"name": "Hub", "components": [
        controller,
        {"type": "DifficultySettings", "gameDifficulty": rows or DIFFICULTY_ROWS},
        {"type": "AudioSource", "clip": "sound:level_music", "loop": True, "playOnAwake": False},
    ]}


def hud_instance(scene_name, overrides=None):
    """The HUD template placed in a gameplay scene, wired to its controller and the player's look."""
    o = {"template": "hud", "name": "HUD", "components": [
        {"type": "Canvas"}, {"type": "AudioSource"}, {"type": "AudioSource"},
        {"type": "UIController", "sceneName": scene_name, "gc": "Hub:GameController",
         "smoothMouseLook": player_paths()["smoothMouseLook"]}]}
    if overrides:
        o["overrides"] = overrides
    return o


def scene_file(name, objects, look="Classic"):
    """A gameplay scene: its navigation settings, the light and look every level shares, the NPC
    registry, then its own objects."""
    return {
        "name": name,
        "settings": {"navigation": {"agentRadius": 0.6, "agentHeight": 1.8, "agentClimb": 0.4, "cellSize": 0.25,
                                    "cellHeight": 0.1}},
        "objects": [
            {"name": "Look", "components": [{"type": "SceneLook", "preset": look}]},
            {"name": "Sun", "rotation": [48, 35, 0], "components": [{"type": "Light", "intensity": 1.0}]},
            {"name": "NPC Manager", "components": [{"type": "NPCRegistry"}]},
        ] + objects,
    }


def scene(env_root, segments, subsegments):
    slots = level_slots()
    hub = hub_object([o["name"] for o in slots], segments=segments, subsegments=subsegments,
                     allMiniMaps=["HUD/HudRoot/Radar/RadarMap:MiniMap"])
    hud_objects = hud_instance("GameplayClassic", objective_hud_overrides() or None)
    return scene_file("GameplayClassic", [hub, player_object(), hud_objects, env_root] + slots)


def offer_steps(n, name):
    """From FIRST_OFFER_LEVEL on the offer is up a second into the level, which waits for the
    player's answer; the close control turns it down."""
    if n < FIRST_OFFER_LEVEL:
        return []
    return [{"expect": name + "/StartingOffer/Panel.activeInHierarchy", "equals": True},
            {"click": name + "/StartingOffer/Panel/Close"},
            {"expect": name + "/StartingOffer/Panel.activeInHierarchy", "equals": False}]


def level_scenario(lv, segments, subsegments, campaign=levels, scene_name="GameplayClassic"):
    """The headless check of one level: it loads, shows its level object alone, puts the player
    at its start, counts its soldiers, hides the right pieces of the town when the mission
    starts, and keeps the player unseen while he stands still."""
    n = lv["number"]
    name = "Level%d" % n
    team = n % 2 == 1
    others = [{"expect": "Level%d.activeSelf" % o["number"], "equals": o["number"] == n} for o in campaign.LEVELS]
    soldiers = [{"expect": "%s/%s.activeInHierarchy" % (name, s["name"]), "equals": True} for s in lv["soldiers"]]
    # Seen as what they are: every soldier is drawn in the enemy's colours, the friend in its own.
    figures = [{"expect": "%s/%s:SoldierFigure.look" % (name, s["name"]), "equals": "Enemy"} for s in lv["soldiers"]
               if is_soldier(s)]
    figures.append({"expect": name + "/Friend:SoldierFigure.look", "equals": "Friendly"})
    unseen = [{"expect": "%s/%s:AI.target" % (name, s["name"]), "equals": None} for s in lv["soldiers"] if has_ai(s)]
    unseen += [{"expect": "%s/%s:TankAIController.isAlerted" % (name, s["name"]), "equals": False}
               for s in lv["soldiers"] if is_tank(s)]
    hidden = hidden_pieces(n, segments, subsegments)
    pieces = [{"expect": p + ".activeSelf", "equals": p not in hidden} for p in segments + subsegments]
    soldier_count = len(lv["soldiers"])
    total = objective_parts(lv, name)[0].get("totalEnemiesCount", soldier_count)
    kill_total = ("its %d soldiers" % soldier_count if total == soldier_count else
                  "%d, beyond its %d soldiers, so only its objective ends it" % (total, soldier_count))
    return {
        "description": "Level %d of %s: its level object alone is shown with the player at its start, "
                       "its kill total is %s, the start button hides the town's unused pieces, and "
                       "a player who stands still is neither seen nor shot at, nor does the automatic trigger "
                       "find anyone in the crosshair." % (n, scene_name, kill_total),
        "seed": n,
        "store": {"PlayMode": "Team" if team else "Solo"},
        "statics": {"Globals.currentLevelNumber": n, "Globals.gameMode": "Campaign_Team" if team else "Campaign_Solo"},
        "scene": scene_name,
        "steps": [{"frames": 1}] + others + [
            {"expect": "GameController.level.totalEnemiesCount", "equals": total},
            {"expect": "UIController.enemyCount.text", "equals": str(total)},
        ] + soldiers + figures + [
            {"expect": "Player.position", "near": [lv["start"][0], 0, lv["start"][1]], "tolerance": 0.05},
            {"expect": "Player.rotation", "near": [0, lv["yaw"], 0], "tolerance": 0.5},
            {"expect": "UIController.missionDetailText.text", "equals": lv["missionDetails"]},
            {"expect": "GameController.level.translationKey", "equals": lv["translationKey"]},
            {"expect": "GameController.level.hintText", "equals": lv["hintText"]},
            {"expect": name + "/Friend.activeSelf", "equals": team},
            {"expectEvent": "Start_Campaign_%s_Level_%02d" % ("Team" if team else "Solo", n)},
            {"wait": 0.9},
            {"click": "HUD/LevelStart/StartMission"},
            {"expect": "HUD/HudRoot.activeSelf", "equals": True},
        ] + pieces + [
            {"wait": 5},
        ] + offer_steps(n, name) + unseen + [
            {"expect": "GameController.level.allEnemiesActive", "equals": False},
            {"expect": name + "/Activation.activeSelf", "equals": True},
            {"expect": "FPSPlayer.hitPoints", "equals": 100},
            {"expect": "UIController.ammoText.text", "equals": "30/30"},
            {"expect": "GameController.level.enemiesKilled", "equals": 0},
        ] + objective_scenario_steps(lv, name),
    }


def main():
    bodies = {name: make() for name, make in props.TEMPLATES.items()}
    env_root, segments, subsegments = town.environment()
    problems, report = check_levels(env_root, bodies, segments, subsegments)
    for line in report:
        print(line)
    if problems:
        for p in problems:
            print("problem: " + p, file=sys.stderr)
        return 1
    for name, body in bodies.items():
        jsonout.write(os.path.join(TEMPLATES, name + ".json"), body)
    jsonout.write(os.path.join(TEMPLATES, "hud.json"), hud.hud())
    jsonout.write(os.path.join(TEMPLATES, "layout_editor.json"), hud.layout_editor())
    jsonout.write(SCENE, scene(env_root, segments, subsegments))
    for lv in levels.LEVELS:
        jsonout.write(os.path.join(SCENARIOS, "classic-level%d.json" % lv["number"]),
                      level_scenario(lv, segments, subsegments))
    print("wrote %d environment templates, hud.json and %s" % (len(bodies), os.path.relpath(SCENE, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
