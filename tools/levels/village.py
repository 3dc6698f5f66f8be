"""The two environments of "GameplayGroundSurvival": the walled village of chapters 1 and 2 and
the watchtower village of chapter 3.

Both stand on the same site, seen from above (+X east, +Z north, metres):

    z  44            . spawn N .
       36  ====== wall ======  lane  ====== wall ======
           | houses          |  N   |          houses |
        8  ------------------        -----------------
      W lane        the square (0, 0)          lane E   . spawn E (44, 0)
       -8  ------------------        -----------------
           | houses          |  S   |          houses |
      -36  ====== wall ======  lane  ====== wall ======
      -44            . spawn S .

Only one of them is shown at a time, and the navigation mesh is built from the shown one, so
they may share the ground. Every wave's spawn points (LANES) lie outside the walls in front of
the four gaps in both, so any wave can be played in either village: chapter 3 plays the
village's later waves among its towers."""
import math
import random

import props
import town

HALF = 36.0      # the outer wall's half size
GAP = 4.5        # half width of a lane's gap in the wall
SITE = 112.0     # the ground, wide enough to hold the spawn points outside the walls

# Where the waves' soldiers come in: before each gap, and before two corners of the wall.
LANES = {"North": (0, 44), "South": (0, -44), "East": (44, 0), "West": (-44, 0),
         "NorthEast": (30, 44), "SouthWest": (-30, -44)}

# The player's start per chapter: (x, y, z, yaw). Ziyou holds the square's sandbag nest,
# Bellum the west lane's crossroads behind its lorry, Turrim the central watchtower.
TOWER_TOP = 4.2
STARTS = {"Ziyou": (0, 0, -1.5, 0), "Bellum": (-14, 0, 2.5, 90), "Turrim": (0, TOWER_TOP, 0, 0)}
# The central tower stands in a fenced yard the soldiers cannot enter: they fight from beyond
# it, where the tower's rail does not hide them from the player, nor him from them.
YARD_RADIUS = 13.0
YARD_FENCES = 20

NAV = [{"type": "NavMeshSource"}]

# Ground village: clay and whitewash under a warm sky, told apart from the sand town at a glance.
CLAY = "#c98f6b"
CLAY_DARK = "#9c5f45"
LIME = "#e8dcc6"
# Tower village: meadow and timber.
MEADOW = "#8fa86a"
TIMBER = "#9a7752"


def outer_wall(name, height, color, cap):
    """A square wall with a gap in the middle of each side: the four lanes."""
    o = []
    for side, (x0, z0, x1, z1) in {
            "South": (-HALF, -HALF, HALF, -HALF), "North": (-HALF, HALF, HALF, HALF),
            "West": (-HALF, -HALF, -HALF, HALF), "East": (HALF, -HALF, HALF, HALF)}.items():
        if z0 == z1:
            o += town.wall_run("%s%sA" % (name, side), x0, z0, -GAP, z1, height=height, color=color, cap=cap)
            o += town.wall_run("%s%sB" % (name, side), GAP, z0, x1, z1, height=height, color=color, cap=cap)
        else:
            o += town.wall_run("%s%sA" % (name, side), x0, z0, x1, -GAP, height=height, color=color, cap=cap)
            o += town.wall_run("%s%sB" % (name, side), x0, GAP, x1, z1, height=height, color=color, cap=cap)
    return o


def tinted(objects, color):
    """Houses of a block in the village's own colours."""
    rng = random.Random(5)
    for o in objects:
        if o.get("template", "").startswith("env_house"):
            shade = rng.choice([color, LIME, "#d9a77f", "#e2c2a0"])
            o["overrides"] = {"Body": {"components": [{"type": "MeshRenderer", "color": shade}]}}
    return objects


def ground_village():
    """Chapters 1 and 2: four blocks of houses round a square, walled, entered by four lanes."""
    p = town.place
    rng = random.Random(21)
    frame = [town.sized("env_ground", "Ground", (0, -0.5, 0), (SITE, 1, SITE), "#caa27c"),
             town.sized("env_slab", "LaneNS", (0, 0.02, 0), (10, 0.04, 2 * HALF + 16), "#b98e6c"),
             town.sized("env_slab", "LaneEW", (0, 0.02, 0), (2 * HALF + 16, 0.04, 10), "#b98e6c"),
             town.sized("env_slab", "Square", (0, 0.025, 0), (18, 0.04, 18), "#d6c2a8", "Concrete")]
    frame += outer_wall("Wall", 3.8, CLAY, CLAY_DARK)
    houses = []
    for name, x0, x1, z0, z1, fronts in (("BlockNW", -34, -9, 9, 34, ["south", "east"]),
                                         ("BlockNE", 9, 34, 9, 34, ["south", "west"]),
                                         ("BlockSW", -34, -9, -34, -9, ["north", "east"]),
                                         ("BlockSE", 9, 34, -34, -9, ["north", "west"])):
        houses += town.block(rng, name, x0, x1, z0, z1, fronts)
    tinted(houses, CLAY)
    # The square: a sandbag nest round the well's place, cover a few steps out on each side.
    square = [
        p("env_sandbags", 0, 3.2, 0, name="NestNorth"), p("env_sandbags", 3.2, 0, 90, name="NestEast"),
        p("env_sandbags", -3.2, 0, 90, name="NestWest"), p("env_sandbags", 1.8, -3.4, 0, name="NestSouth"),
        p("env_crate_stack", 7, 6.5, 0), p("env_barrels", -7, 6.5), p("env_crate", 7, -6.5),
        p("env_palm", -7.5, -7.5), p("env_palm", 7.5, 7.5), p("env_minaret", -13, 12, name="Minaret"),
    ]
    # Cover along the lanes: the soldiers come in from one piece to the next, not in the open.
    lanes = [
        p("env_car", 2.5, 22, 10), p("env_crate_stack", -3, 28, 90), p("env_barrier", 0, 33, 0),
        p("env_truck", -3, -22, 175, name="TruckSouth"), p("env_sandbags", 2.5, -28, 0), p("env_barrels", -3, -32),
        p("env_car", 22, -2.5, 95), p("env_crate_stack", 28, 3, 0), p("env_barrier", 33, 0, 90),
        p("env_truck", -18, -3, 85, name="TruckWest"), p("env_sandbags", -27, 2.5, 90), p("env_crate", -32, -2.5),
        p("env_pole", 5, 14), p("env_pole", -5, -14), p("env_pole", 14, -5), p("env_pole", -14, 5),
    ]
    outside = [p("env_palm", x, z) for x, z in ((-48, 20), (48, -22), (22, 50), (-20, -50), (50, 40), (-50, -40))]
    outside += [p("env_crate_stack", 34, 48, 20), p("env_car", -36, -48, 70)]
    return {"name": "GroundVillage", "active": False, "children": [
        {"name": "Frame", "components": NAV, "children": frame},
        {"name": "Houses", "components": NAV, "children": houses},
        {"name": "Square", "components": NAV, "children": square},
        {"name": "Lanes", "components": NAV, "children": lanes + outside},
    ]}


def timber(o):
    """A wall run in the tower village is a timber palisade."""
    o["tag"] = props.WOOD_TAG
    for c in o["components"]:
        if c["type"] == "MeshRenderer":
            c["texture"] = "Planks"
    return o


def tower_village(tower_levels):
    """Chapter 3: a palisaded hamlet of watchtowers on a meadow; the player holds the central
    tower, the soldiers come in through the lanes below and shoot up at him."""
    p = town.place
    frame = [town.sized("env_ground", "Ground", (0, -0.5, 0), (SITE, 1, SITE), MEADOW),
             town.sized("env_slab", "TrackNS", (0, 0.02, 0), (6, 0.04, 2 * HALF + 16), "#a48d62", "Noise"),
             town.sized("env_slab", "TrackEW", (0, 0.02, 0), (2 * HALF + 16, 0.04, 6), "#a48d62", "Noise")]
    frame += [timber(o) for o in outer_wall("Palisade", 3.0, TIMBER, props.WOOD_DARK)]
    towers = [p("env_tower", 0, 0, 0, name="CentralTower")]
    towers += [p("env_tower", x, z, 0, name="Tower%s" % n)
               for n, x, z in (("NW", -20, 20), ("NE", 20, 20), ("SW", -20, -20), ("SE", 20, -20))]
    towers += [p("env_water_tower", 27, -28, name="WaterTower")]
    huts = [p("env_shed", x, z, yaw) for x, z, yaw in ((-12, 12, 180), (12, 12, 180), (-12, -12, 0), (12, -12, 0),
                                                        (-28, 8, 90), (28, -8, 270), (-8, 28, 180), (8, -28, 0))]
    huts += [p("env_house_small", -27, 27, 135), p("env_house_small", 27, 27, 225),
             p("env_house_small", -27, -27, 45)]
    yard = []
    for i in range(YARD_FENCES):
        a = 2 * math.pi * (i + 0.5) / YARD_FENCES
        # Each panel is turned to run along the ring (a panel's length lies along its local X).
        yard.append(p("env_fence", round(YARD_RADIUS * math.sin(a), 3), round(YARD_RADIUS * math.cos(a), 3),
                      round(math.degrees(a) + 90, 2), name="YardFence%d" % i))
    cover = [p("env_fence", x, z, yaw) for x, z, yaw in ((-6, 22, 0), (6, -22, 0), (22, 6, 90), (-22, -6, 90),
                                                         (-30, 16, 90), (30, -16, 90))]
    cover += [p("env_crate_stack", 7, 18, 0), p("env_barrels", -18, -7), p("env_crate", 18, 7), p("env_crate", -7, -18),
              p("env_sandbags", 0, 17, 0), p("env_sandbags", 0, -17, 0), p("env_sandbags", 17, 0, 90),
              p("env_sandbags", -17, 0, 90), p("env_barrels", 24, 14), p("env_crate_stack", -24, -14, 90)]
    outside = [p("env_palm", x, z) for x, z in ((-46, 24), (46, -24), (24, 48), (-24, -48))]
    return {"name": "TowerVillage", "active": False, "children": [
        {"name": "Frame", "components": NAV, "children": frame},
        {"name": "Towers", "components": NAV, "children": towers},
        {"name": "Yard", "components": NAV, "children": yard},
        {"name": "Huts", "components": NAV, "children": huts + cover + outside},
    ] + tower_levels}
