#!/usr/bin/env python3
"""Writes assets/scenes/menu.json, scene 1: the intro, the main menu and its
panels, both garages with their 3D stages, the mode choice, both level maps
with their lock system, the loading panel, the menu's audio and its 3D
scenery.

Every panel but the intro and the main menu starts inactive; the menu
controller shows the intro (first visit of a run) or the main menu.
Run it after changing the menu and commit both files: the game loads the
JSON, never this script.
"""

from scene_kit import CARS as GARAGE_CARS
from scene_kit import (PANEL_X, audio, button, car_body, comp, full_rect, mesh, obj, panel, rect,
                       slider, text, write_scene)

CTRL = "MenuController"
CLICK = ["Audio/ClickSound", "AudioSource.Play"]

LINKS = {
    "rateUsUrl": "https://lplate.example/games/road-rally",
    "moreGamesUrl": "https://lplate.example/developer",
    "privacyUrl": "https://lplate.example/privacy",
    "thisGameUrl": "https://lplate.example/games/lplate",
}


# Every panel keeps its controls and texts clear of the banner slots the menu
# shows (scene_kit.py): slot 0 at the top left and slot 1 along the bottom on
# every screen, slot 2 at the top right with the settings and the quit
# confirmation. A control under a banner could not be pressed.

# The garages' back button, below the top-left banner.
BACK_AT = (-500, 230)


def menu_op(op, *arg):
    return [CTRL, f"MainMenuController.{op}", *arg]


def show(path, on):
    return [path, "Object.SetActive", on]


def intro():
    return panel("Meeter", [
        text("Title", "Start your engine", (0, 225), (520, 64), font=48),
        obj("Dial", [rect((0, 30), (320, 320)), comp("Image", sprite="meter_dial",
                                                     color="#f1faeeff")]),
        # Sweeps the dial while the meter counts: 120 steps of 0.035 s.
        obj("Needle", [rect((0, 30), (12, 140), pivot=(0.5, 0)),
                       comp("Image", sprite="meter_needle", color="#e63946ff"),
                       comp("Tween", property="rotation", **{"from": [0, 0, 120]},
                            to=[0, 0, -120], duration=4.2)]),
        text("MeterText", "0", (0, -30), (240, 70), font=60),
        text("Unit", "km/h", (0, -80), (200, 36), font=28, color="#a8dadcff"),
        button("StartBtn", "START", [menu_op("startEngine")], (0, -200), (220, 84),
               sprite="start_button_red", color="#ffffffff"),
        # Points at the start button until it is pressed.
        obj("Arrow", [rect((200, -200), (90, 60)),
                      comp("Image", sprite="arrow_left", color="#ffd166ff"),
                      comp("Tween", property="uiPosition", **{"from": [200, -200, 0]},
                           to=[240, -200, 0], duration=0.6, loop="yoyo", ease="inOutSine",
                           autoPlay=True)]),
    ], color="#0b132bff")


def main_menu():
    links = [("RateUs", "Rate us"), ("MoreGames", "More games"), ("Privacy", "Privacy"),
             ("MmAD1", "Our game")]
    return panel("MenuPanel", [
        text("Title", "L-PLATE", (0, 205), (480, 100), font=84),
        obj("SubtitlePill", [rect((0, 140), (330, 52)), comp("Image", sprite="panel",
                                                             color="#0b132bcc")],
            [text("Subtitle", "Driving School", (0, 0), (320, 44), font=36, color="#ffd166ff")]),
        button("Play", "Play", [menu_op("Play")], (0, 50), (320, 84), font=40),
        button("Setting", "Settings", [menu_op("Setting")], (0, -40), (320, 68)),
        button("Exit", "Exit", [menu_op("Exit")], (0, -122), (320, 68)),
        *[button(op, label, [menu_op(op)], (-450 + 300 * i, -205), (260, 52), font=26,
                 color="#1d3557ff")
          for i, (op, label) in enumerate(links)],
    ], color="#00000000", active=False)


# Settings and the quit confirmation come with the 300x250 banner in the top
# right corner: their content keeps to the space left of it (PANEL_X).
def settings():
    return panel("SettingPanel", [
        text("Title", "Settings", (PANEL_X, 205), (400, 70), font=56),
        text("MusicLabel", "Music", (PANEL_X, 120), (400, 44)),
        slider("Music", (PANEL_X, 72), (460, 40)),
        text("SfxLabel", "Effects", (PANEL_X, 0), (400, 44)),
        slider("SFX", (PANEL_X, -48), (460, 40)),
        button("Save", "Save", [menu_op("save")], (PANEL_X, -190), (280, 72)),
    ])


def quit_confirmation():
    return panel("ExitPanel", [
        text("Question", "Quit the game?", (PANEL_X, 100), (460, 70), font=52),
        button("Yes", "Yes", [menu_op("Yes")], (PANEL_X - 140, -40), (240, 72),
               color="#e63946ff"),
        button("No", "No", [menu_op("No")], (PANEL_X + 140, -40), (240, 72)),
    ])


# The garages. Each garage's component sits on its 3D stage under its panel
# (so the stage shows exactly while the panel does) and counts the stage's
# children in its arrow rule: one per item and four more, so that the next
# arrow stops at the last item - car 3 of 8 children, driver 2 of 7.
CAR_GARAGE = "Canvas/PlayerSelectionPanel"
DRIVER_GARAGE = "Canvas/CharacterPanel"
SHOWROOM = f"{CAR_GARAGE}/Showroom"
DRIVER_STAGE = f"{DRIVER_GARAGE}/DriverStage"

# The cars stand in a row in the garage room (x 52 to 68, away from the
# street the menu camera shows); the garage camera glides between them.
CAR_X = [54.6, 58.2, 61.8, 65.4]
CAR_Z = 8.0
CAMERA_POSE = {"y": 2.7, "z": 0.3, "rotation": [16, 0, 0]}
# As the parking levels' cars (mode_one.py), in garage order.
CARS = [("Hatchback", "#e63946ff"), ("Saloon", "#457b9dff"), ("Coupe", "#ffd166ff"),
        ("Pickup", "#2a9d8fff")]
DRIVERS = [("Learner", "#f4a261ff"), ("Instructor", "#1d3557ff"), ("Racer", "#e63946ff")]
DRIVER_X = -60.0


def garage_op(path, cls, op, *arg):
    return [path, f"{cls}.{op}", *arg]


def balance(name):
    """The coin balance in the top right corner; the garage writes the text."""
    return obj("Coins", [rect((480, 300), (240, 60)), comp("Image", sprite="coin_bar",
                                                           color="#0b132bcc")], [
        obj("CoinIcon", [rect((-85, 0), (40, 40)), comp("Image", sprite="coin",
                                                        color="#ffd166ff")]),
        text(name, " 0", (25, 0), (170, 50), font=34, color="#ffd166ff", align="left"),
    ])


def arrows(path, cls, op):
    click = garage_op(path, cls, "ClickSound")
    return [
        button("PreviousButton", "", [click, garage_op(path, cls, op, -1)], (-560, 40), (90, 120),
               sprite="arrow_left", color="#f1faeeff"),
        button("NextButton", "", [click, garage_op(path, cls, op, 1)], (560, 40), (90, 120),
               sprite="arrow_right", color="#f1faeeff"),
    ]


def price_tag(name):
    """The price tag; the garage switches it and writes its text."""
    return obj("PriceTag", [rect((-150, -110), (260, 60)), comp("Image", sprite="price_card",
                                                             color="#0b132bcc")],
               [text(name, "Free", (0, 0), (240, 50), font=34, color="#ffd166ff")])


def thumbnails(path, cls, items):
    """One thumbnail button per item: its own Image is the highlight frame
    (shown for the current item only), the picture and the name lie on it."""
    width = 200
    xs = [(i - (len(items) - 1) / 2) * (width + 20) for i in range(len(items))]
    thumbs = []
    for i, ((label, color), x) in enumerate(zip(items, xs)):
        picture = obj("Picture", [rect((0, 0), (width - 12, 58)),
                                  comp("Image", sprite="thumb_card", color=color)])
        thumbs.append(button(f"Thumb{i}", label, [garage_op(path, cls, "ClickSound"),
                                                  garage_op(path, cls, f"Car{i + 1}")],
                             (x, -195), (width, 70), sprite="thumb_frame", color="#f1faeeff",
                             font=26, extra_children=[picture], image_shown=(i == 0),
                             label_on=color))
    return obj("Thumbnails", [full_rect()], thumbs)


def indicators(count):
    """Page dots under the title: a grey dot per item, the current one lit (S1, S2, ...)."""
    xs = [(i - (count - 1) / 2) * 30 for i in range(count)]
    dots = [obj(f"Dot{i}", [rect((x, 0), (16, 16)), comp("Image", sprite="dot",
                                                         color="#f1faee55")])
            for i, x in enumerate(xs)]
    lit = [obj(f"S{i + 1}", [rect((x, 0), (18, 18)), comp("Image", sprite="dot",
                                                          color="#ffd166ff")], active=(i == 0))
           for i, x in enumerate(xs)]
    return obj("Indicators", [rect((0, 178), (200, 24))], dots + lit)


def pop_up(name, title, line):
    return obj(name, [rect((0, 40), (560, 170)), comp("Image", sprite="popup", color="#0b132bf0")],
               [text("Title", title, (0, 30), (520, 60), font=44, color="#ffd166ff"),
                text("Line", line, (0, -35), (520, 40), font=26)], active=False)


def garage_buy_button(path, cls):
    """Beside the select button's place, not on it: a double-click on Buy
    buys, and its second click must not press the Select that a purchase
    shows. Item 0, shown first, is free."""
    return button("BuyButton", "Buy", [garage_op(path, cls, "ClickSound"),
                                       garage_op(path, cls, "BuyMethod")],
                  (430, -110), (260, 64), color="#06d6a0ff", active=False)


def car(i, name, color):
    """A garage car as it drives in the levels (scene_kit.car_body), nose towards the
    camera (-Z); it stands, so its wheels and lamps need nothing to move them."""
    plan = next(p for p in GARAGE_CARS if p["name"] == name)
    assert plan["color"] == color, name
    model = obj("Model", children=car_body(plan), rotation=[0, 180, 0])
    return obj(f"Car{i}", children=[model], position=[CAR_X[i], 0.16, CAR_Z],
               rotation=[0, -12 if i % 2 else 12, 0])


def showroom():
    """The car garage's stage: four cars, their stands and spotlights, the
    camera poses and the garage camera (which starts at car 0's pose)."""
    y, z, rot = CAMERA_POSE["y"], CAMERA_POSE["z"], CAMERA_POSE["rotation"]
    stands = obj("Stands", children=[
        mesh(f"Stand{i}", "cylinder", (3.3, 0.16, 3.3), "#ced4daff", (x, 0.08, CAR_Z))
        for i, x in enumerate(CAR_X)])
    lights = obj("Spotlights", children=[
        mesh(f"Spot{i}", "cylinder", (0.9, 0.25, 0.9), "#fff3b0ff", (x, 6.2, CAR_Z))
        for i, x in enumerate(CAR_X)])
    poses = obj("Poses", children=[obj(f"Pose{i}", position=[x, y, z], rotation=rot)
                                   for i, x in enumerate(CAR_X)])
    cam = obj("GarageCamera", [comp("Camera", fov=50.0, depth=1, background="#343a40ff")],
              position=[CAR_X[0], y, z], rotation=rot)
    cars = [car(i, name, color) for i, (name, color) in enumerate(CARS)]
    fields = {
        "previousButton": f"{CAR_GARAGE}/PreviousButton",
        "nextButton": f"{CAR_GARAGE}/NextButton",
        "currentCar": 0,
        "SelectButton": f"{CAR_GARAGE}/SelectButton",
        "BuyButton": f"{CAR_GARAGE}/BuyButton",
        "PopUpEnough": f"{CAR_GARAGE}/PopUpEnough",
        "PopUpSuccess": f"{CAR_GARAGE}/PopUpSuccess",
        "CarCoins": f"{CAR_GARAGE}/PriceTag/CarCoins",
        "totalCoins": f"{CAR_GARAGE}/Coins/totalCoins",
        "myCam": f"{SHOWROOM}/GarageCamera",
        "Poses": [f"{SHOWROOM}/Poses/Pose{i}" for i in range(4)],
        **{f"S{i + 1}": f"{CAR_GARAGE}/Indicators/S{i + 1}" for i in range(4)},
        "Btns": [f"{CAR_GARAGE}/Thumbnails/Thumb{i}" for i in range(4)],
    }
    return obj("Showroom", [comp("playerSelection", **fields)],
               cars + [stands, lights, poses, cam])


def car_garage():
    cls = "playerSelection"
    return panel("PlayerSelectionPanel", [
        text("Title", "Car garage", (0, 225), (440, 64), font=52),
        indicators(4),
        button("PlayerBack", "Back", [garage_op(SHOWROOM, cls, "Back"), menu_op("PlayerBack")],
               BACK_AT, (200, 64)),
        balance("totalCoins"),
        *arrows(SHOWROOM, cls, "changeCar"),
        price_tag("CarCoins"),
        thumbnails(SHOWROOM, cls, CARS),
        # Select confirms the car, then the menu moves on to the driver garage.
        button("SelectButton", "Select", [garage_op(SHOWROOM, cls, "Next"),
                                          menu_op("SelectButton")], (150, -110), (260, 64)),
        garage_buy_button(SHOWROOM, cls),
        pop_up("PopUpEnough", "Not enough coins", "Win levels to earn more."),
        pop_up("PopUpSuccess", "Car unlocked!", "It is yours to drive."),
        showroom(),
    ], color="#00000000")


def driver_model(i, name, color):
    """A driver standing on the podium: legs, body, arms, head and hair,
    a cap or a helmet."""
    skin = "#e0ac69ff"
    legs = {0: "#264653ff", 1: "#6c757dff", 2: color}[i]
    parts = [mesh("LegLeft", "box", (0.22, 0.9, 0.26), legs, (-0.13, 0.45, 0)),
             mesh("LegRight", "box", (0.22, 0.9, 0.26), legs, (0.13, 0.45, 0)),
             mesh("ShoeLeft", "box", (0.24, 0.1, 0.34), "#212529ff", (-0.13, 0.05, -0.04)),
             mesh("ShoeRight", "box", (0.24, 0.1, 0.34), "#212529ff", (0.13, 0.05, -0.04)),
             mesh("Body", "box", (0.62, 0.8, 0.34), color, (0, 1.3, 0)),
             mesh("ArmLeft", "box", (0.15, 0.72, 0.18), color, (-0.4, 1.32, 0)),
             mesh("ArmRight", "box", (0.15, 0.72, 0.18), color, (0.4, 1.32, 0)),
             mesh("HandLeft", "box", (0.13, 0.14, 0.15), skin, (-0.4, 0.9, 0)),
             mesh("HandRight", "box", (0.13, 0.14, 0.15), skin, (0.4, 0.9, 0)),
             mesh("Neck", "cylinder", (0.16, 0.1, 0.16), skin, (0, 1.74, 0)),
             mesh("Head", "cylinder", (0.36, 0.4, 0.38), skin, (0, 1.96, 0),
                  children=[mesh(f"Eye{s}", "box", (0.05, 0.06, 0.02), "#1b1d1fff",
                                 (s * 0.08, 0.04, -0.19)) for s in (-1, 1)])]
    if i == 0:  # a learner: an L-plate on the chest
        parts += [mesh("Hair", "box", (0.44, 0.12, 0.44), "#7f5539ff", (0, 2.17, 0)),
                  mesh("LPlate", "box", (0.26, 0.26, 0.03), "#ffffffff", (0, 1.35, -0.2),
                       children=[mesh("L", "box", (0.08, 0.2, 0.02), "#e63946ff",
                                      (-0.03, 0, -0.02))])]
    elif i == 1:  # an instructor: white collar and a cap
        parts += [mesh("Collar", "box", (0.3, 0.2, 0.03), "#f1faeeff", (0, 1.6, -0.2)),
                  mesh("Cap", "box", (0.46, 0.14, 0.46), "#0b132bff", (0, 2.19, 0),
                       children=[mesh("Peak", "box", (0.4, 0.04, 0.2), "#0b132bff",
                                      (0, -0.05, -0.3))])]
    else:  # a racer: a helmet with a visor
        parts += [mesh("Helmet", "box", (0.5, 0.5, 0.5), "#f1faeeff", (0, 1.98, 0),
                       children=[mesh("Visor", "box", (0.38, 0.16, 0.03), "#0b132bff",
                                      (0, 0.02, -0.26))])]
    return obj(f"player{i + 1}", children=parts, position=[DRIVER_X, 0.3, 6],
               active=(i == 0))


def driver_stage():
    """The driver garage's stage: three drivers on one podium (only the
    current one shown), the floor, the backdrop and the stage camera, which
    draws over the garage camera."""
    fields = {
        "previousButton": f"{DRIVER_GARAGE}/PreviousButton",
        "nextButton": f"{DRIVER_GARAGE}/NextButton",
        "currentPlayer": 0,
        "SelectButton": f"{DRIVER_GARAGE}/SelectButton",
        "BuyButton": f"{DRIVER_GARAGE}/BuyButton",
        "PopUpEnough": f"{DRIVER_GARAGE}/PopUpEnough",
        "PopUpSuccess": f"{DRIVER_GARAGE}/PopUpSuccess",
        "PlayerCoins": f"{DRIVER_GARAGE}/PriceTag/PlayerCoins",
        "totalCoins": f"{DRIVER_GARAGE}/Coins/totalCoins",
        **{f"player{i + 1}": f"{DRIVER_STAGE}/player{i + 1}" for i in range(3)},
        **{f"S{i + 1}": f"{DRIVER_GARAGE}/Indicators/S{i + 1}" for i in range(3)},
        "Btns": [f"{DRIVER_GARAGE}/Thumbnails/Thumb{i}" for i in range(3)],
    }
    models = [driver_model(i, name, color) for i, (name, color) in enumerate(DRIVERS)]
    return obj("DriverStage", [comp("Characterselection", **fields)], models + [
        mesh("Podium", "cylinder", (2.4, 0.3, 2.4), "#ced4daff", (DRIVER_X, 0.15, 6)),
        mesh("Floor", "box", (30, 0.1, 20), "#495057ff", (DRIVER_X, 0.0, 4)),
        mesh("Backdrop", "box", (30, 12, 0.3), "#5e548eff", (DRIVER_X, 6, 9)),
        obj("DriverCamera", [comp("Camera", fov=45.0, depth=2, background="#343a40ff")],
            position=[DRIVER_X, 2.0, -2.6], rotation=[9, 0, 0]),
    ])


def driver_garage():
    cls = "Characterselection"
    return panel("CharacterPanel", [
        text("Title", "Driver garage", (0, 225), (440, 64), font=52),
        indicators(3),
        # Back to the car garage, with its scenery.
        button("Back", "Back", [garage_op(DRIVER_STAGE, cls, "ClickSound"),
                                garage_op(DRIVER_STAGE, cls, "Back"), show(DRIVER_GARAGE, False),
                                show(CAR_GARAGE, True), show("Grage", True)],
               BACK_AT, (200, 64)),
        balance("totalCoins"),
        *arrows(DRIVER_STAGE, cls, "changePlayer"),
        price_tag("PlayerCoins"),
        thumbnails(DRIVER_STAGE, cls, DRIVERS),
        # The confirm control: no menu operation leads on from here, so it
        # clicks, confirms the driver and switches the panels itself.
        button("SelectButton", "Next", [CLICK, garage_op(DRIVER_STAGE, cls, "Next"),
                                        show(DRIVER_GARAGE, False), show("Canvas/ModePanel", True)],
               (150, -110), (260, 64)),
        garage_buy_button(DRIVER_STAGE, cls),
        pop_up("PopUpEnough", "Not enough coins", "Win levels to earn more."),
        pop_up("PopUpSuccess", "Driver unlocked!", "Ready for the road."),
        driver_stage(),
    ], color="#00000000")


def mode_choice():
    return panel("ModePanel", [
        text("Title", "Choose a mode", (0, 225), (480, 70), font=56),
        button("Mode1", "Parking", [menu_op("Mode1")], (-220, 20), (380, 200), font=40),
        button("Mode2", "Traffic school", [menu_op("Mode2")], (220, 20), (380, 200), font=40),
        button("ModeBack", "Back", [menu_op("ModeBack")], (0, -205), (260, 64)),
    ])


def star_row(name, position, size, active=True):
    """Three star places; a StarRow lights as many as were earned."""
    return obj(name, [rect(position, (size * 3 + 20, size)), comp("StarRow")],
               [obj(f"Star{k}", [rect(((k - 1) * (size + 10), 0), (size, size)),
                                 comp("Image", sprite="star", color="#ffffff40")])
                for k in range(3)], active=active)


def level_button(i, x, y, mark_inside):
    """Level i's slot: the slot carries the button (and, on the parking map,
    the unlock mark beside it and the stars of a won level below it) and the
    bob that marks the newest unlocked level, off until the lock system
    switches it on. Only level 1 is open before any is won; the lock system
    opens the rest. The unlock mark is a play sign, not a tick: it says the
    level may be played, not that it was won."""
    mark = obj("Open", [rect((60, 45), (40, 40)), comp("Image", sprite="level_open_play",
                                                       color="#06d6a0ff")], active=False)
    b = button(f"level{i}", str(i), [menu_op("LevelSelection", f"level{i}")], (0, 0),
               (180, 140), sprite="level_button", color="#3d6f8fff", interactable=(i == 1),
               font=48, extra_children=[mark] if mark_inside else ())
    bob = comp("Tween", enabled=False, property="uiPosition", **{"from": [x, y, 0]},
               to=[x, y + 12, 0], duration=0.45, loop="yoyo", ease="inOutSine", autoPlay=True)
    if mark_inside:
        return obj(f"Slot{i}", [rect((x, y), (180, 140)), bob], [b])
    return obj(f"Slot{i}", [rect((x, y), (180, 140)), bob],
               [b, mark, star_row("Stars", (0, -92), 36, active=False)])


def parking_map():
    slots = [level_button(i + 1, -440 + 220 * (i % 5), 90 if i < 5 else -90, False)
             for i in range(10)]
    return panel("LevelPanel", [
        text("Title", "Parking levels", (0, 225), (480, 64), font=52),
        obj("Levels", [full_rect()], slots),
        button("LevelBack", "Back", [menu_op("LevelBack")], (0, -205), (260, 64)),
    ])


def traffic_school_map():
    slots = [level_button(i + 1, -440 + 220 * i, 0, True) for i in range(5)]
    return panel("LevelPanel2", [
        text("Title", "Traffic school", (0, 225), (480, 64), font=52),
        obj("Levels", [full_rect()], slots),
        button("Back", "Back", [menu_op("LevelBack"), show("Canvas/LevelPanel2", False)],
               (0, -205), (260, 64)),
    ])


def loading():
    # The count starts when the menu shows the panel.
    counter = comp("LoadingPanel", LoadText="Canvas/LoadingPanel/LoadText", Value=0)
    return panel("LoadingPanel", [
        text("Title", "Loading", (0, 60), (900, 80), font=56),
        text("LoadText", "0", (0, -30), (300, 80), font=56, color="#ffd166ff"),
        text("Percent", "%", (95, -30), (60, 80), font=40, color="#ffd166ff"),
    ], color="#0b132bff", components=[counter])


def fades():
    """The fade overlays of the menu's scenery fade (MenuSceneController)."""
    return [obj(name, [full_rect(), comp("Image", sprite="plain", color=color)], active=False)
            for name, color in (("FadeIN", "#000000ff"), ("FadeOut", "#00000088"))]


def lock_system():
    """Opens both maps as far as the progress store says, at the menu's start."""
    parking = "Canvas/LevelPanel/Levels"
    school = "Canvas/LevelPanel2/Levels"
    return obj("LockSystem", [comp(
        "LockSystem",
        LevelButton=[f"{parking}/Slot{i}/level{i}" for i in range(1, 11)],
        PNGs=[f"{parking}/Slot{i}/Open" for i in range(1, 11)],
        level2Btn=[f"{school}/Slot{i}/level{i}" for i in range(1, 6)]),
        comp("LevelStars", Rows=[f"{parking}/Slot{i}/Stars" for i in range(1, 11)])])


def menu_scene_controller():
    # Nothing starts its fade; it is here with its objects bound.
    return obj("MenuSceneController", [comp("MenuSceneController", FadeIN="Canvas/FadeIN",
                                            FadeOut="Canvas/FadeOut", Scene="Scenes",
                                            Scene2="Grage")])


def menu_scenery():
    grass, road, white = "#6a994eff", "#3d405bff", "#f1faeeff"
    return obj("Scenes", children=[
        mesh("Ground", "plane", (80, 1, 80), grass, (0, 0, 20)),
        mesh("Road", "box", (7, 0.04, 80), road, (0, 0.02, 20)),
        *[mesh(f"Stripe{i}", "box", (0.2, 0.05, 2), white, (0, 0.03, 2 + 6 * i)) for i in range(7)],
        mesh("LearnerCar", "box", (1.8, 0.7, 4.0), "#e63946ff", (-1.7, 0.55, 6),
             children=[mesh("Cabin", "box", (1.6, 0.55, 2.0), "#f1faeeff", (0, 0.6, -0.2)),
                       mesh("LPlate", "quad", (0.5, 0.5, 1), "#ffffffff", (0, 0.1, -2.02))]),
        *[mesh(f"House{i}", "box", (5, 4 + i, 5), color, (x, (4 + i) / 2, z))
          for i, (x, z, color) in enumerate([(-9, 14, "#f4a261ff"), (9, 18, "#e9c46aff"),
                                             (-10, 26, "#2a9d8fff"), (10, 30, "#264653ff")])],
        *[mesh(f"Tree{i}", "cylinder", (0.4, 2, 0.4), "#7f5539ff", (x, 1, z),
               children=[mesh("Crown", "box", (2, 2, 2), "#386641ff", (0, 1.8, 0))])
          for i, (x, z) in enumerate([(-5, 9), (5.5, 11), (-5.5, 20), (5, 24)])],
    ], active=False)


def garage_scenery():
    """The garage room the cars of the car garage stand in, at x 52 to 68,
    out of the menu camera's view."""
    wall, floor, x = "#adb5bdff", "#495057ff", 60
    return obj("Grage", children=[
        mesh("Floor", "box", (16, 0.1, 16), floor, (x, 0.05, 6)),
        mesh("BackWall", "box", (16, 7, 0.3), wall, (x, 3.5, 14)),
        mesh("LeftWall", "box", (0.3, 7, 16), wall, (x - 8, 3.5, 6)),
        mesh("RightWall", "box", (0.3, 7, 16), wall, (x + 8, 3.5, 6)),
        *[mesh(f"Lamp{i}", "box", (2.5, 0.1, 0.4), "#fff3b0ff", (lx, 6.4, 7))
          for i, lx in enumerate((x - 4, x, x + 4))],
    ], active=False)


def controller():
    fields = {
        "MenuPanel": "Canvas/MenuPanel",
        "PlayerSelectionPanel": "Canvas/PlayerSelectionPanel",
        "ModePanel": "Canvas/ModePanel",
        "CharacterPanel": "Canvas/CharacterPanel",
        "LevelPanel": "Canvas/LevelPanel",
        "LevelPanel2": "Canvas/LevelPanel2",
        "ExitPanel": "Canvas/ExitPanel",
        "SettingPanel": "Canvas/SettingPanel",
        "LoadingPanel": "Canvas/LoadingPanel",
        "leveslNo": 0,
        "Music": "Canvas/SettingPanel/Music",
        "SFX": "Canvas/SettingPanel/SFX",
        "MusicAudio": "Audio/MenuMusic",
        "playerselection": "Audio/GarageMusic",
        "sfxAudio": "Audio/ClickSound",
        "CarUnlock": "Audio/CarUnlock",
        "Scenes": "Scenes",
        "ModeNum": 0,
        "Grage": "Grage",
        "Needle": "Canvas/Meeter/Needle",
        "Arrow": "Canvas/Meeter/Arrow",
        "StartBtn": "Canvas/Meeter/StartBtn",
        "GreenBtn": "start_button_green",
        "Meeter": "Canvas/Meeter",
        "MeterText": "Canvas/Meeter/MeterText",
        **LINKS,
    }
    return obj(CTRL, [comp("MainMenuController", **fields)])


def main():
    canvas = obj("Canvas", [full_rect()], [
        intro(), main_menu(), settings(), quit_confirmation(), car_garage(), driver_garage(),
        mode_choice(), parking_map(), traffic_school_map(), loading(), *fades(),
    ])
    sounds = obj("Audio", children=[
        audio("MenuMusic", "menu_music", loop=True, play_on_awake=True, length=30.0),
        audio("GarageMusic", "garage_music", loop=True, length=30.0),
        audio("ClickSound", "click", length=0.15),
        audio("CarUnlock", "unlock", length=1.2),
    ])
    camera = obj("MenuCamera", [comp("Camera", fov=55.0, background="#8ecae6ff")],
                 position=[0, 2.4, -8], rotation=[8, 0, 0])
    write_scene("menu.json", "menu", [controller(), lock_system(), menu_scene_controller(),
                                      camera, menu_scenery(), garage_scenery(), sounds, canvas])


if __name__ == "__main__":
    main()
