#!/usr/bin/env python3
"""Writes assets/scenes/mode_two.json, scene 3: the five traffic-school levels.

A small town: a main street running north (+Z) with two cross streets at
z = 40 (the traffic-light junction) and z = 100. The car drives on the right
lane (x = 2 going north, z = 102 going west after the left turn).

  level 1  left turn        "Turn" before the z = 100 junction
  level 2  stop line        "Break" at z = 40
  level 3  traffic lights   "Signal" at the z = 40 junction, then a left "Turn"
  level 4  zebra crossing   "Zebra" at z = 50 with two walkers (shown when the cutscene ends)
  level 5  double line      "Line" along the centre line, "Signal" at z = 40

Every level also has a "Check" checkpoint, a "Finish" with its parking pose
as child 0, and a "Route" for the autopilot that obeys the level's rule;
levels 2 and 5 have a "Death" hazard off the road.

Each level opens with a cutscene on a demonstration road at x = 300: one
root per level under CutScenes, whose Animator calls the cutscene events at
its keyframes; the last one ends the cutscene.

Run it after changing the scene and commit both files.
"""

from scene_kit import (PANEL_X, audio, button, comp, full_rect, indicator_glow, indicator_lamps,
                       mesh, obj, panel, readable_on, rect, text, write_scene)

GC = "GameController"

STATEMENTS = [
    "Switch on the left indicator before you turn left.",
    "Stop fully at the stop line: hold the brake.",
    "Wait at the traffic lights, then turn left.",
    "Give way to people on the zebra crossing.",
    "Never cross the double line.",
]
RULES = ["Left turn", "Stop line", "Traffic lights", "Zebra crossing", "Double line"]
SIGN_COLORS = ["#f4a261ff", "#e63946ff", "#2a9d8fff", "#f1faeeff", "#ffd166ff"]
# The sign of each level's rule, as the shell draws it.
SIGN_SPRITES = ["sign_turn", "sign_stop", "sign_lights", "sign_zebra", "sign_double_line"]

# Keyframe events of each cutscene, [time, operation]; the last one ends it.
CUTSCENE_EVENTS = [
    [[1.0, "LoadScene"], [3.0, "Indicator"]],
    [[1.0, "LoadScene2"], [3.5, "Brake"]],
    [[1.0, "LoadScene3"]],
    [[1.0, "LoadScene4"], [2.0, "WalkCitizen"]],
    [[1.0, "LoadScene5"], [3.0, "Signal"]],
]


def gp(op, *arg):
    return [GC, f"GamePlayController.{op}", *arg]


def volume(name, tag, position, size, children=(), components=(), active=True, rotation=None):
    """A trigger volume: a static trigger box, drawn as a thin translucent slab."""
    pose = {"tag": tag, "position": list(position)}
    if rotation is not None:
        pose["rotation"] = list(rotation)
    own = [comp("BoxCollider", size=list(size), isTrigger=True),
           comp("Mesh", shape="box", size=[size[0], 0.05, size[2]], color="#ffffff30"),
           *components]
    return obj(name, own, children, active=active, **pose)


def marker(name, position, heading=0):
    return obj(name, position=list(position), rotation=[0, heading, 0])


def route(points):
    return obj("Route", children=[marker(f"P{i}", p) for i, p in enumerate(points)],
               tag="Route")


def finish(position, heading):
    x, y, z = position
    # The parking pose, 2 m on from the volume's centre.
    dx, dz = {0: (0, 2), -90: (-2, 0)}[heading]
    return volume("Finish", "Finish", position, (6, 3, 6),
                  [marker("ParkingPose", (dx, 0, dz), 0)], rotation=[0, heading, 0])


def checkpoint(position, size=(8, 3, 4)):
    return volume("Check", "Check", position, size)


def hazard(position):
    """A construction pit off the road; its barrier sinks as the car falls in."""
    return volume("Pit", "Death", position, (4, 3, 4), components=[
        comp("Animator", states=[["Death", 1.0, False, [],
                                  ["scale", [1, 1, 1], [1, 0.2, 1]]]])],
        children=[mesh("Barrier", "box", (4, 1, 0.3), "#e76f51ff", (0, 0.5, -2))])


def walker(name, x, z, color, walk_to):
    """A pedestrian with a "Walk" state that carries it across the road."""
    return obj(name, [
        comp("Mesh", shape="cylinder", size=[0.5, 1.7, 0.5], color=color),
        comp("Animator", states=[["Walk", 6.0, False, [],
                                  ["position", [x, 0.85, z], [walk_to, 0.85, z]]]]),
    ], position=[x, 0.85, z])


def level(i):
    start = marker("Start", (2, 0, 0), 0)
    west = [(-20, 0, 102), (-50, 0, 102)]
    if i == 1:
        content = [
            volume("LeftTurn", "Turn", (2, 0, 92), (8, 3, 10)),
            checkpoint((2, 0, 50)),
            finish((-45, 0, 102), -90),
            route([(2, 0, 20), (2, 0, 60), (2, 0, 102), *west]),
        ]
    elif i == 2:
        content = [
            volume("StopLine", "Break", (2, 0, 40), (8, 3, 14), children=[
                mesh("Line", "box", (4, 0.03, 0.4), "#f1faeeff", (0, 0.03, 6))]),
            checkpoint((2, 0, 70)),
            hazard((14, 0, 60)),
            finish((2, 0, 112), 0),
            route([(2, 0, 30), (2, 0, 80), (2, 0, 124)]),
        ]
    elif i == 3:
        content = [
            volume("Junction", "Signal", (2, 0, 40), (8, 3, 8)),
            checkpoint((2, 0, 65)),
            volume("LeftTurn", "Turn", (2, 0, 92), (8, 3, 10)),
            finish((-45, 0, 102), -90),
            route([(2, 0, 20), (2, 0, 60), (2, 0, 102), *west]),
        ]
    elif i == 4:
        # Child 0 is shown when the cutscene ends: the crossing with its walkers.
        content = [
            obj("Crossing", active=False, children=[
                volume("Zebra", "Zebra", (2, 0, 50), (8, 3, 4), children=[
                    walker("Walker1", -3, -1, "#264653ff", 3),
                    walker("Walker2", -4, 1, "#e9c46aff", 4),
                ]),
                *[mesh(f"Stripe{k}", "box", (0.6, 0.03, 4), "#f1faeeff", (-3 + 1.2 * k, 0.03, 50))
                  for k in range(6)],
            ]),
            checkpoint((2, 0, 80)),
            finish((2, 0, 112), 0),
            route([(2, 0, 30), (2, 0, 80), (2, 0, 124)]),
        ]
    else:
        content = [
            volume("DoubleLine", "Line", (0, 0, 75), (0.4, 3, 30), children=[
                mesh("LineA", "box", (0.12, 0.03, 30), "#ffd166ff", (-0.12, 0.03, 0)),
                mesh("LineB", "box", (0.12, 0.03, 30), "#ffd166ff", (0.12, 0.03, 0))]),
            volume("Junction", "Signal", (2, 0, 40), (8, 3, 8)),
            checkpoint((2, 0, 95)),
            hazard((-14, 0, 80)),
            finish((2, 0, 112), 0),
            route([(2, 0, 30), (2, 0, 80), (2, 0, 124)]),
        ]
    # Content first: child 0 of level 4's root is its crossing.
    return obj(f"Level{i}", children=[*content, start], active=False)


def demo_car(i, path_points):
    """The demonstration car: drives in by its tween, then (level 1) along its path."""
    x0 = 300
    return obj("DemoCar", [
        comp("Mesh", shape="box", size=[1.8, 1.2, 4], color="#457b9dff"),
        comp("Rigidbody", isKinematic=False, mass=1200),
        comp("Tween", property="position", **{"from": [x0 + 2, 0, -20]}, to=[x0 + 2, 0, 0],
             duration=2.0, ease="inOutSine"),
        comp("MovePathScript", enabled=False, PathFollow=f"CutScenes/CutScene{i}/Path",
             speed=6.0, pathName=f"demo{i}"),
    ], [
        mesh("LeftLamp", "box", (0.3, 0.3, 0.2), "#ffb703ff", (-0.8, 0.3, -2.05)),
        mesh("RightLamp", "box", (0.3, 0.3, 0.2), "#ffb703ff", (0.8, 0.3, -2.05)),
    ], active=False, position=[x0 + 2, 0, -20])


def cutscene(i):
    x0 = 300
    path_points = [(x0 + 2, 0, 12), (x0 + 2, 0, 24), (x0 - 8, 0, 26), (x0 - 20, 0, 26)]
    path = obj("Path", [comp("EditorPath",
                             path_objs=[f"CutScenes/CutScene{i}/Path/W{k}"
                                        for k in range(len(path_points))])],
               [marker(f"W{k}", p) for k, p in enumerate(path_points)])
    kids = []
    if i == 4:
        kids += [walker("Walker1", x0 - 4, 14, "#264653ff", x0 + 4),
                 walker("Walker2", x0 - 5, 16, "#e9c46aff", x0 + 5)]
    kids += [
        obj("Cam1", [comp("Camera", fov=55.0, background="#8ecae6ff")],
            position=[x0 + 12, 8, -10], rotation=[25, -40, 0]),
        obj("Cam2", [comp("Camera", fov=50.0, background="#8ecae6ff")], active=False,
            position=[x0 - 10, 6, 4], rotation=[20, 60, 0]),
        demo_car(i, path_points),
        path,
    ]
    events = CUTSCENE_EVENTS[i - 1]
    length = events[-1][0] + 0.5
    root = f"CutScenes/CutScene{i}"
    return obj(f"CutScene{i}", [
        comp("Animator", defaultState="Cutscene",
             states=[["Cutscene", length, False, events]]),
        comp("CutSceneAnimatorController", RccCamera="RccCamera", Cam1=f"{root}/Cam1",
             Cam2=f"{root}/Cam2", Player=f"{root}/DemoCar"),
    ], kids, active=False)


def cutscene_road():
    return obj("DemoRoad", children=[
        mesh("Asphalt", "box", (8, 0.04, 60), "#3d405bff", (300, 0.02, 10)),
        mesh("Cross", "box", (40, 0.04, 8), "#3d405bff", (290, 0.02, 26)),
    ])


def town():
    roads = [
        mesh("MainStreet", "box", (8, 0.04, 150), "#3d405bff", (0, 0.02, 60)),
        mesh("FirstStreet", "box", (130, 0.04, 8), "#3d405bff", (-25, 0.02, 40)),
        mesh("SecondStreet", "box", (130, 0.04, 8), "#3d405bff", (-25, 0.02, 102)),
        mesh("Grass", "plane", (260, 1, 220), "#6a994eff", (-20, 0, 60)),
    ]
    houses = [mesh(f"House{k}", "box", (10, 6, 10), c, (x, 3, z))
              for k, (x, z, c) in enumerate([(14, 20, "#f4a261ff"), (-14, 20, "#e9c46aff"),
                                             (14, 70, "#2a9d8fff"), (-16, 70, "#e76f51ff"),
                                             (14, 125, "#a8dadcff"), (-30, 125, "#f4a261ff")])]
    lights = obj("TrafficLights", active=False, children=[
        mesh("PoleEast", "box", (0.3, 4, 0.3), "#2b2d42ff", (5, 2, 35), children=[
            mesh("Green", "cylinder", (0.5, 0.5, 0.5), "#52b788ff", (0, 1.6, 0))]),
        mesh("PoleWest", "box", (0.3, 4, 0.3), "#2b2d42ff", (-5, 2, 45), children=[
            mesh("Red", "cylinder", (0.5, 0.5, 0.5), "#e63946ff", (0, 1.6, 0))]),
    ])
    clock = obj("TownClock", [comp("Text3D", text="00:00:00", size=1.2, color="#f1faeeff"),
                              comp("Clocks")], position=[-9, 7, 70], rotation=[0, 90, 0])
    return obj("ENV", children=[*roads, *houses, lights, clock], active=False)


def player_car():
    lamps, blinker = indicator_lamps("PlayerCar", 1.8, 4.0, 0.2)
    return obj("PlayerCar", [
        comp("Mesh", shape="box", size=[1.8, 1.2, 4], color="#e63946ff"),
        comp("Rigidbody", mass=1200, drag=0.1),
        comp("BoxCollider", size=[1.8, 1.2, 4]),
        comp("VehicleController", maxSpeed=12),
        comp("DrivingPlayerController", FinishCam="PlayerCar/FinishRig/FinishCam",
             HeadLights="PlayerCar/HeadLights", DancingObj="PlayerCar/Celebration"),
        comp("CoinParticles", Coins="Canvas/HUD/LevelCoins", CoinParticle="Canvas/CoinBurst"),
        blinker,
    ], [
        *lamps,
        obj("HeadLights", active=False, children=[
            mesh("Left", "box", (0.3, 0.2, 0.1), "#fefae0ff", (-0.6, 0.2, 2.05)),
            mesh("Right", "box", (0.3, 0.2, 0.1), "#fefae0ff", (0.6, 0.2, 2.05))]),
        obj("Celebration", [comp("ParticleBurst", effect="confetti", duration=3.0)],
            active=False, position=[0, 2, 0]),
        obj("FinishRig", [comp("FinishCamMove", RotateCamera="PlayerCar/FinishRig",
                               Player="PlayerCar", CheckForRotate=True, speed=40.0)], [
            obj("FinishCam", [comp("Camera", fov=55.0, depth=2, background="#8ecae6ff")],
                active=False, position=[0, 4, -9], rotation=[18, 0, 0]),
        ]),
    ], position=[2, 0, 0])


def drive_button(name, action, label, position, size=(110, 110), sprite="button_grey"):
    """An on-screen pedal or arrow, anchored to the bottom edge, with its label."""
    return obj(name, [rect(position, size, anchorMin=(0.5, 0), anchorMax=(0.5, 0)),
                      comp("Image", sprite=sprite, color="#ffffffcc"),
                      comp("DriveButton", action=action)],
               [obj("Label", [full_rect(), comp("Text", text=label, fontSize=24,
                                                 color="#1d3557ff")])])


def pedals():
    return [drive_button("Throttle", "throttle", "GO", (540, 90), sprite="pedal_green"),
            drive_button("Reverse", "reverse", "R", (400, 90)),
            drive_button("Brake", "brake", "BRAKE", (260, 90), sprite="pedal_red")]


def controls():
    buttons = obj("Buttons", [full_rect()], [
        drive_button("Left", "left", "", (-540, 90), sprite="arrow_left"),
        drive_button("Right", "right", "", (-400, 90), sprite="arrow_right"),
        *pedals(),
        drive_button("Handbrake", "handbrake", "P", (540, 220), (110, 80)),
    ])
    wheel = obj("Wheel", [full_rect()], [
        obj("SteeringWheel", [rect((-450, 130), (220, 220), anchorMin=(0.5, 0),
                                   anchorMax=(0.5, 0)),
                              comp("Image", sprite="steering_wheel", color="#ffffffc0"),
                              comp("SteeringWheel", maxAngle=270)]),
        *pedals(),
    ], active=False)
    indicators = [
        button("IndicatorLeft", "", [["Canvas/Controls", "VehicleControls.IndicatorLeft"]],
               (-120, -300), (90, 70), sprite="arrow_left_orange", color="#b8b8b8ff",
               extra_children=[indicator_glow("left")]),
        button("Hazard", "!", [["Canvas/Controls", "VehicleControls.Hazard"]], (0, -300),
               (90, 70)),
        button("IndicatorRight", "", [["Canvas/Controls", "VehicleControls.IndicatorRight"]],
               (120, -300), (90, 70), sprite="arrow_right_orange", color="#b8b8b8ff",
               extra_children=[indicator_glow("right")]),
    ]
    return obj("Controls", [full_rect(), comp("VehicleControls",
                                              touchButtons="Canvas/Controls/Buttons",
                                              steeringWheel="Canvas/Controls/Wheel"),
                            comp("IndicatorLamps", left=["Canvas/Controls/IndicatorLeft/Lit"],
                                 right=["Canvas/Controls/IndicatorRight/Lit"],
                                 tick="Audio/IndicatorTick")],
               [buttons, wheel, *indicators])


def hud():
    """The top row in the parking levels' style: dark bars, each with an icon or a caption
    and its value; its left end (level, timer, pause) a row lower, under the top-left banner
    slot (scene_kit.py). The texts the game writes stay where the level binds them
    (HUD/LevelNum, Timer, Balance, LevelCoins)."""
    bar = "#1d3557cc"

    def backing(name, position, icon=None, caption=None):
        parts = []
        if icon:
            parts.append(obj("Icon", [rect((-70, 0), (40, 40)),
                                      comp("Image", sprite=icon, color="#ffffffff"
                                           if icon != "coin" else "#ffd166ff")]))
        if caption:
            parts.append(text("Caption", caption, (-45, 0), (100, 50), font=22,
                              color="#a8dadcff"))
        return obj(name, [rect(position, (190, 56)), comp("Image", sprite="bar", color=bar)],
                   parts)

    return obj("HUD", [full_rect()], [
        backing("LevelBar", (-520, 235)),
        backing("TimerBar", (-310, 235), icon="clock_dial"),
        backing("EarnedBar", (262, 320), caption="EARNED"),
        backing("BalanceBar", (455, 320), icon="coin"),
        text("LevelTitle", "LEVEL", (-560, 235), (100, 50), font=24, color="#a8dadcff"),
        text("LevelNum", "1", (-470, 235), (60, 50), font=34),
        text("Timer", "180", (-290, 235), (130, 50), font=30),
        text("Balance", " 0", (475, 320), (130, 50), font=30),
        text("LevelCoins", "0", (300, 320), (100, 50), font=30, color="#ffd166ff"),
        text("Instruction", "", (0, 180), (1000, 50), font=28),
        button("PauseBtn", "II", [gp("Pause")], (-580, 160), (80, 70)),
        button("ControlBtn", "Wheel", [gp("ChangeControl")], (-580, 70), (80, 70), font=20),
        obj("SeatBeltBtn", [
            rect((580, 160), (90, 90)),
            comp("Image", sprite="seatbelt_red", color="#ffffffff"),
            comp("Button", onClick=[gp("CloseBelt")]),
            comp("Tween", property="scale", **{"from": [1, 1, 1]}, to=[1.15, 1.15, 1],
                 duration=0.5, loop="yoyo", ease="inOutSine", autoPlay=True),
        ], [obj("Label", [full_rect(), comp("Text", text="BELT", fontSize=22,
                                            color=readable_on("#ffffffff", "seatbelt_red"))])]),
    ])


def canvas():
    warning = obj("RuleWarning", [
        rect((0, 150), (900, 120)),
        comp("Image", sprite="panel", color="#1d3557e6"),
        comp("Text", text="", fontSize=30, color="#f1faeeff", align="center"),
    ], [obj(f"Sign{i}", [rect((-400, 0), (90, 90)),
                         comp("Image", sprite=SIGN_SPRITES[i - 1], color=SIGN_COLORS[i - 1])],
            active=False) for i in range(1, 6)], active=False)
    statement = panel("Statement", [
        text("Rule", "Rule of the road", (0, 200), (900, 70), font=48),
        *[obj(f"Sign{i}", [rect((0, 40), (180, 180)),
                           comp("Image", sprite=SIGN_SPRITES[i - 1], color=SIGN_COLORS[i - 1])],
              [text("Name", RULES[i - 1], (0, -130), (600, 50), font=34)], active=False)
          for i in range(1, 6)],
    ], color="#0b132bcc")
    # The panels come with the 300x250 banner at the top right and the one
    # along the bottom: their content keeps to the room left (scene_kit.py).
    x = PANEL_X
    complete = panel("CompletePanel", [
        text("Title", "Level complete!", (x, 200), (520, 80), font=56),
        text("Reward", "+250 coins", (x, 110), (520, 50), font=34, color="#ffd166ff"),
        button("Next", "Next", [gp("Next")], (x, -20)),
        button("Restart", "Restart", [gp("Restart")], (x - 160, -140)),
        button("Home", "Home", [gp("Home")], (x + 160, -140)),
    ])
    fail = panel("FailPanel", [
        text("Title", "Level failed", (x, 200), (520, 80), font=56),
        button("Restart", "Restart", [gp("Restart")], (x - 160, -60)),
        button("Home", "Home", [gp("Home")], (x + 160, -60)),
    ], color="#6a040fe6")
    pause = panel("PausePanel", [
        text("Title", "Paused", (x, 200), (520, 80), font=56),
        button("Resume", "Resume", [gp("Resume")], (x, 40)),
        button("Restart", "Restart", [gp("Restart")], (x - 160, -100)),
        button("Home", "Home", [gp("Home")], (x + 160, -100)),
    ])
    engine = button("EngineBtn", "START", [gp("LetsStarted"),
                                           ["Canvas/EngineBtn", "Object.SetActive", False]],
                    (0, -120), (220, 100), sprite="start_button_red", color="#ffffffff")
    engine["active"] = False  # shown when the cutscene ends
    seat_belt = obj("SeatBelt", [rect((0, 0), (500, 160)),
                                 comp("Image", sprite="seatbelt_on", color="#2a9d8fe0")],
                    [text("Label", "Seat belt fastened", (0, 0), (480, 60), font=34)],
                    active=False)
    check = obj("CheckParticle", [rect((0, 60), (300, 300)),
                                  comp("Image", sprite="check_sparkle", color="#ffd166c0"),
                                  comp("ParticleBurst", effect="sparkle", duration=1.0,
                                       playOnEnable=True)],
                active=False)
    # The coins of a reward fly from the rule message to the level's coin counter.
    burst = obj("CoinBurst", [rect((0, 150), (200, 200)),
                              comp("ParticleBurst", effect="coins", duration=1.0,
                                   flyTo="Canvas/HUD/LevelCoins")])
    return obj("Canvas", [full_rect()], [
        obj("TimerRoot", [full_rect()], [obj("Clock", [
            rect((-300, 320), (200, 50)), comp("TimeCounter", levelTime="Canvas/HUD/Timer")])]),
        hud(), controls(), burst, check, warning, statement, engine, seat_belt,
        complete, fail, pause,
        obj("CoinHud", [comp("coinCounter", CoinText="Canvas/HUD/Balance")]),
    ])


def game_controller():
    warning = "Canvas/RuleWarning"
    return obj(GC, [comp(
        "GamePlayController",
        CompletePanel="Canvas/CompletePanel", FailPanel="Canvas/FailPanel",
        PausePanel="Canvas/PausePanel", StatmentPanel="Canvas/Statement", ENV="ENV",
        Instructiontxt=warning, levelStatment="Canvas/HUD/Instruction", RccCamera="RccCamera",
        TrafficLights="ENV/TrafficLights", stamentWaning=warning,
        Signals=[f"{warning}/Sign{i}" for i in range(1, 6)],
        GPMusic="Audio/GPMusic", FinishMusic="Audio/FinishMusic", controlNumb=0,
        Controlls="Canvas/Controls", CheckParticle="Canvas/CheckParticle",
        EngineBtn="Canvas/EngineBtn", CheckSound="Audio/CheckSound", SeatBelt="Canvas/SeatBelt",
        Seatbeltbtn="Canvas/HUD/SeatBeltBtn", GreenSeat="seatbelt_green", Menu=0,
        Enginesound="Audio/EngineSound")])


def sounds():
    gp_music = audio("GPMusic", "drive_music", loop=True, play_on_awake=True, length=60.0)
    gp_music["active"] = False
    finish_music = audio("FinishMusic", "finish_music", play_on_awake=True, length=6.0)
    finish_music["active"] = False
    engine = audio("EngineSound", "engine_start", play_on_awake=True, length=3.0)
    engine["active"] = False
    return obj("Audio", children=[gp_music, finish_music, engine,
                                  audio("CheckSound", "checkpoint", length=0.6),
                                  audio("IndicatorTick", "indicator_tick", length=0.04,
                                        volume=0.7)])


def main():
    levels = obj("Levels", children=[level(i) for i in range(1, 6)])
    objects = [
        # What the scene received from the menu, for the automation.
        obj("CarryOverProbe", [comp("CarryOverProbe")]),
        game_controller(),
        obj("LevelLoad", [comp("LevelLoad", levels=[f"Levels/Level{i}" for i in range(1, 6)],
                               LevelNum="Canvas/HUD/LevelNum",
                               CarPosition=[f"Levels/Level{i}/Start" for i in range(1, 6)])]),
        obj("CutSceneController", [comp(
            "CutSceneController", Scenes=[f"CutScenes/CutScene{i}" for i in range(1, 6)],
            Statement="Canvas/Statement",
            Signals=[f"Canvas/Statement/Sign{i}" for i in range(1, 6)])]),
        obj("RccCamera", [comp("Camera", fov=60.0, background="#8ecae6ff"),
                          comp("DrivingCamera", distance=7.0, height=3.2)],
            position=[2, 3.2, -7]),
        town(),
        levels,
        obj("CutScenes", children=[cutscene_road(), *[cutscene(i) for i in range(1, 6)]]),
        player_car(),
        sounds(),
        canvas(),
        # Above the indicators, between the arrows and the pedals.
        obj("Typewriter", [rect((0, -185), (700, 50), anchorMin=(0.5, 0.5),
                                anchorMax=(0.5, 0.5)),
                           comp("Text", text="", fontSize=28, color="#f1faeeff"),
                           comp("TypeWriterEffect", delay=0.1, LevelStatement=STATEMENTS)]),
    ]
    write_scene("mode_two.json", "mode-two levels", objects)


if __name__ == "__main__":
    main()
