"""The shared environment of "GameplayNewSnow": a snowbound mountain outpost (segment 0) with
its two switchable pieces, the ridge above it (segment 1), the radar station (segment 2) and the
fuel depot in the valley (segment 3).

Seen from above (+X east, +Z north, metres):

    z 200  ============== ridge (level 7): crags, bunkers, the lookout hut ==============
      100  =============================================================================
       60  ======= palisade ======  [gate barrier]  ======= palisade =======
           | barracks |     radar dome, sandbag nests     | barracks |     station (segment 2)
           | barracks |  lorries, the roadblock in the lane | barracks |     at x = 150
      -60  ======= palisade ============================== palisade =======
          -60        -35            0             35          60    x

Level 5 (the flashbang lesson) is played in the camp; level 7 on the ridge, and level 23, whose
hostages are held in the pen in the ridge's south-east corner.
`subsegments[0]` is the roadblock in the camp's lane; `subsegments[1]` the barrier that closes
the camp's north gate (gone in levels 4 and 5). Every segment is closed by its own palisade or
rock walls, so a level shown alone keeps its players inside."""
import random

import props
import snow_props
from town import place, sized

PALISADE = "#4d3826"
PALISADE_CAP = "#eef2f5"
GROUND = "#e9eef1"
TRODDEN = "#cfd6dc"
NAV = [{"type": "NavMeshSource"}]

# The pen in the ridge's south-east corner: the ridge's palisades close it on the south and
# east, a lower one of its own on the west (with the gate) and the north.
PEN_X = (36.0, 60.0)
PEN_Z = (100.0, 118.0)
PEN_GATE_Z = (106.0, 111.0)
PEN_WALL = 2.8

# Where the outpost's hostage levels hold their hostages, as town.HOSTAGE_PLACES.
HOSTAGE_PLACES = {
    # Over the pen's north wall, from the soldier behind it.
    "RidgePen": {"corner": (PEN_X[0] + 0.4, PEN_Z[0] + 0.4), "releaseY": 3.4},
}


def palisade(name, x0, z0, x1, z1, height=3.6):
    """A straight log wall with snow along its top."""
    thick = 0.8
    if abs(x1 - x0) >= abs(z1 - z0):
        size, cap = (abs(x1 - x0), height, thick), (abs(x1 - x0), 0.2, thick + 0.1)
    else:
        size, cap = (thick, height, abs(z1 - z0)), (thick + 0.1, 0.2, abs(z1 - z0))
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    wall = sized("env_wall", name, (cx, height / 2, cz), size, PALISADE, "Planks")
    wall["tag"] = props.WOOD_TAG
    return [wall,
            sized("env_slab", name + "Snow", (cx, height + 0.1, cz), cap, PALISADE_CAP, "Snow")]


def closed_ground(name, cx, cz, w, d, gate=None):
    """A segment's snowfield and the palisade round it; `gate` leaves (x0, x1) open on the north."""
    o = [sized("env_ground", name + "Ground", (cx, -0.5, cz), (w + 20, 1, d + 20), GROUND, "Snow")]
    hw, hd = w / 2, d / 2
    o += palisade(name + "WallS", cx - hw, cz - hd, cx + hw, cz - hd)
    o += palisade(name + "WallW", cx - hw, cz - hd, cx - hw, cz + hd)
    o += palisade(name + "WallE", cx + hw, cz - hd, cx + hw, cz + hd)
    if gate:
        o += palisade(name + "WallNW", cx - hw, cz + hd, gate[0], cz + hd)
        o += palisade(name + "WallNE", gate[1], cz + hd, cx + hw, cz + hd)
        o += palisade(name + "GateShut", gate[0], cz + hd + 1.5, gate[1], cz + hd + 1.5, height=3.0)
    else:
        o += palisade(name + "WallN", cx - hw, cz + hd, cx + hw, cz + hd)
    return o


def pines(rng, name, cx, cz, w, d, count, keep_out=(), outside=None):
    """Firs scattered over a rectangle, never on a spot in `keep_out` ((x, z, radius)), and with
    `outside` (half width, half depth) only beyond that box round the centre."""
    out = []
    tries = 0
    while len(out) < count and tries < count * 20:
        tries += 1
        x, z = cx + rng.uniform(-w / 2, w / 2), cz + rng.uniform(-d / 2, d / 2)
        if any((x - kx) ** 2 + (z - kz) ** 2 < r * r for kx, kz, r in keep_out):
            continue
        if outside and abs(x - cx) < outside[0] and abs(z - cz) < outside[1]:
            continue
        out.append(place("env_pine", round(x, 2), round(z, 2), rng.choice((0, 40, 80, 130)), name="%s%d" % (name, len(out))))
    return out


def camp():
    """Segment 0: the camp inside its palisade."""
    rng = random.Random(21)
    o = closed_ground("Camp", 0, 0, 120, 120, gate=(-5, 5))
    o += [sized("env_slab", "Lane", (0, 0.02, -5), (10, 0.04, 110), TRODDEN, "Snow")]
    p = place
    o += [
        # Two rows of barracks face the lane; the yard between them is the fight.
        p("env_barracks", -35, -25, 90, name="HutW1"), p("env_barracks", -35, 0, 90, name="HutW2"),
        p("env_barracks", -35, 25, 90, name="HutW3"),
        p("env_barracks", 35, -25, 270, name="HutE1"), p("env_barracks", 35, 0, 270, name="HutE2"),
        p("env_barracks", 35, 25, 270, name="HutE3"),
        p("env_radar_dome", 0, 42, name="RadarDome"),
        p("env_snow_tower", -52, 52, 135, name="TowerNW"), p("env_snow_tower", 52, 52, 225, name="TowerNE"),
        # The yard's cover: lorries, nests, crates, drums.
        p("env_snow_truck", -12, 8, 15, name="YardTruck"), p("env_snow_truck", 14, -10, 200, name="LaneTruck"),
        p("env_snow_car", 8, 20, 80, name="YardCar"),
        p("env_snow_sandbags", 0, 28, 0, name="DomeNest"), p("env_snow_sandbags", 16, 30, 20, name="EastNest"),
        p("env_snow_sandbags", -16, 30, 340, name="WestNest"),
        p("env_snow_crates", -20, -10, 0, name="YardCrates"), p("env_snow_crates", 22, 12, 90, name="EastCrates"),
        p("env_barrels", -6, 16, name="YardDrums"), p("env_barrels", 24, -30, name="EastDrums"),
        p("env_log_fence", -20, 18, 0, name="FenceA"), p("env_log_fence", 20, -20, 90, name="FenceB"),
        p("env_snowbank", 4, -2, 10, name="YardDrift"), p("env_snowbank", -8, -30, 0, name="LaneDrift"),
        # The south-west corner where level 5 starts: the store hut stands between it and the yard.
        p("env_barracks", -45, -44.5, 42, name="StoreHut"), p("env_snow_crates", -53.5, -45.5, 0, name="StartCrates"),
        p("env_snow_truck", -20, -50, 0, name="ParkedTruck"),
        p("env_rock", -40, -52, 30, name="StartRock"), p("env_snowbank", -30, -46, 80, name="StartDrift"),
        p("env_rock", 36, -54, 0, name="RockSE"), p("env_rock", -48, 10, 60, name="RockW"),
        # The north-east corner (level 21 starts there) and its way down to the yard.
        p("env_barracks", 43.5, 42, 315, name="StoreHutNE"), p("env_snow_crates", 49, 45, 315, name="CornerCratesNE"),
        p("env_snow_truck", 30, 36, 60, name="NorthTruck"),
        p("env_snowbank", 26, 44, 20, name="NorthDrift"), p("env_snow_sandbags", 44, 12, 90, name="EastBags"),
        # The south-east corner (level 24 starts there): crates, a lorry and a woodpile by the huts.
        p("env_barracks", 46.5, -49.5, 295, name="StoreHutSE"), p("env_snow_crates", 51.5, -47.5, 295, name="CornerCratesSE"),
        p("env_snow_truck", 38, -36, 120, name="SouthTruck"),
        p("env_snow_crates", 27, -40, 30, name="SouthCrates"), p("env_snowbank", 12, -44, 160, name="SouthDrift"),
        # The west side of the yard, for the last fight across the camp.
        p("env_snow_car", -24, -28, 10, name="WestCar"), p("env_snow_sandbags", -22, 40, 0, name="NorthWestBags"),
        p("env_snow_crates", 26, 34, 0, name="NorthCrates"),
    ]
    keep = [(-35, -25, 10), (-35, 0, 10), (-35, 25, 10), (35, -25, 10), (35, 0, 10), (35, 25, 10),
            (0, 42, 8), (0, 0, 58)]
    # Clear of the corners' huts, crates and starts, and of the lorries on the way in.
    keep += [(43.5, 42, 9), (49, 45, 4), (50.5, 49.5, 5), (30, 36, 5), (46.5, -49.5, 9), (51.5, -47.5, 4),
             (53, -53, 5), (38, -36, 5)]
    o += pines(rng, "PineIn", 0, 0, 116, 116, 10, keep)
    o += pines(rng, "PineOut", 0, 0, 150, 150, 26, outside=(63, 63))
    return o


def roadblock():
    return [place("env_boom_barrier", 0, -20, name="RoadblockBar"), place("env_snow_sandbags", -4, -21, name="RoadblockBags"),
            place("env_snow_crates", 4, -21.5, name="RoadblockCrates")]


def gate_barrier():
    return [place("env_boom_barrier", 0, 57, name="GateBar")]


def ridge():
    """Segment 1: the ridge above the camp, a climb between crags to the lookout hut."""
    rng = random.Random(22)
    cx, cz = 0, 150
    o = closed_ground("Ridge", cx, cz, 120, 100)
    p = place
    o += [
        # Crags split the slope into three lanes; the bunkers hold the top.
        p("env_crag", -25, 125, 80, name="CragA"), p("env_crag", -25, 140, 95, name="CragB"),
        p("env_crag", 20, 135, 100, name="CragC"), p("env_crag", 20, 150, 85, name="CragD"),
        p("env_crag", -5, 165, 0, name="CragE"), p("env_crag", 35, 175, 10, name="CragF"),
        p("env_barracks", 0, 188, 180, name="LookoutHut"), p("env_snow_tower", 45, 190, 200, name="RidgeTower"),
        p("env_snow_sandbags", -20, 178, 0, name="BunkerW"), p("env_snow_sandbags", 15, 170, 340, name="BunkerE"),
        p("env_snow_sandbags", -40, 160, 60, name="BunkerFar"),
        p("env_snow_truck", -38, 185, 100, name="RidgeTruck"),
        # Level 7's start: a crag between it and the bunkers up the slope.
        p("env_crag", -45.6, 117.4, 28, name="StartCrag"), p("env_rock", -38, 112, 0, name="StartRockA"), p("env_rock", -35, 132, 45, name="RockB"),
        p("env_rock", 0, 130, 10, name="RockC"), p("env_rock", 8, 150, 80, name="RockD"),
        p("env_rock", -12, 155, 20, name="RockE"), p("env_rock", 40, 150, 0, name="RockF"),
        p("env_snowbank", -48, 110, 90, name="StartDrift"), p("env_snowbank", 30, 120, 0, name="DriftB"),
        p("env_snowbank", -30, 168, 30, name="DriftC"), p("env_log_fence", 5, 178, 0, name="HutFence"),
        # Level 18's start at the foot of the east lane.
        p("env_crag", 48.3, 112.9, 328, name="StartCragE"), p("env_rock", 54.5, 110.5, 300, name="StartRockE"),
        # The store hut under the middle lane (level 20 starts behind it) and the east lane.
        p("env_barracks", 8, 112.5, 0, name="StoreHutS"), p("env_snow_crates", 12, 106.5, 0, name="StartCratesS"),
        p("env_rock", 44, 128, 30, name="RockG"),
        p("env_snowbank", 30, 140, 60, name="DriftD"), p("env_snow_sandbags", 48, 160, 90, name="EastBags"),
        # The north-west corner (level 22 starts there, above the bunkers).
        p("env_barracks", -45, 190, 323, name="StoreHutNW"), p("env_snow_crates", -49.5, 193, 323, name="CornerCratesNW"),
        p("env_rock", -28, 192, 0, name="RockH"),
    ]
    keep = [(-25, 132, 12), (20, 142, 12), (-5, 165, 6), (35, 175, 6), (0, 188, 9), (-47, 114, 9),
            (8, 112.5, 9), (12, 106.5, 4), (8, 106, 6), (-45, 190, 9), (-49.5, 193, 4), (-52, 196.5, 5),
            (44, 128, 3), (30, 140, 3), (48, 160, 3), (-28, 192, 3)]
    o += pines(rng, "PineIn", cx, cz, 114, 94, 14, keep + [(-20, 178, 4), (15, 170, 4), (-40, 160, 4)])
    o += pines(rng, "PineOut", cx, cz, 150, 130, 24, outside=(63, 53))
    # No fir grows inside the pen (the others stand where they stood before it was built).
    o = [c for c in o if not (c.get("template") == "env_pine" and in_pen(c["position"][0], c["position"][2]))]
    o += ridge_pen()
    return o


def in_pen(x, z, margin=1.5):
    return PEN_X[0] - margin < x < PEN_X[1] + margin and PEN_Z[0] - margin < z < PEN_Z[1] + margin


def ridge_pen():
    """The pen where level 23's hostages are held, and the cover on the way to its gate."""
    (x0, x1), (z0, z1), (g0, g1) = PEN_X, PEN_Z, PEN_GATE_Z
    o = palisade("PenWallN", x0, z1, x1, z1, height=PEN_WALL)
    o += palisade("PenWallWS", x0, z0, x0, g0, height=PEN_WALL)
    o += palisade("PenWallWN", x0, g1, x0, z1, height=PEN_WALL)
    o += [sized("env_slab", "PenFloor", ((x0 + x1) / 2, 0.02, (z0 + z1) / 2), (x1 - x0, 0.04, z1 - z0), TRODDEN, "Snow")]
    p = place
    o += [
        # Inside: the guards' crates and drums, clear of the line from the gate to the pipe.
        p("env_snow_crates", 52, 114, 0, name="PenCrates"), p("env_barrels", 56, 108, name="PenDrums"),
        # Outside the gate: the sandbags its guards hold and the drifts on the way to them.
        p("env_snow_sandbags", 31.5, 104.5, 90, name="PenBagsS"), p("env_snow_sandbags", 31.5, 113, 90, name="PenBagsN"),
        p("env_snowbank", 14, 108, 80, name="PenDriftA"), p("env_snowbank", -8, 116, 100, name="PenDriftB"),
        # Level 23 starts behind the first crag: the boulder is its cover.
        p("env_rock", -30.5, 121.5, 80, name="PenStartRock"),
    ]
    return o


def station():
    """Segment 2: the radar station east of the camp. The dome stands in its middle with the
    control block, the generator and the lattice mast behind it to the north-east; a trodden
    lane runs up from the south. Each quarter has its own cover: the huts and the woodpile in the
    south-west (where level 9 starts), lorries and drifts in the south-east, containers and rocks
    in the north-west, the control block's yard in the north-east."""
    cx, cz = 150, 0
    o = closed_ground("Station", cx, cz, 80, 80)
    o += [sized("env_slab", "StationLane", (cx, 0.02, cz - 14), (7, 0.04, 52), TRODDEN, "Snow"),
          sized("env_slab", "StationYard", (cx + 16, 0.02, cz + 22), (22, 0.04, 16), TRODDEN, "Snow")]
    p = place
    o += [p("env_radar_dome", cx, cz + 20, name="StationDome"), p("env_barracks", cx - 25, cz - 10, 90, name="StationHut"),
          p("env_snow_truck", cx + 15, cz - 15, 30, name="StationTruck"), p("env_snow_sandbags", cx, cz - 5, name="StationNest"),
          p("env_snow_crates", cx + 20, cz + 5, name="StationCrates"), p("env_rock", cx - 10, cz - 28, name="StationRock"),
          # Level 9 starts in the south-west corner behind the woodpile and the drift.
          p("env_snow_crates", cx - 31, cz - 31.5, 45, name="StartCrates"), p("env_snowbank", cx - 28, cz - 36, 60, name="StartDrift"),
          p("env_barracks", cx - 24, cz - 22, 45, name="StoreHut"),
          # The dome's ring: nests at its shoulders, a rail fence along its front.
          p("env_snow_sandbags", cx - 11, cz + 10, 330, name="DomeNestW"), p("env_snow_sandbags", cx + 11, cz + 11, 30, name="DomeNestE"),
          p("env_log_fence", cx - 5, cz + 8, 0, name="DomeFenceW"), p("env_log_fence", cx + 5, cz + 8, 0, name="DomeFenceE"),
          # North-east: the control block, its generator and the mast.
          p("env_ops_block", cx + 24, cz + 26, 270, name="OpsBlock"), p("env_generator", cx + 12, cz + 31, 90, name="Generator"),
          p("env_radio_mast", cx + 32, cz + 34, name="RadioMast"), p("env_snow_barrier", cx + 14, cz + 19, 90, name="YardBarrierA"),
          p("env_snow_barrier", cx + 28, cz + 14, 0, name="YardBarrierB"), p("env_barrels", cx + 33, cz + 20, name="YardDrums"),
          # North-west: stores in containers, rocks in the snow.
          p("env_snow_container", cx - 22, cz + 22, 90, name="StoreContainerA"),
          p("env_snow_container_rust", cx - 30, cz + 30, 0, name="StoreContainerB"),
          p("env_rock", cx - 14, cz + 24, 20, name="RockNW"), p("env_snowbank", cx - 33, cz + 12, 90, name="DriftNW"),
          # The stores close the strip along the north wall, so the yard does not see down it.
          p("env_snow_container_rust", cx - 9, cz + 31, 90, name="StoreContainerC"),
          p("env_snow_crates", cx - 17, cz + 34, 10, name="CratesNW"),
          # South-east: the snowed-in motor pool.
          p("env_buried_truck", cx + 30, cz - 26, 10, name="BuriedTruck"), p("env_buried_car", cx + 24, cz - 33, 80, name="BuriedCar"),
          p("env_rock", cx + 33, cz - 8, 70, name="RockE"), p("env_snowbank", cx + 8, cz - 28, 20, name="DriftS"),
          p("env_snow_crates", cx + 6, cz - 18, 0, name="LaneCrates"), p("env_log_fence", cx + 26, cz - 3, 90, name="FenceE"),
          # Level 17 starts in the motor pool's corner behind the drift; level 19 among the stores
          # in the north-west, behind the container.
          p("env_snow_container_rust", cx + 33, cz - 33, 315, name="StartContainerSE"),
          p("env_snow_container", cx - 31.5, cz + 35, 90, name="StartContainerNW"), p("env_snowbank", cx - 34, cz + 33, 90, name="StartDriftNW"),
          # The west side between the huts and the dome.
          p("env_snowbank", cx - 14, cz - 14, 30, name="DriftW"), p("env_barrels", cx - 17, cz - 5, name="HutDrums"),
          # Lights on the lane, the dome and the yard.
          p("env_floodlight", cx - 5, cz - 10, 90, name="LightLane"), p("env_floodlight", cx + 8, cz + 16, 200, name="LightDome"),
          p("env_floodlight", cx + 34, cz + 8, 250, name="LightYard"), p("env_floodlight", cx - 35, cz + 18, 110, name="LightWest")]
    o += pines(random.Random(23), "Pine", cx, cz, 110, 110, 16, outside=(43, 43))
    return o


def depot():
    """Segment 3: the fuel depot down in the valley west of the camp. Four tanks lie in a row along
    the north wall behind a bund of concrete blocks; the pipework runs from them to the filling
    point in the middle of the yard, where the tankers load; the store hut and the office stand
    east; the south is the snowed-in car park."""
    cx, cz = -150, 0
    o = closed_ground("Depot", cx, cz, 80, 80)
    o += [sized("env_slab", "DepotRoad", (cx + 6, 0.02, cz - 6), (8, 0.04, 60), TRODDEN, "Snow", yaw=0),
          sized("env_slab", "DepotApron", (cx - 8, 0.02, cz + 4), (30, 0.04, 10), TRODDEN, "Snow")]
    p = place
    o += [
        # The tank farm and its bund.
        p("env_snow_fuel_tank", cx - 26, cz + 26, name="DepotTankA"), p("env_snow_fuel_tank", cx - 20, cz + 26, name="DepotTankB"),
        p("env_snow_fuel_tank", cx - 14, cz + 26, name="DepotTankC"), p("env_snow_fuel_tank", cx - 8, cz + 26, name="DepotTankD"),
        p("env_snow_barrier", cx - 24, cz + 18.5, name="BundA"), p("env_snow_barrier", cx - 17, cz + 18.5, name="BundB"),
        p("env_snow_barrier", cx - 10, cz + 18.5, name="BundC"),
        p("env_pipe_rack", cx - 12, cz + 13, 0, name="PipeRack"),
        # The filling point and the tankers.
        p("env_pump_island", cx - 8, cz + 4, name="PumpIsland"),
        p("env_fuel_tanker", cx - 20, cz + 4, 90, name="TankerA"), p("env_fuel_tanker", cx + 12, cz + 20, 180, name="TankerB"),
        p("env_snow_sandbags", cx - 28, cz + 10, 60, name="DepotNest"), p("env_barrels", cx - 2, cz + 12, name="DepotDrums"),
        p("env_barrels", cx - 30, cz - 2, name="WestDrums"),
        # East: the office, the store hut and the watch tower over the gate corner.
        p("env_barracks", cx + 28, cz + 4, 270, name="DepotHut"), p("env_ops_block", cx + 26, cz + 26, 180, name="DepotOffice"),
        p("env_snow_tower", cx + 34, cz - 16, 270, name="DepotTower"),
        p("env_snow_container", cx + 14, cz - 4, 0, name="DepotContainer"), p("env_generator", cx + 20, cz + 14, 0, name="DepotGenerator"),
        # The middle: the lorry at the road and cover either side of it.
        p("env_snow_truck", cx, cz - 12, 80, name="DepotTruck"), p("env_snow_crates", cx - 12, cz - 8, 20, name="DepotCrates"),
        p("env_log_fence", cx - 22, cz - 10, 0, name="DepotFenceA"), p("env_log_fence", cx - 26, cz - 10, 0, name="DepotFenceB"),
        p("env_rock", cx + 4, cz + 2, 30, name="DepotRock"),
        # South: the car park, snowed in.
        p("env_buried_car", cx + 8, cz - 25, 20, name="DepotCar"), p("env_buried_car", cx - 4, cz - 27, 340, name="ParkedCarB"),
        p("env_buried_truck", cx - 22, cz - 28, 90, name="ParkedTruck"), p("env_snowbank", cx - 32, cz - 20, 80, name="DriftSW"),
        p("env_rock", cx - 10, cz - 34, 0, name="RockS"), p("env_snowbank", cx + 20, cz - 18, 10, name="DriftSE"),
        # Level 16 starts in the south-east corner, behind the crates and the container.
        p("env_snow_crates", cx + 33, cz - 31, 0, name="StartCrates"), p("env_snow_container_rust", cx + 26, cz - 28, 90, name="StartContainer"),
        p("env_snowbank", cx + 34, cz - 25, 0, name="StartDrift"),
        # Lights over the tanks, the pumps and the road.
        p("env_floodlight", cx - 32, cz + 19, 150, name="LightTanks"), p("env_floodlight", cx + 2, cz + 19, 200, name="LightPumps"),
        p("env_floodlight", cx + 12, cz - 18, 0, name="LightRoad"), p("env_floodlight", cx - 34, cz - 30, 45, name="LightPark"),
    ]
    o += pines(random.Random(24), "Pine", cx, cz, 110, 110, 16, outside=(43, 43))
    return o


def environment():
    """The environment root, its segments and subsegments, and their paths for the hub."""
    outpost = {"name": "Segment0_Outpost", "children": [
        {"name": "Camp", "components": NAV, "children": camp()},
        {"name": "Roadblock", "components": NAV, "children": roadblock()},
        # Left out of the navigation mesh like the town's barricade: only levels that never pass
        # the gate keep it standing.
        {"name": "GateBarrier", "children": gate_barrier()},
    ]}
    segments = [outpost,
                {"name": "Segment1_Ridge", "components": NAV, "children": ridge()},
                {"name": "Segment2_Station", "components": NAV, "children": station()},
                {"name": "Segment3_Depot", "components": NAV, "children": depot()}]
    root = {"name": "Environment", "children": segments}
    paths = ["Environment/" + s["name"] for s in segments]
    subsegments = ["Environment/Segment0_Outpost/Roadblock", "Environment/Segment0_Outpost/GateBarrier"]
    return root, paths, subsegments


TEMPLATES = snow_props.TEMPLATES
