"""The traffic school's lessons, one row each: the table the scene generator
(mode_two.py, and menu.py for the level map) builds the lessons from, and so
what the game plays - it counts its lessons by the level roots the scene
holds. A lesson added here is a row; its scene is made by running both
scripts. mode_two.py checks that each lesson is longer and holds more rules
than the one before.
"""

N, E, S, W = (0, 1), (1, 0), (0, -1), (-1, 0)

DOUBLE_LINE = ((70, 110), (70, 150))  # East Street, from and to

# The lessons. start: (x, z) of the road's centre and the heading;
# nodes: the junctions the route goes through, in order; end: (x, z) on the
# last road. rules, by kind, each where it stands:
#   turn: node (a left turn there)     stop: node (the stop line before it)
#   signal: node (the lights)          zebra: crossing   line: the double line
# pits: (x, z) of a roadworks pit, in the lane of the oncoming traffic.
# statement: the typed instruction (it fits the typed line, 900 px at 28 px type, in one
# line); rule and sign: the rule's name and its sign (sprite, colour) on the statement;
# cutscene: the lesson's demonstration (see CUTSCENES below).
LEVELS = [
    dict(title="Left turn", start=((0, -14), N), nodes=[(0, 40)], end=(-46, 40),
         turn=[(0, 40)],
         statement="Switch on the left indicator before you turn left.", rule="Left turn",
         sign=("sign_turn", "#f4a261ff"),
         cutscene=dict(heading=N, tween=((2, 12), (2, 24), 2.0), lamps="indicator",
                       path=[(2, 30), (2, 37), (0, 41), (-6, 42), (-14, 42), (-20, 42)],
                       spot=[[-4, 0, 40]], cam1=(-40, 34), cam2=(-50, 36),
                       events=[[1.0, "LoadScene"], [3.0, "Indicator"]])),
    dict(title="Stop line", start=((-70, 52), N), nodes=[(-70, 100), (-70, 160), (0, 160)],
         end=(0, 206), stop=[(-70, 100)], turn=[(0, 160)], pits=[(-72, 132)],
         statement="At the stop line, brake until the car stands still.", rule="Stop line",
         sign=("sign_stop", "#e63946ff"),
         cutscene=dict(heading=N, tween=((-68, 76), (-68, 90.5), 3.0), lamps="brake",
                       spot=[[-63, 2.5, 93]], cam1=(-35, 28), cam2=(-30, 30),
                       events=[[1.0, "LoadScene2"], [4.2, "Brake"]])),
    dict(title="Traffic lights", start=((0, -14), N), nodes=[(0, 40), (0, 100), (0, 160),
                                                            (70, 160)],
         end=(70, 206), signal=[(0, 100)], stop=[(0, 160)], turn=[(70, 160)],
         pits=[(35, 162)],
         statement="Lights, stop line, left turn: one rule at a time.", rule="Traffic lights",
         sign=("sign_lights", "#2a9d8fff"),
         cutscene=dict(heading=N, tween=((2, 76), (2, 90.3), 3.0), lamps="indicator",
                       spot=[[5, 4.2, 105], [4.8, 2.0, 93]], cam1=(30, 22), cam2=(25, 24),
                       events=[[1.0, "LoadScene"], [4.2, "Signal"]])),
    dict(title="Zebra crossing", start=((70, 52), N),
         nodes=[(70, 100), (0, 100), (-70, 100), (-70, 160), (-70, 220)], end=(-28, 220),
         turn=[(70, 100)], signal=[(0, 100)], zebra=[(-70, 130)], stop=[(-70, 160)],
         statement="Stop at the zebra: people crossing go first.", rule="Zebra crossing",
         sign=("sign_zebra", "#f1faeeff"),
         cutscene=dict(heading=N, tween=((-68, 110), (-68, 124.5), 3.0), lamps="indicator",
                       spot=[[-75, 0, 130], [-65, 1.7, 130]], cam1=(40, 30), cam2=(35, 30),
                       events=[[1.0, "LoadScene4"], [3.6, "WalkCitizen"]])),
    dict(title="Double line", start=((70, 208), S),
         nodes=[(70, 160), (70, 100), (70, 40), (0, 40), (0, 100), (-70, 100)], end=(-70, 56),
         line=[DOUBLE_LINE], stop=[(70, 100)], zebra=[(0, 70)], signal=[(0, 100)],
         turn=[(0, 100), (-70, 100)], pits=[(-35, 98)], oncoming=True,
         statement="Never cross the double line: cars come the other way.", rule="Double line",
         sign=("sign_double_line", "#ffd166ff"),
         cutscene=dict(heading=S, tween=((68, 136), (68, 109.5), 4.0), lamps="brake",
                       spot=[[72, 0, 112]], cam1=(160, 30), cam2=(165, 30),
                       events=[[1.0, "LoadScene5"], [5.2, "Brake"]], oncoming=((72, 96), (72, 150), 5.0))),
]
