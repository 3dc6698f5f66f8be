"""The campaign levels played in "GameplayClassic": one entry per level, nothing else.

A level is its start pose, its texts, the volume that wakes it, its friendly soldier and its
soldiers. A soldier either stands watch where it is placed (facing `yaw`) or walks a patrol
route (`route`, points in order, walked there and back). Every position is in world metres on
the town's ground (see town.py); `y` lifts a guard onto a tower's platform.

The levels grow harder through more soldiers, more of them patrolling, and the `aim` row they
use: the soldiers' gun spread, the wind-up before a burst, and the damage of a shot. Every start
pose stands beyond every soldier's earshot, and behind cover from every soldier and every point
of every patrol, so nobody sees the player (nor the automatic trigger
sees anybody) until the player moves; generate.py checks both."""

# Per level difficulty of the soldiers' gunnery.
AIM = {
    1: {"inaccuracy": 1.4, "delayShootTime": 0.7, "damage": 5, "shootAngle": 4},
    2: {"inaccuracy": 1.15, "delayShootTime": 0.6, "damage": 6, "shootAngle": 4},
    3: {"inaccuracy": 0.95, "delayShootTime": 0.5, "damage": 7, "shootAngle": 3.5},
    4: {"inaccuracy": 0.75, "delayShootTime": 0.4, "damage": 8, "shootAngle": 3},
    6: {"inaccuracy": 0.65, "delayShootTime": 0.35, "damage": 9, "shootAngle": 3},
    8: {"inaccuracy": 0.65, "delayShootTime": 0.35, "damage": 9, "shootAngle": 3},
    10: {"inaccuracy": 0.6, "delayShootTime": 0.32, "damage": 9, "shootAngle": 3},
    11: {"inaccuracy": 0.6, "delayShootTime": 0.31, "damage": 9, "shootAngle": 3},
    12: {"inaccuracy": 0.58, "delayShootTime": 0.3, "damage": 10, "shootAngle": 3},
    13: {"inaccuracy": 0.55, "delayShootTime": 0.3, "damage": 10, "shootAngle": 2.8},
    14: {"inaccuracy": 0.62, "delayShootTime": 0.32, "damage": 10, "shootAngle": 2.8},
    15: {"inaccuracy": 0.72, "delayShootTime": 0.38, "damage": 9, "shootAngle": 2.8},  # no grenades
}

# How far a soldier sees, opens fire and hears shots, as the Normal row of the difficulty table
# sets them (generate.py; a soldier shown after the row was applied keeps these). He sees and
# fires as far as an aimed rifle hits him, so a fight at range costs both sides. The start poses
# keep out of earshot, and out of sight at any distance.
ATTACK_RANGE = 60
SHOOT_RANGE = 60
LISTEN_RANGE = 30

LEVELS = [
    {
        "number": 1,
        "missionDetails": "Three soldiers hold the supply depot in the south yard.\nClear the yard.",
        "translationKey": "Mission_Level01",
        "hintText": "Keep the containers between you and the guards.\nThe one behind the sandbags watches the west.",
        "start": (-54, -84), "yaw": 0,
        "friend": (-56.5, -82.5),
        "activation": {"center": (-40, 2, -72), "size": (3, 4, 34)},
        "soldiers": [
            {"name": "Guard", "pos": (6.2, -71), "yaw": 270},
            {"name": "Sentry", "pos": (37, -76.4), "yaw": 270},
            {"name": "Patrol", "route": [(-10, -61), (16, -61), (14, -76)]},
        ],
    },
    {
        "number": 2,
        "missionDetails": "Four soldiers have taken the market in the west street.\nDrive them out.",
        "translationKey": "Mission_Level02",
        "hintText": "Two of them walk the streets. Wait for a patrol to pass,\nthen take it from behind a stall.",
        "start": (-46, -60), "yaw": 45,
        "friend": (-48, -61.5),
        "activation": {"center": (-35, 2, -20), "size": (10, 4, 3)},
        "soldiers": [
            {"name": "CrateGuard", "pos": (-33, 18.6), "yaw": 200},
            {"name": "AlleyGuard", "pos": (-35, 44.3), "yaw": 180},
            {"name": "StreetPatrol", "route": [(-34.5, -2), (-34.5, 32)]},
            {"name": "CrossPatrol", "route": [(-52, 0), (-20, 1)]},
        ],
    },
    {
        "number": 3,
        "missionDetails": "Five soldiers man the checkpoint in the square\nand the east street. Break the checkpoint.",
        "translationKey": "Mission_Level03",
        "hintText": "Clear the east street first, then take the square\nfrom the side the sandbags do not cover.",
        "start": (45, -62), "yaw": 315,
        "friend": (43.5, -64),
        "activation": {"center": (35, 2, -25), "size": (10, 4, 3)},
        "soldiers": [
            {"name": "NestSouth", "pos": (-3.2, -7.6), "yaw": 180},
            {"name": "NestNorth", "pos": (-1, 11.2), "yaw": 135},
            {"name": "EastNest", "pos": (35, 11.5), "yaw": 180},
            {"name": "EastPatrol", "route": [(32, -2), (31.5, 26)]},
            {"name": "SquarePatrol", "route": [(8, -12), (-8, -12), (-13, 5)]},
        ],
    },
    {
        "number": 4,
        "missionDetails": "The gate to the compound is open. Six soldiers guard\nthe headquarters and the yard in front of it.",
        "translationKey": "Mission_Level04",
        "hintText": "Two soldiers watch the gate from behind sandbags.\nUse the lorries for cover and take them from the side.",
        "start": (0, 18), "yaw": 0,
        "friend": (-2.5, 17),
        "activation": {"center": (0, 2, 47), "size": (9, 4, 3)},
        "soldiers": [
            {"name": "TowerGuard", "pos": (-33, 60.5), "yaw": 135},
            {"name": "HQGuard", "pos": (0, 73), "yaw": 180},
            {"name": "NestGuard", "pos": (-6, 59.5), "yaw": 180},
            {"name": "WestPatrol", "route": [(-22, 57), (-22, 71), (-10, 69)]},
            {"name": "EastPatrol", "route": [(20, 57), (22, 72), (10, 70)]},
            {"name": "WallPatrol", "route": [(-30, 55.5), (30, 55.5)]},
        ],
    },
    {
        # Played in the depot outside the east wall. The bomb, the plant zone and the blast are
        # built by bomb_objective.py from "bomb".
        "number": 6,
        "objective": "bomb",
        "missionDetails": "Seven soldiers guard the fuel dump in the depot.\nTake the bomb, plant it by the fuel tanks\nand get clear before it goes off.",
        "translationKey": "Mission_Level06",
        "hintText": "Plant the bomb in the marked square by the tanks,\nthen run: 15 seconds to get at least 7 m away.",
        "start": (140, -31), "yaw": 300,
        "friend": (141.5, -33),
        "bomb": (135, -24),
        "plantZone": (86, 19),
        "activation": {"center": (118, 2, -15), "size": (3, 4, 50)},
        "soldiers": [
            {"name": "DumpGuardWest", "pos": (77, 21.5), "yaw": 135},
            {"name": "DumpGuardEast", "pos": (94, 19), "yaw": 200},
            {"name": "NestGuard", "pos": (86, 12.8), "yaw": 160},
            {"name": "TowerGuard", "pos": (72, 34), "yaw": 135},
            {"name": "YardPatrol", "route": [(98, -6), (98, 9)]},
            {"name": "NorthPatrol", "route": [(92, 36), (110, 34)]},
            {"name": "SouthPatrol", "route": [(100, -10), (103, -22)]},
        ],
    },
    {
        "number": 8,
        "objective": "hostage",
        "hostagePlace": "OutskirtsYard",
        "missionDetails": "Four villagers are held in the walled yard of the outskirts.\nSeven soldiers guard them. Get them out alive.",
        "translationKey": "Mission_Level08",
        "hintText": "When the yard burns, shoot the water pipe on its back wall:\nthe water puts the fire out. Be quick, the countdown runs.",
        "start": (-72, 35), "yaw": 225,
        "friend": (-74, 36.5),
        "activation": {"center": (-90, 2, 15), "size": (2, 4, 46)},
        # Inside the yard's gate: walking in sets off the molotov (see hostage_objective.py).
        "hostageTrigger": {"center": (-126.5, 1.5, -30.5), "size": (3, 3, 5)},
        "soldiers": [
            {"name": "GateNorth", "pos": (-122, -25.5), "yaw": 90},
            {"name": "GateSouth", "pos": (-122, -36.5), "yaw": 70},
            {"name": "YardGuard", "pos": (-133, -31), "yaw": 90},
            {"name": "Thrower", "pos": (-142, -18), "yaw": 160},
            {"name": "CarGuard", "pos": (-108.5, 3), "yaw": 45},
            {"name": "WallPatrol", "route": [(-116, -20), (-116, -38)]},
            {"name": "CentrePatrol", "route": [(-98, -1), (-113, -9)]},
        ],
    },
    {
        # The outskirts again, after the hostages: their captors' friends hold the west side.
        "number": 10,
        "missionDetails": "Eight soldiers have dug in on the west side of the outskirts\naround the yard where the hostages were held. Clear them out.",
        "translationKey": "Mission_Level10",
        "hintText": "Work round the car and the lorry, keeping the fence between you and them.\nTwo guards hold the yard's gate behind sandbags.",
        "start": (-71, -4), "yaw": 270,
        "friend": (-70, -6.5),
        "activation": {"center": (-96, 2, 0), "size": (3, 4, 24)},
        "soldiers": [
            {"name": "GateGuardNorth", "pos": (-119, -25.5), "yaw": 90},
            {"name": "GateGuardSouth", "pos": (-119, -36.5), "yaw": 90},
            {"name": "WellGuard", "pos": (-132, -19), "yaw": 70},
            {"name": "WestGuard", "pos": (-140, 0), "yaw": 90},
            {"name": "TruckGuard", "pos": (-104, 14), "yaw": 150},
            {"name": "HouseGuard", "pos": (-129.5, 7), "yaw": 160},
            {"name": "FencePatrol", "route": [(-126, -9), (-108, -9)]},
            {"name": "NorthPatrol", "route": [(-112, 30), (-102, 30)]},
        ],
    },
    {
        # The barracks' lock-up behind the houses of its south-west corner: the way down from the
        # north-west corner past the nest and the trucks, then the lane to the lock-up's gate.
        "number": 11,
        "objective": "hostage",
        "hostagePlace": "BarracksLockup",
        "missionDetails": "Four aid workers are locked up in the court behind the barracks' houses.\nSeven soldiers and an insurgent hold them. Get them out alive.",
        "translationKey": "Mission_Level11",
        "hintText": "The only way into the court is its gate on the lane. Once inside, the court burns:\nshoot the water pipe on its back wall before the countdown ends.",
        "start": (-36, 160), "yaw": 105,
        "friend": (-37.5, 162),
        "activation": {"center": (-20, 2, 148), "size": (3, 4, 30)},
        # Inside the lock-up's gate: walking in sets off the molotov (see hostage_objective.py).
        "hostageTrigger": {"center": (-17, 1.5, 101.5), "size": (3, 3, 4)},
        "soldiers": [
            {"name": "NestGuard", "pos": (-10, 134.6), "yaw": 200},
            {"name": "TruckLookout", "kind": "terrorist_soldier", "pos": (-3, 143), "yaw": 250},
            {"name": "ContainerGuard", "pos": (0, 112.6), "yaw": 300},
            {"name": "GateGuardNorth", "pos": (-11, 108.6), "yaw": 20},
            {"name": "GateGuardSouth", "pos": (-12.8, 98), "yaw": 60},
            {"name": "LanePatrol", "route": [(-5, 104), (-5, 128)]},
            {"name": "CourtGuard", "pos": (-26, 104), "yaw": 80},
            {"name": "Thrower", "pos": (-36.5, 115.5), "yaw": 160},
        ],
    },
    {
        # The barracks north of the town, and the first dogs: they wait by their handlers and
        # run at whatever they see or hear.
        "number": 12,
        "missionDetails": "Five soldiers and their two dogs hold the barracks yard.\nTake the yard.",
        "translationKey": "Mission_Level12",
        "hintText": "The dogs come fast once they hear you. Stand your ground\nand shoot them before they reach you.",
        "start": (30, 99), "yaw": 315,
        "friend": (28, 98),
        "activation": {"center": (10, 2, 115), "size": (40, 4, 3)},
        "soldiers": [
            {"name": "NestWest", "pos": (-10, 137.5), "yaw": 180},
            {"name": "NestEast", "pos": (10, 137.5), "yaw": 170},
            {"name": "TruckGuard", "pos": (-6, 142.5), "yaw": 200},
            {"name": "TowerGuard", "pos": (-30, 166), "yaw": 135},
            {"name": "LanePatrol", "route": [(-2, 128), (-2, 160)]},
            {"name": "DogWest", "kind": "dog", "pos": (-25, 150), "yaw": 120},
            {"name": "DogEast", "kind": "dog", "pos": (10, 152), "yaw": 200},
        ],
    },
    {
        # The barracks again, the other way round: down from the north-west corner to the
        # depot of the yard's south-east, where the dog is kept.
        "number": 13,
        "missionDetails": "The barracks' depot in the south-east corner is guarded\nby six soldiers and a dog. Take it.",
        "translationKey": "Mission_Level13",
        "hintText": "The trucks give cover half way. The dog sleeps by the tower:\nit wakes at the first shot.",
        "start": (-36, 160), "yaw": 135,
        "friend": (-37.5, 162),
        "activation": {"center": (-20, 2, 148), "size": (3, 4, 30)},
        "soldiers": [
            {"name": "ContainerGuard", "pos": (0, 112.5), "yaw": 300},
            {"name": "BarrelGuard", "pos": (22, 123), "yaw": 315},
            {"name": "TowerGuard", "pos": (29, 107), "yaw": 300},
            {"name": "HouseGuard", "pos": (-11, 108), "yaw": 30},
            {"name": "SouthPatrol", "route": [(-8, 100), (26, 100)]},
            {"name": "CrossPatrol", "route": [(4, 121), (4, 133), (20, 137)]},
            {"name": "DepotDog", "kind": "dog", "pos": (14, 107), "yaw": 0},
        ],
    },
    {
        # Back in the outskirts: the convoy's ammunition lorries parked in the west.
        "number": 14,
        "objective": "bomb",
        "missionDetails": "An ammunition convoy is parked in the west of the outskirts.\nSeven soldiers guard it. Plant the bomb by the lorries\nand get clear before it goes off.",
        "translationKey": "Mission_Level14",
        "hintText": "The bomb lies by the containers where you start.\nPlant it in the marked square between the lorries, then run.",
        "start": (-72, 35), "yaw": 225,
        "friend": (-74, 36.5),
        "bomb": (-79, 24),
        "plantZone": (-132, 2),
        "activation": {"center": (-92, 2, 15), "size": (2, 4, 46)},
        "soldiers": [
            {"name": "ConvoyGuardNorth", "pos": (-128, 8), "yaw": 90},
            {"name": "ConvoyGuardSouth", "pos": (-128, -4), "yaw": 90},
            {"name": "WellGuard", "pos": (-132, -20), "yaw": 45},
            {"name": "HouseGuard", "pos": (-125, 8.5), "yaw": 120},
            {"name": "CrateGuard", "pos": (-114, -13), "yaw": 60},
            {"name": "RoadPatrol", "route": [(-116, 2), (-100, -6)]},
            {"name": "SouthPatrol", "route": [(-112, -24), (-101, -24)]},
        ],
    },
    {
        # Straight up the barracks from the south gate, rifle only: no grenades on this one.
        "number": 15,
        "missionDetails": "The barracks' officers are back with six men and a dog.\nNo grenades this time: clear the barracks with your guns.",
        "translationKey": "Mission_Level15",
        "hintText": "Take the nests from behind the container, one at a time.\nThe lane patrol walks the middle: wait for it to turn.",
        "start": (0, 99), "yaw": 0,
        "friend": (2.5, 98.5),
        "activation": {"center": (0, 2, 110), "size": (30, 4, 3)},
        "soldiers": [
            {"name": "TruckWest", "pos": (-6, 142.5), "yaw": 180},
            {"name": "TowerGuard", "pos": (-30, 166), "yaw": 150},
            {"name": "HouseGuard", "pos": (11, 161), "yaw": 200},
            {"name": "NorthPatrol", "route": [(-25, 172), (10, 172)]},
            {"name": "LanePatrol", "route": [(0, 133), (0, 165)]},
            {"name": "NestGuard", "pos": (10, 137.5), "yaw": 190},
            {"name": "YardDog", "kind": "dog", "pos": (-14, 160), "yaw": 180},
        ],
    },
]
