#!/usr/bin/env python3
"""Writes content/scenes/SurvivalFixture.json: a flat yard for testing survival waves.

    python3 tools/levels/survival_fixture.py          # from the repository root

Ten wave level objects and three tower waves, like the survival scene: wave 1 holds a wave
sequencer with three short rows over two spawners, wave 2 a lone spawner that keeps three alive
and makes five in all, wave 3 an unlimited one that sends its soldiers along a route, the others
only their kill totals and texts. The player and HUD are the
game's templates, the HUD with the wave displays and the survival end-screen buttons."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate  # noqa: E402
import jsonout  # noqa: E402
import survival  # noqa: E402
import survival_hud  # noqa: E402

SCENE = os.path.join(generate.ROOT, "content", "scenes", "SurvivalFixture.json")
SOLDIER = "template:soldier_enemy"

# Rows of wave 1's sequencer: (spawner A count, spawner B count); loads 2 each, 0.5 s apart.
ROWS = [(1, 1), (2, 1), (1, 2)]


def row(counts):
    return {"NpcCounts": list(counts), "NpcLoads": [2, 2], "NpcDelay": [0.5, 0.5], "NpcTypes": [SOLDIER, SOLDIER]}


def spawner(name, x, z, **fields):
    comp = {"type": "NPCSpawner", "NPCPrefab": SOLDIER}
    comp.update(fields)
    return {"name": name, "position": [x, 0, z], "rotation": [0, 180, 0], "components": [comp]}


def level(name, total, text, children=(), parent=""):
    return {"name": name, "active": False,
            "components": [{"type": "LevelController", "missionDetails": text, "hintText": "Hold out.",
                            "totalEnemiesCount": total, "playerStartingPosition": parent + name + "/Start"}],
            "children": [{"name": "Start", "position": [0, 0, -10]}] + list(children)}


def wave_one():
    manager = {"name": "Waves", "components": [{
        "type": "WaveManager", "NpcSpawners": ["Wave1/SpawnerA:NPCSpawner", "Wave1/SpawnerB:NPCSpawner"],
        "waves": [row(r) for r in ROWS], "warmupTime": 4, "waveStartFx": "sound:bomb_beep",
        "waveEndFx": "sound:mission_complete"}]}
    spawners = [spawner("SpawnerA", -8, 15, WaveManager="Wave1/Waves:WaveManager"),
                spawner("SpawnerB", 8, 15, WaveManager="Wave1/Waves:WaveManager")]
    return level("Wave1", sum(sum(r) for r in ROWS), "Wave 1", [manager] + spawners)


def wave_two():
    # Without a sequencer: three at a time, five in all, each sent for the player.
    return level("Wave2", 5, "Wave 2", [spawner("Spawner", 0, 15, spawnDelay=0.5, unlimitedSpawning=False,
                                                maxActiveNpcs=3, NpcsToSpawn=5, huntPlayer=True)])


def wave_three():
    # Unlimited, not hunting: one at a time, each sent running to the second point of its route.
    route = {"name": "Route", "children": [{"name": "P1", "position": [-15, 0, 20]},
                                           {"name": "P2", "position": [15, 0, 20]}]}
    return level("Wave3", 3, "Wave 3", [route, spawner("Spawner", 0, 25, spawnDelay=2, maxActiveNpcs=1, NpcsToSpawn=1,
                                                       waypointGroup="Wave3/Route", firstWaypoint=2)])


def scene():
    levels = [wave_one(), wave_two(), wave_three()] + [level("Wave%d" % n, n, "Wave %d" % n) for n in range(4, 11)]
    towers = [level("Tower%d" % n, 20 + n, "Tower wave %d" % n, parent="TowerVillage/") for n in range(1, 4)]
    hub_obj = generate.hub_object(
        [lv["name"] for lv in levels], survival.DIFFICULTY_ROWS, isSurvivalMode=True,
        survivalModePosition=["Starts/Ziyou", "Starts/Bellum", "Starts/Turrim"],
        groundVillage="GroundVillage", towerVillage="TowerVillage",
        towerLevels=["TowerVillage/" + t["name"] for t in towers])
    return generate.scene_file("SurvivalFixture", [
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "NavMeshSource"}, {"type": "BoxCollider", "size": [80, 1, 80]}]},
            {"name": "Starts", "children": [
                {"name": "Ziyou", "position": [0, 0, -10]},
                {"name": "Bellum", "position": [5, 0, -10]},
                {"name": "Turrim", "position": [-5, 0, -10], "rotation": [0, 90, 0]}]},
            {"name": "GroundVillage", "active": False},
            {"name": "TowerVillage", "active": False, "children": towers},
            hub_obj,
            survival_hud.player(),
            survival_hud.hud_instance("SurvivalFixture"),
        ] + levels)


def main():
    jsonout.write(SCENE, scene())
    print("wrote " + os.path.relpath(SCENE, generate.ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
