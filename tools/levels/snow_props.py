"""The mountain outpost's building blocks, written as content/templates/env_snow_*.json (and
the pines and rocks around it).

Same rules as props.py: every prop stands on its local origin, faces +Z, is built from static
primitive pieces, and has plain box colliders on its root. Vehicles and sandbags are the town's
own with snow laid on them, so the two scenes share their shapes."""
import math

import props
from props import collider, piece, prop

SNOW = "#eef2f5"
SNOW_SHADE = "#d9e1e8"
ROCK = "#6f7378"
ROCK_DARK = "#55595e"
PINE = "#2f4a36"
PINE_DARK = "#243b2b"
BARK = "#4a3626"
LOG = "#6b4f36"
LOG_DARK = "#4d3826"
ROOF_TIN = "#5b6168"
DOME = "#d7dade"
SIGN_RED = "#a8322a"


def snow_cap(name, pos, size, rot=None):
    """A slab of snow lying on something; it casts no shadow of its own (its bearer does)."""
    return piece(name, pos, size, SNOW, "Snow", 0.6, rot=rot, shadows=False)


def with_snow(template, caps):
    """One of the town's props with snow on it: `caps` are (name, centre, size) slabs."""
    o = template()
    o["children"] = o.get("children", []) + [snow_cap(n, c, s) for n, c, s in caps]
    return o


def pine():
    """A fir of three tiers with snow on each; only its trunk stops a body or a bullet."""
    kids = [piece("Trunk", (0, 1.2, 0), (0.4, 2.4, 0.4), BARK, "Noise", 2.0, shape="Cylinder")]
    for i, (y, w, h) in enumerate(((2.6, 3.6, 3.0), (4.3, 2.8, 2.6), (5.8, 1.9, 2.2))):
        kids.append(piece("Tier%d" % i, (0, y, 0), (w, h, w), PINE if i % 2 == 0 else PINE_DARK, "Noise", 1.5,
                          shape="Cone"))
        kids.append(piece("Snow%d" % i, (0, y + h * 0.22, 0), (w * 0.55, h * 0.5, w * 0.55), SNOW, "Snow", 0.8,
                          shape="Cone", shadows=False))
    return prop("Pine", [collider((0.45, 2.4, 0.45), (0, 1.2, 0))], kids, tag=props.WOOD_TAG)


def rock():
    """A boulder as tall as a crouching man: cover in the open."""
    kids = [piece("Body", (0, 0.7, 0), (2.6, 1.4, 1.8), ROCK, "Noise", 0.8, rot=(0, 12, 4)),
            piece("Shoulder", (0.8, 0.5, 0.4), (1.4, 1.0, 1.4), ROCK_DARK, "Noise", 0.8, rot=(8, -20, 0)),
            snow_cap("Snow", (0, 1.43, 0), (2.3, 0.12, 1.5), rot=(0, 12, 4))]
    return prop("Rock", [collider((2.8, 1.4, 1.9), (0, 0.7, 0))], kids, tag=props.STONE_TAG)


def crag():
    """A tall outcrop of the ridge: a wall of rock nobody climbs or sees through."""
    kids = [piece("Face", (0, 2.5, 0), (6.0, 5.0, 3.0), ROCK, "Noise", 0.5, rot=(0, 0, 3)),
            piece("Spur", (-2.2, 1.6, 0.8), (2.6, 3.2, 2.4), ROCK_DARK, "Noise", 0.6, rot=(0, 25, 0)),
            piece("Top", (0.6, 5.3, -0.2), (3.6, 1.4, 2.2), ROCK_DARK, "Noise", 0.6, rot=(0, -10, 6)),
            snow_cap("Snow", (0.4, 6.05, -0.2), (3.2, 0.15, 1.9), rot=(0, -10, 6))]
    return prop("Crag", [collider((6.4, 6.0, 3.2), (0, 3.0, 0))], kids, tag=props.STONE_TAG)


def barracks():
    """A long log hut with a snow-laden pitched roof, its door and windows on the front (+Z)."""
    w, d, h = 12.0, 6.0, 3.0
    kids = [piece("Walls", (0, h / 2, 0), (w, h, d), LOG, "Planks", 0.8),
            piece("Sill", (0, 0.15, 0), (w + 0.2, 0.3, d + 0.2), LOG_DARK),
            piece("Door", (0, 1.05, d / 2 + 0.03), (1.2, 2.1, 0.08), LOG_DARK, "Planks", 1.0, shadows=False)]
    for i, x in enumerate((-4.2, -2.1, 2.1, 4.2)):
        kids.append(piece("Window%d" % i, (x, 1.7, d / 2 + 0.03), (0.9, 0.8, 0.06), props.WINDOW, shadows=False))
        kids.append(piece("Frame%d" % i, (x, 1.25, d / 2 + 0.08), (1.1, 0.1, 0.12), LOG_DARK, shadows=False))
    slope = math.degrees(math.atan2(1.4, d / 2))
    half = math.hypot(1.4, d / 2)
    for side, sign in (("Front", 1), ("Back", -1)):
        kids.append(piece("Roof" + side, (0, h + 0.7, sign * d / 4), (w + 0.8, 0.18, half + 0.4), ROOF_TIN,
                          rot=(sign * slope, 0, 0)))
        kids.append(snow_cap("Snow" + side, (0, h + 0.83, sign * d / 4), (w + 0.7, 0.16, half + 0.3),
                             rot=(sign * slope, 0, 0)))
    kids += [piece("Gable", (0, h + 0.55, 0), (w - 0.1, 1.1, d - 1.6), LOG, "Planks", 0.8),
             piece("Chimney", (3.5, h + 1.6, -1.0), (0.5, 1.6, 0.5), ROCK_DARK, "Brick", 1.5),
             piece("Step", (0, 0.12, d / 2 + 0.5), (1.8, 0.24, 0.8), LOG_DARK, "Planks", 1.0)]
    return prop("Barracks", [collider((w, h + 1.4, d), (0, (h + 1.4) / 2, 0))], kids, tag=props.WOOD_TAG)


def radar_dome():
    """The outpost's landmark: a white dome on a concrete drum, seen from anywhere in the camp."""
    kids = [piece("Drum", (0, 2.0, 0), (7.0, 4.0, 7.0), props.CONCRETE, "Concrete", 0.5, shape="Cylinder"),
            piece("Band", (0, 3.9, 0), (7.2, 0.3, 7.2), SIGN_RED, shape="Cylinder", shadows=False),
            piece("Dome", (0, 5.2, 0), (7.2, 6.4, 7.2), DOME, "Noise", 0.4, shape="Sphere"),
            snow_cap("SnowCrown", (0, 8.3, 0), (3.0, 0.3, 3.0)),
            piece("Door", (0, 1.1, 3.48), (1.3, 2.2, 0.1), props.METAL, shadows=False),
            piece("Mast", (3.9, 4.5, 0), (0.18, 9.0, 0.18), props.METAL, shape="Cylinder"),
            piece("Lamp", (3.9, 9.1, 0), (0.3, 0.3, 0.3), "#ff4a3a", shape="Sphere", shadows=False)]
    return prop("RadarDome", [collider((6.2, 8.0, 6.2), (0, 4.0, 0))], kids, tag=props.STONE_TAG)


def log_fence():
    """Four metres of split-rail fence, waist high: crouch cover that the eyes see over."""
    kids = [piece("Post%d" % i, (x, 0.6, 0), (0.18, 1.2, 0.18), LOG_DARK) for i, x in enumerate((-1.9, 0, 1.9))]
    kids += [piece("RailLow", (0, 0.45, 0), (4.0, 0.16, 0.12), LOG, "Planks", 1.0),
             piece("RailHigh", (0, 0.95, 0), (4.0, 0.16, 0.12), LOG, "Planks", 1.0),
             snow_cap("Snow", (0, 1.05, 0), (3.9, 0.05, 0.14))]
    return prop("LogFence", [collider((4.0, 1.1, 0.25), (0, 0.55, 0))], kids, tag=props.WOOD_TAG)


def snowbank():
    """A drift shovelled up against the wind: low cover in the open."""
    kids = [piece("Drift", (0, 0.45, 0), (3.2, 0.9, 1.3), SNOW_SHADE, "Snow", 0.6, rot=(0, 0, 2)),
            piece("Crest", (0.3, 0.9, -0.1), (2.2, 0.4, 0.8), SNOW, "Snow", 0.6)]
    return prop("Snowbank", [collider((3.2, 1.1, 1.3), (0, 0.55, 0))], kids, tag=props.DIRT)


def snow_truck():
    return with_snow(props.truck, [("SnowCanvas", (0, 2.9, -0.9), (2.3, 0.14, 4.4)),
                                   ("SnowCab", (0, 2.35, 2.6), (2.1, 0.1, 1.4))])


def snow_car():
    return with_snow(props.car, [("SnowRoof", (0, 1.53, -0.2), (1.5, 0.08, 1.9)),
                                 ("SnowBonnet", (0, 0.98, 1.5), (1.6, 0.06, 1.0))])


def snow_sandbags():
    return with_snow(props.sandbags, [("Snow", (0, 1.15, 0), (2.8, 0.07, 0.6))])


def snow_tower():
    return with_snow(props.tower, [("SnowRoof", (0, 6.93, 0), (4.8, 0.1, 4.8))])


def snow_crates():
    return with_snow(props.crate_stack, [("SnowTop", (-0.6, 2.43, 0), (1.15, 0.06, 1.15)),
                                         ("SnowSide", (0.66, 1.23, 0.05), (1.15, 0.06, 1.15))])


# --- The radar station and the fuel depot --------------------------------------------------------

LAMP = "#fff1c8"
LAMP_GLOW = [1.0, 0.93, 0.72, 1]
STEEL = "#5d6369"
STEEL_DARK = "#41464b"
CONCRETE_COLD = "#a3a8ab"


def lamp(name, pos, size):
    """A lit lamp's lens: it glows in the fog, unlit and without a shadow."""
    o = piece(name, pos, size, LAMP, shadows=False)
    o["components"][0].update({"emission": LAMP_GLOW, "lit": False})
    return o


def floodlight():
    """A steel mast with two lamps turned down on the ground: the lit spots of a yard at night."""
    kids = [piece("Foot", (0, 0.25, 0), (0.7, 0.5, 0.7), CONCRETE_COLD, "Concrete", 1.0),
            piece("Mast", (0, 3.6, 0), (0.2, 6.8, 0.2), STEEL, shape="Cylinder"),
            piece("Bar", (0, 6.9, 0.2), (1.6, 0.12, 0.12), STEEL_DARK),
            snow_cap("Snow", (0, 7.0, 0.2), (1.5, 0.05, 0.14))]
    for i, x in enumerate((-0.6, 0.6)):
        kids.append(piece("Head%d" % i, (x, 6.75, 0.35), (0.5, 0.34, 0.3), STEEL_DARK, rot=(-25, 0, 0)))
        kids.append(lamp("Lens%d" % i, (x, 6.68, 0.5), (0.42, 0.26, 0.04)))
    return prop("Floodlight", [collider((0.7, 7.0, 0.7), (0, 3.5, 0))], kids, tag=props.METAL_TAG)


def radio_mast():
    """A lattice mast of the station, taller than anything round it, its warning lamp on top."""
    h, s = 16.0, 1.1
    kids = [piece("Base", (0, 0.2, 0), (2.0, 0.4, 2.0), CONCRETE_COLD, "Concrete", 1.0)]
    for i, (x, z) in enumerate(((-s / 2, -s / 2), (s / 2, -s / 2), (-s / 2, s / 2), (s / 2, s / 2))):
        kids.append(piece("Leg%d" % i, (x, h / 2, z), (0.12, h, 0.12), STEEL))
    for i in range(5):
        y = 1.8 + i * 3.2
        kids.append(piece("BraceX%d" % i, (0, y, 0), (s + 0.1, 0.08, 0.08), STEEL_DARK, rot=(0, 0, 35), shadows=False))
        kids.append(piece("BraceZ%d" % i, (0, y, 0), (0.08, 0.08, s + 0.1), STEEL_DARK, rot=(35, 0, 0), shadows=False))
    kids += [piece("Dish", (0.7, 11.5, 0.2), (1.4, 1.4, 0.3), DOME, "Noise", 0.5, shape="Cylinder", rot=(90, 30, 0)),
             piece("Aerial", (0, h + 1.0, 0), (0.08, 2.0, 0.08), STEEL_DARK),
             piece("Warning", (0, h + 2.05, 0), (0.3, 0.3, 0.3), "#ff4a3a", shape="Sphere", shadows=False)]
    return prop("RadioMast", [collider((1.4, h, 1.4), (0, h / 2, 0))], kids, tag=props.METAL_TAG)


def ops_block():
    """The station's low concrete control block: a flat roof under snow, a lit door, aerials."""
    w, d, h = 10.0, 7.0, 3.4
    kids = [piece("Walls", (0, h / 2, 0), (w, h, d), CONCRETE_COLD, "Concrete", 0.6),
            piece("Plinth", (0, 0.15, 0), (w + 0.3, 0.3, d + 0.3), ROCK_DARK, "Concrete", 1.0),
            piece("Roof", (0, h + 0.1, 0), (w + 0.4, 0.2, d + 0.4), ROOF_TIN),
            snow_cap("RoofSnow", (0, h + 0.28, 0), (w + 0.3, 0.18, d + 0.3)),
            piece("Door", (1.5, 1.05, d / 2 + 0.03), (1.3, 2.1, 0.08), props.METAL, shadows=False),
            piece("Stripe", (0, h - 0.4, d / 2 + 0.02), (w, 0.25, 0.04), SIGN_RED, shadows=False),
            lamp("DoorLamp", (1.5, 2.45, d / 2 + 0.12), (0.4, 0.18, 0.16)),
            piece("Aerial", (-3.5, h + 1.6, -2.0), (0.1, 3.0, 0.1), STEEL_DARK),
            piece("DishSmall", (3.2, h + 0.8, -2.2), (1.0, 1.0, 0.2), DOME, shape="Cylinder", rot=(60, 0, 0))]
    for i, x in enumerate((-3.6, -1.6)):
        kids.append(piece("Window%d" % i, (x, 1.8, d / 2 + 0.03), (1.3, 0.9, 0.06), props.WINDOW, shadows=False))
    for i, z in enumerate((-1.5, 1.5)):
        kids.append(piece("SideWindow%d" % i, (w / 2 + 0.03, 1.8, z), (0.06, 0.9, 1.3), props.WINDOW, shadows=False))
    return prop("OpsBlock", [collider((w, h + 0.4, d), (0, (h + 0.4) / 2, 0))], kids, tag=props.STONE_TAG)


def generator():
    """A diesel generator in its steel housing, chest high: cover, and the hum of the station."""
    kids = [piece("Skid", (0, 0.12, 0), (3.2, 0.24, 1.6), STEEL_DARK),
            piece("Housing", (0, 0.85, 0), (3.0, 1.25, 1.4), "#6b7a52", "Noise", 1.0),
            piece("Grille", (1.52, 0.85, 0), (0.04, 0.8, 1.0), STEEL_DARK, shadows=False),
            piece("Exhaust", (-1.0, 1.9, -0.3), (0.18, 0.9, 0.18), STEEL, shape="Cylinder"),
            snow_cap("Snow", (0, 1.5, 0), (2.9, 0.07, 1.3))]
    return prop("Generator", [collider((3.2, 1.5, 1.6), (0, 0.75, 0))], kids, tag=props.METAL_TAG)


def snow_container():
    return with_snow(props.container, [("SnowRoof", (0, 2.7, 0), (5.9, 0.12, 2.3))])


def snow_container_rust():
    return with_snow(props.container_rust, [("SnowRoof", (0, 2.7, 0), (5.9, 0.12, 2.3))])


def snow_barrier():
    return with_snow(props.barrier, [("Snow", (0, 1.03, 0), (1.9, 0.06, 0.28))])


def snow_fuel_tank():
    return with_snow(props.fuel_tank, [("SnowRidge", (0, 2.78, 0), (1.2, 0.1, 5.6))])


def drift(name, base, size):
    """A mound of snow banked against something: a flattened sphere whose lower half is under the
    ground at `base`."""
    return piece(name, base, size, SNOW, "Snow", 0.6, shape="Sphere")


def buried_car():
    """A car left out all winter: the drift has it up to the windows, the roof under a cushion."""
    o = snow_car()
    # Mounds, not slabs: a flattened sphere half sunk in the ground reads as a drift from any side.
    o["children"] += [drift("DriftLeft", (-0.95, 0.0, 0.2), (1.4, 1.7, 4.8)),
                      drift("DriftRight", (0.95, 0.0, -0.3), (1.3, 1.9, 4.4)),
                      drift("DriftNose", (0, 0.0, 2.2), (2.2, 1.3, 1.4))]
    o["components"][0] = collider((2.6, 1.5, 4.6), (0, 0.75, 0))
    return o


def buried_truck():
    """A lorry snowed in up to its wheel arches, a drift banked along its windward side."""
    o = snow_truck()
    o["children"] += [drift("DriftLeft", (-1.3, 0.0, -0.4), (1.9, 2.6, 7.2)),
                      drift("DriftRight", (1.25, 0.0, 0.3), (1.2, 1.4, 6.0))]
    o["components"][0] = collider((3.6, 2.9, 6.8), (0, 1.45, 0))
    return o


def fuel_tanker():
    """A fuel lorry: the army cab with a white tank on its bed, snow along its top."""
    kids = [piece("Chassis", (0, 0.75, 0), (2.3, 0.3, 6.8), props.STONE),
            piece("Cab", (0, 1.55, 2.6), (2.3, 1.5, 1.6), props.OLIVE, "Noise", 1.0),
            piece("Windscreen", (0, 1.9, 3.41), (2.0, 0.6, 0.04), props.WINDOW, shadows=False),
            piece("Tank", (0, 1.85, -0.9), (2.2, 4.6, 1.9), "#c9c6bc", "Noise", 1.0, shape="Cylinder", rot=(90, 0, 0)),
            piece("Band", (0, 1.85, -0.9), (2.26, 0.3, 1.96), props.CLOTH_ORANGE, shape="Cylinder", rot=(90, 0, 0),
                  shadows=False),
            snow_cap("SnowTank", (0, 2.82, -0.9), (1.0, 0.08, 4.4)),
            snow_cap("SnowCab", (0, 2.35, 2.6), (2.1, 0.1, 1.4))]
    for n, x, z in (("WheelFL", -1.05, 2.5), ("WheelFR", 1.05, 2.5), ("WheelBL", -1.05, -1.6), ("WheelBR", 1.05, -1.6),
                    ("WheelCL", -1.05, -2.6), ("WheelCR", 1.05, -2.6)):
        kids.append(props._wheel(n, x, z, 0.48))
    return prop("FuelTanker", [collider((2.4, 2.9, 6.8), (0, 1.45, 0))], kids, tag=props.METAL_TAG)


def pump_island():
    """The depot's filling point: two pumps on a kerb under a tin canopy, a lamp beneath it. The
    canopy is out of reach; the kerb and the pumps are waist-high cover."""
    kids = [piece("Kerb", (0, 0.15, 0), (5.0, 0.3, 1.4), CONCRETE_COLD, "Concrete", 1.0),
            piece("PumpA", (-1.4, 0.95, 0), (0.8, 1.3, 0.6), SIGN_RED),
            piece("PumpB", (1.4, 0.95, 0), (0.8, 1.3, 0.6), SIGN_RED),
            piece("PostA", (-2.3, 2.2, 0), (0.2, 4.4, 0.2), STEEL),
            piece("PostB", (2.3, 2.2, 0), (0.2, 4.4, 0.2), STEEL),
            piece("Canopy", (0, 4.5, 0), (7.0, 0.3, 4.0), ROOF_TIN),
            snow_cap("CanopySnow", (0, 4.71, 0), (6.9, 0.12, 3.9)),
            lamp("CanopyLamp", (0, 4.33, 0), (1.6, 0.05, 0.4))]
    return prop("PumpIsland", [collider((5.0, 1.6, 1.4), (0, 0.8, 0)), collider((7.0, 0.3, 4.0), (0, 4.5, 0))],
                kids, tag=props.METAL_TAG)


def pipe_rack():
    """Eight metres of pipework on trestles from the tanks to the pumps: chest high, see over it."""
    kids = []
    for i, x in enumerate((-3.6, 0, 3.6)):
        kids.append(piece("Trestle%d" % i, (x, 0.55, 0), (0.2, 1.1, 1.0), STEEL_DARK))
    for i, (y, z) in enumerate(((1.2, -0.25), (1.2, 0.25))):
        kids.append(piece("Pipe%d" % i, (0, y, z), (0.32, 8.0, 0.32), "#b8b4a8", shape="Cylinder", rot=(0, 0, 90)))
    kids.append(snow_cap("Snow", (0, 1.38, 0), (7.8, 0.06, 0.7)))
    return prop("PipeRack", [collider((8.0, 1.4, 1.0), (0, 0.7, 0))], kids, tag=props.METAL_TAG)


TEMPLATES = {
    "env_pine": pine, "env_rock": rock, "env_crag": crag, "env_barracks": barracks, "env_radar_dome": radar_dome,
    "env_log_fence": log_fence, "env_snowbank": snowbank, "env_snow_truck": snow_truck, "env_snow_car": snow_car,
    "env_snow_sandbags": snow_sandbags, "env_snow_tower": snow_tower, "env_snow_crates": snow_crates,
    "env_floodlight": floodlight, "env_radio_mast": radio_mast, "env_ops_block": ops_block, "env_generator": generator,
    "env_snow_container": snow_container, "env_snow_container_rust": snow_container_rust,
    "env_snow_barrier": snow_barrier, "env_snow_fuel_tank": snow_fuel_tank, "env_buried_car": buried_car,
    "env_buried_truck": buried_truck, "env_fuel_tanker": fuel_tanker, "env_pump_island": pump_island,
    "env_pipe_rack": pipe_rack,
}
