"""The shared environment of "GameplayClassic": the walled sand town (segment 0) with its two
switchable pieces, and the three districts outside its walls (segments 1 to 3).

The town, seen from above (+X east, +Z north, metres):

    z  90  ===================== north wall (gate shut) =====================
           | houses |        the compound (level 4)              | houses |
       50  |        |=========== compound wall [barricade] =======|        |
       44  -------------------- north alley ----------------------------------
           | block  | west | block  | main | block  | east | block |
           |        |street|        |street|        |street|       |
        6  ---------------- cross street and the square ---------------------
           |        | (2)  |        |  (3) |        | (3)  |       |
      -54  -------------------------------------------------------------------
           |                south yard (level 1)                           |
      -90  ===================== south wall (gate shut) =====================
          -60     -40    -30     -6     6      30     40     60   x

Levels 1-4 are played in the yard, the west street's market, the square with the east street,
and the compound; level 6 blows up the fuel dump of the depot (segment 1); level 8 is played in
the outskirts (segment 2), whose walled yard in the south-west corner holds the hostages;
level 11's hostages are held in the lock-up in the barracks' south-west corner (segment 3).
`subsegments[0]` is the checkpoint in the square (absent in level 1);
`subsegments[1]` is the barricade that seals the compound's gate (gone in levels 4 and 5)."""
import math
import random

import props

TOWN_X = 60.0
TOWN_Z = 90.0
WEST_STREET = (-40.0, -30.0)
EAST_STREET = (30.0, 40.0)
MAIN_STREET = (-6.0, 6.0)
COMPOUND_Z = 50.0
COMPOUND_X = 42.0


def place(template, x, z, yaw=0, y=0.0, name=None, patch=None):
    o = {"template": template, "position": [x, y, z]}
    if name:
        o["name"] = name
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if patch:
        o.update(patch)
    return o


def sized(template, name, center, size, color=None, texture=None, yaw=0):
    """A ground, slab or wall instance with its own size (mesh and collider alike; a slab has no
    collider)."""
    mesh = {"type": "MeshRenderer", "size": list(size)}
    if color:
        mesh["color"] = color
    if texture:
        mesh["texture"] = texture
    comps = [mesh]
    if template != "env_slab":
        comps.append({"type": "BoxCollider", "size": list(size)})
    o = {"template": template, "name": name, "position": list(center), "components": comps}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


# A long wall is broken every few metres by a pier and weathered in patches; both are looks only
# (the wall's own collider stops bodies and bullets) and merge with the wall's other pieces.
PIER_SPACING = 6.0
PATCH = "#c9ab7e"


def wall_run(name, x0, z0, x1, z1, height=4.5, thick=1.0, color=props.PLASTER_WARM, cap=props.OCHRE):
    """A straight wall from (x0, z0) to (x1, z1) along one axis, with a darker coping on top, a
    plinth along its foot and piers along its length."""
    along_x = abs(x1 - x0) >= abs(z1 - z0)
    length = abs(x1 - x0) if along_x else abs(z1 - z0)

    def box(a, t):
        return (a, t) if along_x else (t, a)

    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = box(length, thick)
    csx, csz = box(length + 0.3, thick + 0.3)
    out = [sized("env_wall", name, (cx, height / 2, cz), (sx, height, sz), color),
           sized("env_wall", name + "Cap", (cx, height + 0.17, cz), (csx, 0.35, csz), cap)]
    if length < 2 * PIER_SPACING:
        return out
    px, pz = box(length, thick + 0.16)
    out.append(props.piece(name + "Plinth", (cx, 0.3, cz), (px, 0.6, pz), cap, "Concrete", 0.6))
    start = min(x0, x1) if along_x else min(z0, z1)
    count = int(length // PIER_SPACING)
    rng = random.Random(name)
    for i in range(1, count):
        a = start + i * length / count
        x, z = (a, cz) if along_x else (cx, a)
        qx, qz = box(0.7, thick + 0.3)
        out.append(props.piece("%sPier%d" % (name, i), (x, (height - 0.1) / 2, z), (qx, height - 0.1, qz), cap,
                               "Concrete", 0.6))
        if rng.random() < 0.5:
            # A patch of newer plaster between this pier and the next, on both faces.
            w, h = rng.uniform(1.2, 2.6), rng.uniform(0.8, 1.6)
            mid = a + length / count / 2
            x, z = (mid, cz) if along_x else (cx, mid)
            tx, tz = box(w, thick + 0.06)
            out.append(props.piece("%sPatch%d" % (name, i), (x, rng.uniform(1.2, height - 1.2), z), (tx, h, tz), PATCH,
                                   "Concrete", 0.6, shadows=False))
    return out


# --- Blocks of houses ---------------------------------------------------------------------------

HOUSES = [("env_house_small", 6.0, 6.0), ("env_house_large", 10.0, 8.0), ("env_house_tall", 8.0, 8.0)]


def dressed(template, name):
    """A house's dressing, chosen by its name: about half the houses of a row wear their
    template's other look. The layout of the row does not depend on it."""
    return template + "_b" if random.Random(name).random() < 0.5 else template
BODY_COLORS = [props.PLASTER, props.PLASTER_WARM, props.PLASTER_PINK, "#e6d6b4", "#cdb48c"]


def _row(rng, name, along0, along1, fixed, facing, depth_limit):
    """Houses side by side along one edge of a block, fronts toward the street, gaps walled."""
    out = []
    pos = along0
    i = 0
    while True:
        choices = [h for h in HOUSES if h[2] <= depth_limit]
        template, width, depth = rng.choice(choices)
        if pos + width > along1 + 0.01:
            fits = [h for h in choices if pos + h[1] <= along1 + 0.01]
            if not fits:
                break
            template, width, depth = max(fits, key=lambda h: h[1])
        centre_along = pos + width / 2
        inset = depth / 2
        if facing in ("south", "north"):
            z = fixed + (inset if facing == "south" else -inset)
            x = centre_along
        else:
            x = fixed + (inset if facing == "west" else -inset)
            z = centre_along
        yaw = {"north": 0, "south": 180, "east": 90, "west": 270}[facing]
        color = rng.choice(BODY_COLORS)
        out.append(place(dressed(template, "%s%d" % (name, i)), x, z, yaw, name="%s%d" % (name, i),
                         patch={"overrides": {"Body": {"components": [{"type": "MeshRenderer", "color": color}]}}}))
        pos += width
        gap = rng.choice((0.0, 0.0, 1.5, 2.0))
        if gap and pos + gap < along1 - 6:
            # A garden wall closes the gap: the streets stay the only ways through.
            if facing in ("south", "north"):
                z_wall = fixed + (0.4 if facing == "south" else -0.4)
                out += [sized("env_wall", "%sGap%d" % (name, i), (pos + gap / 2, 1.25, z_wall), (gap + 0.2, 2.5, 0.4))]
            else:
                x_wall = fixed + (0.4 if facing == "west" else -0.4)
                out += [sized("env_wall", "%sGap%d" % (name, i), (x_wall, 1.25, pos + gap / 2), (0.4, 2.5, gap + 0.2))]
            pos += gap
        i += 1
    return out


def block(rng, name, x0, x1, z0, z1, fronts):
    """Fills a block's edges with houses. `fronts` names the edges that face a street."""
    out = []
    depth_x = x1 - x0
    depth_z = z1 - z0
    for edge in fronts:
        if edge == "south":
            out += _row(rng, name + "S", x0, x1, z0, "south", min(8, depth_z / 2 if "north" in fronts else depth_z))
        elif edge == "north":
            out += _row(rng, name + "N", x0, x1, z1, "north", min(8, depth_z / 2 if "south" in fronts else depth_z))
        elif edge == "west":
            lo = z0 + (8.5 if "south" in fronts else 0)
            hi = z1 - (8.5 if "north" in fronts else 0)
            out += _row(rng, name + "W", lo, hi, x0, "west", min(8, depth_x / 2 if "east" in fronts else depth_x))
        elif edge == "east":
            lo = z0 + (8.5 if "south" in fronts else 0)
            hi = z1 - (8.5 if "north" in fronts else 0)
            out += _row(rng, name + "E", lo, hi, x1, "east", min(8, depth_x / 2 if "west" in fronts else depth_x))
    return out


# --- Segment 0: the town --------------------------------------------------------------------------

def town_frame():
    """Ground, streets, the outer wall with its shut gates, and the landmark."""
    o = [sized("env_ground", "Ground", (0, -0.5, 0), (2 * TOWN_X + 6, 1, 2 * TOWN_Z + 6))]
    road = "#c2ad84"
    o += [sized("env_slab", "MainStreet", (0, 0.02, -20), (12, 0.04, 140), road),
          sized("env_slab", "CrossStreet", (0, 0.02, 0), (118, 0.04, 12), road),
          sized("env_slab", "WestStreet", (-35, 0.02, -5), (10, 0.04, 98), road),
          sized("env_slab", "EastStreet", (35, 0.02, -5), (10, 0.04, 98), road),
          sized("env_slab", "Square", (0, 0.025, 0), (28, 0.04, 28), "#cbb994", "Concrete"),
          sized("env_slab", "NorthAlley", (0, 0.02, 47), (118, 0.04, 6), road)]
    o += wall_run("WallSouthW", -TOWN_X, -TOWN_Z, -4.4, -TOWN_Z) + wall_run("WallSouthE", 4.4, -TOWN_Z, TOWN_X, -TOWN_Z)
    o += wall_run("WallNorthW", -TOWN_X, TOWN_Z, -4.4, TOWN_Z) + wall_run("WallNorthE", 4.4, TOWN_Z, TOWN_X, TOWN_Z)
    o += wall_run("WallWestS", -TOWN_X, -TOWN_Z, -TOWN_X, -4.4) + wall_run("WallWestN", -TOWN_X, 4.4, -TOWN_X, TOWN_Z)
    o += wall_run("WallEastS", TOWN_X, -TOWN_Z, TOWN_X, -4.4) + wall_run("WallEastN", TOWN_X, 4.4, TOWN_X, TOWN_Z)
    o += [place("env_gate", 0, -TOWN_Z, 0, name="GateSouth"), place("env_gate", 0, TOWN_Z, 180, name="GateNorth"),
          place("env_gate", -TOWN_X, 0, 90, name="GateWest"), place("env_gate", TOWN_X, 0, 270, name="GateEast")]
    return o


def town_blocks():
    rng = random.Random(7)
    o = []
    # South of the cross street.
    o += block(rng, "BlockSW", -59, WEST_STREET[0], -54, -6, ["south", "east", "north"])
    o += block(rng, "BlockSC", WEST_STREET[1], MAIN_STREET[0], -54, -14, ["south", "west", "east"])
    o += block(rng, "BlockSE", MAIN_STREET[1], EAST_STREET[0], -54, -14, ["south", "west", "east"])
    o += block(rng, "BlockSF", EAST_STREET[1], 59, -54, -6, ["south", "west", "north"])
    # North of it.
    o += block(rng, "BlockNW", -59, WEST_STREET[0], 6, 44, ["south", "east", "north"])
    o += block(rng, "BlockNC", WEST_STREET[1], MAIN_STREET[0], 14, 44, ["south", "west", "east", "north"])
    o += block(rng, "BlockNE", MAIN_STREET[1], EAST_STREET[0], 14, 44, ["south", "west", "east", "north"])
    o += block(rng, "BlockNF", EAST_STREET[1], 59, 6, 44, ["south", "west", "north"])
    # Beside the compound.
    o += block(rng, "BlockCW", -59, -44, 50, 89, ["east"])
    o += block(rng, "BlockCE", 44, 59, 50, 89, ["west"])
    return o


def compound_walls():
    o = wall_run("CompoundWallW", -COMPOUND_X, COMPOUND_Z, -4.5, COMPOUND_Z, height=4.0, thick=0.8)
    o += wall_run("CompoundWallE", 4.5, COMPOUND_Z, COMPOUND_X, COMPOUND_Z, height=4.0, thick=0.8)
    o += wall_run("CompoundWallSideW", -COMPOUND_X, COMPOUND_Z, -COMPOUND_X, TOWN_Z, height=4.0, thick=0.8)
    o += wall_run("CompoundWallSideE", COMPOUND_X, COMPOUND_Z, COMPOUND_X, TOWN_Z, height=4.0, thick=0.8)
    o += [sized("env_wall", "GatePostW", (-5.2, 2.6, COMPOUND_Z), (1.4, 5.2, 1.4), props.OCHRE),
          sized("env_wall", "GatePostE", (5.2, 2.6, COMPOUND_Z), (1.4, 5.2, 1.4), props.OCHRE)]
    return o


def yard_cover():
    """The south yard: a depot of containers, crates and lorries (level 1)."""
    p = place
    return [
        # The west end, where level 1 starts: a container wall shields the start from the yard.
        p("env_container", -46, -74, 90, name="StartShieldA"), p("env_container_rust", -46, -80.5, 90, name="StartShieldB"),
        p("env_container", -49.5, -68.5, 0, name="StartShieldC"),
        p("env_crate_stack", -52, -86.5, 0), p("env_barrels", -55, -72),
        # Mid yard.
        p("env_truck", -30, -74, 80, name="TruckWest"), p("env_crate_stack", -22, -64, 15),
        p("env_sandbags", -16, -78, 90), p("env_crate", -12, -70), p("env_crate", -10.6, -70.4, 0),
        p("env_container_rust", -4, -82, 0), p("env_container", -4, -82, 0, y=2.6, name="ContainerOnTop"),
        p("env_barrels", 4, -64), p("env_sandbags", 4.5, -71, 90, name="NestFront"), p("env_sandbags", 6.1, -73.4, 0, name="NestSide"),
        p("env_shed", 18, -84, 0), p("env_crate_stack", 24, -66, 90), p("env_car", 28, -76, 20),
        p("env_container", 38, -82, 0), p("env_container_rust", 38, -79.5, 0, name="ContainerPair"),
        p("env_sandbags", 34, -70, 0), p("env_barrel", 44, -66), p("env_barrel", 44.8, -66.6),
        p("env_crate_stack", 50, -76, 90), p("env_tower", 52, -62, 0, name="YardTower"),
        p("env_palm", -36, -58), p("env_palm", 14, -58), p("env_pole", -20, -56), p("env_pole", 26, -56),
        # Something to duck behind at the starts of levels 2 and 3, toward where the shooting is.
        p("env_sandbags", -43.2, -57.5, 315, name="StartCoverWest"),
        p("env_sandbags", 42.8, -59.5, 45, name="StartCoverEast"),
    ]


def market_cover():
    """The west street: market stalls, carts and crates (level 2)."""
    p = place
    x0, x1 = WEST_STREET
    return [
        p("env_stall", x0 + 1.6, 8, 90), p("env_stall_teal", x0 + 1.6, 16, 90), p("env_stall", x0 + 1.6, 28, 90),
        p("env_stall_teal", x1 - 1.6, 12, 270), p("env_stall", x1 - 1.6, 22, 270), p("env_stall_teal", x1 - 1.6, 34, 270),
        p("env_crate_stack", -35, 19, 90), p("env_barrels", -36, 40), p("env_car", -33.5, 38, 5),
        p("env_crate", -33.5, -20), p("env_crate", -37, -32), p("env_fence", -35, -40, 0, name="MarketFence"),
        p("env_palm", -38.5, -10), p("env_palm", -31.5, 3), p("env_pole", -39, -26), p("env_pole", -31, 38),
        p("env_sandbags", -35, 42.5, 0, name="MarketNest"),
    ]


def square_and_east_cover():
    """The square around the well and the east street (level 3)."""
    p = place
    return [
        p("env_well", 0, 0), p("env_palm", -10, 10), p("env_palm", 10, -10), p("env_palm", 10, 10),
        p("env_palm", -10, -10), p("env_minaret", -11, 11, name="Minaret"),
        p("env_car", -9, -3, 80), p("env_barrels", 8, 4), p("env_crate_stack", 12, -3, 0),
        p("env_stall", -4, 12, 180), p("env_pole", 14.5, 6.5), p("env_pole", -14.5, -6.5),
        # A lorry parked across the main street north of the square: the compound's gate cannot
        # see down the street past it.
        p("env_truck", 0, 36.5, 90, name="TruckMainStreet"),
        # Where level 4 starts, a bag wall to take the first shots from the compound behind.
        p("env_sandbags", -2.6, 20.6, 0, name="StartCoverNorth"),
        # The east street.
        p("env_truck", 35, 20, 0, name="TruckEast"), p("env_crate_stack", 32.5, 30, 90), p("env_barrels", 37.5, 36),
        p("env_sandbags", 35, 10, 0, name="EastNest"), p("env_car", 36.5, -20, 175), p("env_crate", 32, -30),
        p("env_fence", 35, -42, 0, name="EastFence"), p("env_barrier", 35, -36, 0),
        p("env_palm", 38.5, -8), p("env_pole", 31, 24),
    ]


def checkpoint():
    """Subsegment 0: the soldiers' checkpoint in the square, built after level 1."""
    p = place
    return [
        p("env_sandbags", -3.2, -9, 0, name="NestSouthW"), p("env_sandbags", 3.2, -9, 0, name="NestSouthE"),
        p("env_sandbags", 6.2, -7.6, 90, name="NestSouthSide"),
        p("env_sandbags", -3, 9.5, 180, name="NestNorth"), p("env_sandbags", -6, 8, 90, name="NestNorthSide"),
        p("env_boom_barrier", 2.5, -15, 0, name="BarrierSouth"), p("env_boom_barrier", -2.5, 15, 180, name="BarrierNorth"),
        p("env_barrier", -3.5, -17, 0), p("env_barrier", 3.5, -17, 0),
        p("env_truck", 10, 7, 90, name="CheckpointTruck"), p("env_crate_stack", -12, -1, 90),
    ]


def barricade():
    """Subsegment 1: containers and blocks that seal the compound's gate until level 4."""
    p = place
    return [
        p("env_container_rust", 0, COMPOUND_Z + 0.4, 0, name="GateContainer"),
        p("env_container", 0, COMPOUND_Z + 0.4, 0, y=2.6, name="GateContainerTop"),
        p("env_barrier", -2.5, COMPOUND_Z - 2.2, 0), p("env_barrier", 2.5, COMPOUND_Z - 2.2, 0),
        p("env_sandbags", 0, COMPOUND_Z - 3.4, 0, name="GateSandbags"),
    ]


def compound_cover():
    """Inside the compound: the headquarters, barracks, towers and the yard between (level 4)."""
    p = place
    return [
        p("env_house_tall", 0, 80, 180, name="Headquarters"), p("env_house_large", -24, 80, 180, name="Barracks"),
        p("env_house_large", 24, 80, 180, name="Armoury"),
        p("env_tower", -36.5, 56, 0, name="TowerWest"), p("env_tower", 36.5, 84, 0, name="TowerEast"),
        p("env_truck", -16, 64, 100, name="TruckCompound"), p("env_truck", 16, 66, 75, name="TruckCompound2"),
        p("env_sandbags", -6, 58, 0, name="CompoundNestW"), p("env_sandbags", 6, 58, 0, name="CompoundNestE"),
        p("env_sandbags", 0, 71, 0, name="HQNest"), p("env_crate_stack", -28, 62, 20), p("env_crate_stack", 28, 60, 0),
        p("env_container", 32, 72, 90), p("env_barrels", -32, 70), p("env_barrels", 10, 74), p("env_crate", -10, 72),
        p("env_water_tower", 36, 58, name="CompoundWaterTower"), p("env_palm", -8, 86), p("env_palm", 8, 86),
    ]


# --- Dressing: wires and bunting over the streets ------------------------------------------------

WIRE = "#3a3633"
WIRE_HEIGHT = 4.1
WIRE_SAG = 0.6
BUNTING = [props.CLOTH_RED, props.CLOTH_CREAM, props.TEAL, props.CLOTH_ORANGE]


def wire(name, a, b, bunting=False):
    """A cable sagging across a street from roof edge a to roof edge b ((x, z) each, along one
    axis), held by a bracket at either end; with bunting, flags hang from it."""
    (ax, az), (bx, bz) = a, b
    along_x = abs(bx - ax) >= abs(bz - az)
    out = [props.piece(name + "BracketA", (ax, WIRE_HEIGHT - 0.35, az), (0.08, 0.8, 0.08), WIRE),
           props.piece(name + "BracketB", (bx, WIRE_HEIGHT - 0.35, bz), (0.08, 0.8, 0.08), WIRE)]
    steps = 4

    def at(t):
        return (ax + (bx - ax) * t, WIRE_HEIGHT - 4 * WIRE_SAG * t * (1 - t), az + (bz - az) * t)

    for i in range(steps):
        p0, p1 = at(i / steps), at((i + 1) / steps)
        run = math.dist((p0[0], p0[2]), (p1[0], p1[2]))
        rise = p1[1] - p0[1]
        length = math.hypot(run, rise)
        centre = tuple((u + v) / 2 for u, v in zip(p0, p1))
        if along_x:
            angle = math.degrees(math.atan2(rise, p1[0] - p0[0]))
            size, rot = (length, 0.04, 0.04), (0, 0, round(angle, 2))
        else:
            angle = math.degrees(math.atan2(rise, p1[2] - p0[2]))
            size, rot = (0.04, 0.04, length), (round(-angle, 2), 0, 0)
        out.append(props.piece("%sSpan%d" % (name, i), [round(c, 3) for c in centre], size, WIRE, rot=rot,
                               shadows=False))
    if bunting:
        flags = int(math.dist(a, b) / 0.9)
        for i in range(1, flags):
            x, y, z = at(i / flags)
            size = (0.32, 0.36, 0.02) if along_x else (0.02, 0.36, 0.32)
            out.append(props.piece("%sFlag%d" % (name, i), [round(x, 3), round(y - 0.2, 3), round(z, 3)], size,
                                   BUNTING[i % len(BUNTING)], shadows=False))
    return out


def street_wires():
    """Cables from roof to roof across the town's streets, bunting over the market."""
    o = []
    for i, z in enumerate((-46, -30, 24, 34)):
        o += wire("MainWire%d" % i, (MAIN_STREET[0], z), (MAIN_STREET[1], z))
    for i, z in enumerate((-46, -34, -14, 14, 26, 36)):
        o += wire("WestWire%d" % i, (WEST_STREET[0], z), (WEST_STREET[1], z), bunting=i >= 2)
    for i, z in enumerate((-46, -30, 16, 30)):
        o += wire("EastWire%d" % i, (EAST_STREET[0], z), (EAST_STREET[1], z))
    for i, x in enumerate((-52, -47, 47, 52)):
        o += wire("CrossWire%d" % i, (x, -6), (x, 6))
    return o


# --- Segments 1 to 3: the districts outside the walls ------------------------------------------

def district(name, cx, cz, w, d, seed, blocks, extra):
    rng = random.Random(seed)
    o = [sized("env_ground", "Ground", (cx, -0.5, cz), (w, 1, d))]
    hw, hd = w / 2, d / 2
    o += wall_run("WallA", cx - hw, cz - hd, cx + hw, cz - hd, height=3.5)
    o += wall_run("WallB", cx - hw, cz + hd, cx + hw, cz + hd, height=3.5)
    o += wall_run("WallC", cx - hw, cz - hd, cx - hw, cz + hd, height=3.5)
    o += wall_run("WallD", cx + hw, cz - hd, cx + hw, cz + hd, height=3.5)
    for i, (x0, x1, z0, z1, fronts) in enumerate(blocks):
        o += block(rng, "Block%d" % i, cx + x0, cx + x1, cz + z0, cz + z1, fronts)
    o += [place(t, cx + x, cz + z, yaw) for t, x, z, yaw in extra]
    return {"name": name, "children": o}


# The hostage yard in the outskirts' south-west corner: the district's outer walls close it on
# the west and south, a wall of its own on the north and east, the gate in the east wall.
HOSTAGE_YARD_X = (-146.0, -124.0)
HOSTAGE_YARD_Z = (-40.0, -22.0)
HOSTAGE_YARD_GATE_Z = (-33.0, -28.0)

# The lock-up in the barracks' south-west corner: the court behind the houses of the district's
# first block, closed by the district's walls on the west and south and by the houses on the
# north; the house in the block's south-east corner gives way to its wall and gate.
LOCKUP_X = (-40.0, -14.5)
LOCKUP_Z = (96.0, 122.0)
LOCKUP_GATE_Z = (99.5, 103.5)
LOCKUP_HOUSE = "Block0E0"

# Where the town's hostage levels hold their hostages (see hostage_objective.py): the inner
# corner of each place's west and back walls, and the height the thrower lets the bottle go.
HOSTAGE_PLACES = {
    # Over the yard's north wall, from the soldier behind it.
    "OutskirtsYard": {"corner": (HOSTAGE_YARD_X[0] + 0.5, HOSTAGE_YARD_Z[0] + 0.5), "releaseY": 3.4},
    # From the raised hand of a guard standing in the court.
    "BarracksLockup": {"corner": (LOCKUP_X[0] + 0.5, LOCKUP_Z[0] + 0.5), "releaseY": 2.2},
}


def hostage_yard():
    """The yard where level 8's hostages are held, and the cover on the way to it."""
    (x0, x1), (z0, z1), (g0, g1) = HOSTAGE_YARD_X, HOSTAGE_YARD_Z, HOSTAGE_YARD_GATE_Z
    o = wall_run("YardWallNorth", x0, z1, x1, z1, height=3.0, thick=0.6)
    o += wall_run("YardWallEastS", x1, z0, x1, g0, height=3.0, thick=0.6)
    o += wall_run("YardWallEastN", x1, g1, x1, z1, height=3.0, thick=0.6)
    o += [sized("env_slab", "YardFloor", ((x0 + x1) / 2, 0.025, (z0 + z1) / 2), (x1 - x0, 0.04, z1 - z0),
                "#c4b08a", "Concrete")]
    p = place
    o += [
        # Inside: a little cover for whoever holds the yard, none between the gate and the pipe.
        p("env_crate", -129, -35.5, 10, name="YardCrate"), p("env_barrels", -136, -27, name="YardBarrels"),
        # Outside the gate: the guards' sandbags and what the player can hide behind on the way.
        p("env_sandbags", -120.5, -25.5, 90, name="GateSandbagsN"),
        p("env_sandbags", -120.5, -36.5, 90, name="GateSandbagsS"),
        p("env_crate_stack", -113, -17, 90, name="ApproachCrates"),
        p("env_truck", -102, 10, 80, name="ApproachTruck"),
        p("env_barrels", -110, -4, name="ApproachBarrels"),
        p("env_sandbags", -96, -4, 0, name="ApproachSandbags"),
        # The start, in the north-east corner behind a container.
        p("env_container", -76, 29, 0, name="StartContainer"),
        p("env_container_rust", -82, 33.5, 90, name="StartContainerB"),
    ]
    return o


def barracks_lockup():
    """The lock-up's east wall and gate, where the house stood, and the cover in and around it
    (world positions)."""
    x1, (z0, _), (g0, g1) = LOCKUP_X[1], LOCKUP_Z, LOCKUP_GATE_Z
    o = wall_run("LockupWallEastS", x1, z0, x1, g0, height=3.0, thick=0.6)
    o += wall_run("LockupWallEastN", x1, g1, x1, 106.5, height=3.0, thick=0.6)
    o += [sized("env_slab", "LockupFloor", (-27.0, 0.025, 108.0), (25.0, 0.04, 23.0), "#b9ab8e", "Concrete")]
    p = place
    o += [
        # Inside: the guards' crates and drums, clear of the line from the gate to the pipe.
        p("env_crate_stack", -30, 112, 90, name="LockupCrates"), p("env_barrels", -24, 117, name="LockupDrums"),
        p("env_crate", -20, 110, 20, name="LockupCrate"),
        # Outside the gate: the sandbags its guards watch the lane from.
        p("env_sandbags", -11, 109.7, 0, name="LockupBagsN"),
    ]
    # The alley between the district's west wall and the first house of the row is walled.
    o += [sized("env_wall", "LockupAlleyWall", (-38.75, 1.25, 122.2), (1.9, 2.5, 0.4))]
    return o


def fuel_dump():
    """The depot's fuel dump in its north-west corner, the target of level 6, and the container
    park in the south-east where that level starts (positions from the district's centre)."""
    return [("env_fuel_tank", -26, 26, 0), ("env_fuel_tank", -20, 26, 0), ("env_fuel_tank", -14, 26, 0),
            ("env_barrels", -30, 19, 0), ("env_barrels", -10, 20, 30), ("env_sandbags", -20, 11.5, 0),
            ("env_sandbags", -27, 14, 60), ("env_crate_stack", -13, 14, 90),
            ("env_container", 24, -26, 90), ("env_container_rust", 28, -20, 0), ("env_crate_stack", 32, -27, 0),
            ("env_container", 18, -34, 0)]


def outer_segments():
    depot = district("Segment1_Depot", 106, 0, 80, 80, 11,
                     [(-38, -10, -38, -14, ["north", "east"]), (10, 38, 14, 38, ["south", "west"])],
                     [("env_water_tower", 0, 0, 0), ("env_container", -8, 22, 0), ("env_container_rust", -8, 24.5, 0),
                      ("env_truck", 8, -8, 30), ("env_barrels", 14, -20, 0), ("env_crate_stack", -20, 6, 0),
                      ("env_sandbags", 24, 0, 90), ("env_tower", -30, 30, 0)] + fuel_dump())
    outskirts = district("Segment2_Outskirts", -106, 0, 80, 80, 12,
                         [(-38, -8, 10, 38, ["south", "east"]), (8, 38, -38, -10, ["north", "west"])],
                         [("env_palm", -10, -10, 0), ("env_palm", 12, 14, 0), ("env_car", 0, 0, 40),
                          ("env_fence", -20, -6, 0), ("env_fence", -16, -6, 0), ("env_crate_stack", 22, 20, 10),
                          ("env_well", -24, -24, 0), ("env_shed", 26, 6, 270),
                          # The ammunition convoy of level 14 (the bomb goes between the lorries).
                          ("env_truck", -31, 7.5, 90), ("env_truck", -31, -4.5, 90),
                          # Level 10 starts at the east wall behind these.
                          ("env_container", 30.5, -4, 90), ("env_container_rust", 33, 3.5, 45)])
    outskirts["children"] += hostage_yard()
    barracks = district("Segment3_Barracks", 0, 136, 80, 80, 13,
                        [(-38, -14, -38, -6, ["north", "east"]), (14, 38, 6, 38, ["south", "west"])],
                        [("env_tower", -34, 34, 0), ("env_tower", 34, -34, 0), ("env_truck", -6, 10, 90),
                         ("env_truck", 6, 14, 85), ("env_container", 0, -20, 0), ("env_sandbags", -10, 0, 0),
                         ("env_sandbags", 10, 0, 0), ("env_barrels", 20, -10, 0),
                         # Level 12 starts in the south-east corner behind this container.
                         ("env_container", 27, -34, 45),
                         # And level 13 in the north-west corner behind this one.
                         ("env_container_rust", -33.2, 21.2, 315),
                         # Level 15 comes in through the south gate, behind this one.
                         ("env_container", 0, -32.5, 0)])
    barracks["children"] = [c for c in barracks["children"] if c.get("name") != LOCKUP_HOUSE] + barracks_lockup()
    return [depot, outskirts, barracks]


NAV = [{"type": "NavMeshSource"}]


def environment():
    """The environment root, its segments and subsegments, and their paths for the hub.

    The navigation mesh is built once, when the scene loads, before the level's pieces are
    hidden; so the barricade, which only stands in the way of levels that never go past it,
    is left out of the mesh: level 4, which opens it, finds the way through the gate."""
    town = {"name": "Segment0_Town", "children": [
        {"name": "Frame", "components": NAV, "children": town_frame()},
        {"name": "Houses", "components": NAV, "children": town_blocks() + compound_walls()},
        {"name": "Yard", "components": NAV, "children": yard_cover()},
        {"name": "Market", "components": NAV, "children": market_cover()},
        {"name": "Square", "components": NAV, "children": square_and_east_cover()},
        {"name": "Compound", "components": NAV, "children": compound_cover()},
        {"name": "Checkpoint", "components": NAV, "children": checkpoint()},
        {"name": "Barricade", "children": barricade()},
        {"name": "Dressing", "children": street_wires()},
    ]}
    districts = outer_segments()
    for d in districts:
        d["components"] = NAV
    root = {"name": "Environment", "children": [town] + districts}
    segments = ["Environment/Segment0_Town", "Environment/Segment1_Depot", "Environment/Segment2_Outskirts",
                "Environment/Segment3_Barracks"]
    subsegments = ["Environment/Segment0_Town/Checkpoint", "Environment/Segment0_Town/Barricade"]
    return root, segments, subsegments
