#!/usr/bin/env python3
"""make_scenes.py OUT: the traffic-school scene and the menu, as
tools/scenes makes them, from a copy of the lesson table with a sixth lesson
added - a row and nothing else - written into OUT."""

import copy
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "scenes"))

import lessons  # noqa: E402

N, S, W = lessons.N, lessons.S, lessons.W
first = lessons.LEVELS[0]
# Up Main Street through the lights and two stop lines, left onto the top
# street, left again down West Street over two more stop lines.
lessons.LEVELS.append(dict(
    title="Final drive", start=((0, -14), N),
    nodes=[(0, 40), (0, 100), (0, 160), (0, 220), (-70, 220), (-70, 160), (-70, 100)],
    end=(-70, 56), stop=[(0, 40), (0, 160), (-70, 160), (-70, 100)], signal=[(0, 100)],
    turn=[(0, 220), (-70, 220)],
    statement="Every rule on one drive: show the examiner.", rule="Final drive",
    sign=("sign_plate", "#f1faeeff"), cutscene=copy.deepcopy(first["cutscene"])))

import menu  # noqa: E402
import mode_two  # noqa: E402

mode_two.main()
menu.main()
