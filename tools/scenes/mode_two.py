#!/usr/bin/env python3
"""Writes assets/scenes/mode_two.json, scene 3: the five traffic-school levels.

One small town on a grid: three north-south streets (West Street x = -70,
Main Street x = 0, East Street x = 70) and four cross streets (z = 40, 100,
160, 220), with Main Street running on south to the school gate. Roads are
8 m wide, two lanes of 4 m; traffic keeps right, so a car heading north
drives at x + 2. Every road has asphalt, edge lines and a dashed centre
line, kerbs with colliders on both sides and pavements; the junction at
(0, 100) has traffic lights that cycle on their own. Zebra crossings stand
on Main Street (z = 70) and West Street (z = 130), a double line on East
Street between z = 110 and 150.

Each level is a route through the town (LEVELS, the lesson table in
lessons.py, which menu.py reads for the level map too): where it starts, the
junctions it goes through in order, where it ends, and the rules it meets
on the way. From that the script builds, under the level's root: the route
the autopilot drives, barriers closing every arm of those junctions the
route does not take (so the car cannot get lost), the rule volumes, each
across the whole carriageway, with their markings and signs, the hazards,
a checkpoint and the finish. `python3 mode_two.py --table` prints the
level table (route length, turns, rule volumes by tag, hazards).

Each level opens with a cutscene on the town's own road where its rule
stands: one root per level under CutScenes, whose Animator calls the
cutscene events at its keyframes (CUTSCENES); the rule event ends it.

Run it after changing the scene and commit both files.
"""

import math
import sys

from lessons import DOUBLE_LINE, LEVELS, E, N, S, W, reward_of
from scene_kit import (CARS, DRIVE_KEYS, add, audio, button, car_body, car_motion, car_shell,
                       comp, end_panel, facades, full_rect, gable_roof,
                       indicator_lamps, lamp_heights, length, level_panel, mesh, mul, obj, person,
                       readable_on, rect, right_of, speed_readout, sub, text, tree, unit,
                       write_scene)
from scene_kit import (BELT_OPEN, HUD_OUTLINE, STAR_EMPTY, car_sounds, caption_line, captioned,
                       drive_face, engine_note, indicator_button)

GC = "GameController"

# The rules' ids, as the checks record them (levels/traffic/rule_book.h), and their names on
# the licence card, which tells the player the rule they break most.
RULE_NAMES = [("left-turn-indicator", "Indicating left"), ("stop-line", "Stopping at the line"),
              ("red-light", "The red light"), ("zebra", "The zebra crossing"),
              ("double-line", "The double line"), ("speed-limit", "The speed limit"),
              ("hit", "Hazards")]

# Colours of the town.
GRASS = "#6a994eff"
PAVEMENT = "#b8b8aaff"
ASPHALT = "#3d405bff"
KERB = "#dcdcd2ff"
PAINT = "#f1faeeff"
YELLOW = "#ffd166ff"
BARRIER = "#e63946ff"
HOUSING = "#22252bff"
LAMP_COLORS = ["#ff3b30ff", "#ffb703ff", "#38e07bff"]  # red, amber, green, lit
# The lamps in the colour-vision palettes (CueColour): for red-green
# confusion vermilion, yellow and sky blue (apart in lightness and hue as
# those eyes see them); for blue-yellow confusion red, pink and teal.
LAMP_PALETTES = {
    "deuteranopia": ["#d55e00ff", "#f0e442ff", "#56b4e9ff"],
    "protanopia": ["#ff7a33ff", "#f0e442ff", "#56b4e9ff"],
    "tritanopia": ["#ff3b30ff", "#ff8fc8ff", "#00c2a8ff"],
}
LENS_COLORS = ["#4a1512ff", "#4a3610ff", "#12401fff"]  # the same, dark

ROAD = 8.0        # m across, kerb to kerb
LANE = 2.0        # m from the centre line to a lane's middle
WALK = 3.0        # m of pavement beyond each kerb
CHAMFER = 2.5     # m cut off each junction corner
MOUTH = ROAD / 2 + CHAMFER  # m from a junction's centre to where its kerbs begin
KERB_THICK = 0.5
KERB_HEIGHT = 0.3
Y_WALK, Y_ROAD, Y_PAINT = 0.06, 0.08, 0.1  # tops of the ground layers

XS = [-70, 0, 70]        # the north-south streets
ZS = [40, 100, 160, 220]  # the cross streets
GATE_Z = -30             # Main Street's south end, at the school gate
SIGNAL_NODE = (0, 100)
ZEBRAS = [(0, 70), (-70, 130)]           # crossings, on north-south streets



# Each lesson's lists, in lesson order, as the scene's components hold them.
STATEMENTS = [lesson["statement"] for lesson in LEVELS]
RULES = [lesson["rule"] for lesson in LEVELS]
SIGN_SPRITES = [lesson["sign"][0] for lesson in LEVELS]
SIGN_COLORS = [lesson["sign"][1] for lesson in LEVELS]
LESSONS = range(1, len(LEVELS) + 1)
# The rule card's signs, one per rule kind the checks judge (levels/traffic/rule_book.h):
# the card shows the sign of the rule its message speaks of.
CARD_SIGNS = [("sign_turn", "#f4a261ff"), ("sign_stop", "#e63946ff"),
              ("sign_lights", "#2a9d8fff"), ("sign_zebra", "#f1faeeff"),
              ("sign_double_line", "#ffd166ff"), ("sign_speed", "#f1faeeff")]


# --- Plane geometry (x, z); yaw 0 faces +Z, 90 faces +X -------------------

def yaw_of(d):
    return r2(math.degrees(math.atan2(d[0], d[1])))


def r2(v):
    return round(v, 2) + 0.0


def at(p, y=0.0):
    return [r2(p[0]), r2(y), r2(p[1])]


def lane(p, d, k=1.0):
    """The point of the lane that heads along `d`, beside road point p."""
    return add(p, mul(right_of(d), LANE * k))


def look_at(eye, target):
    """The Euler rotation of a camera at `eye` looking at `target` (3-vectors)."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [r2(pitch), r2(yaw), 0]


# --- The street grid ------------------------------------------------------

def links():
    """Every road between two grid nodes, and Main Street down to the gate."""
    out = [((0, GATE_Z), (0, ZS[0]))]
    for x in XS:
        out += [((x, a), (x, b)) for a, b in zip(ZS, ZS[1:])]
    for z in ZS:
        out += [((a, z), (b, z)) for a, b in zip(XS, XS[1:])]
    return out


NODES = [(x, z) for x in XS for z in ZS]


def arms(node):
    """The directions in which roads leave a node."""
    out = []
    for a, b in links():
        if a == node:
            out.append(unit(sub(b, a)))
        elif b == node:
            out.append(unit(sub(a, b)))
    return [(round(d[0]), round(d[1])) for d in out]


def plane(name, size, color, p, yaw=0, y=0.0, texture=None, scale=None):
    """A flat piece of ground (seen from above only), size (x, z), its top at y.

    A plain one is a unit plane scaled to its size: the shell cuts faces into pieces a few
    units long only so that its far-to-near sort holds, and the ground layer is drawn
    before everything else, so one piece is enough and the town draws far faster."""
    if texture:
        c = comp("Mesh", shape="plane", size=[r2(size[0]), 1, r2(size[1])], color=color,
                 texture=texture)
    else:
        c = comp("Mesh", shape="plane", size=[1, 1, 1], color=color)
        scale = [r2(size[0]), 1, r2(size[1])]
    pose = dict(position=at(p, y), rotation=[0, r2(yaw), 0])
    if scale:
        pose["scale"] = list(scale)
    return obj(name, [c], **pose)


def flat(name, p, d, along, across, color, y, texture=None, scale=None):
    """A flat strip centred on p, `along` m in direction d and `across` m wide."""
    return plane(name, (across, along), color, p, yaw_of(d), y=y, texture=texture, scale=scale)


def dashes(name, a, b, color=PAINT):
    """A dashed line from a to b: 3 m of worn paint, 3 m of gap (the "dashes" texture on a
    strip whose X runs along the line)."""
    d = unit(sub(b, a))
    n = length(sub(b, a))
    return plane(name, (n / 6, 0.025), color, mul(add(a, b), 0.5), yaw_of(d) - 90, y=Y_PAINT,
                 texture="dashes", scale=[6, 1, 6])


def kerb(name, p, d, along):
    """A kerb along d, its collider as long: bevelled kerb stones, drawn in pieces about 10 m
    long (a unit kerb 2.5 times stretched: the shell cuts faces every 4 units), so that a car
    beside it sorts right against the piece it stands by."""
    size = (KERB_THICK, KERB_HEIGHT, along)
    return obj(name, [comp("Mesh", shape="kerb", size=[KERB_THICK, KERB_HEIGHT, r2(along / 2.5)],
                           color=KERB),
                      comp("BoxCollider", size=[KERB_THICK, KERB_HEIGHT, r2(along / 2.5)])],
               position=at(p, size[1] / 2), rotation=[0, yaw_of(d), 0], scale=[1, 1, 2.5])


def road(k, a, b):
    """Asphalt, pavements, edge lines, the centre line and the kerbs of one road."""
    d = unit(sub(b, a))
    n = length(sub(b, a))
    mid = mul(add(a, b), 0.5)
    ends = [MOUTH if p in NODES else 0.0 for p in (a, b)]
    k0, k1 = add(a, mul(d, ends[0])), sub(b, mul(d, ends[1]))
    kmid, klen = mul(add(k0, k1), 0.5), length(sub(k1, k0))
    # The pavements either side (not one under the road too: slabs hidden under the asphalt
    # would cost drawing all the same).
    parts = [flat(f"Pavement{'R' if side > 0 else 'L'}",
                  add(mid, mul(right_of(d), side * (ROAD + WALK) / 2)), d, n + ROAD + 2 * WALK,
                  WALK, PAVEMENT, Y_WALK, texture="slabs") for side in (1, -1)]
    parts.append(flat("Asphalt", mid, d, n, ROAD, ASPHALT, Y_ROAD, texture="asphalt"))
    for side in (1, -1):
        edge = add(kmid, mul(right_of(d), side * (ROAD / 2 - 0.35)))
        parts.append(flat(f"Edge{'R' if side > 0 else 'L'}", edge, d, klen, 0.12, PAINT, Y_PAINT,
                          texture="paint"))
        spot = add(kmid, mul(right_of(d), side * (ROAD / 2 + KERB_THICK / 2)))
        parts.append(kerb(f"Kerb{'R' if side > 0 else 'L'}", spot, d, klen))
    # The centre line: dashed, and double where the double line stands.
    lo, hi = DOUBLE_LINE
    if a[0] == b[0] == lo[0] and min(a[1], b[1]) <= lo[1] and hi[1] <= max(a[1], b[1]):
        parts += [flat(f"Double{s}", (lo[0] + 0.16 * s, (lo[1] + hi[1]) / 2), N, hi[1] - lo[1],
                       0.12, YELLOW, Y_PAINT, texture="paint") for s in (-1, 1)]
        spans = [(k0, (lo[0], lo[1])), ((hi[0], hi[1]), k1)]
    else:
        spans = [(k0, k1)]
    spans = [s for span in spans for s in split_at(span, zebras_on(a, b))]
    parts += [dashes(f"Centre{j}", p, q) for j, (p, q) in enumerate(spans)
              if length(sub(q, p)) > 3]
    return obj(f"Road{k}", children=parts)


def zebras_on(a, b):
    """The zebra crossings on the road from a to b."""
    return [z for z in ZEBRAS if a[0] == b[0] == z[0] and min(a[1], b[1]) < z[1] < max(a[1], b[1])]


def split_at(span, crossings, clear=3.0):
    """The span of centre line without the stretch over each crossing."""
    p, q = span
    out = [(p, q)]
    for c in crossings:
        nxt = []
        for s, t in out:
            lo, hi = sorted([s[1], t[1]])
            if s[0] == t[0] == c[0] and lo < c[1] < hi:
                sgn = 1 if t[1] > s[1] else -1
                nxt += [(s, (c[0], c[1] - sgn * clear)), ((c[0], c[1] + sgn * clear), t)]
            else:
                nxt.append((s, t))
        out = nxt
    return out


def junction(node):
    """The junction's asphalt, its cut corners and the kerbs closing missing arms."""
    x, z = node
    have = arms(node)
    parts = [flat("Asphalt", node, N, ROAD, ROAD, ASPHALT, Y_ROAD, texture="asphalt"),
             flat("Pavement", node, N, ROAD + 2 * WALK, ROAD + 2 * WALK, PAVEMENT, Y_WALK,
                  texture="slabs")]
    h = ROAD / 2
    for k, d in enumerate((N, E, S, W)):
        if d in have:
            continue
        # A kerb straight across the missing arm, corner to corner.
        c = add(node, mul(d, h + KERB_THICK / 2))
        parts.append(kerb(f"Side{k}", c, right_of(d), 2 * MOUTH))
    for k, (d1, d2) in enumerate(((N, E), (E, S), (S, W), (W, N))):
        if d1 not in have or d2 not in have:
            continue
        corner = add(node, add(mul(d1, h), mul(d2, h)))
        diag = unit(sub(mul(d1, 1), mul(d2, 1)))
        parts.append(plane(f"Fill{k}", (CHAMFER * 1.414, CHAMFER * 1.414), ASPHALT, corner, 45,
                           y=Y_ROAD, texture="asphalt"))
        edge = add(corner, mul(unit(add(d1, d2)), CHAMFER / 1.414 + KERB_THICK / 2))
        parts.append(kerb(f"Corner{k}", edge, diag, CHAMFER * 1.414 + 0.6))
    return obj(f"Junction{x}_{z}".replace("-", "m"), children=parts)


# --- What a level puts on the roads -----------------------------------------

def volume(name, tag, p, d, along, across=ROAD + 0.4, children=(), components=(),
           active=True):
    """A trigger volume across the carriageway: `along` m in direction d, centred on p."""
    return obj(name, [comp("BoxCollider", size=[r2(across), 3, r2(along)], isTrigger=True),
                      *components], children, active=active, tag=tag, position=at(p),
               rotation=[0, yaw_of(d), 0])


def marker(name, p, d, y=0.0):
    return obj(name, position=at(p, y), rotation=[0, yaw_of(d), 0])


def barrier(name, p, d):
    """A red and white road-closed barrier across the road, facing d (its stripes a pattern
    on the top of the box, one a metre)."""
    return obj(name, [comp("Mesh", shape="box", size=[ROAD + 0.6, 1.0, 0.4], color=BARRIER,
                           texture="bars"),
                      comp("BoxCollider", size=[ROAD + 0.6, 1.0, 0.4])],
               position=at(p, 0.5), rotation=[0, yaw_of(d), 0])


def sign(name, p, d, face, color, label=None):
    """A road sign on a post at road point p, on the right of traffic heading d,
    facing it: `face` is the sign's shape ("cylinder": a disc, "box": a square)."""
    spot = add(p, mul(right_of(d), ROAD / 2 + 1.0))
    kids = [mesh("Post", "box", (0.12, 2.2, 0.12), "#8d99aeff", (0, 1.1, 0)),
            mesh("Face", face, (0.9, 0.06, 0.9), color, (0, 2.4, 0), rotation=(90, 0, 0))]
    if label:
        kids.append(obj("Label", [comp("Text3D", text=label, size=0.28, color=PAINT)],
                        position=[0, 2.4, -0.1]))
    return obj(name, children=kids, position=at(spot), rotation=[0, yaw_of(mul(d, -1)), 0])


def arrow_mark(name, p, d, turn):
    """A painted arrow in the lane: straight on, or bent towards the turn (-1 left)."""
    yaw = yaw_of(d) + 35 * turn
    return obj(name, [comp("Mesh", shape="arrow", size=[1.0, 0.02, 2.6], color="#f1faeebb")],
               position=at(p, Y_PAINT - 0.005), rotation=[0, r2(yaw), 0])


def turn_of(d_in, d_out):
    """-1 left, 0 straight, 1 right."""
    cross = d_in[0] * d_out[1] - d_in[1] * d_out[0]
    return 0 if cross == 0 else (-1 if cross > 0 else 1)


def walker(name, start, end, color, y=0.85):
    """A pedestrian: a body that fails the level when the car runs it down, and a "Walk"
    state that carries it over the crossing (local positions, 8 s); its legs and arms
    swing as it goes."""
    body, gait = person(color)
    return obj(name, [
        comp("BoxCollider", size=[0.7, 1.8, 0.7], isTrigger=True),
        comp("Hazard", reason="Hit a pedestrian", rule="zebra"),
        comp("Animator", states=[["Walk", 8.0, False, [], ["position", start, end]],
                                 ["Death", 0.6, False, [], ["rotation", [0, 0, 0], [85, 0, 0]]]]),
        gait,
    ], body, tag="Death", position=list(start))


class Route:
    """A level's way through the town: its lane points, junction turns and length."""

    def __init__(self, plan):
        (s, d0), nodes, end = plan["start"], plan["nodes"], plan["end"]
        self.start, self.d0 = s, d0
        stops = [s, *nodes, end]
        self.dirs = [unit(sub(b, a)) for a, b in zip(stops, stops[1:])]
        self.dirs = [(round(d[0]), round(d[1])) for d in self.dirs]
        assert self.dirs[0] == d0, plan["title"]
        self.nodes, self.end = nodes, end
        self.d_end = self.dirs[-1]
        pts = [lane(s, d0)]
        self.turns = 0
        for k, node in enumerate(nodes):
            d_in, d_out = self.dirs[k], self.dirs[k + 1]
            if d_in == d_out:
                continue
            self.turns += 1
            pts.append(lane(sub(node, mul(d_in, MOUTH + 4)), d_in))
            pts.append(add(lane(node, d_in), mul(right_of(d_out), LANE)))
            pts.append(lane(add(node, mul(d_out, MOUTH + 4)), d_out))
        pts.append(lane(add(end, mul(self.d_end, 3)), self.d_end))
        self.points = pts
        self.length = sum(length(sub(b, a)) for a, b in zip(pts, pts[1:]))

    def heading_at(self, node):
        k = self.nodes.index(node)
        return self.dirs[k], self.dirs[k + 1]

    def heading_on(self, p):
        """The heading of the route's leg that passes road point p."""
        stops = [self.start, *self.nodes, self.end]
        for (a, b), d in zip(zip(stops, stops[1:]), self.dirs):
            if min(a[0], b[0]) - 3 <= p[0] <= max(a[0], b[0]) + 3 and \
                    min(a[1], b[1]) - 3 <= p[1] <= max(a[1], b[1]) + 3:
                return d
        raise ValueError(f"{p} is not on the route")


def closures(route):
    """Barriers across every arm of the route's junctions it does not take, behind the
    start and beyond the finish."""
    out = []
    for node in route.nodes:
        d_in, d_out = route.heading_at(node)
        used = {(-d_in[0], -d_in[1]), d_out}
        for d in arms(node):
            if d not in used:
                name = f"Closed{node[0]}_{node[1]}_{d[0]}{d[1]}".replace("-", "m")
                out.append(barrier(name, add(node, mul(d, MOUTH + 1.5)), d))
    out.append(barrier("BehindStart", sub(route.start, mul(route.d0, 5.5)), route.d0))
    out.append(barrier("BeyondFinish", add(route.end, mul(route.d_end, 9)), route.d_end))
    return out


def pit(k, p, d):
    """Roadworks in the other lane: a pit the car falls into, boards at its ends."""
    return volume(f"Pit{k}", "Death", p, d, 3.6, across=3.4, components=[
        comp("Hazard", reason="Fell into the pit"),
        comp("Animator", states=[["Death", 1.0, False, [], ["scale", [1, 1, 1], [1, 0.2, 1]]]])],
        children=[
            plane("Hole", (3.4, 3.6), "#2b1d14ff", (0, 0), y=Y_PAINT + 0.002),
            *[mesh(f"Board{s}", "box", (3.4, 0.5, 0.12), "#f77f00ff", (0, 0.45, s * 2.0))
              for s in (-1, 1)],
            *[mesh(f"Cone{s}", "cylinder", (0.4, 0.7, 0.4), "#f77f00ff", (s * 1.9, 0.35, -3.0))
              for s in (-1, 1)]])


def finish(route):
    """The finish across the carriageway, its parking pose 2 m on in the lane."""
    d = route.d_end
    checks = [plane("Line", (ROAD, 0.6), "#111111ff", (0, -2.6), y=Y_PAINT, texture="bars",
                    scale=[1, 1, 1])]
    flags = [obj(f"Flag{s}", children=[
        mesh("Pole", "cylinder", (0.1, 3.0, 0.1), PAINT, (0, 1.5, 0)),
        mesh("Cloth", "box", (0.8, 0.5, 0.04), "#06d6a0ff", (0.4 * s, 2.7, 0))],
        position=[s * (ROAD / 2 + 0.6), 0, -2.6]) for s in (-1, 1)]
    return volume("Finish", "Finish", route.end, d, 6, children=[
        marker("ParkingPose", (LANE, 2), N), *checks, *flags])


def checkpoint(route):
    """A gate over the road a little way on from the start; it goes when passed."""
    d = route.d0
    p = add(route.start, mul(d, 22))
    gate = [mesh(f"Post{s}", "box", (0.3, 4.2, 0.3), "#ffd166ff", (s * (ROAD / 2 + 0.4), 2.1, 0))
            for s in (-1, 1)]
    gate.append(mesh("Banner", "box", (ROAD + 1.1, 0.6, 0.1), "#06d6a0ff", (0, 4.0, 0)))
    return volume("Check", "Check", p, d, 3, children=gate)


def level(i, plan):
    route = Route(plan)
    content, marks = [], []
    for k, node in enumerate(plan.get("turn", [])):
        d_in, d_out = route.heading_at(node)
        assert turn_of(d_in, d_out) == -1, (plan["title"], node)
        content.append(volume(f"LeftTurn{k}", "Turn", sub(node, mul(d_in, MOUTH + 5.5)), d_in,
                              9))
    for k, node in enumerate(plan.get("stop", [])):
        d_in, _ = route.heading_at(node)
        line_at = sub(node, mul(d_in, MOUTH + 0.5))
        content.append(volume(f"StopLine{k}", "Break", sub(node, mul(d_in, MOUTH + 4.0)),
                              d_in, 7))
        marks += [flat(f"StopMark{k}", lane(line_at, d_in), d_in, 0.5, ROAD / 2, PAINT,
                       Y_PAINT + 0.004, texture="paint"),
                  sign(f"StopSign{k}", line_at, d_in, "cylinder", "#d62828ff", "STOP")]
    for k, node in enumerate(plan.get("signal", [])):
        d_in, _ = route.heading_at(node)
        # Judged at the stop line painted at the lights (traffic_lights), by the cycle of
        # the heads this way in faces; the marker faces the way the car goes.
        cycle = next(c for _, d, c in approaches() if d == d_in)
        line_ahead = 9 - (MOUTH + 0.5)
        content.append(volume(
            f"Junction{k}", "Signal", sub(node, mul(d_in, 9)), d_in, 26,
            children=[marker("StopLine", (0, line_ahead), N)],
            components=[comp("SignalApproach", cycle=f"ENV/Lights/{cycle}",
                             stopLine=f"Levels/Level{i}/Junction{k}/StopLine")]))
    for k, z in enumerate(plan.get("zebra", [])):
        d = route.heading_on(z)
        # The walkers start as the car comes within about 20 m of the crossing.
        ahead = 22.0
        mid = sub(z, mul(d, ahead))
        walkers = [
            walker("Walker1", [-ROAD / 2 - 1.2, 0.85, ahead - 0.6], [ROAD / 2 + 1.2, 0.85,
                                                                    ahead - 0.6], "#264653ff"),
            walker("Walker2", [ROAD / 2 + 1.5, 0.85, ahead + 0.6], [-ROAD / 2 - 1.5, 0.85,
                                                                   ahead + 0.6], "#e76f51ff"),
        ]
        name = f"Zebra{k}" if k else "Zebra"
        # The crossing's middle line, facing the way the car goes (ZebraCrossing): standing
        # still up to 2 m short of the volume is stopping for the walkers.
        content.append(volume(name, "Zebra", mid, d, 4,
                              children=[*walkers, marker("Line", (0, ahead), N)],
                              components=[comp("ZebraCrossing",
                                               crossing=f"Levels/Level{i}/{name}/Line",
                                               halfWidth=ROAD / 2, reach=ahead + 2)]))
    for k, (a, b) in enumerate(plan.get("line", [])):
        d = unit(sub(b, a))
        content.append(volume(f"DoubleLine{k}" if k else "DoubleLine", "Line",
                              mul(add(a, b), 0.5), d, length(sub(b, a)), across=0.5))
    for k, p in enumerate(plan.get("pits", [])):
        content.append(pit(k, p, route.heading_on(p)))
    if plan.get("oncoming"):
        content += oncoming_traffic()
    for node in route.nodes:
        d_in, d_out = route.heading_at(node)
        marks.append(arrow_mark(f"Arrow{node[0]}_{node[1]}".replace("-", "m"),
                                lane(sub(node, mul(d_in, MOUTH + 13)), d_in), d_in,
                                turn_of(d_in, d_out)))
    content += [checkpoint(route), finish(route)]
    root_components = [comp("LessonReward", coins=reward_of(plan))]
    speed = plan.get("speed")
    if speed:
        root_components.append(comp("SpeedLimit", **speed))
        marks.append(sign("SpeedSign", add(route.start, mul(route.d0, 8)), route.d0, "cylinder",
                          "#f1faeeff", f"{speed['limit']:.0f}"))
    if i == 4:
        # Child 0 is shown when the cutscene ends: the crossing's volume with its walkers.
        zebra = next(c for c in content if c.get("tag") == "Zebra")
        content.remove(zebra)
        content.insert(0, obj("Crossing", active=False, children=[zebra]))
        judge = next(c for c in zebra["components"] if c["type"] == "ZebraCrossing")
        judge["crossing"] = f"Levels/Level{i}/Crossing/{zebra['name']}/Line"
    start = marker("Start", lane(route.start, route.d0), route.d0)
    path = obj("Route", children=[marker(f"P{k}", p, N) for k, p in enumerate(route.points)],
               tag="Route")
    return obj(f"Level{i}", root_components,
               children=[*content, *marks, *closures(route), path, start], active=False), route


def oncoming_traffic():
    """Cars coming north along the double line, one every 4 s: the car that crosses the
    line meets them."""
    (x, z0), (_, z1) = DOUBLE_LINE
    out = []
    for k in range(2):
        a, b = [x + LANE, 0, z0 - 6], [x + LANE, 0, z1 + 6]
        out.append(obj(f"Oncoming{k}", [
            comp("BoxCollider", size=[1.8, 1.4, 4.2], isTrigger=True),
            comp("Hazard", reason="Hit oncoming traffic", rule="double-line"),
            comp("Animator", defaultState="Drive" if k == 0 else "Wait", states=[
                ["Drive", 8.0, True, [], ["position", a, b]],
                ["Wait", 4.0, False, [[4.0, "Play", "Drive"]]],
                ["Death", 0.5, False]]),
        ], other_car(["#8d99aeff", "#6d597aff"][k]), tag="Death", position=a))
    return out


def other_car(color):
    """A car of the town's traffic, its object on the road."""
    return car_shell("Hatchback", 1.8, color)


# --- The town -----------------------------------------------------------------

# Each direction's heads at the lights: red 8 s, green 4 s, amber 2 s; the
# east-west heads run 8 s behind, so each is red while the other goes.
LIGHT_TIMES = dict(redTime=8.0, greenTime=4.0, amberTime=2.0)
LIGHT_OFFSETS = {"NorthSouth": 0.0, "EastWest": 8.0}


# What each lit lamp shows besides its colour, on its face (-Z), in lamp
# sizes: red a bar across (stop), amber a square, green an arrow pointing up
# (go), so that the state reads by shape and by place (top, middle, bottom).
LAMP_SYMBOLS = [
    [((0.62, 0.16), (0, 0), 0)],
    [((0.3, 0.3), (0, 0), 0)],
    [((0.12, 0.5), (0, -0.08), 0), ((0.12, 0.34), (-0.1, 0.12), -45),
     ((0.12, 0.34), (0.1, 0.12), 45)],
]


def lit_lamp(name, k, y, size):
    """A lit lamp: large, ringed in white, its symbol in front of it, the
    pieces standing off each other so that the painter's sort keeps them in
    order."""
    lamp = 0.34 * size
    symbol = [mesh(f"Symbol{i}", "box", (w * lamp, h * lamp, 0.02), "#1d1d1dff",
                   (x * lamp, yy * lamp, -0.045), rotation=(0, 0, turn))
              for i, ((w, h), (x, yy), turn) in enumerate(LAMP_SYMBOLS[("Red", "Amber", "Green")
                                                                       .index(name)])]
    # In front of the housing's face (-0.175 size): ring, lamp, symbol, 4.5 cm apart.
    lit = mesh(name, "box", (lamp, lamp, 0.04), LAMP_COLORS[k], (0, y, -0.175 * size - 0.09),
               children=[
                   mesh("Ring", "box", (lamp * 1.3, lamp * 1.3, 0.02), "#f1faeeff",
                        (0, 0, 0.045)),
                   *symbol])
    lit["components"][0].update(glow=True, shadow=False)
    lit["components"].append(comp("CueColour", typical=LAMP_COLORS[k],
                                  **{p: c[k] for p, c in LAMP_PALETTES.items()}))
    return lit


def signal_head(name, height, size=1.0):
    """A signal head: its lit lamps as children 0 (red), 1 (amber) and 2 (green), large,
    ringed and glowing, each with its shape (lit_lamp), on the face towards -Z (the traffic it
    stops); behind each the lamp's dark lens, over each a visor, and round them a black board
    that sets them off against the sky."""
    def disc(n, color, y, z, d):
        return obj(n, [comp("Mesh", shape="cylinder", size=[d, 0.04, d], color=color,
                            shadow=False)], position=[0, r2(y), r2(z)], rotation=[90, 0, 0])
    ys = [(0.42 - 0.42 * k) * size for k in range(3)]
    lit = [lit_lamp(n, k, y, size) for k, (n, y) in enumerate(zip(("Red", "Amber", "Green"), ys))]
    lenses = [disc(f"Lens{n}", c, y, -0.19 * size, 0.34 * size)
              for n, c, y in zip(("Red", "Amber", "Green"), LENS_COLORS, ys)]
    visors = [obj(f"Visor{k}", [comp("Mesh", shape="box", size=[r2(0.4 * size), 0.03,
                                                               r2(0.16 * size)],
                                     color=HOUSING, shadow=False)],
                  position=[0, r2(y + 0.2 * size), r2(-0.26 * size)]) for k, y in enumerate(ys)]
    board = obj("Board", [comp("Mesh", shape="box", size=[r2(0.78 * size), r2(1.5 * size), 0.03],
                               color="#15171bff", shadow=False)],
                position=[0, 0, r2(0.19 * size)])
    return obj(name, [comp("Mesh", shape="box", size=[r2(0.5 * size), r2(1.32 * size),
                                                       r2(0.36 * size)],
                           color=HOUSING, shadow=False)],
               [*lit, *lenses, *visors, board],
               position=[0, height, 0])


def approaches():
    """The four ways into the lights: direction of travel, and the name of its cycle."""
    return [("S", N, "NorthSouth"), ("N", S, "NorthSouth"), ("E", W, "EastWest"),
            ("W", E, "EastWest")]


def traffic_lights():
    """At the lights' junction, for each way in: a tall pole with its head on the far
    right corner, and (in the TrafficLights group, shown while the car is at the lights)
    a low repeater by the stop line. One cycle per direction drives both."""
    poles, repeaters, marks = [], [], []
    for tag, d, _ in approaches():
        # Heads face the car coming along d: their -Z face looks back along -d.
        face = [0, yaw_of(d), 0]
        near = add(SIGNAL_NODE, mul(d, -(MOUTH + 0.6)))
        far = add(add(SIGNAL_NODE, mul(d, ROAD / 2 + 1.2)), mul(right_of(d), ROAD / 2 + 1.0))
        poles.append(obj(f"Pole{tag}", [comp("Mesh", shape="box", size=[0.18, 4.2, 0.18],
                                             color="#8d99aeff")],
                         [signal_head("Head", 1.6, 1.6)], position=at(far, 2.1), rotation=face))
        spot = add(near, mul(right_of(d), ROAD / 2 + 0.8))
        repeaters.append(obj(f"Repeater{tag}", [comp("Mesh", shape="box", size=[0.14, 1.6, 0.14],
                                                     color="#8d99aeff")],
                             [signal_head("Head", 1.2, 1.0)], position=at(spot, 0.8),
                             rotation=face))
        marks.append(flat(f"StopLine{tag}", lane(add(near, mul(d, 0.1)), d), d, 0.45, ROAD / 2,
                          PAINT, Y_PAINT + 0.004, texture="paint"))
    cycles = []
    for cycle, offset in LIGHT_OFFSETS.items():
        mine = [tag for tag, _, c in approaches() if c == cycle]
        heads = [f"ENV/Lights/Pole{t}/Head" for t in mine] + \
                [f"ENV/TrafficLights/Repeater{t}/Head" for t in mine]
        cycles.append(obj(cycle, [comp("TrafficLightCycle", heads=heads, offset=offset,
                                       **LIGHT_TIMES)]))
    lights = obj("Lights", children=[*poles, *marks, *cycles])
    return lights, obj("TrafficLights", children=repeaters, active=False)


def zebra_stripes(k, p):
    """Stripes across a north-south road (worn bars along X, one a metre)."""
    stripes = plane("Stripes", (ROAD, 3.0), PAINT, p, y=Y_PAINT, texture="zebra")
    return obj(f"Zebra{k}", children=[stripes, *[
                   obj(f"Beacon{s}", [comp("Mesh", shape="cylinder", size=[0.12, 2.4, 0.12],
                                           color=PAINT)],
                       [mesh("Globe", "cylinder", (0.45, 0.45, 0.45), "#ffb703ff", (0, 1.3, 0))],
                       position=at(add(p, (s * (ROAD / 2 + 1.0), s * 1.8)), 1.2))
                   for s in (-1, 1)], *[
                   mesh(f"Bollard{s + 1}", "bollard", (0.22, 0.9, 0.22), "#2b2d42ff",
                        at(add(p, (s * (ROAD / 2 + 0.9), -s * 2.2)), Y_WALK + 0.45),
                        bandColor=PAINT)
                   for s in (-1, 1)]])


ROOFS = ["#6d6875ff", "#9c3b2eff", "#5a5f66ff", "#7a4a35ff"]  # slate and tile


def houses():
    """Houses in the blocks between the streets, set back from the pavements."""
    colours = ["#f4a261ff", "#e9c46aff", "#2a9d8fff", "#e76f51ff", "#a8dadcff", "#bc6c25ff",
               "#8ecae6ff", "#cdb4dbff"]
    out = []
    k = 0
    blocks_x = [(-70, 0), (0, 70), (-110, -70), (70, 110)]
    blocks_z = [(ZS[0] - 60, ZS[0]), *zip(ZS, ZS[1:])]
    for x0, x1 in blocks_x:
        for z0, z1 in blocks_z:
            for side, x in (("W", x0 + 16), ("E", x1 - 16)):
                if (x0 < XS[0] and side == "W") or (x1 > XS[-1] and side == "E"):
                    continue
                z = (z0 + 18, z1 - 18)[k % 2]
                h = 5 + (k * 7) % 6
                # Walls and roof of one piece a face each (unit boxes scaled): a house is
                # sorted whole among the others, which its plain shape allows. The roof
                # is in the walls' (scaled) units.
                wall = colours[k % len(colours)]
                scale = (9, h, 9)
                roof = gable_roof(9, 9, 2.6, ROOFS[k % len(ROOFS)], 0.5, scale)
                out.append(obj(f"House{k}", [comp("Mesh", shape="box", size=[1, 1, 1],
                                                  color=wall)],
                               [roof, *facades(9, 9, h, wall, door="#5c3d2eff", scale=scale)],
                               position=at((x, z), h / 2), scale=[9, h, 9]))
                k += 1
    trees = []
    for j, (x, z) in enumerate([(-12, 12), (12, 20), (-12, 60), (12, 130), (-58, 70),
                                (58, 130), (-82, 190), (82, 70), (-12, 190), (12, 196),
                                (-58, 132), (58, 194)]):
        trees.append(tree(f"Tree{j}", at((x, z)), height=4.7 + 0.3 * (j % 3)))
    return out + trees


def school():
    """The driving school at the south end of Main Street, where the lessons begin."""
    return obj("School", children=[
        mesh("Building", "box", (24, 7, 10), "#f1faeeff", (0, 3.5, GATE_Z - 12),
             children=facades(24, 10, 7, "#f1faeeff", door="#1d3557ff")),
        mesh("Roof", "box", (25, 0.8, 11), "#e63946ff", (0, 7.4, GATE_Z - 12)),
        barrier("Gate", (0, GATE_Z + 2), S),
    ])


def town():
    lights, traffic = traffic_lights()
    roads = [road(k, a, b) for k, (a, b) in enumerate(links())]
    junctions = [junction(n) for n in NODES]
    # Over the school's door, where the lessons start (3D text shows through walls).
    clock = obj("TownClock", [comp("Text3D", text="00:00:00", size=1.2, color="#1d3557ff"),
                              comp("Clocks")], position=[0, 6.4, GATE_Z - 6.8])
    return obj("ENV", children=[
        plane("Grass", (260, 320), GRASS, (0, 95), texture="grass"),
        *roads, *junctions, *[zebra_stripes(k, z) for k, z in enumerate(ZEBRAS)],
        lights, traffic, obj("Houses", children=houses()), school(), clock,
    ], active=False)


# --- Cutscenes -------------------------------------------------------------------

# Each level's demonstration on the town's road where its rule stands: the car's drive in
# (a tween from -> to, after the first event), the path it drives on (level 1), the rule's
# spot (corners of what must be in view), the two cameras' view directions (yaw, pitch:
# each stands as near as it can with all of it in the picture) and the keyframe events,
# [time, operation]; the rule event ends the cutscene, and the statement shows for 10 s
# (level 1) or 5.5 s after it.
CUTSCENES = [lesson["cutscene"] for lesson in LEVELS]
CAMERA_FOV = 55.0
DEMO = CARS[1]  # the school's own car, a saloon


def on_screen(eye, target, point, fov=CAMERA_FOV, aspect=16 / 9, margin=0.9, top=0.4,
              bottom=-0.45):
    """Whether a world point shows inside the picture of a camera at `eye` looking at
    `target`: within `margin` of the picture's half-width, and between `bottom` and `top`
    of its half-height, clear of the statement's band above and the typed line and the
    driving controls below."""
    f = [target[i] - eye[i] for i in range(3)]
    n = math.sqrt(sum(v * v for v in f))
    f = [v / n for v in f]
    r = [f[2], 0.0, -f[0]]
    rn = math.hypot(r[0], r[2])
    r = [r[0] / rn, 0.0, r[2] / rn]
    u = [r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]]
    v = [point[i] - eye[i] for i in range(3)]
    depth = sum(v[i] * f[i] for i in range(3))
    if depth <= 0.5:
        return False
    t = math.tan(math.radians(fov) / 2)
    x = sum(v[i] * r[i] for i in range(3)) / (depth * t * aspect)
    y = sum(v[i] * u[i] for i in range(3)) / (depth * t)
    return abs(x) <= margin and bottom <= y <= top


def framing(points, yaw, pitch):
    """A camera looking along (yaw, pitch) at the middle of `points`, as near as it can
    stand with all of them in the picture: its eye and what it looks at."""
    xs, ys, zs = zip(*points)
    middle = [(min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, (min(zs) + max(zs)) / 2]
    y, p = math.radians(yaw), math.radians(pitch)
    back = [math.sin(y) * math.cos(p), -math.sin(p), math.cos(y) * math.cos(p)]
    best = None
    # Looking a little above the middle sets it lower in the picture.
    for lift in (0.0, 1.0, 2.0, 3.0, 4.0):
        target = [middle[0], middle[1] + lift, middle[2]]
        for k in range(16, 400):
            dist = k * 0.5
            eye = [r2(target[i] - back[i] * dist) for i in range(3)]
            if all(on_screen(eye, target, q) for q in points):
                if best is None or dist < best[0]:
                    best = (dist, eye, [r2(v) for v in target])
                break
    if best is None:
        raise ValueError("nothing frames these points")
    return best[1], best[2]


def demo_car(i, cut):
    """The demonstration car: drives in by its tween, then (level 1) along its path. Its
    lamps are children 0 and 1: the left indicator blinking (and the right), or the brake
    lights."""
    (a, b, seconds) = cut["tween"]
    w, l = DEMO["width"], DEMO["length"]
    if cut["lamps"] == "brake":
        lamps = [obj(f"BrakeLamp{s}", [comp("Mesh", shape="box", size=[0.34, 0.14, 0.04],
                                            color="#ff2b2bff", glow=True, shadow=False)],
                     position=[s * (w / 2 - 0.26), lamp_heights(DEMO)[0], -l / 2 - 0.06])
                 for s in (-1, 1)]
    else:
        lamps = [obj(f"Indicator{s}", [
            comp("Mesh", shape="box", size=[0.4, 0.3, 0.4], color="#ffb703ff", glow=True,
                 shadow=False),
            comp("Tween", property="scale", **{"from": [1.4, 1.4, 1.4]}, to=[0.1, 0.1, 0.1],
                 duration=0.35, loop="yoyo", autoPlay=True)],
            position=[s * (w / 2 - 0.1), 0.9, -l / 2 + 0.1]) for s in (-1, 1)]
    for lamp in lamps:
        lamp["active"] = False
    root = f"CutScenes/CutScene{i}"
    follower = comp("MovePathScript", enabled=False, speed=6.0, pathName=f"demo{i}",
                    PathFollow=f"{root}/Path")
    return obj("DemoCar", [
        comp("Rigidbody", isKinematic=False, mass=DEMO["mass"]),
        comp("Tween", property="position", **{"from": at(a)}, to=at(b), duration=seconds,
             ease="inOutSine"),
        follower,
    ], [*lamps, *car_body(DEMO)], active=False, position=at(a),
        rotation=[0, yaw_of(cut["heading"]), 0])


def cutscene(i):
    cut = CUTSCENES[i - 1]
    root = f"CutScenes/CutScene{i}"
    (a, b, _) = cut["tween"]
    # Cam1 shows where the rule stands; Cam2 the car's whole drive, with the rule's place.
    drive = [at(a, 1.5), at(b, 1.5), *[at(p, 1.5) for p in cut.get("path", [])]]
    cams = {}
    for cam, points in (("cam1", cut["spot"]), ("cam2", drive + cut["spot"])):
        yaw, pitch = cut[cam]
        cams[cam] = framing(points, yaw, pitch)
    path_points = cut.get("path", [b])
    path = obj("Path", [comp("EditorPath", path_objs=[f"{root}/Path/W{k}"
                                                      for k in range(len(path_points))])],
               [marker(f"W{k}", p, N) for k, p in enumerate(path_points)])
    kids = []
    if i == 4:
        z = ZEBRAS[1][1]
        x = ZEBRAS[1][0]
        kids += [walker("Walker1", [x - 5.2, 0.85, z - 0.6], [x + 5.2, 0.85, z - 0.6],
                        "#264653ff"),
                 walker("Walker2", [x + 5.5, 0.85, z + 0.6], [x - 5.5, 0.85, z + 0.6],
                        "#e76f51ff")]
        for k in kids:  # only for show: no body
            k["components"] = [c for c in k["components"]
                               if c["type"] not in ("BoxCollider", "Hazard")]
            del k["tag"]
    kids += [
        obj("Cam1", [comp("Camera", fov=CAMERA_FOV, background="#8ecae6ff", sky=True)],
            position=cams["cam1"][0], rotation=look_at(*cams["cam1"])),
        obj("Cam2", [comp("Camera", fov=CAMERA_FOV, background="#8ecae6ff", sky=True)],
            active=False, position=cams["cam2"][0], rotation=look_at(*cams["cam2"])),
        demo_car(i, cut),
        path,
    ]
    if "oncoming" in cut:
        (p, q, seconds) = cut["oncoming"]
        kids.append(obj("Oncoming", [comp("Animator", defaultState="Drive", states=[
            ["Drive", seconds, False, [], ["position", at(p), at(q)]]])],
            other_car("#8d99aeff"), position=at(p)))
    events = cut["events"]
    length = events[-1][0] + 0.5
    return obj(f"CutScene{i}", [
        comp("Animator", defaultState="Cutscene",
             states=[["Cutscene", length, False, events]]),
        comp("CutSceneAnimatorController", RccCamera="RccCamera", Cam1=f"{root}/Cam1",
             Cam2=f"{root}/Cam2", Player=f"{root}/DemoCar"),
    ], kids, active=False)


# --- The cars ----------------------------------------------------------------------

def player_car(plan):
    """A garage car as the traffic school drives it: the chosen one is switched on by
    LoadCAr and places itself through LevelLoad."""
    w, l, h = plan["width"], plan["length"], plan["height"]
    path = f"Cars/{plan['name']}"
    fields = {k: plan[k] for k in DRIVE_KEYS}
    lamps, blinker = indicator_lamps(path, plan)
    return obj(plan["name"], [
        comp("Rigidbody", mass=plan["mass"], drag=0.1),
        comp("BoxCollider", size=[w, h, l]),
        comp("VehicleController", **fields),
        comp("DrivingPlayerController", FinishCam=f"{path}/FinishRig/FinishCam",
             HeadLights=f"{path}/HeadLights", DancingObj=f"{path}/Celebration"),
        comp("CoinParticles", Coins="Canvas/HUD/LevelCoins", CoinParticle="Canvas/CoinBurst"),
        blinker,
        *car_motion(plan),
    ], [
        *car_body(plan),
        *lamps,
        # The headlamps lit (LIGHTS), in their housings at the front corners.
        obj("HeadLights", active=False, children=[
            obj(f"Lamp{s}", [comp("Mesh", shape="box", size=[0.3, 0.1, 0.03], color="#fffbe0ff",
                                  glow=True, shadow=False)],
                position=[r2(s * (w / 2 - 0.3)), r2(lamp_heights(plan)[1]), r2(l / 2 + 0.03)])
            for s in (-1, 1)]),
        obj("Celebration", [comp("ParticleBurst", effect="confetti", duration=3.0)],
            active=False, position=[0, 2, 0]),
        obj("FinishRig", [comp("FinishCamMove", RotateCamera=f"{path}/FinishRig",
                               Player=path, CheckForRotate=True, speed=40.0)], [
            obj("FinishCam", [comp("Camera", fov=55.0, depth=2, background="#8ecae6ff", sky=True)],
                active=False, position=[0, 4, -9], rotation=[18, 0, 0]),
        ]),
    ], active=False, position=at(lane(*LEVELS[0]["start"])))


# --- HUD, controls and panels ----------------------------------------------------

def gp(op, *arg):
    return [GC, f"GamePlayController.{op}", *arg]


def drive_button(name, action, label, position, size=(110, 110), sprite="button_grey"):
    """An on-screen pedal or arrow, anchored to the bottom edge, with its label."""
    image, children = drive_face(action, label, size, sprite, 24)
    return obj(name, [rect(position, size, anchorMin=(0.5, 0), anchorMax=(0.5, 0)), image,
                      comp("DriveButton", action=action)], children)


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
        indicator_button("left", ["Canvas/Controls", "VehicleControls.IndicatorLeft"],
                         (-120, -300), (90, 70), (90, 60)),
        button("Hazard", "!", [["Canvas/Controls", "VehicleControls.Hazard"]], (0, -300),
               (90, 70)),
        indicator_button("right", ["Canvas/Controls", "VehicleControls.IndicatorRight"],
                         (120, -300), (90, 70), (90, 60)),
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
    slot (scene_kit.py); the two coin counters in the middle of the top row, clear of the
    300x250 slot at the top right, since they show through the panels that come with it.
    The texts the game writes stay where the level binds them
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
        backing("EarnedBar", (-90, 320), caption="EARNED"),
        backing("BalanceBar", (125, 320), icon="coin"),
        text("LevelTitle", "LEVEL", (-560, 235), (100, 50), font=24, color="#a8dadcff"),
        text("LevelNum", "1", (-470, 235), (60, 50), font=34),
        text("Timer", "180", (-290, 235), (130, 50), font=30),
        text("Balance", " 0", (145, 320), (130, 50), font=30),
        text("LevelCoins", "0", (-52, 320), (100, 50), font=30, color="#ffd166ff"),
        text("Instruction", "", (0, 180), (1000, 50), font=28),
        speed_readout(),
        button("PauseBtn", "II", [gp("Pause")], (-580, 160), (80, 70)),
        button("ControlBtn", "Wheel", [gp("ChangeControl")], (-580, 70), (80, 70), font=20),
        obj("SeatBeltBtn", [
            rect((580, 160), (90, 90)),
            # "BELT OFF" on the stop cue's colour, "BELT ON" on the go cue's once closed
            # (GamePlayController.CloseBelt, SeatbeltLabel; CueColour paints the plate).
            comp("Image", sprite="seatbelt_open", color=BELT_OPEN),
            comp("CueColour", role="stop"),
            comp("Button", onClick=[gp("CloseBelt")]),
            comp("Tween", property="scale", **{"from": [1, 1, 1]}, to=[1.15, 1.15, 1],
                 duration=0.5, loop="yoyo", ease="inOutSine", autoPlay=True),
        ], [obj("Label", [full_rect(), comp("Text", text="BELT OFF", fontSize=22,
                                            color=readable_on(BELT_OPEN))])]),
    ])


def typewriter():
    """The typed instruction, above the indicators, between the arrows and the pedals."""
    return obj("Typewriter", [rect((0, -185), (900, 50)),
                              comp("Text", text="", fontSize=28, color="#f1faeeff",
                                   outline=HUD_OUTLINE),
                              comp("TypeWriterEffect", delay=0.1, LevelStatement=STATEMENTS)])


def canvas():
    # The rule card: the message (a fault's names what the car did and the limit, so it may
    # take two lines) with the sign of its rule to its left and its mark to its right, outside
    # the text, and all of it clear of the belt's button at the right edge.
    warning = obj("RuleWarning", [
        rect((20, 150), (740, 120)),
        comp("Image", sprite="panel", color="#1d3557e6"),
        comp("Text", text="", fontSize=28, color="#f1faeeff", align="center"),
    ], [# The sign stands on a plate of the card's navy, where it reads over the sky or the road.
        obj("SignPlate", [rect((-425, 0), (100, 100)), comp("Image", sprite="panel",
                                                            color="#1d3557e6")]),
        *[obj(f"Sign{i}", [rect((-425, 0), (90, 90)), comp("Image", sprite=sprite, color=color)],
              active=False) for i, (sprite, color) in enumerate(CARD_SIGNS, 1)],
        # A tick for a rule followed, a cross for a fault, in the go and stop cues' colours
        # (GamePlayController.RuleMark), on a plate of its own at the card's right end, as the
        # sign is at its left, clear of the words (which say which too).
        obj("MarkPlate", [rect((425, 0), (100, 100)), comp("Image", sprite="panel",
                                                          color="#1d3557e6")], [
            obj("Mark", [rect((0, 0), (64, 64)), comp("Image", sprite="check", color="#52e08aff"),
                         comp("CueColour", role="go", ink=True)], active=False)])],
        active=False)
    # The statement: a band along the top, under the HUD's row (y 210 to 260),
    # so that the demonstration stays in sight below it.
    statement = obj("Statement", [rect((0, 140), (880, 100)),
                                  comp("Image", sprite="panel", color="#0b132bd9")], [
        text("Rule", "Rule of the road", (60, 20), (700, 46), font=34),
        *[obj(f"Sign{i}", [rect((-380, 0), (84, 84)),
                           comp("Image", sprite=SIGN_SPRITES[i - 1], color=SIGN_COLORS[i - 1])],
              [text("Name", RULES[i - 1], (440, -24), (700, 40), font=28,
                    color="#ffd166ff")], active=False)
          for i in LESSONS],
    ], active=False)
    # The panels come with the 300x250 banner at the top right and the one
    # along the bottom (scene_kit.level_panel).
    # The drive's account (LessonResult): its stars, the coins the finish stored, its score
    # and faults by class, and the first three faults as the player read them.
    complete = level_panel("CompletePanel", [
        text("Title", "Level complete!", (0, 215), (520, 70), font=52),
        obj("Stars", [rect((0, 150), (300, 64)), comp("StarRow")], [
            obj(f"Star{k}", [rect((-90 + 90 * k, 0), (64, 64)),
                             comp("Image", sprite="star", color=STAR_EMPTY)]) for k in range(3)]),
        text("Reward", "", (-150, 95), (260, 44), font=30, color="#ffd166ff"),
        text("Score", "", (120, 95), (340, 44), font=28, color="#a8dadcff"),
        text("Faults", "", (0, 20), (560, 100), font=20),
        button("Next", "Next", [gp("Next")], (0, -70)),
        # Replay: the run that just ended, played back (core/replay_desk.h).
        button("Restart", "Restart", [gp("Restart")], (-280, -170), (260, 72)),
        button("Replay", "Replay", [gp("Replay")], (0, -170), (260, 72)),
        button("Home", "Home", [gp("Home")], (280, -170), (260, 72)),
    ], components=[comp("LessonResult", Stars="Canvas/CompletePanel/Content/Stars",
                        Reward="Canvas/CompletePanel/Content/Reward",
                        Score="Canvas/CompletePanel/Content/Score",
                        Faults="Canvas/CompletePanel/Content/Faults")])
    fail = level_panel("FailPanel", [
        text("Title", "Level failed", (0, 200), (520, 80), font=56),
        # Says why, in one line: "Time up" or the hazard that ended the drive.
        text("Reason", "", (0, 120), (520, 50), font=36, color="#ffd166ff"),
        button("Restart", "Restart", [gp("Restart")], (-160, -60)),
        button("Home", "Home", [gp("Home")], (160, -60)),
        button("Replay", "Replay", [gp("Replay")], (0, -160)),
    ], color="#6a040fe6")
    pause = level_panel("PausePanel", [
        text("Title", "Paused", (0, 200), (520, 80), font=56),
        button("Resume", "Resume", [gp("Resume")], (0, 40)),
        button("Restart", "Restart", [gp("Restart")], (-160, -100)),
        button("Home", "Home", [gp("Home")], (160, -100)),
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
    # The instructor's hint: one line on a pill under the rule card, above the road ahead,
    # clear of the HUD's rows and of the driving controls (Instructor).
    hint = obj("Hint", [rect((50, 62), (760, 44)), comp("Image", sprite="panel",
                                                         color="#0b132bcc"),
                        comp("Text", text="", fontSize=24, color="#ffd166ff")], active=False)
    return obj("Canvas", [full_rect()], [
        obj("TimerRoot", [full_rect()], [obj("Clock", [
            rect((-300, 320), (200, 50)), comp("TimeCounter", levelTime="Canvas/HUD/Timer")])]),
        # The typed instruction and the rule messages lie under the panels.
        hud(), controls(), burst, check, warning, hint, statement, typewriter(), engine,
        seat_belt, caption_line(), complete, fail, pause,
        end_panel("Traffic school passed!", "All five traffic lessons passed", gp("Next")),
        obj("CoinHud", [comp("coinCounter", CoinText="Canvas/HUD/Balance")]),
        obj("Instructor", [comp("Instructor", Hint="Canvas/Hint", lead=3.0, earlyLead=6.0)]),
    ])


def game_controller():
    warning = "Canvas/RuleWarning"
    return obj(GC, [comp(
        "GamePlayController",
        CompletePanel="Canvas/CompletePanel", FailPanel="Canvas/FailPanel",
        EndPanel="Canvas/EndPanel", EndStars="Canvas/EndPanel/Content/Total",
        PausePanel="Canvas/PausePanel", StatmentPanel="Canvas/Statement", ENV="ENV",
        Instructiontxt=warning, levelStatment="Canvas/HUD/Instruction", RccCamera="RccCamera",
        TrafficLights="ENV/TrafficLights", stamentWaning=warning,
        RuleMark=f"{warning}/MarkPlate/Mark",
        Signals=[f"{warning}/Sign{i}" for i in range(1, len(CARD_SIGNS) + 1)],
        GPMusic="Audio/GPMusic", FinishMusic="Audio/FinishMusic", controlNumb=0,
        Controlls="Canvas/Controls", CheckParticle="Canvas/CheckParticle",
        EngineBtn="Canvas/EngineBtn", CheckSound="Audio/CheckSound", SeatBelt="Canvas/SeatBelt",
        Seatbeltbtn="Canvas/HUD/SeatBeltBtn", GreenSeat="seatbelt_fastened",
        SeatbeltLabel="Canvas/HUD/SeatBeltBtn/Label", Menu=0,
        Enginesound="Audio/EngineSound", FailReason="Canvas/FailPanel/Content/Reason")])


def sounds():
    gp_music = audio("GPMusic", "drive_music", loop=True, play_on_awake=True, length=60.0)
    gp_music["active"] = False
    finish_music = audio("FinishMusic", "finish_music", play_on_awake=True, length=6.0)
    finish_music["active"] = False
    engine = captioned(audio("EngineSound", "engine_start", play_on_awake=True, length=3.0))
    engine["active"] = False
    return obj("Audio", children=[gp_music, finish_music, engine, engine_note(), car_sounds(),
                                  captioned(audio("CheckSound", "checkpoint", length=0.6)),
                                  captioned(audio("IndicatorTick", "indicator_tick", length=0.04,
                                                  volume=0.7))])


def level_table(routes):
    """The level table: route length, turns, rule volumes by tag, hazards."""
    rows = ["| level | lesson | route m | turns | rule volumes | hazards |",
            "|---|---|---|---|---|---|"]
    for i, (plan, route) in enumerate(zip(LEVELS, routes), 1):
        tags = [("Turn", "turn"), ("Break", "stop"), ("Signal", "signal"), ("Zebra", "zebra"),
                ("Line", "line")]
        rules = ", ".join(f"{tag} {len(plan[key])}" for tag, key in tags if plan.get(key))
        hazards = [f"pit {len(plan['pits'])}"] if plan.get("pits") else []
        hazards += ["walkers"] if plan.get("zebra") else []
        hazards += ["oncoming traffic"] if plan.get("oncoming") else []
        rows.append(f"| {i} | {plan['title']} | {route.length:.0f} | {route.turns} | {rules} | "
                    f"{', '.join(hazards) or 'none'} |")
    return "\n".join(rows)


def rule_count(plan):
    return sum(len(plan.get(k, [])) for k in ("turn", "stop", "signal", "zebra", "line"))


def main():
    built = [level(i, plan) for i, plan in enumerate(LEVELS, 1)]
    routes = [r for _, r in built]
    # The lessons grow: every level's route is longer and holds more rules than the last.
    for k in range(1, len(LEVELS)):
        assert routes[k].length > routes[k - 1].length, f"level {k + 1} is not longer"
        assert rule_count(LEVELS[k]) > rule_count(LEVELS[k - 1]), f"level {k + 1}: rules"
    if "--table" in sys.argv:
        print(level_table(routes))
        return
    objects = [
        # What the scene received from the menu, for the automation.
        obj("CarryOverProbe", [comp("CarryOverProbe")]),
        game_controller(),
        obj("LevelLoad", [comp("LevelLoad", levels=[f"Levels/Level{i}" for i in LESSONS],
                               LevelNum="Canvas/HUD/LevelNum",
                               CarPosition=[f"Levels/Level{i}/Start" for i in LESSONS])]),
        # The garage's choice, switched on here; it registers as the rule checks' car.
        obj("CarLoader", [comp("LoadCAr", Players=[f"Cars/{c['name']}" for c in CARS])]),
        obj("CutSceneController", [comp(
            "CutSceneController", Scenes=[f"CutScenes/CutScene{i}" for i in LESSONS],
            Statement="Canvas/Statement",
            Signals=[f"Canvas/Statement/Sign{i}" for i in LESSONS])]),
        obj("RccCamera", [comp("Camera", fov=60.0, background="#8ecae6ff", sky=True),
                          comp("DrivingCamera", distance=7.0, height=3.2)],
            position=[2, 3.2, -21]),
        town(),
        obj("Levels", children=[root for root, _ in built]),
        obj("CutScenes", children=[cutscene(i) for i in LESSONS]),
        obj("Cars", children=[player_car(c) for c in CARS]),
        sounds(),
        canvas(),
    ]
    write_scene("mode_two.json", "mode-two levels", objects)


if __name__ == "__main__":
    main()
