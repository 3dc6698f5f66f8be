"""The pieces of a hostage level on its root: the hostages tied up against the back wall of the
place where they are held, the fires around them, the molotov that lights them, the water pipe
on the wall above them with its water and steam, and the trigger inside the gate that sets the
molotov off.

A level names its place (`"hostagePlace"`), one of the scenes' PLACES below: the inner corner
where the place's back wall, on its south side, meets its west wall, and how high the thrower
lets the bottle go. Everything here is laid out east of that corner along the back wall, in
world metres. The bottle is thrown with a fixed impulse of (15, 50, -120) in world axes, so the
hostages always sit with their backs to a south wall and the thrower stands north of them; its
mass decides how far it flies, so the release point and the mass below put it among the fires
about 1.5 s later, when they catch."""
import math

import snow_outpost
import town

PLACES = dict(town.HOSTAGE_PLACES, **snow_outpost.HOSTAGE_PLACES)

HUB = "Hub"
PIPE_LAYER = 1         # what the guns' rays break
HOSTAGE_COUNT = 4
COUNTDOWN = 30         # seconds to break the pipe once the fires burn
COUNTDOWN_TEXT = "to save the hostages"  # after "29 sec ", which ends in a space

# From the back wall's inner face (north) and the west wall's (east):
SEAT_Z = 0.5                 # the hostages' hips, their backs to the wall
FIRE_Z = SEAT_Z + 2.1        # the fires, just past their feet
HOSTAGE_X = [2.9, 4.3, 5.7, 7.1]
FIRE_X = [2.1, 3.7, 5.4, 7.0]
PIPE_Y = 2.75
PIPE_Z = 0.18
PIECE_LENGTH = 1.7
PIECE_X = [2.5, 4.2, 5.9, 7.6]

# The throw: impulse / mass is the bottle's velocity.
MOLOTOV_IMPULSE = (15.0, 50.0, -120.0)
MOLOTOV_MASS = 10.0
GRAVITY = 9.81
EYE_HEIGHT = 1.9   # the player's, looking for the pipe from where the molotov is set off


class Place:
    """A level's hostage place in world metres: `x(d)` is d east of the west wall's inner face,
    `z(d)` d north of the back wall's."""

    def __init__(self, name):
        if name not in PLACES:
            raise ValueError("hostage place %r is none of %s" % (name, ", ".join(sorted(PLACES))))
        spec = PLACES[name]
        self.west, self.back = spec["corner"]
        self.release_y = spec["releaseY"]

    def x(self, d):
        return self.west + d

    def z(self, d):
        return self.back + d


def place_of(lv):
    if "hostagePlace" not in lv:
        raise ValueError("level %d: a hostage level names its \"hostagePlace\" (one of %s)"
                         % (lv["number"], ", ".join(sorted(PLACES))))
    return Place(lv["hostagePlace"])


def _flight(v, h0):
    """Seconds until a body thrown up at v from h0 metres reaches the ground."""
    return (v + math.sqrt(v * v + 2 * GRAVITY * h0)) / GRAVITY


def molotov_release(target, release_y):
    """Where to release the bottle from `release_y` metres up for it to come down at `target`
    (x, z), and the seconds it flies."""
    vx, vy, vz = (c / MOLOTOV_MASS for c in MOLOTOV_IMPULSE)
    t = _flight(vy, release_y)
    return (target[0] - vx * t, release_y, target[1] - vz * t), t


def landing_point(place):
    return (place.x(sum(FIRE_X) / len(FIRE_X)), place.z(FIRE_Z))


def flight_path(place, steps=24, last_height=0.3):
    """Points along the bottle's flight, from the hand down to `last_height` over the ground."""
    at, _ = molotov_release(landing_point(place), place.release_y)
    vx, vy, vz = (c / MOLOTOV_MASS for c in MOLOTOV_IMPULSE)
    t = _flight(vy, place.release_y - last_height)
    return [(at[0] + vx * t * i / steps, at[1] + vy * t * i / steps - GRAVITY * (t * i / steps) ** 2 / 2,
             at[2] + vz * t * i / steps) for i in range(steps + 1)]


def mesh(shape, size, color, **extra):
    m = {"type": "MeshRenderer", "size": list(size), "color": color}
    if shape != "Box":
        m["shape"] = shape
    m.update(extra)
    return m


def hostage(name, x, z):
    """A villager in a white shirt, tied up and sitting with his back to the wall."""
    return {"name": name, "position": [x, 0, z], "components": [
        {"type": "Animator", "controller": "animator:hostage"},
        {"type": "SoldierFigure", "look": "Hostage", "armed": False},
        # Bullets stop at a body rather than pass through it (and the molotov lands on it).
        {"type": "BoxCollider", "size": [0.5, 1.2, 1.0], "center": [0, 0.6, 0.3]},
    ]}


def fire(name, x, z):
    """A burning patch: flames, the smoke above them, a glow on the ground and its crackle."""
    return {"name": name, "active": False, "position": [x, 0.05, z],
            "components": [{"type": "AudioSource", "clip": "sound:fire_crackle", "loop": True, "playOnAwake": True,
                            "spatialBlend": 1, "minDistance": 2, "maxDistance": 40, "volume": 0.7}],
            "children": [
                {"name": "Flames", "rotation": [-90, 0, 0],
                 "components": [{"type": "ParticleSystem", "preset": "Fire", "playOnAwake": True, "sizeScale": 1.6,
                                 "rateOverTime": 55}]},
                {"name": "Smoke", "position": [0, 1.2, 0], "rotation": [-90, 0, 0],
                 "components": [{"type": "ParticleSystem", "preset": "Smoke", "playOnAwake": True}]},
                # No lamp lights the scene but the sun: the fire's light is a glow on the ground.
                {"name": "Glow", "position": [0, 0.03, 0],
                 "components": [mesh("Cylinder", (1.9, 0.02, 1.9), "#3a1a06", blend="Additive", lit=False,
                                     castShadows=False)]},
                {"name": "Scorch", "position": [0, 0.01, 0],
                 "components": [mesh("Cylinder", (1.1, 0.02, 1.1), "#4a3b30", castShadows=False)]},
            ]}


def molotov(place):
    at, _ = molotov_release(landing_point(place), place.release_y)
    return {"name": "Molotov", "layer": 2, "position": list(at), "components": [
        {"type": "Rigidbody", "mass": MOLOTOV_MASS, "isKinematic": True},
        {"type": "CapsuleCollider", "radius": 0.07, "height": 0.32, "center": [0, 0.16, 0]},
    ], "children": [
        {"name": "Bottle", "position": [0, 0.11, 0], "components": [mesh("Cylinder", (0.14, 0.22, 0.14), "#4f6a3a")]},
        {"name": "Neck", "position": [0, 0.26, 0], "components": [mesh("Cylinder", (0.05, 0.09, 0.05), "#4f6a3a")]},
        {"name": "Rag", "position": [0, 0.32, 0], "components": [mesh("Box", (0.07, 0.06, 0.07), "#d8c9a6")]},
        {"name": "Flame", "position": [0, 0.36, 0], "rotation": [-90, 0, 0],
         "components": [{"type": "ParticleSystem", "preset": "Fire", "playOnAwake": True, "sizeScale": 0.35,
                         "rateOverTime": 25}]},
    ]}


def pipe(place):
    """The water main along the back wall: a feed riser at the east end, four pieces a shot
    breaks, brackets that stay, and a stub into the west wall."""
    east = place.x(PIECE_X[-1] + PIECE_LENGTH / 2)
    west = place.x(PIECE_X[0] - PIECE_LENGTH / 2)
    pipe_z = place.z(PIPE_Z)
    grey = "#7d8a8c"
    kids = [
        {"name": "Riser", "position": [east + 0.15, PIPE_Y / 2, pipe_z],
         "components": [mesh("Cylinder", (0.24, PIPE_Y + 0.12, 0.24), grey)]},
        {"name": "Elbow", "position": [east + 0.1, PIPE_Y, pipe_z], "components": [mesh("Sphere", (0.3, 0.3, 0.3), grey)]},
        {"name": "Valve", "position": [east + 0.15, 1.2, pipe_z + 0.2],
         "components": [mesh("Cylinder", (0.36, 0.05, 0.36), "#b0362c")]},
        {"name": "Stub", "position": [(west + place.west) / 2, PIPE_Y, pipe_z], "rotation": [0, 0, 90],
         "components": [mesh("Cylinder", (0.22, west - place.west, 0.22), grey)]},
    ]
    for i, x in enumerate([place.x(d) for d in PIECE_X] + [east]):
        kids.append({"name": "Bracket%d" % i, "position": [x - PIECE_LENGTH / 2 if i < 4 else x, PIPE_Y, pipe_z - 0.05],
                     "components": [mesh("Box", (0.1, 0.34, 0.22), "#4a4f50")]})
    for i, x in enumerate(PIECE_X):
        kids.append({"name": "Piece%d" % i, "layer": PIPE_LAYER, "position": [place.x(x), PIPE_Y, pipe_z], "components": [
            # A little fatter than the pipe, so a shot that grazes it counts.
            {"type": "BoxCollider", "size": [PIECE_LENGTH, 0.34, 0.34]},
            {"type": "ShotReceiver", "onHit": [{"target": HUB, "call": "GameController.hitPipe"}]},
        ], "children": [
            {"name": "Tube", "rotation": [0, 0, 90], "components": [mesh("Cylinder", (0.22, PIECE_LENGTH - 0.02, 0.22), grey)]},
            {"name": "Joint", "position": [PIECE_LENGTH / 2 - 0.08, 0, 0], "rotation": [0, 0, 90],
             "components": [mesh("Cylinder", (0.27, 0.1, 0.27), "#6a7577")]},
        ]})
    return {"name": "Pipe", "children": kids}


def water(name, x, pipe_z):
    """A stream from a broken piece, arcing off the wall onto the fires."""
    return {"name": name, "active": False, "position": [x, PIPE_Y - 0.08, pipe_z + 0.1], "rotation": [12, 0, 0],
            "components": [{"type": "ParticleSystem", "preset": "WaterStream", "playOnAwake": True},
                           {"type": "AudioSource", "clip": "sound:water_gush", "loop": True, "playOnAwake": True,
                            "spatialBlend": 1, "minDistance": 2, "maxDistance": 40, "volume": 0.6}]}


def steam(name, x, pipe_z):
    return {"name": name, "active": False, "position": [x, PIPE_Y + 0.1, pipe_z + 0.15], "rotation": [-90, 0, 0],
            "components": [{"type": "ParticleSystem", "preset": "Steam", "playOnAwake": True}]}


def parts(lv, level_name):
    """The LevelController fields, root components and children of hostage level `lv`."""
    def path(name):
        return "%s/%s" % (level_name, name)

    trig = lv["hostageTrigger"]
    place = place_of(lv)
    pipe_z = place.z(PIPE_Z)
    hostages = [hostage("Hostage%d" % i, place.x(x), place.z(SEAT_Z)) for i, x in enumerate(HOSTAGE_X[:HOSTAGE_COUNT])]
    fires = [fire("Fire%d" % i, place.x(x), place.z(FIRE_Z)) for i, x in enumerate(FIRE_X)]
    streams = [water("Water%d" % i, place.x(x), pipe_z) for i, x in enumerate(PIECE_X)]
    steams = [steam("Steam%d" % i, place.x(x), pipe_z) for i, x in enumerate(PIECE_X)]
    controller = {
        "type": "HostageLevelController",
        "fireObjs": [path(f["name"]) for f in fires],
        "molotovObj": path("Molotov"),
        "breakablePipObjs": [path("Pipe/Piece%d" % i) for i in range(len(PIECE_X))],
        "waterStreams": [path(s["name"]) for s in streams],
        "smokeObjs": [path(s["name"]) for s in steams],
        "hostages": [path(h["name"]) + ":Animator" for h in hostages],
    }
    trigger = {"name": "HostageTrigger", "position": list(trig["center"]), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": list(trig["size"])},
        {"type": "PlayerTriggerController", "isHostageLevel": True}]}
    fields = {
        # No count of kills ends a hostage level: it ends when the hostages are freed or burn, so
        # the last guard down does not bring the reward screen over a burning yard.
        "totalEnemiesCount": len(lv["soldiers"]) + 1,
    }
    children = hostages + fires + [molotov(place), pipe(place)] + streams + steams + [trigger]
    return fields, [controller], children


def check_level(lv, boxes):
    """What would leave the objective unplayable in the place as built (`boxes`, the colliders the
    level keeps): the bottle's flight blocked, the trigger outside the place, or no pipe piece in
    view from the middle of the trigger."""
    n = lv["number"]
    place = place_of(lv)
    problems = []
    path = flight_path(place)
    for a, b in zip(path, path[1:]):
        hit = next((box for box in boxes if box.hits_segment(a, b)), None)
        if hit:
            problems.append("level %d: the molotov hits %s at (%.1f, %.1f, %.1f) on its way to the fires"
                            % (n, hit.owner, a[0], a[1], a[2]))
            break
    cx, _, cz = lv["hostageTrigger"]["center"]
    if cx <= place.west or cz <= place.back:
        problems.append("level %d: the hostage trigger at (%g, %g) is outside its place" % (n, cx, cz))
    eye = (cx, EYE_HEIGHT, cz)
    pieces = [(place.x(x), PIPE_Y, place.z(PIPE_Z)) for x in PIECE_X]
    if all(any(box.hits_segment(eye, p) for box in boxes) for p in pieces):
        problems.append("level %d: no piece of the pipe is in view from the hostage trigger" % n)
    return problems


def hud_overrides(lv):
    """The countdown the hostage level runs on the HUD's timer (the bomb sets its own)."""
    return {"Timer": {"components": [{"type": "TimerController", "totalTime": COUNTDOWN,
                                      "addtionalText": COUNTDOWN_TEXT, "detonateBomb": False}]}}


def scenario_steps(lv, level_name):
    """Before the trigger: the bottle is out of sight, nothing burns, the pipe is whole and the
    countdown waits with the hostage level's values."""
    steps = [{"expect": level_name + "/Molotov.activeSelf", "equals": False},
             {"expect": "HostageLevelController.molotovFired", "equals": False},
             {"expect": "HUD/Timer.activeSelf", "equals": False},
             {"expect": "HUD/Timer:TimerController.totalTime", "equals": COUNTDOWN},
             {"expect": "HUD/Timer:TimerController.addtionalText", "equals": COUNTDOWN_TEXT},
             {"expect": "HUD/Timer:TimerController.detonateBomb", "equals": False}]
    steps += [{"expect": "%s/Fire%d.activeSelf" % (level_name, i), "equals": False} for i in range(len(FIRE_X))]
    steps += [{"expect": "%s/Pipe/Piece%d.activeSelf" % (level_name, i), "equals": True} for i in range(len(PIECE_X))]
    steps += [{"expect": "%s/Pipe/Piece%d.layer" % (level_name, i), "equals": PIPE_LAYER} for i in range(len(PIECE_X))]
    return steps
