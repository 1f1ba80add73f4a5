"""Small builders for scene files: objects, UI elements and meshes as the
engine's scene format writes them (platform/engine/scene_file.h).

Each builder returns a plain dict; write_scene() turns a list of root
objects into the JSON file the game loads.
"""

import json
import math
import sys
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets" / "scenes"

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}

# The banner slots (the ad object in splash.json) and the room they leave:
# slot 0, 320x50 at the top left; slot 1, the adaptive one along the bottom
# (90 px high); slot 2, 300x250 at the top right, with the settings, the quit
# confirmation and the level panels. On a 19.5:9 phone the UI keeps its 720 px
# of height and widens to 1560 while the banners grow 1.83 times: slot 0 takes
# 586x92 px at the top left, slot 1 the lowest 108 px, slot 2 550x458 px at the
# top right. So nothing goes above y 268 (reference pixels from the centre)
# in the left 194 px of the centre line nor below y -252, and the content of
# a screen with slot 2 keeps 230 px left of the centre down to y -98: it is
# centred on PANEL_X.
PANEL_X = -130


def obj(name, components=(), children=(), active=True, **pose):
    """A scene object. pose: position, rotation (Euler degrees), scale, tag."""
    o = {"name": name}
    if not active:
        o["active"] = False
    for key in ("tag", "position", "rotation", "scale"):
        if key in pose:
            o[key] = pose.pop(key)
    assert not pose, f"unknown keys {sorted(pose)}"
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    return {"type": type_name, **fields}


def rect(position=(0, 0), size=(100, 100), **anchors):
    """A Rect: an offset from the anchor point and a size, reference pixels."""
    r = {"type": "Rect", "position": list(position), "size": list(size)}
    r.update({k: list(v) for k, v in anchors.items()})
    return r


def full_rect():
    return {"type": "Rect", **FULL}


def panel(name, children, color="#1d3557e6", active=False, components=()):
    """A panel filling the screen, with a backdrop; `components` go after it."""
    return obj(name, [full_rect(), comp("Image", sprite="panel", color=color), *components],
               children, active=active)


def level_panel(name, children, color="#1d3557e6", components=()):
    """A level's pause, fail or complete panel, which the game shows with the 300x250 banner:
    its content (laid out about x 0) keeps to the room left of that banner, at PANEL_X, while
    the banner is on screen, and is centred while it is not (BannerRoom). `components` go on
    the content."""
    content = obj("Content", [full_rect(), comp("BannerRoom", besideX=float(PANEL_X)),
                              *components], children)
    return panel(name, [content], color=color)


def speed_readout():
    """The car's speed, in km/h, at the bottom of the screen between the pedals and the
    steering arrows, above the indicator buttons: below the car in the chase view."""
    return obj("Speed", [rect((0, -232), (170, 48)), comp("Image", sprite="bar",
                                                          color="#1d3557cc")], [
        obj("Value", [full_rect(), comp("Text", text="0 km/h", fontSize=28, color="#f1faeeff"),
                      comp("SpeedReadout")])])


def end_panel(title, line, next_op):
    """The end of a mode, after its last level's Next: its title, what was passed, three gold
    stars and the mode's stars added up (`Content/Total`, the controller's EndStars); its
    button is Next again, which goes to the menu."""
    return level_panel("EndPanel", [
        text("Title", title, (0, 190), (800, 90), font=64, color="#ffd166ff"),
        text("Line", line, (0, 110), (700, 50), font=36),
        obj("Stars", [rect((0, 30), (360, 80))], [
            obj(f"Star{k}", [rect((-110 + 110 * k, 0), (80, 80)),
                             comp("Image", sprite="star", color="#ffd166ff")]) for k in range(3)]),
        text("Total", "", (0, -45), (520, 50), font=38, color="#ffd166ff"),
        button("Menu", "Main menu", [next_op], (0, -140), (300, 76), color="#2a9d8fff"),
    ], color="#0b3d2ef2")


def text(name, content, position=(0, 0), size=(600, 60), font=36, color="#f1faeeff",
         align="center", active=True):
    return obj(name, [rect(position, size),
                      comp("Text", text=content, fontSize=font, color=color, align=align)],
               active=active)


# The colours a colour word in a sprite's name paints it (as the desktop shell's sprite art).
SPRITE_COLOURS = {"red": (0.90, 0.22, 0.27), "green": (0.20, 0.66, 0.40),
                  "blue": (0.24, 0.48, 0.80), "yellow": (1.0, 0.82, 0.25),
                  "orange": (0.96, 0.55, 0.20), "purple": (0.52, 0.32, 0.78),
                  "grey": (0.55, 0.58, 0.62), "black": (0.12, 0.12, 0.14)}
LIGHT_TEXT, DARK_TEXT = "#f1faeeff", "#0b132bff"


def _luminance(rgb):
    lin = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb]
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]


def contrast(a, b):
    """The contrast ratio of two colours (1 to 21); text wants at least 4.5."""
    la, lb = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def readable_on(color, sprite=""):
    """Light text where it reads on the face (`color` tinting `sprite`) at 4.5:1 or better,
    else dark text, else black."""
    face = _rgb(color)
    words = sprite.lower().replace("-", "_").split("_")
    for word, paint in SPRITE_COLOURS.items():
        if word in words:
            face = [f * p for f, p in zip(face, paint)]
    for text_colour in (LIGHT_TEXT, DARK_TEXT, "#000000ff"):
        if contrast(face, _rgb(text_colour)) >= 4.5:
            return text_colour
    return "#000000ff"


def button(name, label, calls, position=(0, 0), size=(280, 72), sprite="button",
           color="#3d6f8fff", interactable=True, font=32, extra_children=(), active=True,
           image_shown=True, components=(), label_on=None):
    """A button with a label; `calls` are click bindings, in order:
    [path, "Class.operation"] or [path, "Class.operation", argument].
    image_shown=False leaves its own Image's display off; `components` go after it.
    The label is light or dark, whichever reads on the button's face (or on `label_on`,
    the colour of what lies under the label when that is not the button's own face)."""
    image = comp("Image", sprite=sprite, color=color)
    if not image_shown:
        image["shown"] = False
    own = [rect(position, size), image,
           comp("Button", interactable=interactable, onClick=[list(c) for c in calls]),
           *components]
    label_obj = obj("Label", [full_rect(), comp("Text", text=label, fontSize=font,
                                                color=readable_on(label_on or color, sprite
                                                                  if not label_on else ""))])
    return obj(name, own, [*extra_children, label_obj], active=active)


def slider(name, position, size=(520, 40), value=0.5):
    return obj(name, [rect(position, size), comp("Image", sprite="slider", color="#a8dadcff"),
                      comp("Slider", value=value, min=0.0, max=1.0)])


def mesh(name, shape, size, color, position=(0, 0, 0), rotation=None, children=()):
    pose = {"position": list(position)}
    if rotation is not None:
        pose["rotation"] = list(rotation)
    return obj(name, [comp("Mesh", shape=shape, size=list(size), color=color)], children, **pose)


L_RED = "#e63946ff"  # the L of the learner plates

# The garage's four cars, in garage order: look and road driving settings (the traffic
# school's streets). The car park tunes them down (mode_one.PARKING_TUNE).
CARS = [
    dict(name="Hatchback", color="#e63946ff", width=1.75, length=4.0, height=1.45,
         mass=1100, engineForce=5500, maxSpeed=13, reverseSpeed=4, brakeForce=11000,
         steerAngle=38, steerRate=200, gripLow=1.25, gripHigh=0.85, handbrakeGrip=0.30,
         wheelBase=2.5),
    dict(name="Saloon", color="#457b9dff", width=1.85, length=4.7, height=1.45,
         mass=1400, engineForce=7000, maxSpeed=15, reverseSpeed=4, brakeForce=14000,
         steerAngle=34, steerRate=170, gripLow=1.15, gripHigh=0.80, handbrakeGrip=0.30,
         wheelBase=2.75),
    dict(name="Coupe", color="#ffd166ff", width=1.85, length=4.4, height=1.3,
         mass=1300, engineForce=9500, maxSpeed=19, reverseSpeed=5, brakeForce=16000,
         steerAngle=32, steerRate=220, gripLow=1.30, gripHigh=0.95, handbrakeGrip=0.25,
         wheelBase=2.6),
    dict(name="Pickup", color="#2a9d8fff", width=1.95, length=5.3, height=1.8,
         mass=2000, engineForce=9000, maxSpeed=12, reverseSpeed=3.5, brakeForce=18000,
         steerAngle=30, steerRate=140, gripLow=1.00, gripHigh=0.70, handbrakeGrip=0.35,
         wheelBase=3.1),
]
DRIVE_KEYS = ["mass", "engineForce", "maxSpeed", "reverseSpeed", "brakeForce", "steerAngle",
              "steerRate", "gripLow", "gripHigh", "handbrakeGrip", "wheelBase"]


def car_body(plan):
    """A garage car's body as the player sees it in both level scenes: body, cabin, the
    learner plates front and back, four wheels; the car's object is at its floor centre."""
    w, l, h = plan["width"], plan["length"], plan["height"]
    return [
        mesh("Body", "box", (w, h * 0.5, l), plan["color"], (0, h * 0.25 + 0.3, 0)),
        mesh("Cabin", "box", (w - 0.15, h * 0.4, l * 0.5), "#dee2e6ff",
             (0, h * 0.7 + 0.3, -l * 0.08)),
        # The learner's plates, a red L on white, standing off the body far enough that the
        # painter's sort never puts half of one behind the body's face.
        *[mesh(name, "quad", (0.45, 0.45, 1), "#ffffffff", (0, 0.55, side * (l / 2 + 0.07)),
               rotation=(0, 180, 0) if side > 0 else None, children=[
                   mesh("Stem", "quad", (0.09, 0.3, 1), L_RED, (-0.07, 0.01, -0.05)),
                   mesh("Foot", "quad", (0.22, 0.08, 1), L_RED, (-0.005, -0.1, -0.05))])
          for name, side in (("LPlate", -1), ("LPlateFront", 1))],
        *[mesh(f"Wheel{k}", "cylinder", (0.65, 0.25, 0.65), "#212529ff",
               (sx * (w / 2 - 0.05), 0.33, sz * plan["wheelBase"] / 2), rotation=(0, 0, 90))
          for k, (sx, sz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1)))],
    ]


def audio(name, clip, loop=False, play_on_awake=False, length=1.0, volume=1.0):
    return obj(name, [comp("AudioSource", clip=clip, volume=volume, loop=loop,
                           playOnAwake=play_on_awake, length=length)])


# --- Plane geometry on the ground (x, z); yaw 0 faces +Z, 90 faces +X --------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def length(a):
    return math.hypot(a[0], a[1])


def unit(a):
    n = length(a)
    return (a[0] / n, a[1] / n)


def right_of(d):
    return (d[1], -d[0])


def _dump(value, indent=0, width=100):
    """JSON with anything that fits on one line kept on it."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {_dump(v, indent + 2, width)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + _dump(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_scene(file_name, scene_name, objects):
    """Writes assets/scenes/<file_name>, or <file_name> in the folder given
    as the script's one argument (the scene check compares the two)."""
    path = (Path(sys.argv[1]) if len(sys.argv) > 1 else ASSETS) / file_name
    doc = {"scene": scene_name, "objects": objects}
    path.write_text(_dump(doc) + "\n")
    print(f"wrote {path}")


# The amber of indicator lamps, and the bright arrow a lit indicator button shows.
INDICATOR_AMBER = "#ffb703ff"


def indicator_lamps(path, width, length, height, tick=None):
    """A car's four indicator lamps (children, off until they blink) and the IndicatorLamps
    component that blinks them; `path` is the car's own path, `height` the lamps' y."""
    lamps = []
    for side, sx in (("L", -1), ("R", 1)):
        for end, sz in (("F", 1), ("R", -1)):
            lamps.append(obj(f"Lamp{end}{side}", [comp("Mesh", shape="box", size=[0.42, 0.24, 0.14],
                                                        color=INDICATOR_AMBER)],
                             active=False, position=[sx * (width / 2 - 0.12), height,
                                                     sz * (length / 2 + 0.04)]))
    fields = {"left": [f"{path}/LampFL", f"{path}/LampRL"],
              "right": [f"{path}/LampFR", f"{path}/LampRR"]}
    if tick:
        fields["tick"] = tick
    return lamps, comp("IndicatorLamps", **fields)


def indicator_glow(side):
    """The lit arrow over an indicator button, off until it blinks."""
    return obj("Lit", [full_rect(), comp("Image", sprite=f"arrow_{side}_yellow",
                                         color="#ffffffff")], active=False)
