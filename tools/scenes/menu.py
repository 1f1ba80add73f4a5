#!/usr/bin/env python3
"""Writes assets/scenes/menu.json, scene 1: the intro, the main menu and its
panels, the garages' panels, the mode choice, both level maps, the loading
panel, the menu's audio and its 3D scenery.

Every panel but the intro and the main menu starts inactive; the menu
controller shows the intro (first visit of a run) or the main menu.
Run it after changing the menu and commit both files: the game loads the
JSON, never this script.
"""

from scene_kit import (audio, button, comp, full_rect, mesh, obj, panel, rect, slider, text,
                       write_scene)

CTRL = "MenuController"
CLICK = ["Audio/ClickSound", "AudioSource.Play"]

LINKS = {
    "rateUsUrl": "https://lplate.example/games/road-rally",
    "moreGamesUrl": "https://lplate.example/developer",
    "privacyUrl": "https://lplate.example/privacy",
    "thisGameUrl": "https://lplate.example/games/lplate",
}


def menu_op(op, *arg):
    return [CTRL, f"MainMenuController.{op}", *arg]


def show(path, on):
    return [path, "Object.SetActive", on]


def intro():
    return panel("Meeter", [
        text("Title", "Start your engine", (0, 300), (900, 70), font=48),
        obj("Dial", [rect((0, 70), (420, 420)), comp("Image", sprite="meter_dial",
                                                     color="#f1faeeff")]),
        # Sweeps the dial while the meter counts: 120 steps of 0.035 s.
        obj("Needle", [rect((0, 70), (12, 180), pivot=(0.5, 0)),
                       comp("Image", sprite="meter_needle", color="#e63946ff"),
                       comp("Tween", property="rotation", **{"from": [0, 0, 120]},
                            to=[0, 0, -120], duration=4.2)]),
        text("MeterText", "0", (0, -20), (300, 80), font=64),
        text("Unit", "km/h", (0, -80), (300, 40), font=28, color="#a8dadcff"),
        button("StartBtn", "START", [menu_op("startEngine")], (0, -240), (220, 90),
               sprite="start_button_red", color="#ffffffff"),
        # Points at the start button until it is pressed.
        obj("Arrow", [rect((200, -240), (90, 60)),
                      comp("Image", sprite="arrow_left", color="#ffd166ff"),
                      comp("Tween", property="uiPosition", **{"from": [200, -240, 0]},
                           to=[240, -240, 0], duration=0.6, loop="yoyo", ease="inOutSine",
                           autoPlay=True)]),
    ], color="#0b132bff")


def main_menu():
    links = [("RateUs", "Rate us"), ("MoreGames", "More games"), ("Privacy", "Privacy"),
             ("MmAD1", "Our game")]
    return panel("MenuPanel", [
        text("Title", "L-PLATE", (0, 250), (900, 110), font=84),
        text("Subtitle", "Driving School", (0, 185), (900, 50), font=36, color="#a8dadcff"),
        button("Play", "Play", [menu_op("Play")], (0, 60), (320, 84), font=40),
        button("Setting", "Settings", [menu_op("Setting")], (0, -40), (320, 72)),
        button("Exit", "Exit", [menu_op("Exit")], (0, -130), (320, 72)),
        *[button(op, label, [menu_op(op)], (-450 + 300 * i, -270), (260, 56), font=26,
                 color="#1d3557ff")
          for i, (op, label) in enumerate(links)],
    ], color="#00000000", active=False)


def settings():
    return panel("SettingPanel", [
        text("Title", "Settings", (0, 250), (900, 80), font=56),
        text("MusicLabel", "Music", (0, 130), (520, 50)),
        slider("Music", (0, 80)),
        text("SfxLabel", "Effects", (0, 0), (520, 50)),
        slider("SFX", (0, -50)),
        button("Save", "Save", [menu_op("save")], (0, -200), (280, 72)),
    ])


def quit_confirmation():
    return panel("ExitPanel", [
        text("Question", "Quit the game?", (0, 100), (900, 80), font=52),
        button("Yes", "Yes", [menu_op("Yes")], (-170, -40), (260, 72), color="#e63946ff"),
        button("No", "No", [menu_op("No")], (170, -40), (260, 72)),
    ])


def car_garage():
    # The garage's own controls (arrows, thumbnails, buy) come with the garage.
    return panel("PlayerSelectionPanel", [
        text("Title", "Car garage", (0, 300), (900, 70), font=52),
        button("PlayerBack", "Back", [menu_op("PlayerBack")], (-500, 300), (200, 64)),
        button("SelectButton", "Select", [menu_op("SelectButton")], (0, -280), (280, 72)),
    ], color="#00000000")


def driver_garage():
    # No operation leads on from here: the confirm control switches the panels itself.
    return panel("CharacterPanel", [
        text("Title", "Driver garage", (0, 300), (900, 70), font=52),
        button("Confirm", "Next", [CLICK, show("Canvas/CharacterPanel", False),
                                   show("Canvas/ModePanel", True)], (0, -280), (280, 72)),
    ], color="#00000000")


def mode_choice():
    return panel("ModePanel", [
        text("Title", "Choose a mode", (0, 260), (900, 80), font=56),
        button("Mode1", "Parking", [menu_op("Mode1")], (-220, 20), (380, 200), font=40),
        button("Mode2", "Traffic school", [menu_op("Mode2")], (220, 20), (380, 200), font=40),
        button("ModeBack", "Back", [menu_op("ModeBack")], (0, -250), (260, 72)),
    ])


def level_button(i, x, y, mark_inside):
    """Level i's slot: the slot carries the button (and, on the parking map,
    the unlock mark beside it); only level 1 is open before any is won."""
    mark = obj("Open", [rect((60, 45), (40, 40)), comp("Image", sprite="level_open",
                                                       color="#06d6a0ff")], active=False)
    b = button(f"level{i}", str(i), [menu_op("LevelSelection", f"level{i}")], (0, 0),
               (180, 140), sprite="level_button", color="#457b9dff", interactable=(i == 1),
               font=48, extra_children=[mark] if mark_inside else ())
    return obj(f"Slot{i}", [rect((x, y), (180, 140))], [b] if mark_inside else [b, mark])


def parking_map():
    slots = [level_button(i + 1, -440 + 220 * (i % 5), 90 if i < 5 else -90, False)
             for i in range(10)]
    return panel("LevelPanel", [
        text("Title", "Parking levels", (0, 290), (900, 70), font=52),
        obj("Levels", [full_rect()], slots),
        button("LevelBack", "Back", [menu_op("LevelBack")], (0, -280), (260, 64)),
    ])


def traffic_school_map():
    slots = [level_button(i + 1, -440 + 220 * i, 0, True) for i in range(5)]
    return panel("LevelPanel2", [
        text("Title", "Traffic school", (0, 290), (900, 70), font=52),
        obj("Levels", [full_rect()], slots),
        button("Back", "Back", [menu_op("LevelBack"), show("Canvas/LevelPanel2", False)],
               (0, -280), (260, 64)),
    ])


def loading():
    return panel("LoadingPanel", [
        text("Title", "Loading", (0, 60), (900, 80), font=56),
        text("LoadText", "0", (0, -30), (300, 80), font=56, color="#ffd166ff"),
    ], color="#0b132bff")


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
    wall, floor = "#adb5bdff", "#495057ff"
    return obj("Grage", children=[
        mesh("Floor", "box", (16, 0.1, 16), floor, (0, 0.05, 6)),
        mesh("BackWall", "box", (16, 7, 0.3), wall, (0, 3.5, 14)),
        mesh("LeftWall", "box", (0.3, 7, 16), wall, (-8, 3.5, 6)),
        mesh("RightWall", "box", (0.3, 7, 16), wall, (8, 3.5, 6)),
        mesh("Turntable", "cylinder", (6, 0.2, 6), "#ced4daff", (0, 0.2, 6)),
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
        mode_choice(), parking_map(), traffic_school_map(), loading(),
    ])
    sounds = obj("Audio", children=[
        audio("MenuMusic", "menu_music", loop=True, play_on_awake=True, length=30.0),
        audio("GarageMusic", "garage_music", loop=True, length=30.0),
        audio("ClickSound", "click", length=0.15),
        audio("CarUnlock", "unlock", length=1.2),
    ])
    camera = obj("MenuCamera", [comp("Camera", fov=55.0, background="#8ecae6ff")],
                 position=[0, 2.4, -8], rotation=[8, 0, 0])
    write_scene("menu.json", "menu", [controller(), camera, menu_scenery(), garage_scenery(),
                                      sounds, canvas])


if __name__ == "__main__":
    main()
