"""The pieces of a bomb level: the bomb to pick up, the marked zone where it is planted, the
planted bomb that blinks and ticks, and the blast that shows when it goes off.

A level opts in with `"objective": "bomb"` and gives `bomb` (where the bomb lies) and
`plantZone` (the centre of the zone), both on the ground in world metres. The pieces are
children of the level's root, which is where the level's controller and triggers look for them;
the root also carries the blast's sound."""
import props

# The zone is a square this wide; its trigger reaches above a standing player's head.
ZONE_SIZE = 4.0
ZONE_HEIGHT = 3.0
# Seconds between the lamp's blinks: the bomb on the ground blinks slowly, the armed one fast.
IDLE_BLINK = 0.8
ARMED_BLINK = 0.25

# Drawn, not merged: these pieces come and go while the level runs.
CASE = "#4a4f3a"
CHARGE = "#b8553a"
WIRE_RED = "#c8302a"
WIRE_BLUE = "#2f5fa8"
TIMER = "#2d2c2a"
LAMP = "#ff3322"
PAINT = "#e8c33a"


def mesh(name, pos, size, color, shape="Box", rot=None, emission=None, lit=True, blend=None, shadows=True):
    m = {"type": "MeshRenderer", "size": list(size), "color": color}
    if shape != "Box":
        m["shape"] = shape
    if emission:
        m["emission"] = emission
    if not lit:
        m["lit"] = False
    if blend:
        m["blend"] = blend
    if not shadows:
        m["castShadows"] = False
    o = {"name": name, "position": list(pos), "components": [m]}
    if rot:
        o["rotation"] = list(rot)
    return o


def bomb_model():
    """A charge that reads as a bomb at a glance: a case with three sticks strapped on, a timer
    with a red display, wires from the timer to the sticks, and a lamp (the child "Lamp")."""
    kids = [mesh("Case", (0, 0.12, 0), (0.56, 0.24, 0.38), CASE)]
    for i, z in enumerate((-0.12, 0, 0.12)):
        kids.append(mesh("Charge%d" % i, (0, 0.3, z), (0.12, 0.5, 0.12), CHARGE, "Cylinder", rot=(0, 0, 90)))
    kids += [
        mesh("Strap", (0.12, 0.3, 0), (0.05, 0.14, 0.4), TIMER),
        mesh("Timer", (-0.12, 0.42, 0), (0.2, 0.08, 0.16), TIMER),
        mesh("Display", (-0.12, 0.465, 0), (0.14, 0.01, 0.08), "#3a0e0a", emission="#c0281c", lit=False),
        mesh("WireRed", (0.02, 0.44, 0.05), (0.2, 0.02, 0.02), WIRE_RED, rot=(0, 20, -25), shadows=False),
        mesh("WireBlue", (0.02, 0.44, -0.05), (0.2, 0.02, 0.02), WIRE_BLUE, rot=(0, -20, -25), shadows=False),
        mesh("Lamp", (-0.2, 0.49, 0.05), (0.06, 0.06, 0.06), LAMP, "Sphere", emission=LAMP, lit=False, shadows=False),
    ]
    return kids


def blinking(lamp, interval, sound=None):
    comps = [{"type": "BlinkingLight", "lamp": lamp, "interval": interval}]
    if sound:
        # The tick carries over the yard round the bomb but not across the level.
        comps.append({"type": "AudioSource", "clip": "sound:" + sound, "loop": True, "playOnAwake": True,
                      "spatialBlend": 1, "minDistance": 3, "maxDistance": 45, "volume": 0.8})
    return comps


def pickup(level_name, x, z):
    """The bomb lying on a pallet: walking into it picks it up."""
    return {"name": "BombPickup", "position": [x, 0, z], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 2.0, 1.6], "center": [0, 1.0, 0]},
        {"type": "BombCollisionController"},
    ], "children": [
        mesh("Pallet", (0, 0.07, 0), (1.0, 0.14, 0.8), props.WOOD),
        {"name": "Bomb", "position": [0, 0.14, 0], "rotation": [0, 25, 0], "children": bomb_model(),
         "components": blinking(level_name + "/BombPickup/Bomb/Lamp", IDLE_BLINK)},
    ]}


def zone(x, z):
    """The plant zone: a trigger over a square painted on the ground, its corners marked by cones."""
    h = ZONE_SIZE / 2
    paint = dict(emission="#5a4410", lit=True, shadows=False)
    kids = [mesh("Fill", (0, 0.02, 0), (ZONE_SIZE, 0.01, ZONE_SIZE), "#e8c33a55", blend="Alpha", shadows=False)]
    for name, pos, size in (("EdgeN", (0, 0.03, h), (ZONE_SIZE, 0.02, 0.18)), ("EdgeS", (0, 0.03, -h), (ZONE_SIZE, 0.02, 0.18)),
                            ("EdgeE", (h, 0.03, 0), (0.18, 0.02, ZONE_SIZE)), ("EdgeW", (-h, 0.03, 0), (0.18, 0.02, ZONE_SIZE))):
        kids.append(mesh(name, pos, size, PAINT, **paint))
    # A cross in the middle says "here" from a distance.
    kids += [mesh("CrossA", (0, 0.03, 0), (1.6, 0.02, 0.16), PAINT, rot=(0, 45, 0), **paint),
             mesh("CrossB", (0, 0.03, 0), (1.6, 0.02, 0.16), PAINT, rot=(0, -45, 0), **paint)]
    for i, (cx, cz) in enumerate(((h, h), (h, -h), (-h, h), (-h, -h))):
        kids.append(mesh("Cone%d" % i, (cx, 0.3, cz), (0.36, 0.6, 0.36), "#e07a2e", "Cone"))
    return {"name": "PlantZone", "position": [x, 0, z], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [ZONE_SIZE, ZONE_HEIGHT, ZONE_SIZE],
         "center": [0, ZONE_HEIGHT / 2, 0]},
        {"type": "PlayerTriggerController", "isPlantBombLevel": True},
    ], "children": kids}


def planted(level_name, x, z):
    """The armed bomb in the middle of the zone, hidden until it is planted."""
    return {"name": "PlantedBomb", "active": False, "position": [x, 0, z], "rotation": [0, 200, 0],
            "components": blinking(level_name + "/PlantedBomb/Lamp", ARMED_BLINK, "bomb_tick"), "children": bomb_model()}


def blast(x, z):
    """The explosion template, bigger than a grenade's, waiting hidden over the bomb."""
    # A dump of fuel or ammunition goes up bigger than a grenade, throws more, and burns on afterwards.
    bigger = {part: {"components": [dict({"type": "ParticleSystem", "sizeScale": size}, **more)]}
              for part, size, more in (("Flash", 4.0, {}), ("Fireball", 3.2, {"burstCount": 40}),
                                       ("Smoke", 3.0, {"burstCount": 30}), ("Debris", 2.0, {"burstCount": 28}))}
    burning = [{"name": "Burning", "position": [0, 0.3, 0],
                "components": [{"type": "ParticleSystem", "preset": "Fire", "sizeScale": 3.0}]},
               {"name": "BurningSmoke", "position": [0, 2.0, 0],
                "components": [{"type": "ParticleSystem", "preset": "Smoke", "sizeScale": 3.0}]}]
    return {"template": "explosion", "name": "BombBlast", "active": False, "position": [x, 0.3, z],
            "components": [{"type": "ExplosionEffect", "shakeStrength": 6, "shakeRange": 45, "lifetime": 0}],
            "overrides": bigger, "children": burning}


def parts(lv, level_name):
    bx, bz = lv["bomb"]
    zx, zz = lv["plantZone"]
    fields = {"plantedBomb": level_name + "/PlantedBomb", "bombParticles": level_name + "/BombBlast"}
    # Heard everywhere on the level: the root stands at the world's origin, far from the blast.
    sound = [{"type": "AudioSource", "clip": "sound:bomb_explosion", "playOnAwake": False, "spatialBlend": 0}]
    return fields, sound, [pickup(level_name, bx, bz), zone(zx, zz), planted(level_name, zx, zz), blast(zx, zz)]


def scenario_steps(lv, level_name):
    """A bomb level starts with the bomb on the ground, nothing planted and no plant button."""
    return [{"expect": level_name + "/BombPickup.activeSelf", "equals": True},
            {"expect": level_name + "/PlantedBomb.activeSelf", "equals": False},
            {"expect": level_name + "/BombBlast.activeSelf", "equals": False},
            {"expect": "HUD/HudRoot/BombBtn.activeSelf", "equals": False}]
