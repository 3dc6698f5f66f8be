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
