"""The sand town's building blocks, written as content/templates/env_*.json.

Every prop stands on its local origin (y = 0 is the ground), faces +Z (its door, its front) and
is built from static primitive pieces, so the renderer merges each prop's pieces per material
and the navigation mesh is cut by its colliders. Colliders are plain boxes on the prop's root:
a soldier's sight, a bullet and a walking body all meet the same shape."""
import math

# The Classic palette and the few colours derived from it.
SAND = "#d8c49a"
OCHRE = "#b9894e"
CONCRETE = "#9a9a94"
STONE = "#5d5a55"
TEAL = "#2f7f86"
PLASTER = "#e2d1ab"
PLASTER_WARM = "#d4b383"
PLASTER_PINK = "#d9b59a"
TRIM = "#a98f68"
WOOD = "#8a6a48"
WOOD_DARK = "#5f4630"
RUST = "#9c5a3a"
KHAKI = "#b3a176"
OLIVE = "#6c7046"
LEAF = "#5f7d3c"
WINDOW = "#3b3936"
CLOTH_RED = "#b04a3a"
CLOTH_ORANGE = "#d9822b"
CLOTH_CREAM = "#eadfc4"
METAL = "#7d7f7c"


def piece(name, pos, size, color, texture=None, uv=None, rot=None, shape="Box", shadows=True):
    """One static mesh piece; position is its centre."""
    mesh = {"type": "MeshRenderer", "shape": shape, "size": list(size), "color": color, "isStatic": True}
    if shape == "Box":
        del mesh["shape"]
    if texture:
        mesh["texture"] = texture
    if uv is not None:
        mesh["uvScale"] = uv
    if not shadows:
        mesh["castShadows"] = False
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    o["components"] = [mesh]
    return o


def collider(size, center):
    return {"type": "BoxCollider", "size": list(size), "center": list(center)}


# Surface tags: what a bullet striking the prop throws up and leaves behind.
DIRT, STONE_TAG, WOOD_TAG, METAL_TAG = "Dirt", "Stone", "Wood", "Metal"


def prop(name, colliders, children, root_mesh=None, tag=None):
    comps = ([root_mesh] if root_mesh else []) + colliders
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


# --- Sized pieces: the instance patches the size of mesh and collider alike --------------------

def ground():
    return prop("Ground", [{"type": "BoxCollider", "size": [100, 1, 100]}], [],
                {"type": "MeshRenderer", "size": [100, 1, 100], "color": SAND, "texture": "Sand",
                 "uvScale": 0.35, "isStatic": True, "castShadows": False}, tag=DIRT)


def slab():
    """A flat strip laid on the ground (a road, a courtyard floor): looks only."""
    return prop("Slab", [], [], {"type": "MeshRenderer", "size": [10, 0.04, 10], "color": "#c9b68e",
                                 "texture": "Concrete", "uvScale": 0.4, "isStatic": True, "castShadows": False})


def wall():
    return prop("Wall", [{"type": "BoxCollider", "size": [6, 3, 0.5]}], [],
                {"type": "MeshRenderer", "size": [6, 3, 0.5], "color": PLASTER_WARM, "texture": "Concrete",
                 "uvScale": 0.6, "isStatic": True}, tag=STONE_TAG)


# --- Houses -----------------------------------------------------------------------------------

def _parapet(w, d, top, color, h=0.45, t=0.25):
    y = top + h / 2
    return [
        piece("ParapetFront", (0, y, d / 2 - t / 2), (w + 0.1, h, t), color, "Concrete", 0.6),
        piece("ParapetBack", (0, y, -d / 2 + t / 2), (w + 0.1, h, t), color, "Concrete", 0.6),
        piece("ParapetLeft", (-w / 2 + t / 2, y, 0), (t, h, d - 2 * t), color, "Concrete", 0.6),
        piece("ParapetRight", (w / 2 - t / 2, y, 0), (t, h, d - 2 * t), color, "Concrete", 0.6),
    ]


# --- Dressing shared by the houses: windows with frames and shutters, roofs with clutter, a sign,
# and the things left by the door. A house's pieces merge into one draw per colour, so the
# dressing reuses the colours a house already has (its accent: awning, shutters, sign, washing;
# its trim) and adds at most two: the roof's galvanised grey and the jars' terracotta.

def _wall_point(face, along, y, out, wall):
    """A point on a house wall: `face` "front" (+Z at z = wall) or "left"/"right" (-X/+X at
    x = wall), `along` the wall, `out` of it."""
    if face == "front":
        return (along, y, wall + out)
    s = 1 if face == "right" else -1
    return (wall + s * out, y, along)


def _wall_size(face, along, h, thick):
    return (along, h, thick) if face == "front" else (thick, h, along)


def _window(name, face, wall, along, y, shutter, w=0.9, h=0.85):
    """A dark pane in a frame, a sill and a lintel, and two open shutters beside it."""
    at = lambda a, yy, o: _wall_point(face, a, yy, o, wall)  # noqa: E731
    size = lambda a, hh, t: _wall_size(face, a, hh, t)  # noqa: E731
    out = [piece(name + "Frame", at(along, y, 0.03), size(w + 0.2, h + 0.2, 0.06), TRIM, shadows=False),
           piece(name, at(along, y, 0.07), size(w, h, 0.04), WINDOW, shadows=False),
           piece(name + "Sill", at(along, y - h / 2 - 0.08, 0.1), size(w + 0.3, 0.1, 0.2), TRIM, shadows=False),
           piece(name + "Lintel", at(along, y + h / 2 + 0.1, 0.06), size(w + 0.4, 0.14, 0.12), TRIM, shadows=False)]
    if shutter:
        for side, sign in (("L", -1), ("R", 1)):
            out.append(piece(name + "Shutter" + side, at(along + sign * (w * 0.75 + 0.12), y, 0.05),
                             size(w / 2, h + 0.1, 0.05), shutter))
    return out


def _front_window(name, x, y, z, shutter=None, w=0.9, h=0.85):
    return _window(name, "front", z, x, y, shutter, w, h)


def _side_window(name, x, y, z, shutter=None, w=0.9, h=0.85):
    return _window(name, "right" if x > 0 else "left", x, z, y, shutter, w, h)


def _door(name, x, z, w=1.2, h=2.1):
    return [piece(name, (x, h / 2, z + 0.06), (w, h, 0.12), WOOD_DARK, "Planks", 1.2, shadows=False),
            piece(name + "Frame", (x, h + 0.08, z + 0.08), (w + 0.3, 0.16, 0.16), TRIM, shadows=False)]


def _sign(x, y, z, color):
    """A shop board over a door: the colour of the house's awning, a pale band for its lettering."""
    return [piece("Sign", (x, y, z + 0.05), (1.7, 0.5, 0.08), color),
            piece("SignBand", (x, y, z + 0.1), (1.3, 0.12, 0.02), TRIM, shadows=False)]


def _plinth(w, d):
    """A darker skirt round the foot of the walls, where the dust and the rain splash."""
    return [piece("Plinth", (0, 0.22, 0), (w + 0.08, 0.44, d + 0.08), TRIM, shadows=False)]


ROOF_TANK = "#c9c6bc"
TERRACOTTA = "#a0673e"


def _roof(kind, x, z, top, accent):
    """Clutter on a flat roof at (x, z): a dish, an aerial and a cooler, a water tank, or a
    washing line."""
    if kind == "dish":
        return [piece("AerialMast", (x + 0.9, top + 0.9, z), (0.06, 1.8, 0.06), ROOF_TANK),
                piece("AerialArm", (x + 0.9, top + 1.6, z), (0.9, 0.04, 0.04), ROOF_TANK),
                piece("DishPost", (x, top + 0.35, z), (0.08, 0.7, 0.08), ROOF_TANK),
                piece("Dish", (x, top + 0.8, z + 0.1), (0.9, 0.06, 0.9), ROOF_TANK, shape="Cylinder", rot=(60, 0, 0)),
                piece("CoolerBox", (x - 1.2, top + 0.3, z - 0.4), (0.9, 0.6, 0.7), ROOF_TANK)]
    if kind == "tank":
        return [piece("TankStand", (x, top + 0.3, z), (1.3, 0.6, 1.3), ROOF_TANK),
                piece("Tank", (x, top + 1.1, z), (1.4, 1.0, 1.4), ROOF_TANK, shape="Cylinder")]
    # A washing line between two posts, three cloths hung on it.
    out = [piece("LinePostA", (x - 1.5, top + 0.8, z), (0.06, 1.6, 0.06), ROOF_TANK),
           piece("LinePostB", (x + 1.5, top + 0.8, z), (0.06, 1.6, 0.06), ROOF_TANK),
           piece("Line", (x, top + 1.55, z), (3.0, 0.03, 0.03), ROOF_TANK)]
    for i, (dx, color) in enumerate(((-0.9, accent), (0.0, TRIM), (0.9, accent))):
        out.append(piece("Washing%d" % i, (x + dx, top + 1.2, z), (0.6, 0.65, 0.02), color,
                         shadows=color is not TRIM))
    return out


def _street(kind, x, z):
    """What stands by a front wall at (x, z): jars and sacks, or a bench. Low and against the
    wall, so it takes no room from the street."""
    if kind == "jars":
        return [piece("JarA", (x, 0.3, z + 0.3), (0.42, 0.6, 0.42), TERRACOTTA, shape="Cylinder"),
                piece("JarB", (x + 0.5, 0.22, z + 0.28), (0.34, 0.44, 0.34), TERRACOTTA, shape="Cylinder"),
                piece("Sacks", (x + 1.1, 0.18, z + 0.25), (0.7, 0.36, 0.42), TRIM, shadows=False)]
    return [piece("BenchSeat", (x, 0.45, z + 0.28), (1.5, 0.08, 0.42), WOOD_DARK, "Planks", 1.2, shadows=False),
            piece("BenchLegA", (x - 0.6, 0.22, z + 0.28), (0.08, 0.44, 0.36), WOOD_DARK, "Planks", 1.2, shadows=False),
            piece("BenchLegB", (x + 0.6, 0.22, z + 0.28), (0.08, 0.44, 0.36), WOOD_DARK, "Planks", 1.2, shadows=False)]


# How each house template is dressed: "a" the first look, "b" its variant (shutters, awning and
# sign in another colour, other things on the roof and by the door).
HOUSE_STYLES = {
    "a": {"accent": TEAL, "roof": "dish", "street": "jars", "sign": False},
    "b": {"accent": CLOTH_RED, "roof": "laundry", "street": "bench", "sign": True},
}


def house_small(variant="a"):
    st = HOUSE_STYLES[variant]
    w, h, d = 6.0, 3.2, 6.0
    kids = [piece("Body", (0, h / 2, 0), (w, h, d), PLASTER, "Concrete", 0.5)]
    kids += _plinth(w, d)
    kids += _parapet(w, d, h, TRIM)
    kids += _door("Door", 0.9, d / 2)
    kids += _front_window("WindowFront", -1.5, 1.9, d / 2, st["accent"])
    kids += _side_window("WindowLeft", -w / 2, 1.9, 0.5, st["accent"])
    kids += _side_window("WindowRight", w / 2, 1.9, -0.5)
    kids.append(piece("Awning", (0.9, 2.45, d / 2 + 0.5), (1.9, 0.08, 1.0), st["accent"], rot=(12, 0, 0)))
    kids += _roof(st["roof"], 0.6, -0.8, h, st["accent"])
    kids += _street(st["street"], -2.6, d / 2)
    if st["sign"]:
        kids += _sign(0.9, 2.95, d / 2, st["accent"])
    return prop("HouseSmall", [collider((w, h + 0.45, d), (0, (h + 0.45) / 2, 0))], kids, tag=STONE_TAG)


def house_large(variant="a"):
    st = HOUSE_STYLES[variant]
    w, h, d = 10.0, 3.6, 8.0
    awning = CLOTH_RED if variant == "a" else CLOTH_ORANGE
    kids = [piece("Body", (0, h / 2, 0), (w, h, d), PLASTER_WARM, "Concrete", 0.5)]
    kids += _plinth(w, d)
    kids += _parapet(w, d, h, OCHRE)
    kids += _door("Door", -2.6, d / 2)
    kids += _door("DoorBack", 2.0, -d / 2 - 0.12)
    for i, x in enumerate((-0.4, 1.8, 4.0)):
        kids += _front_window("WindowFront%d" % i, x, 2.1, d / 2, awning if i != 1 else None)
    kids += _side_window("WindowLeft", -w / 2, 2.1, 1.2, awning)
    kids += _side_window("WindowRight", w / 2, 2.1, -1.2, awning)
    kids.append(piece("Awning", (-2.6, 2.6, d / 2 + 0.6), (2.2, 0.08, 1.2), awning, rot=(14, 0, 0)))
    # A rooftop water tank gives the block a silhouette against the sky.
    kids.append(piece("TankStand", (3.0, h + 0.5, -2.0), (1.4, 1.0, 1.4), STONE))
    kids.append(piece("Tank", (3.0, h + 1.55, -2.0), (1.6, 1.1, 1.6), ROOF_TANK, shape="Cylinder"))
    kids.append(piece("RoofHut", (-3.2, h + 1.1, -2.2), (2.4, 2.2, 2.4), PLASTER_WARM, "Concrete", 0.5))
    kids += _roof(st["roof"], 0.4, 1.6, h, awning)
    kids += _street(st["street"], 0.7, d / 2)
    if st["sign"]:
        kids += _sign(-2.6, 3.1, d / 2, awning)
    return prop("HouseLarge", [collider((w, h + 0.45, d), (0, (h + 0.45) / 2, 0))], kids, tag=STONE_TAG)


def house_tall(variant="a"):
    st = HOUSE_STYLES[variant]
    w, h, d = 8.0, 3.2, 8.0
    uw, uh, ud = 5.0, 3.0, 5.0
    ux, uz = -1.5, -1.5
    awning = CLOTH_ORANGE if variant == "a" else TEAL
    kids = [piece("Body", (0, h / 2, 0), (w, h, d), PLASTER_PINK, "Concrete", 0.5),
            piece("Upper", (ux, h + uh / 2, uz), (uw, uh, ud), PLASTER_PINK, "Concrete", 0.5),
            piece("Band", (0, h + 0.08, 0), (w + 0.15, 0.16, d + 0.15), TRIM)]
    kids += _plinth(w, d)
    kids += _parapet(w, d, h + 0.16, TRIM, h=0.6)
    for p in _parapet(uw, ud, h + uh, TRIM):
        p["position"][0] += ux
        p["position"][2] += uz
        kids.append(p)
    kids += _door("Door", 2.0, d / 2)
    kids += _front_window("WindowFront", -1.6, 1.9, d / 2, awning)
    kids += _front_window("WindowUpper", ux, h + 1.6, uz + ud / 2, awning, w=1.2)
    kids += _side_window("WindowLeft", -w / 2, 1.9, 1.5)
    kids += _side_window("WindowUpperLeft", ux - uw / 2, h + 1.6, uz, awning, w=1.2)
    kids += _side_window("WindowRight", w / 2, 1.9, -1.0, awning)
    kids.append(piece("Awning", (2.0, 2.45, d / 2 + 0.5), (1.9, 0.08, 1.0), awning, rot=(12, 0, 0)))
    # The lower roof's free corner, in front of the upper storey, holds the clutter.
    kids += _roof("tank" if variant == "a" else st["roof"], 2.3, 2.2, h + 0.16, awning)
    kids += _street(st["street"], -3.2, d / 2)
    if st["sign"]:
        kids += _sign(2.0, 2.95, d / 2, awning)
    return prop("HouseTall", [collider((w, h + 0.76, d), (0, (h + 0.76) / 2, 0)),
                              collider((uw, uh + 0.45, ud), (ux, h + (uh + 0.45) / 2, uz))], kids, tag=STONE_TAG)


def shed():
    w, h, d = 3.2, 2.4, 3.0
    kids = [piece("Body", (0, h / 2, 0), (w, h, d), WOOD, "Planks", 1.0),
            piece("Roof", (0, h + 0.15, 0.1), (w + 0.5, 0.12, d + 0.6), METAL, "Concrete", 0.8, rot=(-6, 0, 0)),
            piece("Door", (0.4, 1.0, d / 2 + 0.04), (1.0, 2.0, 0.08), WOOD_DARK, "Planks", 1.2, shadows=False)]
    return prop("Shed", [collider((w, h + 0.3, d), (0, (h + 0.3) / 2, 0))], kids, tag=WOOD_TAG)


# --- Cover ------------------------------------------------------------------------------------

def crate():
    return prop("Crate", [collider((1.2, 1.2, 1.2), (0, 0.6, 0))], [
        piece("Box", (0, 0.6, 0), (1.2, 1.2, 1.2), "#b08a5c", "Planks", 1.4),
        piece("BandFront", (0, 0.6, 0.61), (1.24, 0.14, 0.04), WOOD_DARK, shadows=False),
        piece("BandBack", (0, 0.6, -0.61), (1.24, 0.14, 0.04), WOOD_DARK, shadows=False),
        piece("BandLeft", (-0.61, 0.6, 0), (0.04, 0.14, 1.24), WOOD_DARK, shadows=False),
        piece("BandRight", (0.61, 0.6, 0), (0.04, 0.14, 1.24), WOOD_DARK, shadows=False)], tag=WOOD_TAG)


def crate_stack():
    c = "#b08a5c"
    return prop("CrateStack", [collider((2.6, 1.2, 1.3), (0, 0.6, 0)), collider((1.3, 1.2, 1.3), (-0.6, 1.8, 0))], [
        piece("Left", (-0.66, 0.6, 0), (1.2, 1.2, 1.2), c, "Planks", 1.4),
        piece("Right", (0.66, 0.6, 0.05), (1.2, 1.2, 1.2), "#a47f53", "Planks", 1.4, rot=(0, 4, 0)),
        piece("Top", (-0.6, 1.8, 0), (1.2, 1.2, 1.2), c, "Planks", 1.4, rot=(0, -7, 0))], tag=WOOD_TAG)


def sandbags():
    """A straight bag wall, 3 m long and waist high: crouch behind it, fire over it."""
    kids = []
    rows = (("Bottom", 5, 0.2, 0.4, 0.9, KHAKI), ("Middle", 4, 0.59, 0.38, 0.82, "#bcab80"),
            ("Top", 5, 0.95, 0.34, 0.74, KHAKI))
    for name, count, y, h, d, color in rows:
        step = 3.0 / 5 if count == 5 else 2.6 / 4
        for i in range(count):
            x = -step * (count - 1) / 2 + i * step
            kids.append(piece("%s%d" % (name, i), (x, y, 0), (step - 0.03, h, d), color, "Noise", 1.5))
    return prop("Sandbags", [collider((3.0, 1.12, 0.9), (0, 0.56, 0))], kids, tag=DIRT)


def barrel():
    return prop("Barrel", [collider((0.62, 0.95, 0.62), (0, 0.475, 0))], [
        piece("Drum", (0, 0.45, 0), (0.6, 0.9, 0.6), TEAL, shape="Cylinder"),
        piece("RingLow", (0, 0.25, 0), (0.63, 0.05, 0.63), "#244f55", shape="Cylinder", shadows=False),
        piece("RingHigh", (0, 0.65, 0), (0.63, 0.05, 0.63), "#244f55", shape="Cylinder", shadows=False)], tag=METAL_TAG)


def barrels():
    return prop("Barrels", [collider((1.5, 0.95, 1.4), (0, 0.475, 0))], [
        piece("A", (-0.36, 0.45, 0.3), (0.6, 0.9, 0.6), TEAL, shape="Cylinder"),
        piece("B", (0.36, 0.45, 0.3), (0.6, 0.9, 0.6), RUST, shape="Cylinder"),
        piece("C", (0.0, 0.45, -0.34), (0.6, 0.9, 0.6), TEAL, shape="Cylinder"),
        piece("Lid", (0.36, 0.905, 0.3), (0.5, 0.02, 0.5), "#6e3f2a", shape="Cylinder", shadows=False)], tag=METAL_TAG)


def barrier():
    """A concrete road block, knee to waist high."""
    return prop("Barrier", [collider((2.0, 1.0, 0.7), (0, 0.5, 0))], [
        piece("Base", (0, 0.2, 0), (2.0, 0.4, 0.7), CONCRETE, "Concrete", 1.0),
        piece("Top", (0, 0.7, 0), (2.0, 0.6, 0.3), CONCRETE, "Concrete", 1.0),
        piece("SlopeFront", (0, 0.5, 0.23), (2.0, 0.2, 0.25), "#8e8e88", "Concrete", 1.0, rot=(-35, 0, 0)),
        piece("SlopeBack", (0, 0.5, -0.23), (2.0, 0.2, 0.25), "#8e8e88", "Concrete", 1.0, rot=(35, 0, 0))], tag=STONE_TAG)


def fence():
    """Four metres of plank fence, chest high for a crouching man: cover, not a wall."""
    kids = [piece("Boards", (0, 0.6, 0), (4.0, 1.1, 0.08), "#9b7b55", "Planks", 1.3)]
    for i, x in enumerate((-1.95, 0, 1.95)):
        kids.append(piece("Post%d" % i, (x, 0.65, 0.0), (0.14, 1.3, 0.14), WOOD_DARK))
    kids.append(piece("Rail", (0, 0.95, -0.07), (4.0, 0.1, 0.06), WOOD_DARK, shadows=False))
    return prop("Fence", [collider((4.0, 1.2, 0.2), (0, 0.6, 0))], kids, tag=WOOD_TAG)


def container():
    w, h, d = 6.0, 2.6, 2.4
    kids = [piece("Body", (0, h / 2, 0), (w, h, d), TEAL, "Noise", 1.0)]
    for i in range(7):
        x = -2.7 + i * 0.9
        kids.append(piece("RibFront%d" % i, (x, h / 2, d / 2 + 0.03), (0.12, h - 0.2, 0.06), "#2a6f75", shadows=False))
        kids.append(piece("RibBack%d" % i, (x, h / 2, -d / 2 - 0.03), (0.12, h - 0.2, 0.06), "#2a6f75", shadows=False))
    kids.append(piece("DoorEnd", (w / 2 + 0.03, h / 2, 0), (0.06, h - 0.1, d - 0.1), "#27666b", shadows=False))
    kids.append(piece("Roof", (0, h + 0.03, 0), (w + 0.04, 0.06, d + 0.04), "#33858c", shadows=False))
    return prop("Container", [collider((w, h, d), (0, h / 2, 0))], kids, tag=METAL_TAG)


def container_rust():
    c = container()
    for k in c["children"]:
        mesh = k["components"][0]
        mesh["color"] = {TEAL: RUST, "#2a6f75": "#84492f", "#27666b": "#7b432b", "#33858c": "#a5643f"}[mesh["color"]]
    c["name"] = "ContainerRust"
    return c


def _wheel(name, x, z, r=0.38):
    return piece(name, (x, r, z), (2 * r, 0.28, 2 * r), "#2d2c2a", shape="Cylinder", rot=(0, 0, 90))


def car():
    """A burnt-out saloon: waist-high cover with a cabin to hide a head behind."""
    kids = [piece("Body", (0, 0.65, 0), (1.8, 0.6, 4.2), "#8d6b4f", "Noise", 1.0),
            piece("Cabin", (0, 1.22, -0.2), (1.6, 0.55, 2.1), "#7a5c44", "Noise", 1.0),
            piece("Windscreen", (0, 1.22, 0.87), (1.5, 0.45, 0.06), WINDOW, rot=(-30, 0, 0), shadows=False),
            piece("Bumper", (0, 0.45, 2.13), (1.8, 0.2, 0.1), STONE, shadows=False)]
    for n, x, z in (("WheelFL", -0.85, 1.3), ("WheelFR", 0.85, 1.3), ("WheelBL", -0.85, -1.3), ("WheelBR", 0.85, -1.3)):
        kids.append(_wheel(n, x, z))
    return prop("Car", [collider((1.8, 1.5, 4.2), (0, 0.75, 0))], kids, tag=METAL_TAG)


def truck():
    """An army lorry with a canvas back: big cover, a landmark on a street."""
    kids = [piece("Chassis", (0, 0.75, 0), (2.3, 0.3, 6.8), STONE),
            piece("Cab", (0, 1.55, 2.6), (2.3, 1.5, 1.6), OLIVE, "Noise", 1.0),
            piece("Windscreen", (0, 1.9, 3.41), (2.0, 0.6, 0.04), WINDOW, shadows=False),
            piece("Bed", (0, 1.15, -0.9), (2.4, 0.5, 4.6), OLIVE, "Noise", 1.0),
            piece("Canvas", (0, 2.1, -0.9), (2.4, 1.5, 4.6), "#8c8a62", "Noise", 1.0)]
    for n, x, z in (("WheelFL", -1.05, 2.5), ("WheelFR", 1.05, 2.5), ("WheelBL", -1.05, -1.6), ("WheelBR", 1.05, -1.6),
                    ("WheelCL", -1.05, -2.6), ("WheelCR", 1.05, -2.6)):
        kids.append(_wheel(n, x, z, 0.48))
    return prop("Truck", [collider((2.4, 2.9, 6.8), (0, 1.45, 0))], kids, tag=METAL_TAG)


# --- Structures -------------------------------------------------------------------------------

def tower():
    """A timber watch tower: a guard on its platform overlooks a yard from behind a rail. The
    platform is wide enough to hold a patch of the navigation mesh, so its guard stands on it."""
    top, half, leg = 4.2, 2.2, 1.9
    kids = []
    for i, (x, z) in enumerate(((-leg, -leg), (leg, -leg), (-leg, leg), (leg, leg))):
        kids.append(piece("Leg%d" % i, (x, top / 2, z), (0.26, top, 0.26), WOOD_DARK))
        kids.append(piece("Post%d" % i, (x, top + 1.3, z), (0.14, 2.5, 0.14), WOOD_DARK))
    rail = "#9b7b55"
    kids += [piece("BraceA", (0, top / 2, -leg), (4.8, 0.12, 0.1), WOOD, rot=(0, 0, 40)),
             piece("BraceB", (0, top / 2, leg), (4.8, 0.12, 0.1), WOOD, rot=(0, 0, -40)),
             piece("Platform", (0, top - 0.1, 0), (2 * half, 0.2, 2 * half), WOOD, "Planks", 1.0),
             piece("RailFront", (0, top + 0.5, half - 0.05), (2 * half, 0.8, 0.1), rail, "Planks", 1.2),
             piece("RailBack", (0, top + 0.5, -half + 0.05), (2 * half, 0.8, 0.1), rail, "Planks", 1.2),
             piece("RailLeft", (-half + 0.05, top + 0.5, 0), (0.1, 0.8, 2 * half - 0.2), rail, "Planks", 1.2),
             piece("RailRight", (half - 0.05, top + 0.5, 0), (0.1, 0.8, 2 * half - 0.2), rail, "Planks", 1.2),
             piece("Roof", (0, top + 2.6, 0), (2 * half + 0.5, 0.16, 2 * half + 0.5), METAL, "Concrete", 0.8),
             piece("LadderL", (-0.35, top / 2, -half - 0.25), (0.08, top + 0.6, 0.08), WOOD_DARK, rot=(-8, 0, 0)),
             piece("LadderR", (0.35, top / 2, -half - 0.25), (0.08, top + 0.6, 0.08), WOOD_DARK, rot=(-8, 0, 0))]
    for i in range(6):
        kids.append(piece("Rung%d" % i, (0, 0.5 + i * 0.65, -half - 0.25 + i * 0.09), (0.7, 0.06, 0.06), WOOD_DARK,
                          shadows=False))
    return prop("Tower", [collider((2 * half, 0.2, 2 * half), (0, top - 0.1, 0)),
                          collider((2 * half, 0.8, 0.1), (0, top + 0.5, half - 0.05)),
                          collider((2 * half, 0.8, 0.1), (0, top + 0.5, -half + 0.05)),
                          collider((0.1, 0.8, 2 * half - 0.2), (-half + 0.05, top + 0.5, 0)),
                          collider((0.1, 0.8, 2 * half - 0.2), (half - 0.05, top + 0.5, 0)),
                          collider((2 * leg, top - 0.2, 2 * leg), (0, (top - 0.2) / 2, 0))], kids, tag=WOOD_TAG)


def gate():
    """The town gate: two towers of stone and a shut timber door between them."""
    kids = [piece("PillarLeft", (-3.4, 3.0, 0), (2.0, 6.0, 2.2), PLASTER_WARM, "Concrete", 0.5),
            piece("PillarRight", (3.4, 3.0, 0), (2.0, 6.0, 2.2), PLASTER_WARM, "Concrete", 0.5),
            piece("Lintel", (0, 5.3, 0), (4.8, 1.4, 2.0), PLASTER_WARM, "Concrete", 0.5),
            piece("CapLeft", (-3.4, 6.2, 0), (2.3, 0.4, 2.5), OCHRE, "Concrete", 0.5),
            piece("CapRight", (3.4, 6.2, 0), (2.3, 0.4, 2.5), OCHRE, "Concrete", 0.5),
            piece("Door", (0, 2.3, 0), (4.8, 4.6, 0.3), WOOD_DARK, "Planks", 0.8),
            piece("Bar", (0, 2.3, 0.2), (4.6, 0.22, 0.12), METAL, shadows=False)]
    return prop("Gate", [collider((8.8, 6.4, 2.2), (0, 3.2, 0))], kids, tag=STONE_TAG)


def boom_barrier():
    """A checkpoint's striped barrier arm on its post."""
    return prop("BoomBarrier", [collider((0.5, 1.1, 0.5), (-2.4, 0.55, 0))], [
        piece("Post", (-2.4, 0.55, 0), (0.4, 1.1, 0.4), CONCRETE, "Concrete", 1.0),
        piece("Arm", (0.1, 0.95, 0), (5.0, 0.14, 0.14), "#d9c24a", "Stripes", 1.0),
        piece("Foot", (2.6, 0.45, 0), (0.14, 0.9, 0.14), STONE)], tag=STONE_TAG)


def stall():
    """A market stall: a counter under a cloth roof."""
    kids = [piece("Counter", (0, 0.45, 0.5), (2.8, 0.9, 0.9), WOOD, "Planks", 1.2),
            piece("Cloth", (0, 2.35, 0.1), (3.2, 0.06, 2.4), CLOTH_RED, rot=(-10, 0, 0)),
            piece("Goods", (-0.6, 0.98, 0.5), (0.9, 0.16, 0.6), CLOTH_ORANGE, shadows=False),
            piece("Goods2", (0.7, 0.98, 0.5), (0.8, 0.16, 0.6), CLOTH_CREAM, shadows=False)]
    for i, (x, z) in enumerate(((-1.5, 1.1), (1.5, 1.1), (-1.5, -0.9), (1.5, -0.9))):
        kids.append(piece("Pole%d" % i, (x, 1.2 if z > 0 else 1.25, z), (0.08, 2.3 if z > 0 else 2.5, 0.08), WOOD_DARK))
    return prop("Stall", [collider((2.8, 0.9, 0.9), (0, 0.45, 0.5))], kids, tag=WOOD_TAG)


def stall_teal():
    s = stall()
    for k in s["children"]:
        if k["name"] == "Cloth":
            k["components"][0]["color"] = TEAL
    s["name"] = "StallTeal"
    return s


def well():
    """The square's well: a low stone ring under a little roof."""
    return prop("Well", [collider((2.6, 0.9, 2.6), (0, 0.45, 0))], [
        piece("Ring", (0, 0.45, 0), (2.6, 0.9, 2.6), STONE, "Concrete", 0.8, shape="Cylinder"),
        piece("Water", (0, 0.88, 0), (2.1, 0.04, 2.1), "#35585c", shape="Cylinder", shadows=False),
        piece("PostLeft", (-1.1, 1.6, 0), (0.16, 1.6, 0.16), WOOD_DARK),
        piece("PostRight", (1.1, 1.6, 0), (0.16, 1.6, 0.16), WOOD_DARK),
        piece("RoofA", (0, 2.6, 0.55), (2.8, 0.08, 1.3), TEAL, rot=(25, 0, 0)),
        piece("RoofB", (0, 2.6, -0.55), (2.8, 0.08, 1.3), TEAL, rot=(-25, 0, 0))], tag=STONE_TAG)


def minaret():
    """A slim tower seen from everywhere in the town, so a player always knows where north is."""
    return prop("Minaret", [collider((3.2, 14, 3.2), (0, 7, 0))], [
        piece("Base", (0, 2.0, 0), (3.6, 4.0, 3.6), PLASTER, "Concrete", 0.5),
        piece("Shaft", (0, 8.0, 0), (2.4, 9.0, 2.4), PLASTER, "Concrete", 0.5, shape="Cylinder"),
        piece("Balcony", (0, 12.4, 0), (3.2, 0.3, 3.2), OCHRE, shape="Cylinder"),
        piece("Lantern", (0, 13.6, 0), (1.8, 2.2, 1.8), PLASTER, "Concrete", 0.5, shape="Cylinder"),
        piece("Cap", (0, 15.3, 0), (2.0, 1.4, 2.0), TEAL, shape="Cone"),
        piece("Band", (0, 10.5, 0), (2.5, 0.3, 2.5), OCHRE, shape="Cylinder", shadows=False)], tag=STONE_TAG)


def palm():
    """A date palm; only its trunk stops a body."""
    kids = [piece("TrunkLow", (0, 1.5, 0), (0.42, 3.0, 0.42), "#7b6446", "Noise", 2.0, shape="Cylinder"),
            piece("TrunkHigh", (0.25, 4.2, 0), (0.36, 2.6, 0.36), "#7b6446", "Noise", 2.0, shape="Cylinder",
                  rot=(0, 0, -10))]
    # Six fronds hang from the crown, each turned a sixth further round it.
    for i in range(6):
        a = math.radians(i * 60)
        kids.append(piece("Frond%d" % i, (0.45 + 1.4 * math.cos(a), 5.1, -1.4 * math.sin(a)), (3.2, 0.08, 0.8),
                          LEAF, rot=(0, i * 60, -16)))
    return prop("Palm", [collider((0.45, 3.0, 0.45), (0, 1.5, 0))], kids, tag=WOOD_TAG)


def pole():
    """A utility pole with a cross arm: height and rhythm along a street."""
    return prop("Pole", [collider((0.3, 7.0, 0.3), (0, 3.5, 0))], [
        piece("Shaft", (0, 3.5, 0), (0.26, 7.0, 0.26), WOOD_DARK, shape="Cylinder"),
        piece("Arm", (0, 6.5, 0), (1.6, 0.12, 0.12), WOOD_DARK),
        piece("Lamp", (0.6, 6.3, 0), (0.3, 0.2, 0.3), "#e8e0c0", shadows=False)], tag=WOOD_TAG)


def water_tower():
    """A tank on steel legs, a landmark for the outer districts."""
    kids = []
    for i, (x, z) in enumerate(((-1.3, -1.3), (1.3, -1.3), (-1.3, 1.3), (1.3, 1.3))):
        kids.append(piece("Leg%d" % i, (x, 3.0, z), (0.2, 6.0, 0.2), METAL))
    kids += [piece("Tank", (0, 7.4, 0), (3.6, 2.8, 3.6), "#c9c6bc", "Noise", 1.0, shape="Cylinder"),
             piece("Top", (0, 9.1, 0), (3.8, 0.6, 3.8), TEAL, shape="Cone")]
    return prop("WaterTower", [collider((3.0, 6.0, 3.0), (0, 3.0, 0))], kids, tag=METAL_TAG)


def fuel_tank():
    """A fuel tank lying on two concrete saddles, six metres long (along Z): the depot's fuel dump."""
    kids = [piece("Saddle%d" % i, (0, 0.35, z), (2.2, 0.7, 0.5), CONCRETE, "Concrete", 1.0) for i, z in enumerate((-1.9, 1.9))]
    kids += [piece("Tank", (0, 1.6, 0), (2.3, 6.0, 2.3), "#c9c6bc", "Noise", 1.0, shape="Cylinder", rot=(90, 0, 0)),
             piece("Band", (0, 1.6, 0), (2.36, 0.35, 2.36), CLOTH_ORANGE, shape="Cylinder", rot=(90, 0, 0), shadows=False),
             piece("Hatch", (0, 2.8, 1.4), (0.6, 0.12, 0.6), METAL, shape="Cylinder"),
             piece("Pipe", (0.7, 0.6, 3.1), (0.14, 0.14, 0.6), METAL, shape="Cylinder", rot=(90, 0, 0), shadows=False)]
    return prop("FuelTank", [collider((2.3, 2.8, 6.0), (0, 1.4, 0))], kids, tag=METAL_TAG)


TEMPLATES = {
    "env_ground": ground, "env_slab": slab, "env_wall": wall,
    "env_house_small": house_small, "env_house_large": house_large, "env_house_tall": house_tall,
    "env_house_small_b": lambda: house_small("b"), "env_house_large_b": lambda: house_large("b"),
    "env_house_tall_b": lambda: house_tall("b"),
    "env_shed": shed, "env_crate": crate, "env_crate_stack": crate_stack, "env_sandbags": sandbags,
    "env_barrel": barrel, "env_barrels": barrels, "env_barrier": barrier, "env_fence": fence,
    "env_container": container, "env_container_rust": container_rust, "env_car": car, "env_truck": truck,
    "env_tower": tower, "env_gate": gate, "env_boom_barrier": boom_barrier, "env_stall": stall,
    "env_stall_teal": stall_teal, "env_well": well, "env_minaret": minaret, "env_palm": palm, "env_pole": pole,
    "env_water_tower": water_tower, "env_fuel_tank": fuel_tank,
}

# Footprints (half extents in x and z, before the instance's turn) for the layout checks.
FOOTPRINT = {
    "env_house_small": (3.0, 3.0), "env_house_large": (5.0, 4.0), "env_house_tall": (4.0, 4.0),
    "env_house_small_b": (3.0, 3.0), "env_house_large_b": (5.0, 4.0), "env_house_tall_b": (4.0, 4.0),
    "env_shed": (1.6, 1.5), "env_crate": (0.6, 0.6), "env_crate_stack": (1.3, 0.65), "env_sandbags": (1.5, 0.45),
    "env_barrel": (0.31, 0.31), "env_barrels": (0.75, 0.7), "env_barrier": (1.0, 0.35), "env_fence": (2.0, 0.1),
    "env_container": (3.0, 1.2), "env_container_rust": (3.0, 1.2), "env_car": (0.9, 2.1), "env_truck": (1.2, 3.4),
    "env_tower": (2.2, 2.2), "env_gate": (4.4, 1.1), "env_boom_barrier": (2.6, 0.25), "env_stall": (1.4, 0.9),
    "env_stall_teal": (1.4, 0.9), "env_well": (1.3, 1.3), "env_minaret": (1.8, 1.8), "env_palm": (0.25, 0.25),
    "env_pole": (0.15, 0.15), "env_water_tower": (1.5, 1.5),
    "env_fuel_tank": (1.15, 3.0),
}
