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


# A star place not earned: a pale star, clear of the panels it stands on (3:1), as StarRow
# (core/star_row.cpp) paints it once it shows the stars earned.
STAR_EMPTY = "#ffffff80"

# The seat-belt button's plate as the scene is written: the stop cue's plate colour in the
# typical palette (platform/media/cue_palette.cpp); its CueColour repaints it in the player's.
BELT_OPEN = "#c62828ff"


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
         align="center", active=True, outline=None):
    fields = dict(text=content, fontSize=font, color=color, align=align)
    if outline:
        fields["outline"] = outline
    return obj(name, [rect(position, size), comp("Text", **fields)], active=active)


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


# The input action (platform/input/input_action.h) of each on-screen pedal
# and arrow (DriveButton's action).
DRIVE_INPUT = {"throttle": "throttle", "brake": "brake", "reverse": "reverse",
               "handbrake": "handbrake", "left": "steer_left", "right": "steer_right"}


# Round a text that stands on the 3D view, which is light (the sky, a pavement) and dark (the
# asphalt) by turns: the letters are read against it.
HUD_OUTLINE = "#0b132bff"


def key_hint(action, size, color="#1d3557ff", below=False, outline=None):
    """The key bound to an input action, named along the bottom of its
    control (size: the control's), or just below it, and following a
    rebinding; `outline` round its letters."""
    w, h = size
    fields = dict(text="", fontSize=15, color=color)
    if outline:
        fields["outline"] = outline
    return obj("KeyHint", [rect((0, -h / 2 - 11 if below else -h / 2 + 11), (w, 20)),
                           comp("Text", **fields), comp("KeyHint", action=action)])


# An on-screen arrow's plate: the arrow stands on it, clear of the light and the dark ground.
DRIVE_PLATE = "#0b132bb3"


def drive_face(action, label, size, sprite, font):
    """A pedal's or a steering arrow's Image and children: a pedal opaque, its label and key
    in whichever ink reads on it; an arrow, white, on a dark plate of its own."""
    arrow = sprite.startswith("arrow")
    face, image = (DRIVE_PLATE, "button") if arrow else ("#ffffffff", sprite)
    ink = readable_on(face, image)
    icon = [obj("Arrow", [full_rect(), comp("Image", sprite=sprite, color="#ffffffff")])]
    return comp("Image", sprite=image, color=face), [
        *(icon if arrow else []),
        obj("Label", [full_rect(), comp("Text", text=label, fontSize=font, color=ink)]),
        key_hint(DRIVE_INPUT[action], size, ink)]


def slider(name, position, size=(520, 40), value=0.5):
    return obj(name, [rect(position, size), comp("Image", sprite="slider", color="#a8dadcff"),
                      comp("Slider", value=value, min=0.0, max=1.0)])


def mesh(name, shape, size, color, position=(0, 0, 0), rotation=None, children=(), **fields):
    """An object of one Mesh; `fields` are the Mesh's others (texture, bandColor, shadow)."""
    pose = {"position": list(position)}
    if rotation is not None:
        pose["rotation"] = list(rotation)
    return obj(name, [comp("Mesh", shape=shape, size=list(size), color=color, **fields)],
               children, **pose)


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


def profile_mesh(stations, box, width, color, widths=None, taper=0.0, shadow=True, roof=None):
    """The Mesh of a solid drawn from the side (the "profile" mesh): `stations` [z, bottom,
    top] in metres about its object, -Z to +Z, within `box` ([z0, z1, y0, y1], the size it
    is given, `width` across); `widths` each station's share of `width`. Meshes of one box
    can share an object."""
    z0, z1, y0, y1 = box
    size = [width, round(y1 - y0, 3), round(z1 - z0, 3)]
    mid = ((z0 + z1) / 2, (y0 + y1) / 2)
    frac = [[round((z - mid[0]) / size[2], 3), round((b - mid[1]) / size[1], 3),
             round((t - mid[1]) / size[1], 3)] for z, b, t in stations]
    fields = dict(shape="profile", size=size, color=color, profile=frac)
    if widths:
        fields["widths"] = list(widths)
    if taper:
        fields["taper"] = taper
    if not shadow:
        fields["shadow"] = False
    if roof:
        fields["roofColor"] = roof
    return comp("Mesh", **fields)


def profile(name, stations, width, color, widths=None, taper=0.0, position=(0, 0, 0),
            shadow=True, children=(), roof=None):
    """An object of one profile mesh fitted round its stations (profile_mesh), about
    `position`."""
    zs = [st[0] for st in stations]
    ys = [v for st in stations for v in st[1:]]
    box = (min(zs), max(zs), min(ys), max(ys))
    mid = ((box[0] + box[1]) / 2, (box[2] + box[3]) / 2)
    return obj(name, [profile_mesh(stations, box, width, color, widths, taper, shadow, roof)],
               children, position=[round(position[0], 3), round(position[1] + mid[1], 3),
                                   round(position[2] + mid[0], 3)])


def plain_car(name, look, w, color, position, yaw=0.0, floor=0.0):
    """A parked car of one of the SILHOUETTES (its name) in one object: body, glass with
    its painted roof, profiles of one box round the car, its
    floor `floor` below `position` (the car's middle on the ground). The rows a car park is
    lined with are hundreds of these."""
    look = SILHOUETTES[look]
    body, glass, r, base = look["body"], look["glass"], look["wheel"], look["base"]
    top = max(st[2] for st in glass)  # the box: the car's length, the ground to its roof
    box = (body[0][0], body[-1][0], 0.0, top)
    # The body reaches down to the wheels' hubs; under it lies its shadow.
    body = [(z, min(b, r), t) for z, b, t in body]
    inner = round((w - 0.12) / w, 3)
    meshes = [profile_mesh(body, box, w, color, taper=0.06),
              profile_mesh(glass, box, w, GLASS, widths=[inner] * len(glass), taper=0.28,
                           shadow=False, roof=color)]
    mid = ((box[0] + box[1]) / 2, (box[2] + box[3]) / 2)
    # The middle of the box, turned with the car.
    yr = math.radians(yaw)
    at = [position[0] + mid[0] * math.sin(yr), position[1] + mid[1] - floor,
          position[2] + mid[0] * math.cos(yr)]
    # The wheels: a tyre across the car at each axle, its ends the wheels (the body hides
    # the rest), half the objects four wheels would take.
    tyre = comp("Mesh", shape="cylinder", size=[2 * r, round(w - 0.2, 3), 2 * r], color=TYRE,
                shadow=False)
    axles = [obj(f"Axle{k}", [tyre], position=[0, round(r - mid[1], 3), round(sz * base - mid[0], 3)],
                 rotation=[0, 0, 90]) for k, sz in enumerate((1, -1))]
    return obj(name, meshes, axles, position=[round(v, 3) for v in at], rotation=[0, yaw, 0])


GLASS = "#26384aff"       # tinted glass: dark, a little blue
TRIM = "#1f2326ff"        # bumpers, sills, the grille
TYRE = "#1b1d1fff"
RIM = "#c9ced4ff"
LAMP_RED = "#ff2b2bff"    # a brake lamp lit
TAIL_RED = "#8c1c22ff"    # the lamp's red glass, unlit
HEAD_GLASS = "#dfe7edff"  # a headlamp's glass, unlit
REVERSE_WHITE = "#fffbeaff"

# Each garage car's side, metres from the floor and from its middle along its length
# (rear -Z to front +Z): the body below the windows, the glasshouse above, the wheels'
# radius and how far each axle stands from the middle (half the wheel base of the car's
# driving settings). A hatchback cut off steeply behind;
# a saloon with a boot; a low coupe whose roof runs down to its tail; a pickup with a tall
# cab and an open bed.
SILHOUETTES = {
    "Hatchback": dict(
        body=[(-2.0, 0.42, 0.86), (-1.93, 0.36, 0.96), (0.55, 0.36, 0.98), (1.75, 0.36, 0.84),
              (2.0, 0.42, 0.74)],
        glass=[(-1.9, 0.95, 0.97), (-1.74, 0.95, 1.42), (0.05, 0.95, 1.45),
               (0.6, 0.95, 0.97)], wheel=0.32, base=1.25),
    "Saloon": dict(
        body=[(-2.35, 0.42, 0.9), (-2.27, 0.36, 0.98), (-1.2, 0.36, 1.0), (0.85, 0.36, 0.98),
              (2.1, 0.36, 0.84), (2.35, 0.42, 0.74)],
        glass=[(-1.3, 0.98, 1.0), (-0.75, 0.98, 1.42), (0.35, 0.98, 1.45), (0.95, 0.98, 1.0)],
        wheel=0.33, base=1.375),
    "Coupe": dict(
        body=[(-2.2, 0.4, 0.82), (-2.12, 0.34, 0.9), (0.45, 0.34, 0.9), (1.95, 0.34, 0.74),
              (2.2, 0.4, 0.62)],
        glass=[(-1.95, 0.88, 0.9), (-0.7, 0.88, 1.26), (0.0, 0.88, 1.3), (0.6, 0.88, 0.9)],
        wheel=0.33, base=1.3),
    "Pickup": dict(
        body=[(-2.65, 0.52, 1.05), (-2.58, 0.46, 1.1), (0.95, 0.46, 1.12), (2.35, 0.46, 1.02),
              (2.65, 0.52, 0.92)],
        glass=[(-0.55, 1.1, 1.12), (-0.5, 1.1, 1.76), (0.55, 1.1, 1.8), (1.05, 1.1, 1.12)],
        bed=(-2.5, -0.6), wheel=0.38, base=1.55),
}
# Seen from above the body's ends round off: the share of the width at each station of the
# body, end to end, the glasshouse leaning in by a quarter at its top.
def _end_widths(n):
    return [0.86] + [0.97] + [1.0] * (n - 4) + [0.97] + [0.86]


def car_wheel(name, x, z, r, turning=True):
    """A wheel: the tyre, and on a car whose wheels turn (CarLook turns its pivot, at the
    wheel's centre) a silver spoke across it that shows it rolling."""
    side = 1 if x > 0 else -1
    tyre = comp("Mesh", shape="cylinder", size=[2 * r, 0.24, 2 * r], color=TYRE, shadow=False)
    if not turning:
        return obj(name, [tyre], position=[round(x, 3), r, round(z, 3)], rotation=[0, 0, 90])
    return obj(name, children=[
        obj("Tyre", [tyre], rotation=[0, 0, 90]),
        obj("Spoke", [comp("Mesh", shape="box", size=[0.03, 0.12, round(1.3 * r, 3)],
                           color=RIM, shadow=False)], position=[side * 0.13, 0, 0]),
    ], position=[round(x, 3), r, round(z, 3)])


def lamp(name, size, color, position, glow=False, active=True):
    fields = dict(shape="box", size=list(size), color=color, shadow=False)
    if glow:
        fields["glow"] = True
    return obj(name, [comp("Mesh", **fields)], active=active,
               position=[round(v, 3) for v in position])


def car_shell(look, w, color, floor=0.0):
    """A car's body of one of the SILHOUETTES (its name) `w` metres wide, as it stands:
    the side profile, glass with a painted roof, bumpers, the lamps' housings, four
    wheels; `floor` is the ground's height below the object. Passing cars are this alone;
    the garage cars add their moving parts (car_body); parked ones are plain (plain_car)."""
    parts = _shell(SILHOUETTES[look], w, color, turning=False)
    return [obj("Shell", children=parts, position=[0, -floor, 0])] if floor else parts


def _shell(look, w, color, turning=True):
    body, glass, r = look["body"], look["glass"], look["wheel"]
    tail, nose = body[0][0], body[-1][0]
    belt = max(b[2] for b in body)
    parts = [
        profile("Body", body, w, color, widths=_end_widths(len(body)), taper=0.06),
        profile("Glass", glass, w - 0.12, GLASS, taper=0.28, roof=color, shadow=False),
    ]
    half = w / 2 - 0.14
    base = look["base"]
    parts += [
        mesh("BumperRear", "box", (w * 0.9, 0.16, 0.12), TRIM,
             (0, body[0][1] + 0.04, tail - 0.02)),
        mesh("BumperFront", "box", (w * 0.9, 0.16, 0.12), TRIM,
             (0, body[-1][1] + 0.04, nose + 0.02)),
    ]
    if "bed" in look:
        z0, z1 = look["bed"]
        parts.append(profile("Bed", [(z0, belt - 0.3, belt + 0.005),
                                     (z1, belt - 0.3, belt + 0.005)],
                             w - 0.2, "#2b2d31ff", shadow=False))
    # The lamps' housings of coloured glass at each corner.
    rear_y, front_y = _lamp_heights(look)
    lx = w / 2 - 0.3
    for s, side in ((-1, "L"), (1, "R")):
        parts += [
            lamp(f"Tail{side}", (0.42, 0.16, 0.05), TAIL_RED, (s * lx, rear_y, tail - 0.01)),
            lamp(f"Head{side}", (0.4, 0.14, 0.05), HEAD_GLASS, (s * lx, front_y, nose + 0.005)),
        ]
    parts += [car_wheel(f"Wheel{k}", sx * half, sz * base, r, turning)
              for k, (sx, sz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1)))]
    return parts


def car_body(plan):
    """A garage car's body as the player sees it in every scene: its shell (car_shell),
    brake and reversing lamps that light (CarLook), the learner plates front and back.
    The car's object is at its floor centre, facing +Z. Its wheels are Wheel0 to Wheel3
    (front left, front right, rear left, rear right), which CarLook turns (car_motion)."""
    w = plan["width"]
    look = SILHOUETTES[plan["name"]]
    body = look["body"]
    tail, nose = body[0][0], body[-1][0]
    parts = _shell(look, w, plan["color"])
    rear_y, _ = lamp_heights(plan)
    lx = w / 2 - 0.3
    lamps = obj("BrakeLamps", children=[
        lamp(f"Brake{side}", (0.3, 0.12, 0.03), LAMP_RED, (s * (lx + 0.04), rear_y, tail - 0.05),
             glow=True) for s, side in ((-1, "L"), (1, "R"))], active=False)
    reversing = obj("ReversingLamps", children=[
        lamp(f"Reverse{side}", (0.1, 0.1, 0.03), REVERSE_WHITE,
             (s * (lx - 0.17), rear_y, tail - 0.05), glow=True)
        for s, side in ((-1, "L"), (1, "R"))], active=False)
    plates = [mesh(name, "quad", (0.45, 0.3, 1), "#ffffffff", (0, body[0][1] + 0.26, z),
                   rotation=(0, 180, 0) if z > 0 else None, children=[
                       mesh("Stem", "quad", (0.07, 0.22, 1), L_RED, (-0.06, 0.01, -0.03)),
                       mesh("Foot", "quad", (0.18, 0.06, 1), L_RED, (-0.0, -0.075, -0.03))])
              for name, z in (("LPlate", tail - 0.1), ("LPlateFront", nose + 0.1))]
    return [*parts, lamps, reversing, *plates]


def car_motion(plan):
    """The components that show a car's wheels and lamps working (see car_body), for the
    car's own object."""
    return [comp("CarLook", front=["./Wheel0", "./Wheel1"], rear=["./Wheel2", "./Wheel3"],
                 radius=SILHOUETTES[plan["name"]]["wheel"], brake=["./BrakeLamps"],
                 reversing=["./ReversingLamps"])]


LEAVES = ("#386641ff", "#4f7a45ff", "#6a994eff")  # a canopy's greens, shade to sunlit top


def tree(name, position, height=4.6, spread=3.2):
    """A tree: a trunk and a rounded canopy of three layers, the widest low, each lighter
    towards the sunlit top. `height` to the canopy's top, `spread` across it (metres)."""
    trunk = height * 0.45
    layers = [(1.0, 0.36, 0.0), (0.86, 0.32, 0.33), (0.55, 0.26, 0.62)]  # width, depth, up
    canopy = height - trunk + 0.4
    parts = [mesh("Trunk", "cylinder", (0.34, trunk + 0.4, 0.34), "#7f5539ff",
                  (0, (trunk + 0.4) / 2, 0))]
    for k, ((w, d, up), colour) in enumerate(zip(layers, LEAVES)):
        parts.append(mesh(f"Crown{k}", "cylinder",
                          (round(spread * w, 2), round(canopy * d, 2), round(spread * w, 2)),
                          colour, (0, round(trunk + canopy * (up + d / 2), 2), 0)))
    return obj(name, children=parts, position=list(position))


def facades(width, depth, height, wall, spacing=3.0, door=None, scale=(1.0, 1.0, 1.0)):
    """The fronts of a building of width x depth x height metres centred on its object:
    windows on each wall (the "windows" pattern, two floors, one every `spacing` metres),
    standing just off the wall, and a door (its colour) in the middle of the -Z front.
    `scale` is the building object's own, which its children's places and sizes undo."""
    sx, sy, sz = scale
    off = 0.06  # metres off the wall
    bands = max(1, round(height / 6.0))  # a pattern's two floors are about 6 m
    band = height / bands
    out = []
    for name, yaw, along, x, z in (("Front", 0, width, 0, -(depth / 2 + off)),
                                   ("Back", 180, width, 0, depth / 2 + off),
                                   ("Left", 90, depth, -(width / 2 + off), 0),
                                   ("Right", -90, depth, width / 2 + off, 0)):
        n = max(1, round(along / spacing))
        # Repeats go one a local unit along the quad's X: n units, each along / n metres.
        across = (along / n) / (sx if yaw in (0, 180) else sz)
        for b in range(bands):
            y = (b + 0.5) * band - height / 2
            out.append(obj(f"Windows{name}{b}" if b else f"Windows{name}", [
                comp("Mesh", shape="quad", size=[n, round(band / sy, 4), 1], color=wall,
                     texture="windows", shadow=False)],
                position=[round(x / sx, 4), round(y / sy, 4), round(z / sz, 4)],
                rotation=[0, yaw, 0], scale=[round(across, 4), 1, 1]))
    if door:
        h = min(2.2, height * 0.4)
        out.append(obj("Door", [comp("Mesh", shape="quad",
                                     size=[round(1.2 / sx, 4), round(h / sy, 4), 1], color=door,
                                     shadow=False)],
                       position=[0, round((h - height) / 2 / sy, 4),
                                 round(-(depth / 2 + 2 * off) / sz, 4)]))
    return out


def gable_roof(width, depth, rise, color, top, scale=(1.0, 1.0, 1.0), eaves=0.4):
    """A pitched roof on a building of width x depth metres whose walls end `top` (local
    units) above its object: the ridge along X, `rise` metres high, `eaves` over the walls."""
    sx, sy, sz = scale
    d = (depth / 2 + eaves) / sz
    return profile("Roof", [(-d, 0, 0.0), (0, 0, rise / sy), (d, 0, 0.0)],
                   round((width + 2 * eaves) / sx, 4), color, position=(0, top, 0),
                   shadow=False)


SKIN = "#e8b894ff"
HAIR = "#3b2a20ff"
TROUSERS = "#2b2d42ff"


def person(color, trousers=TROUSERS, skin=SKIN, hair=HAIR):
    """A person's body below its object, which stands at the hips (0.85 m up): a torso, a
    head with its hair, arms from the shoulders and legs from the hips (pivots that the
    WalkCycle, also returned, swings as the object moves)."""
    def part(name, shape, size, colour, position):
        return obj(name, [comp("Mesh", shape=shape, size=list(size), color=colour,
                               shadow=False)], position=list(position))

    def limb(name, x, y, size, colour):
        return obj(name, children=[part("Limb", "box", size, colour, (0, -size[1] / 2, 0))],
                   position=[x, y, 0])
    # One shadow for all of it, the torso's, which is low enough to reach the ground.
    parts = [
        mesh("Torso", "box", (0.42, 0.6, 0.25), color, (0, 0.33, 0)),
        part("Head", "cylinder", (0.24, 0.27, 0.25), skin, (0, 0.8, 0)),
        part("Hair", "cylinder", (0.26, 0.08, 0.27), hair, (0, 0.95, 0)),
        limb("ArmL", -0.27, 0.6, (0.1, 0.6, 0.12), color),
        limb("ArmR", 0.27, 0.6, (0.1, 0.6, 0.12), color),
        limb("LegL", -0.11, 0.02, (0.16, 0.86, 0.18), trousers),
        limb("LegR", 0.11, 0.02, (0.16, 0.86, 0.18), trousers),
    ]
    return parts, comp("WalkCycle", legs=["./LegL", "./LegR"], arms=["./ArmL", "./ArmR"],
                       stride=1.4, swing=28.0)


def audio(name, clip, loop=False, play_on_awake=False, length=1.0, volume=1.0):
    return obj(name, [comp("AudioSource", clip=clip, volume=volume, loop=loop,
                           playOnAwake=play_on_awake, length=length)])


# The captions of the sound cues (platform/media/presentation.h), shown while
# the player has them on.
CAPTIONS = {"indicator_tick": "[Indicator ticking]", "horn": "[Horn]", "hit": "[Bump]",
            "checkpoint": "[Checkpoint chime]", "engine_start": "[Engine starts]",
            "thud": "[Thud]", "tyre_scrub": "[Tyres scrubbing]", "brake_squeal": "[Brakes squeal]"}


def engine_note():
    """The running engine's note: a loop the EngineNote bends with the car's speed and throttle
    while the driving controls are shown."""
    note = audio("EngineNote", "engine", loop=True, length=1.0)
    note["components"].append(comp("EngineNote", note="Audio/EngineNote", volume=0.6))
    return note


def car_sounds():
    """The car's sounds besides its engine, which DrivingSounds plays from the car's state: a
    thud as loud as the hit, the tyres' scrub in hard corners and slides, the brakes' squeal at
    a hard stop."""
    return obj("CarSounds", [comp("DrivingSounds", thud="Audio/CarSounds/Thud",
                                  scrub="Audio/CarSounds/Scrub", squeal="Audio/CarSounds/Squeal",
                                  volume=0.8)],
               [captioned(audio("Thud", "thud", length=0.35)),
                captioned(audio("Scrub", "tyre_scrub", loop=True, length=1.0)),
                captioned(audio("Squeal", "brake_squeal", length=0.8))])


def captioned(audio_obj):
    """An audio object whose clip is a sound cue, with its caption."""
    source = audio_obj["components"][0]
    audio_obj["components"].append(comp("SoundCaption", caption=CAPTIONS[source["clip"]]))
    return audio_obj


def caption_line():
    """Where the captions show, directly under the Canvas: above the car, clear
    of the HUD and of the level's title, on a backdrop of their own that shows
    only with a caption."""
    return obj("Captions", [rect((0, 95), (460, 44)),
                            comp("Image", sprite="panel", color="#0b132be6", shown=False),
                            comp("CaptionLine", label="Canvas/Captions/Label")],
               [text("Label", "", (0, 0), (440, 40), font=26)])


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


def _own_paths(objects, parent=""):
    """Component fields that name an object under their own as "./Child/..." get the whole
    path the scene file wants: a part built without knowing where it will stand (a walker,
    whose limbs its WalkCycle swings) names its children so."""
    for o in objects:
        path = f"{parent}/{o['name']}" if parent else o["name"]
        for c in o.get("components", []):
            for key, value in c.items():
                if isinstance(value, str) and value.startswith("./"):
                    c[key] = path + value[1:]
                elif isinstance(value, list):
                    c[key] = [path + v[1:] if isinstance(v, str) and v.startswith("./") else v
                              for v in value]
        _own_paths(o.get("children", []), path)


def write_scene(file_name, scene_name, objects):
    """Writes assets/scenes/<file_name>, or <file_name> in the folder given
    as the script's one argument (the scene check compares the two)."""
    _own_paths(objects)
    path = (Path(sys.argv[1]) if len(sys.argv) > 1 else ASSETS) / file_name
    doc = {"scene": scene_name, "objects": objects}
    path.write_text(_dump(doc) + "\n")
    print(f"wrote {path}")


# The amber of indicator lamps, and the bright arrow a lit indicator button shows.
INDICATOR_AMBER = "#ffb703ff"


def lamp_heights(plan):
    """The heights of a garage car's rear and front lamps (car_body puts them there)."""
    return _lamp_heights(SILHOUETTES[plan["name"]])


def _lamp_heights(look):
    body = look["body"]
    return body[0][2] - 0.12, body[-1][2] - 0.1


def indicator_lamps(path, plan, tick=None):
    """A car's four indicator lamps (children, off until they blink), at the outer ends of
    its lamp housings, and the IndicatorLamps component that blinks them; `path` is the
    car's own path."""
    body = SILHOUETTES[plan["name"]]["body"]
    ends = {"R": (body[0][0] - 0.04, lamp_heights(plan)[0]),
            "F": (body[-1][0] + 0.03, lamp_heights(plan)[1])}
    lamps = []
    for side, sx in (("L", -1), ("R", 1)):
        for end, (z, y) in ends.items():
            lamps.append(obj(f"Lamp{end}{side}", [comp("Mesh", shape="box", size=[0.16, 0.13, 0.04],
                                                        color=INDICATOR_AMBER, glow=True,
                                                        shadow=False)],
                             active=False, position=[round(sx * (plan["width"] / 2 - 0.08), 3),
                                                     round(y, 3), round(z, 3)]))
    fields = {"left": [f"{path}/LampFL", f"{path}/LampRL"],
              "right": [f"{path}/LampFR", f"{path}/LampRR"]}
    if tick:
        fields["tick"] = tick
    return lamps, comp("IndicatorLamps", **fields)


def indicator_glow(side):
    """The lit arrow over an indicator button, off until it blinks."""
    return obj("Lit", [full_rect(), comp("Image", sprite=f"arrow_{side}_yellow",
                                         color="#ffffffff")], active=False)


# An indicator button's arrow while it is dark: a dim amber, clear of the button's navy
# (3.5:1), that the lit yellow fill stands out from (3.6:1), not a paler shade of it.
INDICATOR_DARK = "#7f6a2eff"


def indicator_button(side, call, position, size, hint_size):
    """An indicator button: a navy plate with a hollow arrow in dim amber that fills yellow
    as the lamps blink (indicator_glow), its key named below it, on the 3D view."""
    return button(f"Indicator{side.title()}", "", [call], position, size, color="#0b132bff",
                  extra_children=[
                      obj("Dark", [full_rect(), comp("Image", sprite=f"arrow_{side}_outline",
                                                     color=INDICATOR_DARK)]),
                      indicator_glow(side),
                      key_hint(f"indicator_{side}", hint_size, LIGHT_TEXT, below=True,
                               outline=HUD_OUTLINE)])
