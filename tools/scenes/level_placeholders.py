#!/usr/bin/env python3
"""Writes assets/scenes/mode_one.json, scene 2, as a placeholder until the
level scene is built: a camera over a road, the mode's title, what the scene
received from the menu (CarryOverProbe) and a home button back to the menu.
Scene 3 is written by mode_two.py.
"""

from scene_kit import button, comp, full_rect, mesh, obj, text, write_scene


def placeholder(file_name, scene_name, title):
    canvas = obj("Canvas", [full_rect()], [
        text("Title", title, (0, 250), (900, 90), font=64),
        text("Placeholder", "Placeholder scene: the levels are not built yet", (0, 180),
             (900, 40), font=26, color="#a8dadcff"),
        text("CarryOver", "", (0, 40), (1000, 60), font=36),
        # Home: activating BackToMenu lets its SceneLoad start, which loads the menu.
        button("Home", "Home", [["BackToMenu", "Object.SetActive", True]], (0, -200)),
    ])
    probe = obj("CarryOverProbe", [comp("CarryOverProbe", label="Canvas/CarryOver")])
    back = obj("BackToMenu", [comp("SceneLoad")], active=False)
    camera = obj("LevelCamera", [comp("Camera", fov=60.0, background="#8ecae6ff")],
                 position=[0, 3, -8], rotation=[12, 0, 0])
    ground = obj("Ground", children=[
        mesh("Grass", "plane", (60, 1, 60), "#6a994eff", (0, 0, 15)),
        mesh("Road", "box", (7, 0.04, 60), "#3d405bff", (0, 0.02, 15)),
    ])
    write_scene(file_name, scene_name, [probe, camera, ground, back, canvas])


def main():
    placeholder("mode_one.json", "mode-one levels (placeholder)", "Parking levels")


if __name__ == "__main__":
    main()
