"""The campaign levels played in "GameplayNewSnow": one entry per level, nothing else.

The same form as levels.py (see there; its ranges of sight and hearing hold here too); positions are on the outpost's ground (snow_outpost.py).
Level 5 teaches the flashbang: a yard held by soldiers standing close together, so one throw
blinds several; its first try is fought with guns alone, and after a failure the HUD offers the
flashbang with its instructions."""

# Per level difficulty of the soldiers' gunnery, continuing levels.py's rows.
AIM = {
    5: {"inaccuracy": 0.7, "delayShootTime": 0.4, "damage": 8, "shootAngle": 3},
    7: {"inaccuracy": 0.75, "delayShootTime": 0.38, "damage": 9, "shootAngle": 3},
    9: {"inaccuracy": 0.62, "delayShootTime": 0.33, "damage": 9, "shootAngle": 3},
    16: {"inaccuracy": 0.54, "delayShootTime": 0.29, "damage": 10, "shootAngle": 2.8},
    17: {"inaccuracy": 0.53, "delayShootTime": 0.28, "damage": 10, "shootAngle": 2.7},
    18: {"inaccuracy": 0.52, "delayShootTime": 0.27, "damage": 11, "shootAngle": 2.7},
    19: {"inaccuracy": 0.5, "delayShootTime": 0.26, "damage": 11, "shootAngle": 2.6},
    23: {"inaccuracy": 0.5, "delayShootTime": 0.26, "damage": 11, "shootAngle": 2.6},
}

LEVELS = [
    {
        "number": 5,
        "missionDetails": "Six soldiers hold the barracks yard of the mountain outpost.\nClear the yard.",
        "translationKey": "Mission_Level05",
        "hintText": "They stand close together by the radar dome.\nA flashbang in their midst blinds them all.",
        "start": (-49, -49), "yaw": 45,
        "friend": (-50.5, -47),
        "activation": {"center": (-30, 2, -30), "size": (3, 4, 40)},
        "soldiers": [
            {"name": "DomeGuard", "pos": (0, 31), "yaw": 180},
            {"name": "WestNestGuard", "pos": (-16, 32), "yaw": 200},
            {"name": "EastNestGuard", "pos": (16, 32.5), "yaw": 160},
            {"name": "TruckGuard", "pos": (-9, 12), "yaw": 220},
            {"name": "YardPatrol", "route": [(-20, 4), (20, 4)]},
            {"name": "LanePatrol", "route": [(2, 10), (2, -14)]},
        ],
    },
    {
        "number": 7,
        "missionDetails": "Seven soldiers dug in on the ridge watch the road to the outpost.\nTake the ridge.",
        "translationKey": "Mission_Level07",
        "hintText": "The crags split the slope into three lanes.\nClimb the west lane and take the bunkers from the side.",
        "start": (-48, 113), "yaw": 20,
        "friend": (-50, 115),
        "activation": {"center": (-38, 2, 128), "size": (20, 4, 3)},
        "soldiers": [
            {"name": "BunkerWestGuard", "pos": (-20, 180), "yaw": 180},
            {"name": "BunkerEastGuard", "pos": (15, 172), "yaw": 200},
            {"name": "HutGuard", "pos": (4, 183), "yaw": 180},
            {"name": "FarBunkerGuard", "pos": (-40, 162.5), "yaw": 150},
            {"name": "TruckGuard", "pos": (-33, 188), "yaw": 160},
            {"name": "CragPatrol", "route": [(-8, 150), (-8, 172)]},
            {"name": "RidgePatrol", "route": [(-30, 172), (10, 176)]},
        ],
    },
    {
        # The radar station, held by the insurgents: a new enemy that stands at ease until the
        # first shot lands on one of them, and then they all fight.
        "number": 9,
        "missionDetails": "Insurgents have taken the radar station east of the camp.\nFour of them hold it. Take it back.",
        "translationKey": "Mission_Level09",
        "hintText": "They do not keep watch: pick your first target well.\nThe first hit on any of them brings them all on you.",
        "start": (116, -35), "yaw": 45,
        "friend": (114, -33),
        "activation": {"center": (130, 2, -22), "size": (3, 4, 30)},
        "soldiers": [
            {"name": "DomeRanger", "kind": "terrorist_ranger", "pos": (150, 14), "yaw": 200},
            {"name": "NestFighter", "kind": "terrorist_soldier", "pos": (150, -3), "yaw": 220},
            {"name": "TruckCommander", "kind": "terrorist_commandor", "pos": (169, -12), "yaw": 230},
            {"name": "HutChief", "kind": "terrorist_chief", "pos": (130, 3), "yaw": 180},
        ],
    },
    {
        # The fuel depot in the valley: soldiers and insurgents together, and a dog by the office.
        # Up the east side from the car park, with the store hut and the container for cover.
        "number": 16,
        "missionDetails": "Soldiers and insurgents hold the fuel depot in the valley.\nEight of them guard the tanks. Clear the depot.",
        "translationKey": "Mission_Level16",
        "hintText": "Come up the east side behind the store hut and the container.\nThe dog by the office runs at the first shot: be ready for it.",
        "start": (-115, -36), "yaw": 315,
        "friend": (-117, -37),
        "activation": {"center": (-125, 2, -20), "size": (28, 4, 3)},
        "soldiers": [
            {"name": "TankGuard", "pos": (-167, 21), "yaw": 160},
            {"name": "PumpGuard", "pos": (-158, 6.3), "yaw": 150},
            {"name": "NestGuard", "pos": (-176.5, 12.5), "yaw": 120},
            {"name": "OfficeGuard", "pos": (-128, 19), "yaw": 200},
            {"name": "YardPatrol", "route": [(-143, 12), (-143, -8)]},
            {"name": "TankerCommander", "kind": "terrorist_commandor", "pos": (-135, 16), "yaw": 200},
            {"name": "DrumsChief", "kind": "terrorist_chief", "pos": (-150, 15), "yaw": 180},
            {"name": "OfficeDog", "kind": "dog", "pos": (-122, 13.5), "yaw": 200},
        ],
    },
    {
        # The radar station from the other corner: up from the snowed-in motor pool, with dogs
        # loose in the station and two insurgents by the control block.
        "number": 17,
        "missionDetails": "Soldiers have come back to the radar station with insurgents and dogs.\nNine of them hold the dome. Take the station.",
        "translationKey": "Mission_Level17",
        "hintText": "Work up from the snowed-in lorries in the south-east.\nTwo dogs run loose: shoot them before they reach you.",
        "start": (185, -36), "yaw": 315,
        "friend": (186.5, -34),
        "activation": {"center": (172, 2, -20), "size": (34, 4, 3)},
        "soldiers": [
            {"name": "LaneGuard", "pos": (150, -3), "yaw": 150},
            {"name": "DomeNestWest", "pos": (138, 12.5), "yaw": 150},
            {"name": "DomeNestEast", "pos": (162, 13.5), "yaw": 210},
            {"name": "CrateGuard", "pos": (170, 7), "yaw": 180},
            {"name": "HutPatrol", "route": [(135.5, -2), (135.5, 18)]},
            {"name": "BlockRanger", "kind": "terrorist_ranger", "pos": (166, 26), "yaw": 200},
            {"name": "GeneratorFighter", "kind": "terrorist_soldier", "pos": (159.5, 31), "yaw": 180},
            {"name": "LaneDog", "kind": "dog", "pos": (152, -12), "yaw": 120},
            {"name": "YardDog", "kind": "dog", "pos": (176, 10), "yaw": 180},
        ],
    },
    {
        # The ridge again, up its east lane this time: insurgents among the crags, soldiers at the
        # bunkers and the lookout hut, and their dogs.
        "number": 18,
        "missionDetails": "Soldiers and insurgents hold the ridge again, with their dogs.\nTen of them watch the east lane. Take the ridge.",
        "translationKey": "Mission_Level18",
        "hintText": "Climb the east lane from crag to crag.\nA patrol walks the top of the lane: take it before the bunkers see you.",
        "start": (52, 107), "yaw": 330,
        "friend": (53.5, 105),
        "activation": {"center": (40, 2, 128), "size": (36, 4, 3)},
        "soldiers": [
            {"name": "BunkerEastGuard", "pos": (16, 172.5), "yaw": 160},
            {"name": "BunkerWestGuard", "pos": (-20, 180.5), "yaw": 170},
            {"name": "HutGuard", "pos": (10, 183), "yaw": 180},
            {"name": "EastPatrol", "route": [(44, 158), (50, 178)]},
            {"name": "CragPatrol", "route": [(-11, 150), (-11, 170)]},
            {"name": "CragRanger", "kind": "terrorist_ranger", "pos": (24, 152), "yaw": 150},
            {"name": "SpurFighter", "kind": "terrorist_soldier", "pos": (-5, 168.5), "yaw": 160},
            {"name": "TruckCommander", "kind": "terrorist_commandor", "pos": (-33, 188), "yaw": 160},
            {"name": "EastDog", "kind": "dog", "pos": (30, 165), "yaw": 180},
            {"name": "HutDog", "kind": "dog", "pos": (-10, 182), "yaw": 160},
        ],
    },
    {
        # The last fight at the radar station: the insurgents' leaders and their best fighters,
        # who move from cover to cover, with soldiers and dogs. In from the stores in the north-west.
        "number": 19,
        "missionDetails": "The insurgents' leaders hold the radar station with their best fighters,\nsoldiers and dogs: ten in all. Take the station for good.",
        "translationKey": "Mission_Level19",
        "hintText": "Their best fighters move from cover to cover: wait for them to show.\nCome in past the containers in the north-west.",
        "start": (114, 37), "yaw": 135,
        "friend": (113, 35),
        "activation": {"center": (128, 2, 25), "size": (3, 4, 30)},
        "soldiers": [
            {"name": "BlockChief", "kind": "terrorist_chief", "pos": (166, 26), "yaw": 250},
            {"name": "GeneratorFighter", "kind": "terrorist_soldier", "pos": (159.5, 31), "yaw": 250},
            {"name": "DomeNestGuard", "pos": (162, 13.5), "yaw": 290},
            {"name": "TruckCommander", "kind": "terrorist_commandor", "pos": (169, -12), "yaw": 300},
            {"name": "LaneRanger", "kind": "terrorist_ranger", "pos": (150, -3), "yaw": 320},
            {"name": "HutGuard", "pos": (131, -2), "yaw": 330},
            {"name": "SouthPatrol", "route": [(138, -20), (164, -22)]},
            {"name": "DomeDog", "kind": "dog", "pos": (150, 5), "yaw": 300},
            {"name": "TruckDog", "kind": "dog", "pos": (162, -6), "yaw": 300},
            {"name": "YardDog", "kind": "dog", "pos": (178, 4), "yaw": 270},
        ],
    },
    {
        # Hostages on the ridge: held in the pen in its south-east corner, reached along the
        # foot of the slope from behind the west crags, past the insurgents among the rocks and
        # the dogs at the gate (the pen is ridge_pen() in snow_outpost.py).
        "number": 23,
        "objective": "hostage",
        "hostagePlace": "RidgePen",
        "missionDetails": "Four engineers from the radar station are held in a pen on the ridge.\nSoldiers, insurgents and their dogs guard them. Get them out alive.",
        "translationKey": "Mission_Level23",
        "hintText": "The insurgents among the rocks wait for the first shot; the dogs do not.\nOnce you are in the pen, shoot the water pipe on its back wall before the countdown ends.",
        "start": (-29.5, 125), "yaw": 145,
        "friend": (-30.5, 127.5),
        "activation": {"center": (-14, 2, 115), "size": (3, 4, 30)},
        # Inside the pen's gate: walking in sets off the molotov (see hostage_objective.py).
        "hostageTrigger": {"center": (38.5, 1.5, 108.5), "size": (3, 3, 5)},
        "soldiers": [
            {"name": "RockRanger", "kind": "terrorist_ranger", "pos": (4, 127.5), "yaw": 260},
            {"name": "CragFighter", "kind": "terrorist_soldier", "pos": (16, 132), "yaw": 250},
            {"name": "SlopePatrol", "route": [(3, 105), (22, 104)]},
            {"name": "DriftDog", "kind": "dog", "pos": (18, 112), "yaw": 260},
            {"name": "GateDog", "kind": "dog", "pos": (28, 109), "yaw": 270},
            {"name": "GateGuardSouth", "pos": (33, 104.5), "yaw": 270},
            {"name": "GateGuardNorth", "pos": (33, 113), "yaw": 270},
            {"name": "PenChief", "kind": "terrorist_chief", "pos": (48, 125), "yaw": 230},
            {"name": "Thrower", "pos": (41, 121.5), "yaw": 180},
        ],
    },
]
