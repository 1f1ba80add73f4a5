#!/usr/bin/env python3
"""Writes assets/scenes/mode_one.json, scene 2: the ten parking levels.

All ten levels share one car park, centred on the world origin, and only the
chosen level's root is active: each root holds its own lanes (kerbs on both
sides, joined at the corners), obstacles that count as hits, guide arrows,
respawn points, the parking bay with its "Finish" volume and the route the
autopilot drives. Levels 1 to 4 start inside the car park; from level 5 on
the car starts outside and stops at the entry barrier, whose arm is shared
by every level (the car's controller knows one arm): level 5 straight in
front of it, levels 6 to 10 along an approach lane of their own from the
west or the east, each in its own colours.

A level is a centreline with a lane width per leg. The kerbs follow it at
half the width; the route follows it with the corners rounded (so the car turns
on an arc it can hold) and bends round the chicane blocks. The last leg ends
in a row of parked cars with the free bay in the middle.

Run it after changing a level and commit both files: the game loads the
JSON, never this script.
"""

import math

from scene_kit import (CARS, DRIVE_KEYS, add, audio, button, car_body, car_motion, comp,
                       end_panel, facades, full_rect, indicator_lamps, length,
                       level_panel, mesh, mul, obj, plain_car, rect, right_of, speed_readout, sub,
                       text, tree, unit, write_scene)
from scene_kit import (BELT_OPEN, HUD_OUTLINE, STAR_EMPTY, car_sounds, caption_line, captioned,
                       drive_face, engine_note, indicator_button)

GM = "GameManager"

# Flat colours of the car park.
ASPHALT = "#4a4e57ff"
KERB = "#e9c46aff"
KERB_LIGHT = "#f1faeeff"
WALL = "#adb5bdff"
LINE = "#f1faeeff"
CONE = "#f77f00ff"
BARRIER = "#e63946ff"
BAY = "#06d6a0ff"
PARKED = ["#8d99aeff", "#6d597aff", "#b56576ff", "#355070ff", "#e5989bff", "#588157ff"]

KERB_HEIGHT = 0.3
KERB_THICK = 0.5
HIT_MARGIN = 0.1  # m: an obstacle's hit volume reaches this far past its solid box

# The entry barrier (shared by levels 5 to 10) stands across x = 0 at z = 0.
GATE_Z = 0.0
START_INSIDE = (0.0, 7.0)    # levels 1 to 4
START_OUTSIDE = (0.0, -12.0)  # level 5, behind the barrier; 6 to 10 come to it from a side
BAY_DEPTH = 7.5               # m from the bay's opening to its back kerb
PARKED_WIDTH = 1.8
PARKED_LENGTH = 4.6

# The car park's tune of each garage car (by name): walking-to-jogging top speeds (4.5 to 6 m/s
# forward, about 3 back) and engine braking that stops each within about 2 m of letting go of
# the throttle; each keeps its weight, pull and lock (the coupe quickest off the line, the
# hatchback turning tightest, the pickup widest).
PARKING_TUNE = {
    "Hatchback": dict(maxSpeed=5, reverseSpeed=3, engineBraking=6.0),
    "Saloon": dict(maxSpeed=5, reverseSpeed=3, engineBraking=6.0),
    "Coupe": dict(maxSpeed=6, reverseSpeed=3.2, engineBraking=8.0),
    "Pickup": dict(maxSpeed=4.5, reverseSpeed=2.8, engineBraking=5.0),
}

# The ten levels. start: inside the car park or outside it (then `aim`: the stop line
# before the barrier); path: the centreline from the start (its first point) to the bay's
# opening; lane, kerb: the level's own asphalt and kerb stripes (else the floor's and
# yellow and white), so that each level looks its own from its first second;
# width: lane width per leg (m); bay: the free bay's width (m). Everything
# along the way stands on a leg, at a fraction of its length:
#   cones:    (leg, at, offset)        a traffic cone, offset m to the right (- left)
#   pillars:  (leg, at, offset)        a square pillar, 0.8 m
#   blocks:   (leg, at, side, depth)   a chicane block reaching `depth` m into the lane
#                                      from the kerb of `side` (+1 right, -1 left); the
#                                      route bends round it
#   arrows, respawns: (leg, at)
LEVELS = [
    dict(title="First bay", floor=1, start=START_INSIDE,
         path=[(0, 7), (0, 42)], width=[8.0], bay=3.8,
         cones=[(0, .35, -3.3), (0, .6, 3.3)],
         arrows=[(0, .15), (0, .55)], respawns=[(0, .35)]),
    dict(title="Turn right", floor=2, start=START_INSIDE,
         path=[(0, 7), (0, 34), (26, 34)], width=[8.0, 8.0], bay=3.7,
         cones=[(0, .4, 3.2), (0, .7, -3.2), (1, .4, 3.2)],
         arrows=[(0, .2), (0, .75), (1, .35)], respawns=[(0, .45), (1, .3)]),
    dict(title="Left, then right", floor=3, start=START_INSIDE,
         path=[(0, 7), (0, 26), (-20, 26), (-20, 50), (0, 50)], width=[7.5] * 4, bay=3.6,
         cones=[(0, .5, -3.0), (1, .5, 3.0), (2, .5, -3.0), (3, .4, 3.0)],
         arrows=[(0, .3), (1, .4), (2, .35), (3, .3)], respawns=[(1, .6), (2, .6)]),
    dict(title="Chicane", floor=4, start=START_INSIDE,
         path=[(0, 7), (0, 52), (26, 52), (26, 72)], width=[7.5] * 3, bay=3.5,
         blocks=[(0, .35, 1, 2.6), (0, .65, -1, 2.6), (1, .5, 1, 2.4)],
         cones=[(0, .12, -3.0), (2, .35, 3.0)],
         arrows=[(0, .08), (0, .9), (1, .2), (2, .2)], respawns=[(0, .5), (1, .8)]),
    dict(title="The barrier", floor=1, start=START_OUTSIDE, aim=True,
         path=[(0, -12), (0, 22), (-22, 22), (-22, 48)], width=[7.0] * 3, bay=3.5,
         cones=[(0, .65, -2.8), (1, .5, 2.8), (2, .45, -2.8)],
         arrows=[(0, .5), (1, .3), (2, .3)], respawns=[(0, .55), (1, .5), (2, .5)]),
    dict(title="S-bend", floor=2, start=START_OUTSIDE, aim=True,
         lane="#5c4d7dff", kerb=("#f28482ff", "#f7ede2ff"),
         path=[(-30, -12), (0, -12), (0, 14), (18, 14), (18, 38), (0, 38), (0, 62)],
         width=[7.0, 7.0, 7.0, 6.8, 6.8, 6.8], bay=3.4,
         blocks=[(3, .5, -1, 2.3)],
         cones=[(0, .5, -2.8), (1, .75, 2.8), (2, .5, -2.7), (4, .5, 2.7), (5, .45, -2.7)],
         arrows=[(0, .3), (1, .7), (2, .4), (3, .2), (4, .3), (5, .3)],
         respawns=[(1, .8), (3, .8), (5, .2)]),
    dict(title="Narrow rows", floor=3, start=START_OUTSIDE, aim=True,
         lane="#495057ff", kerb=("#4cc9f0ff", "#f1faeeff"),
         path=[(32, -12), (0, -12), (0, 12), (-16, 12), (-16, 36), (6, 36), (6, 60), (24, 60),
               (24, 76)],
         width=[7.0, 7.0] + [6.6] * 6, bay=3.3,
         blocks=[(3, .5, 1, 2.1), (5, .5, -1, 2.0)],
         pillars=[(4, .5, -2.8), (6, .5, 2.8)],
         cones=[(0, .5, 2.6), (1, .75, 2.6), (2, .5, -2.6), (4, .25, 2.6), (7, .35, -2.6)],
         arrows=[(0, .3), (1, .7), (2, .3), (3, .15), (4, .8), (5, .15), (6, .3), (7, .2)],
         respawns=[(1, .8), (3, .85), (5, .85), (7, .1)]),
    dict(title="Pillars", floor=4, start=START_OUTSIDE, aim=True,
         lane="#3a5a40ff", kerb=("#ffb703ff", "#023047ff"),
         path=[(-42, -16), (0, -16), (0, 16), (20, 16), (20, 40), (-6, 40), (-6, 64), (14, 64),
               (14, 82)],
         width=[7.0, 7.0] + [6.4] * 6, bay=3.2,
         blocks=[(3, .5, -1, 2.0), (4, .5, 1, 2.0), (5, .5, -1, 1.9)],
         pillars=[(0, .55, 2.7), (2, .5, 2.7), (6, .5, 2.7), (7, .55, -2.7)],
         cones=[(1, .75, 2.5)],
         arrows=[(0, .3), (1, .75), (2, .25), (3, .2), (4, .2), (5, .2), (6, .25), (7, .15)],
         respawns=[(1, .8), (3, .85), (5, .85), (7, .1)]),
    dict(title="The maze", floor=1, start=START_OUTSIDE, aim=True,
         lane="#6c584cff", kerb=("#a7c957ff", "#f2e8cfff"),
         path=[(42, -16), (0, -16), (0, 10), (-26, 10), (-26, 30), (0, 30), (0, 48), (-31, 48),
               (-31, 70), (8, 70), (8, 86)],
         width=[7.0, 7.0] + [6.2] * 8, bay=3.1,
         blocks=[(2, .5, 1, 1.9), (4, .5, -1, 1.9), (6, .5, 1, 1.9), (8, .34, -1, 1.9),
                 (8, .66, 1, 1.8)],
         pillars=[(3, .5, 2.6), (7, .5, 2.6)],
         cones=[(0, .4, -2.4), (0, .7, 2.4), (1, .75, 2.4), (5, .5, -2.4)],
         arrows=[(0, .2), (1, .7), (2, .2), (3, .2), (4, .2), (5, .2), (6, .2), (7, .2), (8, .12),
                 (9, .15)],
         respawns=[(1, .8), (3, .8), (5, .8), (7, .8), (9, .1)]),
    dict(title="Final exam", floor=3, start=START_OUTSIDE, aim=True,
         lane="#22223bff", kerb=("#e63946ff", "#f1faeeff"),
         path=[(-24, -10), (0, -10), (0, 12), (29, 12), (29, 30), (5, 30), (5, 46), (31, 46),
               (31, 64), (-13, 64), (-13, 84)],
         width=[7.0, 7.0] + [6.0] * 8, bay=3.0,
         blocks=[(0, .5, 1, 1.8), (2, .5, -1, 1.8), (4, .5, 1, 1.8), (6, .5, -1, 1.8),
                 (8, .3, 1, 1.8), (8, .7, -1, 1.7)],
         pillars=[(3, .55, -2.5), (5, .55, 2.5), (7, .55, -2.5)],
         cones=[(1, .75, 2.3), (8, .5, -2.3)],
         arrows=[(0, .25), (1, .6), (2, .2), (3, .2), (4, .2), (5, .2), (6, .2), (7, .2), (8, .12),
                 (9, .15)],
         respawns=[(1, .8), (3, .8), (5, .8), (7, .8), (9, .1)]),
]


# --- Plane geometry (x, z); yaw 0 faces +Z, 90 faces +X -------------------

def yaw_of(d):
    return math.degrees(math.atan2(d[0], d[1]))


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def r2(v):
    return round(v, 3)


def at(p, y=0.0):
    return [r2(p[0]), r2(y), r2(p[1])]


def facing(yaw, pitch=0.0, roll=0.0):
    return [r2(pitch), r2(yaw), r2(roll)]


class Centreline:
    """The level's centreline: points, lane widths per leg, arc length."""

    def __init__(self, points, widths):
        self.points = [tuple(map(float, p)) for p in points]
        self.widths = list(widths)
        assert len(self.widths) == len(self.points) - 1
        self.starts = [0.0]
        for a, b in zip(self.points, self.points[1:]):
            self.starts.append(self.starts[-1] + length(sub(b, a)))
        self.total = self.starts[-1]

    def leg(self, s):
        for i in range(len(self.points) - 1):
            if s <= self.starts[i + 1] or i == len(self.points) - 2:
                return i
        return 0

    def direction(self, i):
        return unit(sub(self.points[i + 1], self.points[i]))

    def point(self, s, offset=0.0):
        i = self.leg(s)
        d = self.direction(i)
        p = add(self.points[i], mul(d, s - self.starts[i]))
        return add(p, mul(right_of(d), offset))

    def heading(self, s):
        return yaw_of(self.direction(self.leg(s)))

    def width(self, s):
        return self.widths[self.leg(s)]

    def corners(self):
        return self.starts[1:-1]

    def on_leg(self, leg, frac, clear=0.0):
        """Distance along the centreline of a point `frac` of the way along a leg, checked
        to stand at least `clear` m from the leg's ends (the corners and the bay)."""
        a, b = self.starts[leg], self.starts[leg + 1]
        s = a + frac * (b - a)
        assert min(s - a, b - s) >= clear - 1e-6, f"leg {leg} at {frac}: within {clear} m of an end"
        return s


def line_cross(p, d, q, e):
    """Where p + t d meets q + u e; None for parallel lines."""
    den = cross(d, e)
    if abs(den) < 1e-6:
        return None
    t = cross(sub(q, p), e) / den
    return add(p, mul(d, t))


def kerb_lines(line, back, front):
    """Each side's inner kerb edge as a polyline, corners mitred, from `back`
    m behind the start to `front` m past the end. Where two legs run on
    straight with different widths, a step joins them."""
    sides = []
    n = len(line.points)
    for side in (1, -1):
        pts = []
        for i in range(n):
            if i == 0:
                d = line.direction(0)
                p = add(line.points[0], mul(d, -back))
                pts.append(add(p, mul(right_of(d), side * line.widths[0] / 2)))
                continue
            if i == n - 1:
                d = line.direction(n - 2)
                p = add(line.points[-1], mul(d, front))
                pts.append(add(p, mul(right_of(d), side * line.widths[-1] / 2)))
                continue
            d0, d1 = line.direction(i - 1), line.direction(i)
            w0, w1 = line.widths[i - 1] / 2, line.widths[i] / 2
            p0 = add(line.points[i], mul(right_of(d0), side * w0))
            p1 = add(line.points[i], mul(right_of(d1), side * w1))
            meet = line_cross(p0, d0, p1, d1)
            if meet is None:
                pts.extend([p0, p1])
            else:
                pts.append(meet)
        sides.append((side, pts))
    return sides


def kerb_boxes(name, line, back, front, color=KERB, light=KERB_LIGHT):
    """Solid kerbs along both sides of the lanes, just outside the lane edge: bevelled kerb
    stones of a metre, painted `color` and `light` in turn (a single colour when `light` is
    None)."""
    out = []
    for side, pts in kerb_lines(line, back, front):
        for j, (a, b) in enumerate(zip(pts, pts[1:])):
            seg = sub(b, a)
            if length(seg) < 1e-3:
                continue
            d = unit(seg)
            # Out of the lane by half the kerb's thickness, long enough to close the corners.
            centre = add(mul(add(a, b), 0.5), mul(right_of(d), side * KERB_THICK / 2))
            size = [KERB_THICK, KERB_HEIGHT, r2(length(seg) + KERB_THICK)]
            paint = dict(bandColor=light) if light else {}
            out.append(solid(f"{name}{'R' if side > 0 else 'L'}{j}", size, color,
                             centre, yaw_of(d), y=KERB_HEIGHT / 2, shape="kerb", **paint))
    return out


# --- Builders ---------------------------------------------------------------

def collider(size, trigger=False):
    return comp("BoxCollider", size=[r2(v) for v in size], isTrigger=trigger)


def solid(name, size, color, p, yaw, y=None, tag=None, shape="box", extra=(), **look):
    """A static box the car bumps into: a kerb, a wall, or (tagged "Hit") an obstacle
    whose hit volume reaches HIT_MARGIN beyond it; `look` are its Mesh's other fields."""
    height = size[1]
    components = [comp("Mesh", shape=shape, size=[r2(v) for v in size], color=color, **look),
                  collider(size)]
    pose = dict(position=at(p, height / 2 if y is None else y), rotation=facing(yaw))
    if tag == "Hit":
        components.append(collider([size[0] + 2 * HIT_MARGIN, size[1],
                                    size[2] + 2 * HIT_MARGIN], trigger=True))
        pose["tag"] = "Hit"
    return obj(name, components, extra, **pose)


def cone(name, p):
    """A traffic cone: a body narrowing to its tip in steps, with a white band; its hit
    shape the 0.5 x 0.75 m box round it."""
    cone = solid(name, (0.5, 0.75, 0.5), CONE, p, 0, tag="Hit", extra=[
        mesh("Low", "cylinder", (0.36, 0.3, 0.36), CONE, (0, -0.2, 0)),
        mesh("Band", "cylinder", (0.28, 0.14, 0.28), LINE, (0, 0.02, 0)),
        mesh("High", "cylinder", (0.18, 0.28, 0.18), CONE, (0, 0.23, 0))])
    # The box is its hit shape; the steps are what shows.
    cone["components"] = [c for c in cone["components"] if c["type"] != "Mesh"]
    return cone


def pillar(name, p, yaw):
    return solid(name, (0.8, 3.0, 0.8), WALL, p, yaw, tag="Hit",
                 extra=[mesh("Stripe", "box", (0.84, 0.3, 0.84), KERB, (0, -1.1, 0))])


def block(name, p, yaw, depth):
    """A water-filled barrier, across `depth` m of the lane, 1.2 m along it."""
    return solid(name, (depth, 0.9, 1.2), BARRIER, p, yaw, tag="Hit",
                 extra=[mesh("Top", "box", (depth + 0.02, 0.2, 1.22), LINE, (0, 0.3, 0))])


def parked_car(name, p, yaw, color):
    car = solid(name, (PARKED_WIDTH, 1.4, PARKED_LENGTH), color, p, yaw, tag="Hit",
                extra=[plain_car("Shell", "Saloon", PARKED_WIDTH, color, (0, 0, 0), floor=0.7)])
    # The box stays its hit shape; the shell is what shows.
    car["components"] = [c for c in car["components"] if c["type"] != "Mesh"]
    return car


def floor_mark(name, p, yaw, size, color=LINE, y=0.02, texture="paint"):
    """A flat mark on the floor: worn paint, or (texture "asphalt") a stretch of tarmac."""
    return obj(name, [comp("Mesh", shape="plane", size=[r2(v) for v in size], color=color,
                           texture=texture)],
               position=at(p, y), rotation=facing(yaw))


def arrow_volume(name, p, yaw, width, moving):
    """A guide arrow across the lane: a chevron strip pointing towards the bay and the
    "Arrow" volume that reports once. The chevrons point along the strip's local X, so the
    strip is turned a quarter to the lane. Strips alternate between the two scrolling
    behaviours; ArrowsMOvement runs its chevrons the way they point, MovingArrows the
    other way."""
    mover = "MovingArrows" if moving else "ArrowsMOvement"
    strip_yaw = yaw - 90
    return obj(name, [comp("Mesh", shape="box", size=[4.0, 0.03, 1.6], color=KERB,
                           texture="arrows"),
                      comp("Material", offset=[0, 0, 0]), comp(mover),
                      collider([1.5, 1.0, width - 0.3], trigger=True)],
               tag="Arrow", position=at(p, 0.03), rotation=facing(strip_yaw))


def respawn_volume(name, p, yaw, width):
    """A respawn point: its pose (facing on along the lane) is where the car comes back."""
    posts = [mesh(f"Post{i}", "cylinder", (0.25, 1.2, 0.25), BAY, (sx * (width / 2 - 0.3), 0.6, 0))
             for i, sx in enumerate((-1, 1))]
    return obj(name, [collider([width - 0.3, 1.0, 1.0], trigger=True)], posts,
               tag="Respawn", position=at(p), rotation=facing(yaw))


def seg_distance(p, a, b):
    ab = sub(b, a)
    t = max(0.0, min(1.0, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / (length(ab) ** 2)))
    return length(sub(p, add(a, mul(ab, t))))


def parked_rows(line, row):
    """Parked cars, for the look only, nose to the kerb along both sides of the longer
    legs, wherever they keep clear of every lane of the level and of the perimeter."""
    legs = list(zip(line.points, line.points[1:])) + list(zip(row.points, row.points[1:]))
    widths = line.widths + row.widths
    cars = []
    for i in range(len(line.points) - 1):
        d = line.direction(i)
        s = line.starts[i] + 4.0
        while s < line.starts[i + 1] - 4.0:
            for side in (1, -1):
                p = line.point(s, side * (line.widths[i] / 2 + KERB_THICK + 0.4 + 2.3))
                clear = all(seg_distance(p, a, b) >= w / 2 + KERB_THICK + 2.6
                            for (a, b), w in zip(legs, widths))
                inside = abs(p[0]) < 47 and -16 < p[1] < 95 and not (abs(p[0]) < 8 and
                                                                    p[1] < 4)
                if clear and inside:
                    k = len(cars)
                    cars.append(plain_car(f"Car{k}", "Hatchback", PARKED_WIDTH,
                                          PARKED[k % len(PARKED)], at(p), r2(yaw_of(d) + 90)))
            s += 3.0
    return obj("ParkedRows", children=cars)


def finish_bay(line, bay):
    """The parking row at the end of the last lane: parked cars both sides of the free
    bay, its painted outline, the "Finish" volume and the back kerb."""
    d = line.direction(len(line.points) - 2)
    yaw = yaw_of(d)
    r = right_of(d)
    opening = line.points[-1]
    out = []
    side_off = bay / 2 + 0.3 + PARKED_WIDTH / 2
    for k, sx in enumerate((-1, 1)):
        c = add(add(opening, mul(d, 0.4 + PARKED_LENGTH / 2)), mul(r, sx * side_off))
        out.append(parked_car(f"Parked{k}", c, yaw, PARKED[k]))
    for k, sx in enumerate((-1, 1)):
        c = add(add(opening, mul(d, BAY_DEPTH / 2)), mul(r, sx * bay / 2))
        out.append(floor_mark(f"BayLine{k}", c, yaw, (0.15, 1, BAY_DEPTH)))
    out.append(floor_mark("BayBack", add(opening, mul(d, BAY_DEPTH - 0.2)), yaw,
                          (bay, 1, 0.15)))
    fin = add(opening, mul(d, 6.2))
    # Child 0 holds the two markers switched off as the car settles in the bay.
    markers = obj("Markers", children=[
        mesh("Pointer", "arrow", (1.2, 0.2, 1.6), BAY, (0, 2.6, 0), rotation=(90, 0, 0)),
        mesh("Glow", "plane", (bay - 0.4, 1, 2.6), "#06d6a066", (0, 0.03, -0.6)),
    ])
    out.append(obj("Finish", [collider([bay - 0.8, 1.0, 1.4], trigger=True)], [markers],
                   tag="Finish", position=at(fin), rotation=facing(yaw)))
    return out, add(opening, mul(d, 6.6))


CORNER_RADIUS = 5.5  # m: the route's turns, wider than any of the cars' tightest
CHICANE_RAMP = 6.5   # m over which the route moves aside for a chicane block


def route_points(line, blocks, end):
    """The autopilot's waypoints: the centreline, each corner rounded to CORNER_RADIUS,
    bent round the chicane blocks, ending in the bay."""
    keys = []
    for s, side, depth in blocks:
        shift = -side * min(depth / 2 + 0.15, line.width(s) / 2 - 1.3)
        keys += [(s - CHICANE_RAMP, 0.0), (s - 1.5, shift), (s + 1.5, shift),
                 (s + CHICANE_RAMP, 0.0)]
    keys.sort()
    n = len(line.points)
    pts = [line.points[0]]
    for i in range(n - 1):
        a = line.starts[i] + (CORNER_RADIUS if i > 0 else 0.0)
        b = line.starts[i + 1] - (CORNER_RADIUS if i < n - 2 else 0.0)
        pts += [line.point(s, off) for s, off in keys if a < s < b]
        if i < n - 2:
            # A quadratic curve from one leg to the next, tangent to both.
            v = line.points[i + 1]
            p0 = sub(v, mul(line.direction(i), CORNER_RADIUS))
            p2 = add(v, mul(line.direction(i + 1), CORNER_RADIUS))
            for u in (0.0, 0.25, 0.5, 0.75, 1.0):
                q = add(add(mul(p0, (1 - u) ** 2), mul(v, 2 * u * (1 - u))), mul(p2, u * u))
                pts.append(q)
    pts.append(line.points[-1])
    pts.append(end)
    return pts


def level_root(index, plan):
    n = index + 1
    line = Centreline(plan["path"], plan["width"])
    children = []
    behind = 4.6 if plan["start"] == START_INSIDE else 3.6
    # Lanes: kerbs to the bay's opening, then the parking row, wider by two parked cars.
    children += kerb_boxes("Kerb", line, behind, 0.0, *plan.get("kerb", (KERB, KERB_LIGHT)))
    if "lane" in plan:
        # The lanes' own asphalt over the floor, each leg long enough to fill its corners.
        children.append(obj("Lanes", children=[
            floor_mark(f"Lane{i}", mul(add(a, b), 0.5), yaw_of(sub(b, a)),
                       (w, 1, length(sub(b, a)) + w), color=plan["lane"], y=0.01,
                       texture="asphalt")
            for i, (a, b, w) in enumerate(zip(line.points, line.points[1:], line.widths))]))
    d = line.direction(len(line.points) - 2)
    row = Centreline([line.points[-1], add(line.points[-1], mul(d, BAY_DEPTH))],
                     [plan["bay"] + 2 * (0.3 + PARKED_WIDTH + 0.2)])
    children += kerb_boxes("Row", row, 0.0, 0.0, color=WALL, light=None)
    # Close the steps where the lane meets the row, and the row's back.
    for k, (side, pts) in enumerate(kerb_lines(row, 0.0, 0.0)):
        lane_edge = add(line.points[-1], mul(right_of(d), side * line.widths[-1] / 2))
        gap = sub(pts[0], lane_edge)
        if length(gap) > 0.05:
            mid = mul(add(pts[0], lane_edge), 0.5)
            children.append(solid(f"RowStep{k}", (KERB_THICK, KERB_HEIGHT, length(gap) + 0.5),
                                  WALL, add(mid, mul(d, -KERB_THICK / 2)), yaw_of(gap)))
    width_row = row.widths[0]
    children.append(solid("RowBack", (width_row + 2 * KERB_THICK, 1.0, KERB_THICK), WALL,
                          add(row.points[-1], mul(d, KERB_THICK / 2)), yaw_of(d)))
    start_dir = line.direction(0)
    children.append(solid("StartBack", (line.widths[0] + 2 * KERB_THICK, KERB_HEIGHT, KERB_THICK),
                          WALL, add(line.points[0], mul(start_dir, -behind - KERB_THICK / 2)),
                          yaw_of(start_dir)))

    # Lane markings: a dashed centre line on every leg.
    dashes = []
    for i in range(len(line.points) - 1):
        a, b = line.starts[i] + 4.0, line.starts[i + 1] - 4.0
        s = a
        while s < b - 1.0:
            dashes.append(floor_mark(f"Dash{len(dashes)}", line.point(s + 1.0), line.heading(s),
                                     (0.15, 1, 2.0), color="#f1faee99", y=0.015))
            s += 5.0
    children.append(obj("Markings", children=dashes))
    children.append(parked_rows(line, row))

    hits = []
    blocks = [(line.on_leg(leg, f, 12.0), side, depth)
              for leg, f, side, depth in plan.get("blocks", [])]
    for k, (leg, f, off) in enumerate(plan.get("cones", [])):
        hits.append(cone(f"Cone{k}", line.point(line.on_leg(leg, f, 5.0), off)))
    for k, (leg, f, off) in enumerate(plan.get("pillars", [])):
        s = line.on_leg(leg, f, 7.0)
        hits.append(pillar(f"Pillar{k}", line.point(s, off), line.heading(s)))
    for k, (s, side, depth) in enumerate(blocks):
        w = line.width(s)
        hits.append(block(f"Block{k}", line.point(s, side * (w / 2 - depth / 2)),
                          line.heading(s), depth))
    bay_objects, end = finish_bay(line, plan["bay"])
    children.append(obj("Obstacles", children=hits))
    children += bay_objects

    children.append(obj("Arrows", children=[
        arrow_volume(f"Arrow{k}", line.point(s), line.heading(s), line.width(s), k % 2 == 0)
        for k, s in enumerate(line.on_leg(leg, f) for leg, f in plan["arrows"])]))
    children.append(obj("Respawns", children=[
        respawn_volume(f"Respawn{k}", line.point(s), line.heading(s), line.width(s))
        for k, s in enumerate(line.on_leg(leg, f) for leg, f in plan["respawns"])]))
    if plan.get("aim"):
        # The stop line before the barrier: the car waits there while the arm lifts.
        children.append(obj("Aim", [collider([line.widths[0] - 0.3, 1.0, 1.0], trigger=True)],
                            [mesh("StopLine", "plane", (line.widths[0], 1, 0.4), LINE,
                                  (0, 0.02, 0), texture="paint")],
                            tag="Aim", position=at((0.0, GATE_Z - 4.0)), rotation=facing(0)))
    waypoints = route_points(line, blocks, end)
    children.append(obj("Route", children=[obj(f"P{k}", position=at(p))
                                           for k, p in enumerate(waypoints)], tag="Route"))
    sign = obj("Sign", [comp("Text3D", text=f"LEVEL {n}: {plan['title'].upper()}", size=0.45,
                             color="#ffffffff"), hud_fade()],
               position=at(add(add(line.points[0], mul(start_dir, 16.0)),
                               mul(right_of(start_dir), 1.5)), 4.2),
               rotation=facing(yaw_of(start_dir)))
    children.append(sign)
    return obj(f"Level{n}", children=children, active=False)


def start_pose(plan):
    line = Centreline(plan["path"], plan["width"])
    return line.points[0], line.heading(0)


# --- The cars -----------------------------------------------------------------

def car(index, plan):
    w, l, h = plan["width"], plan["length"], plan["height"]
    pos, yaw = start_pose(LEVELS[0])
    body = car_body(plan)
    # Hit: the emoji puff above the car, with a jolt of the view.
    emoji = obj("Emoji", [comp("ParticleBurst", effect="emoji", duration=1.0, shake=8.0)],
                position=[0, h + 1.0, 0])
    # Finish: confetti, replayed every 1.5 s while shown, and the orbiting view.
    confetti = obj("Confetti", [comp("ParticleBurst", effect="confetti", duration=1.5),
                                comp("Animator", states=[["Burst", 1.5, True, [[0, "Play"]]]],
                                     defaultState="Burst")],
                   active=False, position=[0, 2.0, 0])
    path = f"Cars/{plan['name']}"
    orbit = obj("FinishCam", [comp("Camera", fov=55.0, depth=2, background="#8ecae6ff", sky=True),
                              comp("FinishCamMove", RotateCamera=f"{path}/FinishCam",
                                   Player=path, CheckForRotate=True, speed=40.0)],
                active=False, position=[0, 7.0, -10.0], rotation=[30, 0, 0])
    flags = []
    for k in range(10):
        a = 2 * math.pi * k / 10
        flags.append(obj(f"Flag{k}", children=[
            mesh("Pole", "cylinder", (0.08, 2.2, 0.08), "#f8f9faff", (0, 1.1, 0)),
            mesh("Cloth", "quad", (0.6, 0.4, 1), PARKED[k % len(PARKED)] if k % 2 else KERB,
                 (0.3, 2.0, 0)),
        ], active=False, position=[r2(math.sin(a) * (w / 2 + 1.2)), 0,
                                    r2(math.cos(a) * (l / 2 + 1.2))]))
    decorations = obj("FinishFlags", children=flags)
    lamps, blinker = indicator_lamps(path, plan)
    fields = {**{k: plan[k] for k in DRIVE_KEYS}, **PARKING_TUNE[plan["name"]]}
    return obj(plan["name"], [
        comp("Rigidbody", isKinematic=False, mass=plan["mass"], drag=0.05, angularDrag=0.5),
        collider((w, h, l)),
        comp("VehicleController", player=True, **fields),
        comp("PlayerController", Particles=f"{path}/Confetti", FinishOrbatCam=f"{path}/FinishCam",
             Emojies=[f"{path}/Emoji"], Finish=[f"{path}/FinishFlags/Flag{k}" for k in range(10)],
             Count=0, ArmLo="Env/Gate/ArmLo"),
        comp("RSpawnCar", P="RespawnPoint", REspawnButton="Canvas/AllUI/Respawn", Enb=True),
        blinker,
        *car_motion(plan),
    ], [*body, *lamps, emoji, confetti, orbit, decorations], active=False, position=at(pos),
        rotation=facing(yaw))


# --- Surroundings -------------------------------------------------------------

def floors():
    """The four floor layouts; the controller shows the level's one."""
    looks = [("Floor1", ASPHALT, LINE), ("Floor2", "#3d405bff", "#ffd166ff"),
             ("Floor3", "#8d99aeff", "#f1faeeff"), ("Floor4", "#6b705cff", "#ffe8d6ff")]
    out = []
    for k, (name, ground, paint) in enumerate(looks):
        faint = paint[:7] + "40"
        marks = [floor_mark("Ground", (0, 39.5), 0, (101, 1, 118), color=ground, y=0.0,
                            texture="asphalt")]
        marks += [floor_mark(f"Grid{j}", (-45 + 10 * j, 39.5), 0, (0.12, 1, 116), color=faint,
                             y=0.003) for j in range(10)]
        if k % 2 == 1:
            marks += [floor_mark(f"Cross{j}", (0, -15 + 10 * j), 0, (100, 1, 0.12), color=faint,
                                 y=0.003) for j in range(12)]
        out.append(obj(name, children=marks, active=False, position=[0, 0.005, 0]))
    return obj("Floors", children=out)


def hud_fade():
    """A 3D text fades out on its way to the HUD (the counters above, the side buttons, the
    pedals and indicators below), in either view, instead of sliding under it."""
    return comp("Text3DFade", band=0.05)


def environment():
    """Around the car park: grass, the perimeter wall, lamp posts, buildings, the clock,
    and the entry barrier the levels from 5 on begin behind."""
    perimeter = [
        solid("WallSouth", (102, 2.0, 0.6), WALL, (0, -19.5), 0),
        solid("WallNorth", (102, 2.0, 0.6), WALL, (0, 98.5), 0),
        solid("WallWest", (0.6, 2.0, 118), WALL, (-50.5, 39.5), 0),
        solid("WallEast", (0.6, 2.0, 118), WALL, (50.5, 39.5), 0),
    ]
    lamps = [obj(f"Lamp{k}", children=[
        mesh("Pole", "cylinder", (0.2, 6, 0.2), "#6c757dff", (0, 3, 0)),
        mesh("Head", "box", (0.9, 0.25, 0.5), "#fff3b0ff", (0, 6, 0))],
        position=[x, 0, z]) for k, (x, z) in enumerate(
            [(-47, -10), (47, -10), (-47, 30), (47, 30), (-47, 70), (47, 70), (0, 90)])]
    buildings = [mesh(f"Building{k}", "box", (14, hgt, 10), c, (x, hgt / 2, z),
                      children=facades(14, 10, hgt, c, spacing=3.5))
                 for k, (x, z, hgt, c) in enumerate([(-40, 104, 18, "#f4a261ff"),
                                                     (-16, 106, 26, "#e9c46aff"),
                                                     (12, 104, 14, "#2a9d8fff"),
                                                     (38, 106, 22, "#264653ff")])]
    gate = obj("Gate", children=[
        mesh("Booth", "box", (1.6, 2.6, 2.2), "#f1faeeff", (-5.2, 1.3, GATE_Z)),
        mesh("BoothRoof", "box", (2.0, 0.2, 2.6), BARRIER, (-5.2, 2.7, GATE_Z)),
        mesh("Post", "box", (0.4, 1.1, 0.4), "#343a40ff", (-3.8, 0.55, GATE_Z)),
        mesh("PostCap", "box", (0.5, 0.08, 0.5), BARRIER, (-3.8, 1.14, GATE_Z)),
        # Bollards either side of the booth, where a car never goes.
        *[mesh(f"Bollard{k}", "bollard", (0.22, 0.9, 0.22), "#343a40ff",
               (-4.6, 0.45, GATE_Z + s * 1.7), bandColor=LINE) for k, s in enumerate((-1, 1))],
        # The arm's pivot; "ArmUp" lifts it a quarter turn; the counterweight behind it.
        obj("ArmLo", [comp("Animator", states=[
            ["ArmUp", 1.0, False, [], ["rotation", [0, 0, 0], [0, 0, 80]]]])],
            [mesh("Arm", "box", (7.0, 0.14, 0.14), BARRIER, (3.5, 0, 0)),
             mesh("Counterweight", "box", (0.7, 0.34, 0.3), "#343a40ff", (-0.55, 0, 0)),
             *[mesh(f"Band{k}", "box", (0.5, 0.16, 0.16), LINE, (0.9 + 1.4 * k, 0, 0))
               for k in range(5)]],
            position=[-3.8, 1.05, GATE_Z]),
        obj("SignGate", [comp("Text3D", text="STOP AT THE BARRIER", size=0.3,
                              color="#ffffffff"), hud_fade()], position=[-5.2, 3.4, GATE_Z - 1.2]),
    ])
    clock = obj("ClockTower", children=[
        mesh("Tower", "box", (2.2, 8, 1.2), "#6d597aff", (0, 4, 0)),
        obj("Face", [comp("Text3D", text="00:00:00", size=0.9, color="#ffd166ff"),
                     comp("Clocks"), hud_fade()], position=[0, 7, -0.7]),
    ], position=[-11, 0, 1.5])
    return obj("Env", children=[
        mesh("Grass", "plane", (240, 1, 240), "#6a994eff", (0, -0.01, 37), texture="grass"),
        *perimeter, *lamps, *buildings, gate, clock,
    ], active=False)


def scenery():
    trees = [tree(f"Tree{k}", [x, 0, z], height=4.4 + 0.3 * (k % 3), spread=2.8)
             for k, (x, z) in enumerate(
            [(-56, -8), (-56, 20), (-56, 50), (-56, 80), (56, -8), (56, 20), (56, 50), (56, 80),
             (-24, -24), (24, -24)])]
    return obj("Scenery", children=trees, active=False)


# --- Interface ----------------------------------------------------------------

def gm(op):
    return [GM, f"GameManager.{op}"]


def drive_button(name, action, label, position, size=(130, 130), sprite="button_grey"):
    image, children = drive_face(action, label, size, sprite, 26)
    return obj(name, [rect(position, size), image, comp("DriveButton", action=action)], children)


def controls():
    # Scheme 0: arrows left and right; scheme 2: the wheel. The pedals serve both.
    arrows = obj("Buttons", [full_rect()], [
        drive_button("Left", "left", "", (-540, -250), sprite="arrow_left"),
        drive_button("Right", "right", "", (-390, -250), sprite="arrow_right"),
    ])
    wheel = obj("Wheel", [full_rect()], [
        obj("SteeringWheel", [rect((-470, -200), (240, 240)),
                              comp("Image", sprite="steering_wheel_dial", color="#ffffffdd"),
                              comp("SteeringWheel", maxAngle=270.0, returnRate=720.0)]),
    ], active=False)
    pedals = obj("Pedals", [full_rect()], [
        drive_button("Throttle", "throttle", "GO", (550, -240), (120, 170), "pedal_green"),
        drive_button("Brake", "brake", "BRAKE", (410, -260), (130, 130), "pedal_red"),
        drive_button("Reverse", "reverse", "R", (550, -60), (100, 90)),
        drive_button("Handbrake", "handbrake", "P", (410, -110), (100, 90)),
    ])
    # The indicator buttons light (blink) with the car's lamps: a hollow arrow that fills.
    indicators = obj("Indicators", [full_rect()], [
        indicator_button("left", ["Canvas/AllUI/Controls", "VehicleControls.IndicatorLeft"],
                         (-80, -300), (90, 60), (90, 60)),
        indicator_button("right", ["Canvas/AllUI/Controls", "VehicleControls.IndicatorRight"],
                         (80, -300), (90, 60), (90, 60)),
    ])
    lit = "Canvas/AllUI/Controls/Indicators"
    # The camera: the chase view or the top view over the car and its bay (C, a controller's
    # Back button).
    view = button("View", "VIEW", [["Canvas/AllUI/Controls", "VehicleControls.ToggleView"]],
                  (-440, 130), (110, 60), font=22, color="#6d597aff")
    return obj("Controls", [full_rect(), comp("VehicleControls",
                                              touchButtons="Canvas/AllUI/Controls/Buttons",
                                              steeringWheel="Canvas/AllUI/Controls/Wheel"),
                            comp("IndicatorLamps", left=[f"{lit}/IndicatorLeft/Lit"],
                                 right=[f"{lit}/IndicatorRight/Lit"],
                                 tick="Audio/IndicatorTick")],
               [arrows, wheel, pedals, indicators, view])


def hud():
    """The top row, its left end (level and timer) a row lower, under the
    top-left banner slot; the hit and coin counters in the middle of the top row,
    clear of the 300x250 slot at the top right, since they show through the
    panels that come with it (scene_kit.py)."""
    bar = "#1d3557cc"
    # The coin's gold, and a light red heart (the red paint is too dark on the navy bar).
    ICON_TINT = {"coin": "#ffd166ff", "heart": "#ffadadff"}

    def counter(name, icon, position, component, content):
        return obj(name, [rect(position, (190, 56)), comp("Image", sprite="bar", color=bar)], [
            obj("Icon", [rect((-70, 0), (40, 40)), comp("Image", sprite=icon,
                                                        color=ICON_TINT.get(icon, "#ffffffff"))]),
            obj("Value", [rect((20, 0), (130, 50)),
                          comp("Text", text=content, fontSize=30, color="#f1faeeff"),
                          *component]),
        ])

    timer = counter("Timer", "clock_dial", (-310, 235),
                    [comp("TimeCounter", levelTime="Canvas/AllUI/HUD/Timer/Value")], "180")
    hits = counter("Hits", "heart", (-90, 320), [comp("HitCounter")], " 0/3")
    coins = counter("Coins", "coin", (125, 320), [comp("coinCounter",
                                                      CoinText="Canvas/AllUI/HUD/Coins/Value")],
                    " 0")
    level = obj("Level", [rect((-520, 235), (200, 56)), comp("Image", sprite="bar", color=bar)], [
        text("Caption", "LEVEL", (-40, 0), (100, 50), font=24, color="#a8dadcff"),
        text("Number", "1", (50, 0), (60, 50), font=34),
    ])
    return obj("HUD", [full_rect()], [level, timer, hits, coins, speed_readout()])


def all_ui():
    return obj("AllUI", [full_rect()], [
        hud(),
        button("Pause", "", [gm("PauseButton")], (600, 310), (70, 70), color="#1d3557ff",
               extra_children=[obj("Icon", [rect((0, 0), (40, 40)),
                                            comp("Image", sprite="pause", color="#ffffffff")])]),
        controls(),
        button("Horn", "HORN", [gm("Horn")], (-560, -60), (110, 70), font=24),
        button("Headlights", "LIGHTS", [gm("HeadlightPng")], (-560, 40), (110, 70),
               sprite="headlight_off", color="#ffd166ff", font=22),
        button("ControlSwitch", "WHEEL", [gm("ChangeControl")], (-560, 130), (110, 60), font=22),
        # Respawn and the belt sit in the top strip under the counters, where the sky and the
        # buildings are: the lanes, guide arrows and bays fill the middle of the view and
        # turn off to either side of it.
        {**button("Respawn", "RESPAWN", [gm("RespawnBtn")], (170, 250), (170, 56), font=22,
                  color="#2a9d8fff"), "active": False},
    ], active=False)


def start_ui():
    return obj("StartUI", [full_rect()], [
        # To the right of the car and below it, where the chase view shows the lane.
        button("EngineButton", "START ENGINE", [gm("engineOnCall")], (440, -170), (190, 190),
               sprite="start_button_red", color="#ffffffff", font=24),
        text("Hint", "Fasten the seat belt, then start the engine", (0, -315), (900, 44),
             font=28, color="#f1faeeff", outline=HUD_OUTLINE),
    ])


def seat_belt():
    return obj("Belt", [full_rect()], [
        # "BELT OFF" on the stop cue's colour while the belt is open, "BELT ON" on the go
        # cue's once it is fastened, in the player's palette (GameManager.BeltButton and
        # BeltLabel; CueColour paints the neutral plate).
        button("SeatBelt", "BELT OFF", [gm("SeatBalt")], (455, 250), (130, 56), font=24,
               sprite="seatbelt_open", color=BELT_OPEN,
               components=[comp("CueColour", role="stop")]),
        # Navy on the sky it points across (the yellow it was all but vanished there).
        obj("SeatArrow", [rect((350, 250), (70, 50)), comp("Image", sprite="arrow_right",
                                                         color="#1d3557ff"),
                          comp("Tween", property="uiPosition", **{"from": [340, 250, 0]},
                               to=[365, 250, 0], duration=0.5, loop="yoyo", ease="inOutSine",
                               autoPlay=True)]),
    ])


def panels():
    # Each comes with the 300x250 banner at the top right (scene_kit.level_panel).
    pause = level_panel("PausePanel", [
        text("Title", "Paused", (0, 170), (520, 90), font=64),
        button("Resume", "Resume", [gm("Resume")], (0, 40), (300, 76)),
        button("Restart", "Restart", [gm("Restart")], (0, -60), (300, 76)),
        button("Home", "Home", [gm("Home")], (0, -160), (300, 76), color="#1d3557ff"),
    ])
    fail = level_panel("FailPanel", [
        text("Title", "Level failed", (0, 170), (520, 90), font=64, color="#ffa69eff"),
        # Says why: "Three hits" or "Time up".
        text("Reason", "", (0, 90), (700, 44), font=34, color="#a8dadcff"),
        button("Restart", "Restart", [gm("Restart")], (0, -40), (300, 76)),
        # Replay: the run that just ended, played back (core/replay_desk.h). Beside Home,
        # clear of the banner along the bottom.
        button("Replay", "Replay", [gm("Replay")], (-160, -140), (300, 76), color="#1d3557ff"),
        button("Home", "Home", [gm("Home")], (160, -140), (300, 76), color="#1d3557ff"),
    ], color="#2b0a0fe6")
    complete = level_panel("CompletePanel", [
        text("Title", "Parked!", (0, 190), (520, 90), font=72, color="#06d6a0ff"),
        # 3 stars for no hit, 2 for one, 1 for two.
        obj("Stars", [rect((0, 100), (360, 80)), comp("StarRow"), comp("EarnedStars")], [
            obj(f"Star{k}", [rect((-110 + 110 * k, 0), (80, 80)),
                             comp("Image", sprite="star", color=STAR_EMPTY)]) for k in range(3)]),
        text("Reward", "+1000 coins", (0, 30), (520, 50), font=36, color="#ffd166ff"),
        button("Next", "Next level", [gm("Next")], (0, -60), (300, 76), color="#2a9d8fff"),
        button("Restart", "Restart", [gm("Restart")], (-280, -160), (260, 70)),
        button("Replay", "Replay", [gm("Replay")], (0, -160), (260, 70), color="#1d3557ff"),
        button("Home", "Home", [gm("Home")], (280, -160), (260, 70), color="#1d3557ff"),
    ], color="#0b3d2ee6")
    end = end_panel("Parking school passed!", "All ten parking levels passed", gm("Next"))
    return [pause, fail, complete, end]


def game_manager():
    fields = {
        "CompletePanel": "Canvas/CompletePanel",
        "PausePanel": "Canvas/PausePanel",
        "failPanel": "Canvas/FailPanel",
        "RccControls": "Canvas/AllUI/Controls",
        "RccCamere": "DrivingCamera",
        "GameMusic": "Audio/GameMusic",
        "PanelsMusic": "Audio/PanelsMusic",
        "click": "Audio/Click",
        "finishMusic": "Audio/FinishMusic",
        "hitt": "Audio/Hit",
        "Finishmusic": "Audio/FinishMusic",
        "controlNumb": 0,
        "LevelNumber": "Canvas/AllUI/HUD/Level/Number",
        "Hit": "Canvas/AllUI/HUD/Hits/Value",
        "Floor1": "Floors/Floor1",
        "Floor2": "Floors/Floor2",
        "Floor3": "Floors/Floor3",
        "Floor4": "Floors/Floor4",
        "Env": "Env",
        "engineStart": "Audio/EngineStart",
        "Cars": "Cars",
        "Seat": 0,
        "seatarrow": "Canvas/Belt/SeatArrow",
        "Engine": 0,
        "AllUI": "Canvas/AllUI",
        "enginebutton": "Canvas/StartUI",
        "Light": 0,
        "HealightBtn": "Canvas/AllUI/Headlights",
        "Png": ["headlight_low", "headlight_high", "headlight_off"],
        "FailReason": "Canvas/FailPanel/Content/Reason",
        "BeltButton": "Canvas/Belt/SeatBelt",
        "BeltOpen": "seatbelt_open",
        "BeltOn": "seatbelt_fastened",
        "BeltLabel": "Canvas/Belt/SeatBelt/Label",
        "EndPanel": "Canvas/EndPanel",
        "EndStars": "Canvas/EndPanel/Content/Total",
        "HornSound": "Audio/Horn",
    }
    return obj(GM, [comp("GameManager", **fields)])


def level_setup():
    markers = []
    for k, plan in enumerate(LEVELS):
        p, yaw = start_pose(plan)
        markers.append(obj(f"Start{k + 1}", position=at(p), rotation=facing(yaw)))
    setup = obj("LevelSetup", [
        comp("LoadCAr", Players=[f"Cars/{c['name']}" for c in CARS]),
        comp("LecelLoadController", levels=[f"Levels/Level{k + 1}" for k in range(10)],
             PlayerPos=[f"PlayerPos/Start{k + 1}" for k in range(10)]),
    ])
    return setup, obj("PlayerPos", children=markers)


def scene_objects():
    setup, markers = level_setup()
    p0, yaw0 = start_pose(LEVELS[0])
    respawn_point = obj("RespawnPoint", position=at(p0), rotation=facing(yaw0))
    cars = obj("Cars", children=[car(k, c) for k, c in enumerate(CARS)])
    levels = obj("Levels", children=[level_root(k, plan) for k, plan in enumerate(LEVELS)])
    driving_camera = obj("DrivingCamera", [
        comp("Camera", fov=60.0, depth=1, background="#8ecae6ff", sky=True),
        comp("DrivingCamera", distance=7.5, height=3.6, lookHeight=1.0, follow=5.0),
    ], position=[0, 4, -2], rotation=[15, 0, 0])
    sounds = obj("Audio", children=[
        audio("GameMusic", "level_music", loop=True, length=60.0),
        audio("PanelsMusic", "panel_music", loop=True, length=30.0),
        audio("Click", "click", length=0.15),
        obj("FinishMusic", [comp("AudioSource", clip="finish_music", volume=1.0, loop=False,
                                 playOnAwake=True, length=6.0)], active=False),
        captioned(audio("Hit", "hit", length=0.5)),
        captioned(audio("IndicatorTick", "indicator_tick", length=0.04, volume=0.7)),
        captioned(obj("EngineStart", [comp("AudioSource", clip="engine_start", volume=1.0,
                                           loop=False, playOnAwake=True, length=1.5)],
                      active=False)),
        captioned(audio("Horn", "horn", length=0.6)),
        engine_note(),
        car_sounds(),
    ])
    canvas = obj("Canvas", [full_rect()], [
        start_ui(), all_ui(), caption_line(), seat_belt(), *panels(),
        # What the scene received from the menu, for the automation; never drawn.
        text("CarryOver", "", (0, 0), (1000, 60), font=30, active=False),
    ])
    probe = obj("CarryOverProbe", [comp("CarryOverProbe", label="Canvas/CarryOver")])
    spawner = obj("SceneryLoader", [comp("enabless", Env="Scenery")])
    return [probe, game_manager(), setup, markers, respawn_point, floors(), environment(),
            scenery(), spawner, levels, cars, driving_camera, sounds, canvas]


def main():
    write_scene("mode_one.json", "mode-one parking levels", scene_objects())


if __name__ == "__main__":
    main()
