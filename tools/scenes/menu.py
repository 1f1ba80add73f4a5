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

from lessons import LEVELS as LESSONS
from mode_two import RULE_NAMES
from scene_kit import CARS as GARAGE_CARS
from scene_kit import (HUD_OUTLINE, PANEL_X, STAR_EMPTY, audio, button, car_body, comp,
                       full_rect, mesh, obj, panel, readable_on, rect, slider, text, write_scene)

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
        # Under everything else: a click anywhere on the intro between the
        # banners skips the sweep, once one has been seen to its end.
        obj("Skip", [rect((0, 0), (1280, 500)), comp("Image", sprite="panel", color="#00000000"),
                     comp("Button", onClick=[menu_op("SkipIntro")])]),
        text("Title", "Start your engine", (0, 225), (520, 64), font=48),
        obj("Dial", [rect((0, 30), (320, 320)), comp("Image", sprite="meter_dial",
                                                     color="#f1faeeff")]),
        # Sweeps the dial while the meter counts: 120 steps of 0.035 s.
        obj("Needle", [rect((0, 30), (12, 140), pivot=(0.5, 0)),
                       comp("Image", sprite="meter_needle", color="#e63946ff"),
                       comp("Tween", property="rotation", **{"from": [0, 0, 120]},
                            to=[0, 0, -120], duration=4.2)]),
        # Dark figures on the light dial.
        text("MeterText", "0", (0, -30), (240, 70), font=60, color="#0b132bff"),
        text("Unit", "km/h", (0, -80), (200, 36), font=28, color="#1d3557ff"),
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
        text("Title", "L-PLATE", (0, 205), (480, 100), font=84, outline=HUD_OUTLINE),
        obj("SubtitlePill", [rect((0, 140), (330, 52)), comp("Image", sprite="panel",
                                                             color="#0b132bcc")],
            [text("Subtitle", "Driving School", (0, 0), (320, 44), font=36, color="#ffd166ff")]),
        button("Play", "Play", [menu_op("Play")], (0, 50), (320, 84), font=40),
        button("Setting", "Settings", [menu_op("Setting")], (0, -40), (320, 68)),
        button("Licence", "Licence", [show("Canvas/MenuPanel", False),
                                      show("Canvas/LicencePanel", True)], (350, -40), (260, 68)),
        button("Exit", "Exit", [menu_op("Exit")], (0, -122), (320, 68)),
        *[button(op, label, [menu_op(op)], (-450 + 300 * i, -205), (260, 52), font=26,
                 color="#1d3557ff")
          for i, (op, label) in enumerate(links)],
        chosen_car(),
        balance("Balance", [comp("coinCounter", CoinText="Canvas/MenuPanel/Coins/Balance")]),
    ], color="#00000000", active=False)


def chosen_car():
    """The car the player drives (the one last confirmed in the car garage), on a card
    left of the menu's buttons, in its own paint."""
    card = "Canvas/MenuPanel/YourCar"
    return obj("YourCar", [rect((-420, 40), (280, 250)), comp("Image", sprite="panel",
                                                              color="#0b132bcc"),
                           comp("ChosenCar", Names=[name for name, _ in CARS],
                                Colors=[color for _, color in CARS], Label=f"{card}/Name",
                                Picture=f"{card}/Picture")], [
        text("Caption", "YOUR CAR", (0, 95), (260, 36), font=26, color="#a8dadcff"),
        obj("Picture", [rect((0, 5), (130, 130)), comp("Image", sprite="vehicle_top",
                                                       color="#ffffffff")]),
        text("Name", "", (0, -90), (260, 44), font=34),
    ])


# Settings and the quit confirmation come with the 300x250 banner in the top
# right corner: their content keeps to the space left of it (PANEL_X).
# The settings' switches and forms: two columns under the volumes (a third
# would lie under the 300x250 banner on a wide screen).
SETTINGS_CELL = (240, 46)


def settings_cell(column, row):
    return (PANEL_X - 125 + 250 * column, -25 - 52 * row)


def settings():
    return panel("SettingPanel", [
        text("Title", "Settings", (PANEL_X, 205), (400, 70), font=56),
        text("MusicLabel", "Music", (PANEL_X, 148), (400, 44)),
        slider("Music", (PANEL_X, 108), (460, 40)),
        text("SfxLabel", "Effects", (PANEL_X, 64), (400, 44)),
        slider("SFX", (PANEL_X, 24), (460, 40)),
        # Switches and forms under the volumes: the traffic school's instructor
        # hints (HintSwitch writes its label), the ghost of a parking level's best
        # run (GhostSwitch writes its label), the consent SDK's privacy options, and
        # the Controls and Accessibility panels.
        button("Hints", "Instructor hints: on",
               [["Canvas/SettingPanel/Hints", "HintSwitch.Toggle"]], settings_cell(0, 0),
               SETTINGS_CELL, font=22,
               components=[comp("HintSwitch", Label="Canvas/SettingPanel/Hints/Label")]),
        button("Ghost", "Ghost: on", [["Canvas/SettingPanel/Ghost", "GhostSwitch.toggle"]],
               settings_cell(1, 0), SETTINGS_CELL, font=22, color="#1d3557ff",
               components=[comp("GhostSwitch", Label="Canvas/SettingPanel/Ghost/Label")]),
        button("PrivacyOptions", "Privacy options", [menu_op("PrivacyOptions")],
               settings_cell(0, 1), SETTINGS_CELL, font=22, color="#1d3557ff"),
        controls_entry(settings_cell(1, 1)), access_entry(settings_cell(0, 2)),
        button("Save", "Save", [menu_op("save")], (PANEL_X + 125, -129), (240, 46)),
    ])


def licence_card():
    """The driving licence: each lesson's best score and stars, the rule broken most, and
    the stamp once every lesson is passed with no serious fault (LicenceCard). It keeps to
    the room left of the 300x250 banner, as the settings do."""
    rows = []
    for i, lesson in enumerate(LESSONS, 1):
        y = 150 - 52 * (i - 1)
        rows += [text(f"Lesson{i}", f"{i}  {lesson['title']}", (PANEL_X - 120, y), (300, 44),
                      font=28, align="left"),
                 text(f"Score{i}", "-", (PANEL_X + 90, y), (80, 44), font=28, color="#ffd166ff"),
                 obj(f"Stars{i}", [rect((PANEL_X + 215, y), (130, 36)), comp("StarRow")],
                     [obj(f"Star{k}", [rect((-45 + 45 * k, 0), (36, 36)),
                                       comp("Image", sprite="star", color=STAR_EMPTY)])
                      for k in range(3)])]
    count = len(LESSONS)
    card = "Canvas/LicencePanel"
    return panel("LicencePanel", [
        text("Title", "Driving licence", (PANEL_X, 215), (520, 64), font=48),
        *rows,
        text("MostFaults", "", (PANEL_X, -115), (600, 40), font=26, color="#a8dadcff"),
        text("Progress", "", (PANEL_X, -158), (600, 40), font=24),
        obj("Earned", [rect((PANEL_X, -158), (360, 52)),
                       comp("Image", sprite="panel", color="#2a9d8fff")],
            [text("Label", "Licence earned", (0, 0), (340, 48), font=32)], active=False),
        button("Back", "Back", [show(card, False), show("Canvas/MenuPanel", True)],
               (PANEL_X, -218), (260, 60)),
    ], components=[comp(
        "LicenceCard", Scores=[f"{card}/Score{i}" for i in range(1, count + 1)],
        Stars=[f"{card}/Stars{i}" for i in range(1, count + 1)],
        MostFaults=f"{card}/MostFaults", Earned=f"{card}/Earned", Progress=f"{card}/Progress",
        FaultRules=[r for r, _ in RULE_NAMES], FaultNames=[n for _, n in RULE_NAMES])])


# The Controls panel, opened from the settings: a row per input action
# (platform/input/input_action.h, in its order) showing its key and its
# controller button; a click on a row waits for the new one. Two columns,
# clear of the banners the settings show (slot 2 stays up over it).
CONTROLS = "Canvas/ControlsPanel"
CONTROL_ROWS = [
    ("throttle", "Throttle"), ("brake", "Brake"), ("reverse", "Reverse"),
    ("steer_left", "Steer left"), ("steer_right", "Steer right"), ("handbrake", "Handbrake"),
    ("indicator_left", "Left indicator"), ("indicator_right", "Right indicator"),
    ("hazards", "Hazards"), ("camera", "Camera"), ("pause", "Pause"), ("horn", "Horn"),
    ("lights", "Lights"), ("respawn", "Respawn"), ("fullscreen", "Full screen"),
]
CONTROL_ROW_SIZE = (360, 42)


def controls_entry(position):
    return button("Controls", "Controls", [CLICK, [CONTROLS, "ControlsPanel.Open"]], position,
                  SETTINGS_CELL, font=22)


def control_row(i, action, label):
    column, row = divmod(i, 8)
    x, y = (-440 + 390 * column, 188 - 50 * row)
    w, h = CONTROL_ROW_SIZE
    return obj(f"Row_{action}", [
        rect((x, y), (w, h)), comp("Image", sprite="button", color="#1d3557ff"),
        comp("Button", onClick=[CLICK, [CONTROLS, "ControlsPanel.Rebind", action]]),
    ], [
        text("Name", label, (-85, 0), (180, h), font=21, align="left"),
        text("Key", "", (58, 0), (100, h), font=21, color="#ffd166ff"),
        text("Pad", "", (145, 0), (70, h), font=16, color="#a8dadcff"),
    ])


def controls():
    paths = [f"{CONTROLS}/Row_{a}" for a, _ in CONTROL_ROWS]
    return panel("ControlsPanel", [
        text("Title", "Controls", (-250, 236), (300, 48), font=40),
        text("Prompt", "", (-250, -205), (560, 30), font=20, color="#a8dadcff"),
        *[control_row(i, a, label) for i, (a, label) in enumerate(CONTROL_ROWS)],
        button("HoldFree", "Hold-free driving", [CLICK, [CONTROLS, "ControlsPanel.HoldFree"]],
               (-50, -162), (360, 42), font=22, color="#1d3557ff",
               extra_children=[text("State", "Off", (150, 0), (60, 42), font=22,
                                    color="#ffd166ff")]),
        button("Defaults", "Defaults", [CLICK, [CONTROLS, "ControlsPanel.Defaults"]],
               (280, -150), (200, 56), font=26, color="#1d3557ff"),
        button("Back", "Back", [CLICK, [CONTROLS, "ControlsPanel.Close"]], (280, -215), (200, 56),
               font=26),
    ], components=[comp("ControlsPanel",
                        KeyTexts=[f"{p}/Key" for p in paths],
                        PadTexts=[f"{p}/Pad" for p in paths],
                        HoldFreeText=f"{CONTROLS}/HoldFree/State",
                        Prompt=f"{CONTROLS}/Prompt", SettingPanel="Canvas/SettingPanel")])


# The Accessibility panel, opened from the settings: captions of the sound
# cues, reduced motion, the colour-vision palette, the size of texts and the
# HUD, and the assists, each row showing its state.
ACCESS = "Canvas/AccessPanel"
ACCESS_ROWS = [("Captions", "Captions for sounds"), ("ReducedMotion", "Reduced motion"),
               ("ColourVision", "Colour vision"), ("TextSize", "Text and HUD size"),
               ("LongerClock", "Assist: longer clock"),
               ("MoreHits", "Assist: five hits")]


def access_entry(position):
    return button("Access", "Accessibility", [CLICK, [ACCESS, "AccessPanel.Open"]], position,
                  SETTINGS_CELL, font=22)


def access():
    rows = [button(op, label, [CLICK, [ACCESS, f"AccessPanel.{op}"]], (PANEL_X, 130 - 50 * i),
                   (540, 46), font=22, color="#1d3557ff",
                   extra_children=[text("State", "Off", (195, 0), (140, 46), font=21,
                                        color="#ffd166ff")])
            for i, (op, label) in enumerate(ACCESS_ROWS)]
    note = text("Note", "A level passed with an assist is marked so and earns no licence",
                (PANEL_X, -160), (600, 30), font=19, color="#a8dadcff")
    return panel("AccessPanel", [
        text("Title", "Accessibility", (PANEL_X, 205), (460, 60), font=48), *rows, note,
        button("Back", "Back", [CLICK, [ACCESS, "AccessPanel.Close"]], (PANEL_X, -215),
               (240, 64), font=28),
    ], components=[comp("AccessPanel", SettingPanel="Canvas/SettingPanel",
                        CaptionsText=f"{ACCESS}/Captions/State",
                        ReducedMotionText=f"{ACCESS}/ReducedMotion/State",
                        ColourVisionText=f"{ACCESS}/ColourVision/State",
                        TextSizeText=f"{ACCESS}/TextSize/State",
                        LongerClockText=f"{ACCESS}/LongerClock/State",
                        MoreHitsText=f"{ACCESS}/MoreHits/State")])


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


def balance(name, components=()):
    """The coin balance in the top right corner; the garage (or `components`) writes the
    text."""
    return obj("Coins", [rect((480, 300), (240, 60)), comp("Image", sprite="coin_bar",
                                                           color="#0b132bcc"), *components], [
        obj("CoinIcon", [rect((-85, 0), (40, 40)), comp("Image", sprite="coin",
                                                        color="#ffd166ff")]),
        text(name, " 0", (25, 0), (170, 50), font=34, color="#ffd166ff", align="left"),
    ])


def arrows(path, cls, op):
    click = garage_op(path, cls, "ClickSound")

    def arrow(side):
        # On a navy plate: the garage's grey walls and the cars' paint lie behind.
        return [obj("Arrow", [full_rect(), comp("Image", sprite=f"arrow_{side}",
                                                color="#f1faeeff")])]
    return [
        button("PreviousButton", "", [click, garage_op(path, cls, op, -1)], (-560, 40), (90, 120),
               color="#0b132bb3", extra_children=arrow("left")),
        button("NextButton", "", [click, garage_op(path, cls, op, 1)], (560, 40), (90, 120),
               color="#0b132bb3", extra_children=arrow("right")),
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


def indicators(count, y=178):
    """Page dots, under the title unless `y` says otherwise: a grey dot per item, the current
    one lit (S1, S2, ...), on a navy pill: the grey clear of the navy, the lit yellow of the
    grey (3:1 both)."""
    xs = [(i - (count - 1) / 2) * 30 for i in range(count)]
    dots = [obj(f"Dot{i}", [rect((x, 0), (16, 16)), comp("Image", sprite="dot",
                                                         color="#5c677dff")])
            for i, x in enumerate(xs)]
    lit = [obj(f"S{i + 1}", [rect((x, 0), (18, 18)), comp("Image", sprite="dot",
                                                          color="#ffd166ff")], active=(i == 0))
           for i, x in enumerate(xs)]
    return obj("Indicators", [rect((0, y), (30 * count + 14, 28)),
                              comp("Image", sprite="bar", color="#0b132bff")], dots + lit)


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
    cam = obj("GarageCamera", [comp("Camera", fov=50.0, depth=1, background="#343a40ff",
                                    showcase=True)],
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
        obj("DriverCamera", [comp("Camera", fov=45.0, depth=2, background="#343a40ff",
                                  showcase=True)],
            position=[DRIVER_X, 2.0, -2.6], rotation=[9, 0, 0]),
    ])


def driver_garage():
    cls = "Characterselection"
    return panel("CharacterPanel", [
        text("Title", "Driver garage", (0, 234), (440, 56), font=52),
        # Below the driver and the price, above the thumbnails: under the title they would
        # sit on the driver's face.
        indicators(3, y=-152),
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


def mode_tile(op, caption, x, picture):
    """A mode's tile: its picture (drawn by the shell: a car in a bay, a car at a junction)
    over its name."""
    return button(op, "", [menu_op(op)], (x, 20), (380, 260), extra_children=[
        # The picture's dark asphalt stands on a light frame, not on the tile's blue.
        obj("Frame", [rect((0, 25), (204, 204)), comp("Image", sprite="panel",
                                                      color="#f1faeeff")]),
        obj("Picture", [rect((0, 25), (190, 190)), comp("Image", sprite=picture,
                                                        color="#ffffffff")]),
        text("Caption", caption, (0, -100), (360, 50), font=38,
             color=readable_on("#3d6f8fff", "button"))])


def mode_choice():
    return panel("ModePanel", [
        text("Title", "Choose a mode", (0, 225), (480, 70), font=56),
        mode_tile("Mode1", "Parking", -220, "picture_bay"),
        mode_tile("Mode2", "Traffic school", 220, "picture_junction"),
        button("ModeBack", "Back", [menu_op("ModeBack")], (0, -205), (260, 64)),
    ])


def star_row(name, position, size, active=True):
    """Three star places; a StarRow lights as many as were earned."""
    return obj(name, [rect(position, (size * 3 + 20, size)), comp("StarRow")],
               [obj(f"Star{k}", [rect(((k - 1) * (size + 10), 0), (size, size)),
                                 comp("Image", sprite="star", color=STAR_EMPTY)])
                for k in range(3)], active=active)


def level_button(i, x, y, mark_inside, panel_path):
    """Level i's slot: the slot carries the button (and, on the parking map,
    the unlock mark beside it), the stars of a won level below it, and the
    bob that marks the newest unlocked level, off until the lock system
    switches it on. Only level 1 is open before any is won; the lock system
    opens the rest. The unlock mark is a play sign, not a tick: it says the
    level may be played, not that it was won. While the button is locked its
    padlock shows where the mark would, and a tap over it asks the map's
    MapLocks to say what unlocks it."""
    mark = obj("Open", [rect((60, 45), (40, 40)), comp("Image", sprite="level_open_play",
                                                       color="#06d6a0ff")], active=False)
    # The best run's time, low on the button; BestRunTimes writes it, and shows the play
    # button over it (a play sign beside the time) where there is one: a tap there plays the
    # best run back, a tap on the rest of the button plays the level.
    best = text("BestTime", "", (10, -48), (150, 30), font=22, color="#ffd166ff")
    play_op = "PlayTraffic" if mark_inside else "PlayParking"  # the traffic map marks inside
    best_run = button("BestRun", "", [["LockSystem", f"BestRunTimes.{play_op}", i]], (0, -48),
                      (170, 34), image_shown=False, active=False, extra_children=[
                          obj("Play", [rect((-62, 0), (24, 24)),
                                       comp("Image", sprite="level_open_play",
                                            color="#ffd166ff")])])
    b = button(f"level{i}", str(i), [menu_op("LevelSelection", f"level{i}")], (0, 0),
               (180, 140), sprite="level_button", color="#3d6f8fff", interactable=(i == 1),
               font=48, extra_children=[mark, best] if mark_inside else [best])
    bob = comp("Tween", enabled=False, property="uiPosition", **{"from": [x, y, 0]},
               to=[x, y + 12, 0], duration=0.45, loop="yoyo", ease="inOutSine", autoPlay=True)
    padlock = obj("Padlock", [rect((60, 45), (44, 44)), comp("Image", sprite="lock",
                                                            color="#ffd166ff")], active=(i > 1))
    tap = {**button("Tap", "", [[panel_path, "MapLocks.Locked", i]], (0, 0), (180, 140),
                    image_shown=False), "active": i > 1}
    locks = [padlock, tap]
    if mark_inside:
        return obj(f"Slot{i}", [rect((x, y), (180, 140)), bob],
                   [b, best_run, star_row("Stars", (0, -100), 40, active=False), *locks])
    return obj(f"Slot{i}", [rect((x, y), (180, 140)), bob],
               [b, mark, best_run, star_row("Stars", (0, -92), 36, active=False), *locks])


def map_locks(panel_path, count, unit):
    """The map's padlocks and the line that says what unlocks a locked level, over the
    middle of the map for a moment."""
    return comp("MapLocks", Buttons=[f"{panel_path}/Levels/Slot{i}/level{i}"
                                     for i in range(1, count + 1)],
                Padlocks=[f"{panel_path}/Levels/Slot{i}/Padlock" for i in range(1, count + 1)],
                Taps=[f"{panel_path}/Levels/Slot{i}/Tap" for i in range(1, count + 1)],
                Message=f"{panel_path}/Locked", MessageText=f"{panel_path}/Locked/Line",
                Unit=unit)


def locked_message():
    return obj("Locked", [rect((0, 0), (620, 96)), comp("Image", sprite="popup",
                                                         color="#0b132bf0")],
               [obj("Icon", [rect((-260, 0), (56, 56)), comp("Image", sprite="lock",
                                                             color="#ffd166ff")]),
                text("Line", "", (30, 0), (520, 60), font=34, color="#ffd166ff")],
               active=False)


def parking_map():
    path = "Canvas/LevelPanel"
    slots = [level_button(i + 1, -440 + 220 * (i % 5), 90 if i < 5 else -90, False, path)
             for i in range(10)]
    return panel("LevelPanel", [
        text("Title", "Parking levels", (0, 225), (480, 64), font=52),
        obj("Levels", [full_rect()], slots),
        button("LevelBack", "Back", [menu_op("LevelBack")], (0, -205), (260, 64)),
        locked_message(),
    ], components=[map_locks(path, 10, "level")])


def traffic_school_map():
    # One button a lesson, as the lesson table (mode_two.LEVELS) has them.
    path = "Canvas/LevelPanel2"
    slots = [level_button(i + 1, -440 + 220 * i, 0, True, path) for i in range(len(LESSONS))]
    return panel("LevelPanel2", [
        text("Title", "Traffic school", (0, 225), (480, 64), font=52),
        obj("Levels", [full_rect()], slots),
        button("Back", "Back", [menu_op("LevelBack"), show("Canvas/LevelPanel2", False)],
               (0, -205), (260, 64)),
        locked_message(),
    ], components=[map_locks(path, len(LESSONS), "lesson")])


def loading():
    # The count starts when the menu shows the panel.
    # The bar's fill grows from its left edge (pivot at the left) to its full 600 px.
    counter = comp("LoadingPanel", LoadText="Canvas/LoadingPanel/LoadText", Value=0,
                   Fill="Canvas/LoadingPanel/Bar/Fill", FillWidth=592.0)
    bar = obj("Bar", [rect((0, -120), (600, 34)), comp("Image", sprite="bar", color="#1d3557ff")],
              [obj("Fill", [rect((-296, 0), (0, 26), pivot=(0, 0.5)),
                            comp("Image", sprite="bar", color="#ffd166ff")])])
    return panel("LoadingPanel", [
        text("Title", "Loading", (0, 60), (900, 80), font=56),
        text("LoadText", "0", (0, -30), (300, 80), font=56, color="#ffd166ff"),
        text("Percent", "%", (95, -30), (60, 80), font=40, color="#ffd166ff"),
        bar,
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
        level2Btn=[f"{school}/Slot{i}/level{i}" for i in range(1, len(LESSONS) + 1)]),
        comp("LevelStars", Rows=[f"{parking}/Slot{i}/Stars" for i in range(1, 11)],
             LessonRows=[f"{school}/Slot{i}/Stars" for i in range(1, len(LESSONS) + 1)]),
        comp("BestRunTimes",
             Parking=[f"{parking}/Slot{i}/level{i}/BestTime" for i in range(1, 11)],
             Traffic=[f"{school}/Slot{i}/level{i}/BestTime" for i in range(1, len(LESSONS) + 1)],
             ParkingPlay=[f"{parking}/Slot{i}/BestRun" for i in range(1, 11)],
             TrafficPlay=[f"{school}/Slot{i}/BestRun" for i in range(1, len(LESSONS) + 1)])])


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
        "lessonCount": len(LESSONS),
        **LINKS,
    }
    return obj(CTRL, [comp("MainMenuController", **fields)])


def main():
    canvas = obj("Canvas", [full_rect()], [
        intro(), main_menu(), settings(), controls(), access(), licence_card(),
        quit_confirmation(), car_garage(), driver_garage(), mode_choice(), parking_map(),
        traffic_school_map(), loading(), *fades(),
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
