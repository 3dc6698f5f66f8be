#!/usr/bin/env python3
"""Writes the survival scene "GameplayGroundSurvival": the two villages of village.py, ten waves
for chapters 1 and 2, three tower waves for chapter 3, and a start per chapter.

    python3 tools/levels/survival.py          # from the repository root

A wave is a level object whose kill total is what its spawners bring in. Its wave sequencer runs
that one wave: a short warm-up, then the spawners open and the soldiers come in through the
village's lanes, hunting the player. Later waves bring more soldiers through more lanes, more of
them alive at once and closer behind one another, so the player has to hold out rather than
clear a place. The sequencer's lines show the wave's number and how many are left."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate  # noqa: E402
import jsonout  # noqa: E402
import survival_hud  # noqa: E402
import village  # noqa: E402

NAME = "GameplayGroundSurvival"
SCENE = os.path.join(generate.ROOT, "content", "scenes", NAME + ".json")
TEMPLATES = os.path.join(generate.ROOT, "content", "templates")

# The waves' soldiers in three grades of gunnery, like the campaign's levels: the spread of their
# shots, the wind-up before a burst and how far off their aim may be before they fire. Health,
# reach and damage come from the difficulty row, which a spawner applies to each one it makes.
GRADES = {
    1: {"inaccuracy": 1.4, "delayShootTime": 0.7, "shootAngle": 4},
    2: {"inaccuracy": 1.15, "delayShootTime": 0.6, "shootAngle": 4},
    3: {"inaccuracy": 1.1, "delayShootTime": 0.55, "shootAngle": 3.5},
}


def grade_of(number):
    return 1 if number <= 3 else 2 if number <= 7 else 3


def soldier_template(grade):
    g = GRADES[grade]
    return {"template": generate.ENEMY_TEMPLATE, "name": "SurvivalSoldier",
            "components": [{"type": "AI", "delayShootTime": g["delayShootTime"], "shootAngle": g["shootAngle"]},
                           {"type": "NPCAttack", "inaccuracy": g["inaccuracy"]}]}


def soldier_ref(grade):
    return "template:soldier_survival_%d" % grade
WARMUP = 6

# The villages' enemy values per difficulty (Easy, Normal, Hard), in the form of the town's
# (generate.py). The waves' soldiers hunt the player and fire from close by, several lanes at
# once, so they are softer and hit less than the town's; Hard gives them one rifle hit more.
# Tuned on tools/certify.
DIFFICULTY_ROWS = [
    dict(generate.DIFFICULTY_ROWS[0], enemySoldierHealth=80, enemySoldierAttackRange=30, enemySoldierDamage=2),
    dict(generate.DIFFICULTY_ROWS[1], enemySoldierHealth=90, enemySoldierAttackRange=35, enemySoldierDamage=2),
    dict(generate.DIFFICULTY_ROWS[2], enemySoldierHealth=105, enemySoldierAttackRange=40, enemySoldierDamage=3.5),
]

# Per wave of the village: the lanes its soldiers come through, its kill total, how many of them
# are alive at once, and the seconds between two soldiers from one lane.
LANE_ORDER = ["North", "South", "East", "West", "NorthEast", "SouthWest"]
VILLAGE_WAVES = [
    # lanes, total, alive, delay
    (2, 3, 2, 6.0), (2, 5, 2, 5.5), (2, 7, 2, 5.0), (3, 8, 3, 4.8), (3, 9, 3, 4.6),
    (3, 10, 3, 4.4), (3, 11, 3, 4.2), (4, 12, 4, 4.6), (4, 14, 4, 4.4), (4, 16, 4, 4.2),
]
# The watchtower's waves: soldiers from all four lanes at once, the player above them.
TOWER_WAVES = [(4, 4, 4, 5.0), (4, 6, 4, 4.5), (4, 8, 4, 4.0)]


def shares(total, parts):
    """`total` split over `parts` as evenly as whole numbers allow, the first parts larger."""
    return [total // parts + (1 if i < total % parts else 0) for i in range(parts)]


def row(counts, loads, delay, soldier):
    return {"NpcCounts": counts, "NpcLoads": loads, "NpcDelay": [delay] * len(counts),
            "NpcTypes": [soldier] * len(counts)}


def wave_level(name, number, wave, text, path_prefix=""):
    """One wave's level object: its spawners before the lanes and the sequencer that runs it."""
    lanes, total, alive, delay = wave
    soldier = soldier_ref(grade_of(number))
    path = path_prefix + name
    names = LANE_ORDER[:lanes]
    spawners = []
    for lane in names:
        x, z = village.LANES[lane]
        spawners.append({"name": "Spawner" + lane, "position": [x, 0, z],
                         # Facing the village, so a soldier comes in looking where he goes.
                         "rotation": [0, generate.math.degrees(generate.math.atan2(-x, -z)), 0],
                         "components": [{"type": "NPCSpawner", "NPCPrefab": soldier, "WaveManager": path + "/Waves:WaveManager",
                                         # Shut until the sequencer opens it after the warm-up.
                                         "pauseSpawning": True, "unlimitedSpawning": False, "NpcsToSpawn": 0,
                                         "huntPlayer": True}]})
    # The sequencer counts its waves from 1; the rows before this wave's are empty, and it starts
    # on the row of this wave, so its line reads this wave's number.
    empty = row([0] * lanes, [0] * lanes, delay, soldier)
    # Every lane keeps at least one alive, or its share of the total would never come in.
    this = row(shares(total, lanes), [max(1, n) for n in shares(alive, lanes)], delay, soldier)
    manager = {"name": "Waves", "components": [{
        "type": "WaveManager", "NpcSpawners": ["%s/Spawner%s:NPCSpawner" % (path, lane) for lane in names],
        "waves": [empty] * (number - 1) + [this], "waveNumber": number - 1, "warmupTime": WARMUP,
        "waveStartFx": "sound:bomb_beep"}]}
    return {"name": name, "active": False,
            "components": [{"type": "LevelController", "missionDetails": text, "totalEnemiesCount": total,
                            "hintText": "They come in through the lanes. Keep your back to cover\n"
                                        "and take them as they round the corner.",
                            "playerStartingPosition": path + "/Start"}],
            "children": [{"name": "Start", "position": [0, 0, 0]}, manager] + spawners}


def village_text(n, wave):
    return "Wave %d\n%d soldiers come in through %d lanes.\nHold the village." % (n, wave[1], wave[0])


def tower_text(n, wave):
    return "Wave %d\n%d soldiers close in on the watchtowers.\nHold the central tower." % (n, wave[1])


def starts():
    out = []
    for name, (x, y, z, yaw) in village.STARTS.items():
        out.append({"name": name, "position": [x, y, z], "rotation": [0, yaw, 0]})
    return {"name": "Starts", "children": out}


def scene():
    waves = [wave_level("Wave%d" % n, n, w, village_text(n, w)) for n, w in enumerate(VILLAGE_WAVES, 1)]
    towers = [wave_level("TowerWave%d" % n, n, w, tower_text(n, w), "TowerVillage/") for n, w in enumerate(TOWER_WAVES, 1)]
    hub = generate.hub_object(
        [w["name"] for w in waves], DIFFICULTY_ROWS, isSurvivalMode=True,
        survivalModePosition=["Starts/" + s for s in village.STARTS],
        groundVillage="GroundVillage", towerVillage="TowerVillage",
        towerLevels=["TowerVillage/" + t["name"] for t in towers])
    return generate.scene_file(NAME, [
        village.ground_village(), village.tower_village(towers), starts(), hub, survival_hud.player(),
        survival_hud.hud_instance(NAME)] + waves)


MAPS = {1: ("Ziyou", "GroundVillage", "TowerVillage"), 2: ("Bellum", "GroundVillage", "TowerVillage"),
        3: ("Turrim", "TowerVillage", "GroundVillage")}


def at_start(chapter):
    x, y, z, yaw = village.STARTS[MAPS[chapter][0]]
    return [{"expect": "Player.position", "near": [x, y, z], "tolerance": 0.05},
            {"expect": "Player.rotation", "near": [0, yaw, 0], "tolerance": 0.5}]


def wave_shown(chapter, index):
    """The wave the controller plays at `index` on the chapter's map, and its village."""
    mapname, shown, hidden = MAPS[chapter]
    if chapter == 3 and index < len(TOWER_WAVES):
        text = tower_text(index + 1, TOWER_WAVES[index])
    else:
        text = village_text(index + 1, VILLAGE_WAVES[index])
    return [{"expect": "GameController.survivalLevelNo", "equals": index},
            {"expect": "UIController.missionDetailText.text", "equals": text},
            {"expect": shown + ".activeSelf", "equals": True},
            {"expect": hidden + ".activeSelf", "equals": False},
            {"expect": "HUD/HudRoot/Joystick.activeSelf", "equals": chapter == 3}] + at_start(chapter)


def menu_scenario(chapter):
    """The menu's survival path for one chapter, clicked through to the wave's start button."""
    mapname = MAPS[chapter][0]
    return {
        "description": "Main menu, survival, chapter %d (%s), gun selection, start: the survival scene loads on "
                       "wave 1 of the %s map with the player at its start and the wave lines shown."
                       % (chapter, mapname, mapname),
        "seed": chapter,
        "store": {"StartCashAwarded": 1, "isPlayedOnce": 1, "isRated": 1},
        "statics": {"GameController.survivalLevelNo": 6},
        "scene": "MainMenu",
        "steps": [
            {"until": "MainMenu/MainMenuScreen.activeInHierarchy", "equals": True, "timeout": 15},
            {"click": "MainMenu/MainMenuScreen/Play"},
            {"click": "MainMenu/ModeSelection/Survival"},
            {"click": "MainMenu/SurvivalSubScreen/Chapter%d" % chapter},
            {"expectStore": "SurvivalChapter", "equals": chapter},
            {"expect": "Globals.gameMode", "equals": "Survival_" + mapname},
            {"expectStore": "Game Type", "equals": 2},
            # Whichever gun list the shop opens on; the hidden one ignores its tap.
            {"click": "MainMenu/GunSelection/AssaultInventory/Loadout/Start"},
            {"click": "MainMenu/GunSelection/SniperInventory/Loadout/Start"},
            {"until": "UIController.startMissionBtn.activeInHierarchy", "equals": True, "timeout": 20},
            # The scene's objects start on the frame after it loads.
            {"wait": 0.9},
            {"expectEvent": "Start_Survival_" + mapname},
        ] + wave_shown(chapter, 0) + [
            {"click": "UIController.startMissionBtn"},
            {"expect": "HUD/HudRoot/WaveDisplay.activeSelf", "equals": True},
            {"wait": WARMUP + 3},
            {"expect": "GameController.level.enemiesKilled", "equals": 0},
        ],
    }


def end_screens_scenario():
    """Next on the tenth wave plays it again; restart after a death on wave 7 goes back to wave 1
    of the same map; replay keeps the wave."""
    last = len(VILLAGE_WAVES) - 1
    return {
        "description": "The survival scene's end screens on the Bellum map: next after the tenth wave plays it "
                       "again; replay after the seventh keeps it; a death there and restart go back to wave 1 "
                       "of the same map.",
        "seed": 5,
        "store": {"GameMode": "Survival", "SurvivalChapter": 2, "Game Type": 2},
        "statics": {"GameController.survivalLevelNo": last, "Globals.gameMode": "Survival_Bellum"},
        "scene": NAME,
        "steps": [{"frames": 1}] + wave_shown(2, last) + [
            {"wait": 0.9},
            {"click": "HUD/LevelStart/StartMission"},
            {"repeat": VILLAGE_WAVES[last][1], "steps": [{"call": "LevelController.EnemyKilled", "args": [None]}]},
            {"wait": 1.9},
            {"expect": "HUD/MissionComplete.activeSelf", "equals": True},
            {"click": "HUD/MissionComplete/Buttons/Next"},
            {"frames": 2},
        ] + wave_shown(2, last) + [
            {"set": "GameController.survivalLevelNo", "value": 6},
            {"call": "UIController.onClickReplayLevelSurvivel"},
            {"frames": 2},
        ] + wave_shown(2, 6) + [
            {"wait": 0.9},
            {"click": "HUD/LevelStart/StartMission"},
            {"repeat": VILLAGE_WAVES[6][1], "steps": [{"call": "LevelController.EnemyKilled", "args": [None]}]},
            {"wait": 1.9},
            {"click": "HUD/MissionComplete/Buttons/Replay"},
            {"frames": 2},
        ] + wave_shown(2, 6) + [
            {"wait": 0.9},
            {"click": "HUD/LevelStart/StartMission"},
            {"call": "FPSPlayer.ApplyDamage", "args": [500, None, False]},
            {"wait": 0.5},
            {"expect": "HUD/GameOver.activeSelf", "equals": True},
            {"expectEvent": "Fail_Survival_Bellum"},
            {"click": "HUD/GameOver/Replay"},
            {"frames": 2},
        ] + wave_shown(2, 0),
    }


def tower_scenario():
    """Chapter 3: the tower waves first, then the village's later waves, played from the tower."""
    steps = [{"frames": 1}] + wave_shown(3, 2) + [
        {"set": "GameController.survivalLevelNo", "value": 3},
        {"call": "UIController.onClickReplayLevelSurvivel"},
        {"frames": 2},
    ] + wave_shown(3, 3)
    return {"description": "Chapter 3 (Turrim): waves 1 to 3 are the watchtower village's own, wave 4 on is the "
                           "village's wave played among the towers; the player starts on the central tower "
                           "with the movement joystick shown.",
            "seed": 6, "store": {"GameMode": "Survival", "SurvivalChapter": 3},
            "statics": {"GameController.survivalLevelNo": 2, "Globals.gameMode": "Survival_Turrim"},
            "scene": NAME, "steps": steps}


def main():
    for grade in GRADES:
        jsonout.write(os.path.join(TEMPLATES, "soldier_survival_%d.json" % grade), soldier_template(grade))
    jsonout.write(SCENE, scene())
    for chapter in MAPS:
        jsonout.write(os.path.join(generate.SCENARIOS, "frontend-survival-chapter%d.json" % chapter),
                      menu_scenario(chapter))
    jsonout.write(os.path.join(generate.SCENARIOS, "survival-scene-end-screens.json"), end_screens_scenario())
    jsonout.write(os.path.join(generate.SCENARIOS, "survival-scene-tower-waves.json"), tower_scenario())
    print("wrote %s: %d village waves, %d tower waves" % (os.path.relpath(SCENE, generate.ROOT), len(VILLAGE_WAVES),
                                                         len(TOWER_WAVES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
