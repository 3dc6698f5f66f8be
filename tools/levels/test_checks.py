#!/usr/bin/env python3
"""The generator's checks of the campaign levels, run on the town as generate.py builds it:
the shipped levels pass them, and a start left without cover or put inside a prop fails them.

    cd tools/levels && python3 -m unittest test_checks"""
import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generate  # noqa: E402
import hostage_objective  # noqa: E402
import levels  # noqa: E402
import props  # noqa: E402
import snow_levels  # noqa: E402
import snow_outpost  # noqa: E402
import town  # noqa: E402


def town_and_bodies():
    bodies = {name: make() for name, make in props.TEMPLATES.items()}
    root, segments, subsegments = town.environment()
    return root, bodies, segments, subsegments


def without(root, name):
    """The environment with every object of that name taken out."""
    root = copy.deepcopy(root)

    def prune(o):
        o["children"] = [c for c in o.get("children", []) if c.get("name") != name]
        for c in o["children"]:
            prune(c)
    prune(root)
    return root


class ShippedLevels(unittest.TestCase):
    def test_every_level_passes_every_check(self):
        problems, report = generate.check_levels(*town_and_bodies())
        self.assertEqual(problems, [])
        self.assertEqual(len(report), len(levels.LEVELS))

    def test_a_start_whose_cover_is_taken_away_is_reported(self):
        root, bodies, segments, subsegments = town_and_bodies()
        for cover, level in (("StartCoverWest", 2), ("StartCoverEast", 3), ("StartCoverNorth", 4)):
            with self.subTest(cover=cover):
                problems, _ = generate.check_levels(without(root, cover), bodies, segments, subsegments)
                self.assertTrue(any(p.startswith("level %d: no cover" % level) for p in problems), problems)

    def test_a_start_inside_a_prop_is_reported(self):
        saved = levels.LEVELS[0]["start"]
        # Level 1's start moved into the container that shields it.
        levels.LEVELS[0]["start"] = (-46, -74)
        try:
            problems, _ = generate.check_levels(*town_and_bodies())
        finally:
            levels.LEVELS[0]["start"] = saved
        self.assertTrue(any(p.startswith("level 1: start at (-46, -74) stands in") for p in problems), problems)


class HostageLevels(unittest.TestCase):
    """A hostage level's place as built must let the bottle fly and the pipe be seen."""

    def level(self, number):
        return next(lv for lv in levels.LEVELS if lv["number"] == number)

    def test_a_wall_in_the_bottles_way_is_reported(self):
        root, bodies, segments, subsegments = town_and_bodies()
        # A tall wall across the yard, north of the fires, in the bottle's way.
        wall = town.sized("env_wall", "InTheWay", (-140, 5, -30), (20, 10, 0.5))
        root["children"][2]["children"].append(wall)
        problems, _ = generate.check_levels(root, bodies, segments, subsegments)
        self.assertTrue(any(p.startswith("level 8: the molotov hits /Environment/Segment2_Outskirts/InTheWay")
                            for p in problems), problems)

    def test_a_trigger_that_cannot_see_the_pipe_is_reported(self):
        lv = self.level(8)
        saved = lv["hostageTrigger"]
        # Outside the yard's gate, behind its east wall.
        lv["hostageTrigger"] = dict(saved, center=(-121.5, 1.5, -37.5))
        try:
            problems, _ = generate.check_levels(*town_and_bodies())
        finally:
            lv["hostageTrigger"] = saved
        self.assertIn("level 8: no piece of the pipe is in view from the hostage trigger", problems)

    def test_a_place_no_scene_holds_is_refused(self):
        lv = dict(self.level(8), hostagePlace="Nowhere")
        with self.assertRaisesRegex(ValueError, "hostage place 'Nowhere' is none of .*OutskirtsYard"):
            hostage_objective.parts(lv, "Level8")
        del lv["hostagePlace"]
        with self.assertRaisesRegex(ValueError, "level 8: a hostage level names its \"hostagePlace\""):
            hostage_objective.parts(lv, "Level8")


class StartOutOfEarshot(unittest.TestCase):
    def rows(self, soldier_listen):
        return [dict(r, enemySoldierListenRange=soldier_listen) for r in generate.DIFFICULTY_ROWS]

    def test_the_longest_listening_range_of_the_rows_counts(self):
        # Level 1's nearest soldier is 49.6 m from its start.
        problems, _ = generate.check_levels(*town_and_bodies(), rows=self.rows(50))
        self.assertTrue(any(p.startswith("level 1: ") and "in earshot (50 m)" in p for p in problems), problems)
        hard_only = [dict(r) for r in generate.DIFFICULTY_ROWS]
        hard_only[-1]["enemySoldierListenRange"] = 50
        problems, _ = generate.check_levels(*town_and_bodies(), rows=hard_only)
        self.assertTrue(any(p.startswith("level 1: ") for p in problems), problems)

    def test_a_hidden_start_inside_the_sight_range_passes(self):
        # Soldiers see as far as the player shoots; behind cover the start stays unseen.
        rows = [dict(r, enemySoldierAttackRange=200) for r in generate.DIFFICULTY_ROWS]
        problems, _ = generate.check_levels(*town_and_bodies(), rows=rows)
        self.assertEqual(problems, [])


def outpost_and_bodies():
    bodies = {name: make() for name, make in props.TEMPLATES.items()}
    bodies.update({name: make() for name, make in snow_outpost.TEMPLATES.items()})
    root, segments, subsegments = snow_outpost.environment()
    return root, bodies, segments, subsegments


class TheTankOfTheFinale(unittest.TestCase):
    """Level 25's tank on the road north of the radar dome: its way must leave room for its hull,
    and its cannon, which needs no sight of the player, must not reach the start."""

    def tank_moved(self, route):
        lv = next(lv for lv in snow_levels.LEVELS if lv["number"] == 25)
        tank = next(s for s in lv["soldiers"] if s.get("kind") == "tank")
        # The shipped tank may stand (pos) or drive (route): the case drives it along `route`.
        saved = dict(tank)
        tank.pop("pos", None)
        tank["route"] = route
        try:
            return generate.check_levels(*outpost_and_bodies(), campaign=snow_levels)[0]
        finally:
            tank.clear()
            tank.update(saved)

    def test_the_shipped_outpost_levels_pass(self):
        problems, report = generate.check_levels(*outpost_and_bodies(), campaign=snow_levels)
        self.assertEqual(problems, [])
        self.assertEqual(len(report), len(snow_levels.LEVELS))

    def test_cases(self):
        cases = [
            # (what, route, the problem reported)
            ("brushing the dome", [(-28, 47), (28, 47)], "level 25: Tank at (-4, 47) passes within"),
            ("a man's width from the dome is not enough", [(-4.2, 40), (-4.2, 30)], "level 25: Tank at (-4.2, 40) passes within"),
            # Out of sight behind the store hut, but within its cannon's reach (60 m on Hard).
            ("within reach of the start", [(-20, 0), (-20, 5)], "level 25: Tank comes within"),
        ]
        for what, route, problem in cases:
            with self.subTest(what=what):
                problems = self.tank_moved(route)
                self.assertTrue(any(p.startswith(problem) for p in problems), problems)


class WhatCountsAsCover(unittest.TestCase):
    CASES = [
        # (what, centre, half extents, distance to the start, cover for it)
        ("sandbags close by", (2.0, 0.56, 0), (1.5, 0.56, 0.45), 0.5, True),
        ("sandbags too far", (9.0, 0.56, 0), (1.5, 0.56, 0.45), 7.5, False),
        ("a container", (3.0, 1.3, 0), (3.0, 1.3, 1.2), 0.0, True),
        ("a house", (4.0, 1.8, 0), (3.0, 1.8, 3.0), None, False),
        ("a barrier post", (1.0, 0.55, 0), (0.25, 0.55, 0.25), None, False),
        ("a single barrel", (1.0, 0.475, 0), (0.31, 0.475, 0.31), None, False),
        ("a tower platform", (1.0, 4.1, 0), (2.2, 0.1, 2.2), None, False),
    ]

    def test_cases(self):
        for what, centre, half, distance, counts in self.CASES:
            with self.subTest(what=what):
                box = generate.Box(centre, half, 0, what)
                found, d = generate.start_cover([box], 0.0, 0.0)
                self.assertEqual(found is box and d <= generate.START_COVER_REACH, counts)
                if distance is not None:
                    self.assertAlmostEqual(d, distance, places=3)


if __name__ == "__main__":
    unittest.main()
