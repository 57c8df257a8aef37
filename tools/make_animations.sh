#!/bin/sh
# Draws the 25 looping animations of the picture box, resources/animations/BEBI0.gif .. BEBI24.gif, and each again
# with twice the pixels, BEBI0@2x.gif .. BEBI24@2x.gif, for screens scaled above 1.
# Each scene is a Python function that returns the ImageMagick drawing (MVG) of one frame from its phase 0..1;
# a frame is drawn at twice its size and scaled down, and the frames are joined into a GIF89a that loops forever.
# Scenes on a transparent background get a hard alpha edge, since a GIF has no partial transparency.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec python3 - "$here/../resources/animations" <<'PYTHON'
import math
import os
import subprocess
import sys
import tempfile

OUT = os.path.abspath(sys.argv[1])
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
TAU = 2 * math.pi


def paint(fill="none", stroke="none", sw=0):
    return f"fill {fill} stroke {stroke} stroke-width {sw:g}"


def circle(cx, cy, r, fill, stroke="none", sw=0):
    return f"{paint(fill, stroke, sw)} circle {cx:.1f},{cy:.1f} {cx + r:.1f},{cy:.1f}"


def ellipse(cx, cy, rx, ry, fill, stroke="none", sw=0, a0=0, a1=360):
    return f"{paint(fill, stroke, sw)} ellipse {cx:.1f},{cy:.1f} {rx:.1f},{ry:.1f} {a0:g},{a1:g}"


def rect(x0, y0, x1, y1, fill, stroke="none", sw=0, r=0):
    shape = f"roundrectangle {x0:.1f},{y0:.1f} {x1:.1f},{y1:.1f} {r:g},{r:g}" if r else \
        f"rectangle {x0:.1f},{y0:.1f} {x1:.1f},{y1:.1f}"
    return f"{paint(fill, stroke, sw)} {shape}"


def poly(points, fill, stroke="none", sw=0):
    return f"{paint(fill, stroke, sw)} polygon " + " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def line(x0, y0, x1, y1, stroke, sw):
    return f"{paint('none', stroke, sw)} line {x0:.1f},{y0:.1f} {x1:.1f},{y1:.1f}"


def path(d, fill="none", stroke="none", sw=0):
    return f"{paint(fill, stroke, sw)} path '{d}'"


def text(x, y, s, size, fill):
    return f"{paint(fill)} font '{FONT}' font-size {size:g} text {x:.1f},{y:.1f} '{s}'"


def group(items, dx=0, dy=0, angle=0, scale=1):
    head = ["push graphic-context", f"translate {dx:.2f},{dy:.2f}"]
    if angle:
        head.append(f"rotate {angle:.2f}")
    if scale != 1:
        head.append(f"scale {scale:.3f},{scale:.3f}")
    return head + list(items) + ["pop graphic-context"]


def star(cx, cy, r, fill, points=5, inner=0.45, turn=-90):
    pts = []
    for k in range(points * 2):
        a = math.radians(turn + k * 180 / points)
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill)


def heart(cx, cy, s, fill, stroke="none", sw=0):
    d = (f"M {cx:.1f},{cy + 0.9 * s:.1f} C {cx - 1.3 * s:.1f},{cy:.1f} {cx - 0.9 * s:.1f},{cy - 0.9 * s:.1f} "
         f"{cx:.1f},{cy - 0.35 * s:.1f} C {cx + 0.9 * s:.1f},{cy - 0.9 * s:.1f} {cx + 1.3 * s:.1f},{cy:.1f} "
         f"{cx:.1f},{cy + 0.9 * s:.1f} Z")
    return path(d, fill, stroke, sw)


def cloud(cx, cy, s, fill="#ffffff"):
    return [circle(cx - 1.1 * s, cy + 0.2 * s, 0.7 * s, fill), circle(cx, cy - 0.2 * s, s, fill),
            circle(cx + 1.1 * s, cy + 0.2 * s, 0.75 * s, fill), rect(cx - 1.1 * s, cy, cx + 1.1 * s, cy + 0.9 * s, fill)]


def baby_face(cx, cy, r, awake=True):
    eye = [ellipse(cx - 0.35 * r, cy - 0.05 * r, 0.09 * r, 0.13 * r, "#3b2a20"),
           ellipse(cx + 0.35 * r, cy - 0.05 * r, 0.09 * r, 0.13 * r, "#3b2a20")] if awake else \
        [ellipse(cx - 0.35 * r, cy, 0.13 * r, 0.08 * r, "none", "#3b2a20", max(1, 0.06 * r), 0, 180),
         ellipse(cx + 0.35 * r, cy, 0.13 * r, 0.08 * r, "none", "#3b2a20", max(1, 0.06 * r), 0, 180)]
    return [circle(cx, cy, r, "#ffdcc0", "#e0a888", max(1, 0.05 * r)),
            circle(cx - 0.55 * r, cy + 0.3 * r, 0.16 * r, "#ffb0b0"), circle(cx + 0.55 * r, cy + 0.3 * r, 0.16 * r, "#ffb0b0"),
            *eye, ellipse(cx, cy + 0.35 * r, 0.22 * r, 0.14 * r, "none", "#c0605a", max(1, 0.06 * r), 20, 160),
            path(f"M {cx - 0.1 * r:.1f},{cy - r:.1f} Q {cx + 0.25 * r:.1f},{cy - 1.25 * r:.1f} {cx + 0.15 * r:.1f},{cy - 0.8 * r:.1f}",
                 "none", "#b07040", max(1, 0.07 * r))]


# ---- the scenes: each takes the phase p in [0, 1) and the frame number, and returns MVG primitives ----

def stork(p, i):
    s = math.sin(TAU * p)
    dx = (p * 183) % 183
    items = [*cloud(30 - dx, 120, 12), *cloud(213 - dx, 120, 12), *cloud(140 - dx / 2, 28, 9), *cloud(232 - dx / 2, 28, 9)]
    bob = -3 * s
    tip = 64 - 38 * s
    body = [line(58, 74, 22, 84, "#f08a30", 3), line(60, 72, 24, 78, "#f08a30", 3),
            poly([(40, 66), (52, 62), (56, 76), (42, 76)], "#222222"),
            ellipse(80, 70, 32, 14, "#ffffff", "#9aa8b8", 1.5),
            line(104, 64, 124, 50, "#9aa8b8", 9), line(104, 64, 124, 50, "#ffffff", 6.5),
            circle(128, 48, 8, "#ffffff", "#9aa8b8", 1.5), circle(131, 46, 1.8, "#222222"),
            poly([(134, 45), (164, 55), (134, 52)], "#f08a30"),
            line(157, 54, 154, 72, "#b07040", 1.5),
            ellipse(154, 86, 15, 13, "#bfe0ff", "#7fa8d8", 1.5), circle(151, 83, 6, "#ffdcc0"),
            poly([(139, 78), (154, 70), (169, 78), (154, 82)], "#ffc0d8", "#d890b0", 1),
            poly([(70, 66), (98, 64), (92, tip), (62, tip + 6)], "#ffffff", "#9aa8b8", 1.5),
            poly([(62, tip + 6), (92, tip), (88, tip + (64 - tip) * 0.25), (64, tip + 6 + (60 - tip) * 0.25)], "#222222")]
    return items + group(body, 0, bob)


def cradle(p, i):
    a = 9 * math.sin(TAU * p)
    items = [circle(128, 28, 14, "#ffe27a"), circle(134, 24, 12, "#eee8ff"),
             star(30, 24, 6, "#ffd84a"), star(58, 12, 4, "#ffd84a"), star(100, 40, 3.5, "#ffd84a"),
             rect(16, 130, 144, 136, "#d9c2a6", r=3)]
    crib = [ellipse(0, 0, 56, 40, "#f4d7e6", "#c07898", 2, 0, 180),
            rect(-58, -6, 58, 2, "#d890b0", r=3),
            *baby_face(-22, -14, 13),
            ellipse(10, -10, 30, 9, "#bfe0ff", "#7fa8d8", 1.5),
            path("M -50,38 Q 0,62 50,38", "none", "#a0704a", 5)]
    return items + group(crib, 80, 88, a)


def rattle(p, i):
    a = 25 * math.sin(TAU * p)
    r = [line(0, 0, 0, 52, "#e8a040", 8), circle(0, 56, 7, "#f06a6a"),
         circle(0, -22, 26, "#ffd84a", "#d9a400", 2.5), circle(-8, -30, 7, "#ffffffa0"),
         ellipse(0, -22, 26, 8, "none", "#f06a6a", 3), circle(-14, -8, 4, "#6ab0f0"), circle(14, -36, 4, "#6ab0f0"),
         circle(0, 2, 6, "#f06a6a")]
    marks = []
    if abs(a) > 18:
        side = 1 if a > 0 else -1
        for k in range(3):
            y = 20 + k * 12
            marks.append(line(50 + side * 32, y, 50 + side * 42, y - 4, "#f08a30", 2.5))
    return marks + group(r, 50, 66, a)


def balloons(p, i):
    items = []
    for k, (x, colour, ph) in enumerate([(36, "#f06a8a", 0), (84, "#5aa0f0", 0.33), (60, "#ffd84a", 0.66)]):
        y = 52 + k * 10 + 6 * math.sin(TAU * (p + ph))
        sway = 4 * math.sin(TAU * (p + ph + 0.25))
        items += [path(f"M {x + sway:.1f},{y + 30:.1f} Q {x + sway - 6:.1f},{y + 70:.1f} 60,168", "none", "#8a8a8a", 1.5),
                  ellipse(x + sway, y, 22, 28, colour, "#00000030", 1.5),
                  ellipse(x + sway - 8, y - 10, 5, 8, "#ffffff90"),
                  poly([(x + sway - 4, y + 30), (x + sway + 4, y + 30), (x + sway, y + 25)], colour)]
    return items


def moon(p, i):
    items = [circle(70, 70, 34, "#ffe27a"), circle(86, 58, 30, "#eee8ff"),
             ellipse(52, 78, 5, 3, "none", "#c09020", 2, 20, 160), circle(47, 70, 2.5, "#c09020")]
    for k, (x, y, r) in enumerate([(118, 30, 9), (130, 96, 7), (28, 26, 6), (100, 128, 8), (30, 124, 5), (124, 62, 4)]):
        tw = 0.6 + 0.4 * math.cos(TAU * (p + k / 6))
        items.append(star(x, y, r * tw + 1.5, "#ffd84a"))
    return items


def bottle(p, i):
    items = [rect(22, 48, 68, 150, "#ffffff", "#9ab0c8", 2, r=10),
             rect(24, 78, 66, 148, "#fff6e0", r=8),
             rect(20, 38, 70, 52, "#5aa0f0", "#3a78c0", 2, r=3),
             path("M 32,38 Q 34,8 45,6 Q 56,8 58,38 Z", "#f0c08a", "#c8965a", 2)]
    for k in range(5):
        level = 92 + k * 12
        items.append(line(24, level, 34, level, "#9ab0c8", 1.5))
    for k in range(4):
        q = (p + k / 4) % 1
        y = 146 - q * 64
        items.append(circle(40 + 10 * math.sin(TAU * (q + k / 3)), y, 2.5 + 2 * q, "none", "#c8b890", 1.2))
    return items


def pram(p, i):
    bump = 2 * abs(math.sin(TAU * p))
    spin = 360 * p
    body = [ellipse(84, 76, 56, 40, "#7fb8f0", "#4a88c8", 2, 0, 180),
            path("M 28,76 A 56,56 0 0,1 84,20 L 84,76 Z", "#f08ab0", "#c86088", 2),
            line(140, 76, 160, 46, "#555555", 4), line(152, 46, 166, 46, "#555555", 6),
            *baby_face(112, 66, 10)]
    wheels = []
    for cx in (50, 118):
        wheels.append(circle(cx, 126, 15, "#ffffff", "#444444", 4))
        for k in range(3):
            a = math.radians(spin + k * 60)
            wheels.append(line(cx - 13 * math.cos(a), 126 - 13 * math.sin(a), cx + 13 * math.cos(a), 126 + 13 * math.sin(a),
                               "#888888", 2))
        wheels.append(circle(cx, 126, 3, "#444444"))
    ground = [line(0, 143, 170, 143, "#c8b8a0", 2)] + [line(x, 147, x + 8, 147, "#d8ccb8", 2)
                                                         for x in ((k * 30 - p * 30) % 180 - 10 for k in range(6))]
    return ground + [line(60, 110, 84, 118, "#555555", 3), line(108, 110, 84, 118, "#555555", 3)] + \
        wheels + group(body, 0, -bump)


def teddy(p, i):
    wave = 25 + 15 * math.sin(TAU * p)
    brown, light = "#b8834f", "#e8c49a"
    arm = [ellipse(0, -22, 11, 24, brown), ellipse(0, -38, 7, 7, light)]
    return [circle(40, 32, 13, brown), circle(90, 32, 13, brown), circle(40, 32, 7, light), circle(90, 32, 7, light),
            ellipse(65, 112, 36, 38, brown), ellipse(65, 116, 20, 24, light),
            ellipse(38, 148, 16, 10, brown), ellipse(92, 148, 16, 10, brown),
            ellipse(38, 148, 9, 6, light), ellipse(92, 148, 9, 6, light),
            ellipse(34, 108, 11, 22, brown),
            circle(65, 56, 32, brown), ellipse(65, 68, 14, 11, light),
            circle(53, 50, 4, "#222222"), circle(77, 50, 4, "#222222"), ellipse(65, 63, 5, 4, "#3a2a1a"),
            ellipse(65, 70, 7, 5, "none", "#3a2a1a", 2, 20, 160),
            poly([(56, 86), (65, 92), (74, 86), (74, 98), (65, 92), (56, 98)], "#f06a8a")] + \
        group(arm, 96, 100, wave)


def face(p, i):
    return [circle(70, 70, 62, "#fff0f6"), *baby_face(70, 72, 46, awake=(i == 0)),
            circle(70, 100, 9, "#5aa0f0"), ellipse(70, 100, 16, 6, "#7fb8f0", "#3a78c0", 1.5), circle(70, 100, 4, "#ffffff")]


def beating_heart(p, i):
    k = 1 + 0.16 * max(0.0, math.sin(TAU * p)) ** 2
    return group([heart(0, 0, 36, "#f04a7a", "#c02a5a", 2), ellipse(-16, -14, 7, 4, "#ffffff80")], 50, 52, 0, k)


def mobile(p, i):
    a = 18 * math.sin(TAU * p)
    items = [line(75, 0, 75, 30, "#8a8a8a", 2)]
    arm = [line(-52, 0, 52, 0, "#b07040", 4), circle(0, 0, 5, "#b07040")]
    swings = [(-48, "#ffd84a", "star"), (-16, "#f06a8a", "heart"), (16, "#5aa0f0", "moon"), (48, "#7ad08a", "star")]
    for k, (x, colour, kind) in enumerate(swings):
        b = 12 * math.sin(TAU * (p + k / 4))
        hang = [line(0, 0, 0, 40 + 14 * (k % 2), "#8a8a8a", 1.5)]
        y = 52 + 14 * (k % 2)
        if kind == "star":
            hang.append(star(0, y, 14, colour))
        elif kind == "heart":
            hang.append(heart(0, y, 13, colour))
        else:
            hang += [circle(0, y, 13, colour), circle(6, y - 5, 11, "#f6f2ff")]
        arm += group(hang, x, 0, b)
    crib = [line(x, 140, x, 170, "#d9b890", 4) for x in range(14, 150, 16)] + [rect(6, 136, 144, 142, "#c8a070", r=3)]
    return items + crib + group(arm, 75, 30, a / 3)


def duck(p, i):
    s = math.sin(TAU * p)
    waves = []
    for row, y in enumerate((96, 110)):
        shift = (p * 40 + row * 20) % 40
        d = f"M {-40 + shift:.1f},{y} " + " ".join(f"q 10,-8 20,0 q 10,8 20,0" for _ in range(6))
        waves.append(path(d + f" L {200 + shift:.1f},130 L {-40 + shift:.1f},130 Z", "#9ad0f0" if row == 0 else "#6ab8e8"))
    body = [ellipse(0, 0, 40, 22, "#ffd84a", "#e0a800", 2), circle(26, -26, 18, "#ffd84a", "#e0a800", 2),
            poly([(40, -28), (58, -22), (40, -18)], "#f08a30"), circle(30, -32, 3, "#222222"),
            path("M -20,-4 Q 0,-16 14,-2", "none", "#e0a800", 3)]
    return [waves[0]] + group(body, 70, 88 + 3 * s, 5 * s) + [waves[1]]


def blocks(p, i):
    items = [rect(0, 138, 150, 150, "#e8dcc8")]
    blocks = [(20, 96, "#f06a6a", "А"), (62, 96, "#5aa0f0", "Б"), (104, 96, "#7ad08a", "В"), (41, 58, "#ffd84a", "Г")]
    for k, (x, y, colour, letter) in enumerate(blocks):
        hop = max(0.0, math.sin(TAU * (p - k / 4))) * 10
        blk = [rect(0, 0, 38, 38, colour, "#00000040", 2, r=4), rect(5, 5, 33, 33, "#ffffff50", r=3),
               text(8, 31, letter, 28, "#ffffff")]
        items += group(blk, x, y + 4 - hop)
    return items


def pacifier(p, i):
    a = 20 * math.sin(TAU * p)
    pc = [line(0, 0, 0, 30, "#8a8a8a", 1.5), circle(0, 38, 10, "none", "#f06a8a", 5),
          ellipse(0, 72, 36, 20, "#7fb8f0", "#3a78c0", 2.5), circle(-14, 70, 4, "#ffffff90"),
          rect(-8, 88, 8, 100, "#f0c08a", "#c8965a", 1.5, r=4), circle(0, 108, 11, "#f0c08a", "#c8965a", 1.5)]
    return group(pc, 50, 2, a / 1.6)


def footprints(p, i):
    n = 8
    shown = i + 1
    items = []
    for k in range(min(shown, n)):
        x = 42 if k % 2 == 0 else 78
        y = 178 - k * 22
        fresh = k == shown - 1
        colour = "#f08ab0" if k % 2 == 0 else "#7fb8f0"
        items += [ellipse(x, y, 9, 13, colour if fresh else colour + "b0")]
        items += [circle(x - 7 + t * 4.5, y - 16 + abs(t - 1.5) * 1.5, 2.6, colour) for t in range(4)]
    return items


def sun(p, i):
    items = []
    for k in range(12):
        a = math.radians(k * 30 + 30 * p)
        r0, r1 = 44, 62 + 4 * math.sin(TAU * p + k)
        items.append(line(80 + r0 * math.cos(a), 72 + r0 * math.sin(a), 80 + r1 * math.cos(a), 72 + r1 * math.sin(a),
                          "#ffb830", 6))
    items += [circle(80, 72, 40, "#ffd84a", "#ffb830", 3),
              circle(66, 64, 4, "#5a3a1a"), circle(94, 64, 4, "#5a3a1a"),
              ellipse(80, 80, 16, 12, "none", "#c0603a", 3, 20, 160),
              circle(60, 82, 6, "#ffa8a0"), circle(100, 82, 6, "#ffa8a0")]
    dx = 20 * math.sin(TAU * p)
    return items + cloud(112 + dx / 2, 136, 13)


def butterfly(p, i):
    k = 0.35 + 0.65 * abs(math.cos(TAU * p))
    wings = [ellipse(-30 * k, -16, 30 * k, 26, "#f08ab0", "#c86088", 2), ellipse(30 * k, -16, 30 * k, 26, "#f08ab0", "#c86088", 2),
             ellipse(-22 * k, 18, 22 * k, 18, "#ffd84a", "#d9a400", 2), ellipse(22 * k, 18, 22 * k, 18, "#ffd84a", "#d9a400", 2),
             circle(-28 * k, -18, 7 * k + 1, "#ffffffa0"), circle(28 * k, -18, 7 * k + 1, "#ffffffa0")]
    body = [ellipse(0, 4, 5, 28, "#5a3a2a"), circle(0, -28, 7, "#5a3a2a"),
            path("M -3,-33 Q -10,-48 -16,-50", "none", "#5a3a2a", 2), path("M 3,-33 Q 10,-48 16,-50", "none", "#5a3a2a", 2)]
    y = 62 + 5 * math.sin(TAU * p)
    return [ellipse(70, 112, 26, 4, "#e0d8e8")] + group(wings + body, 70, y)


def clothesline(p, i):
    items = [line(4, 8, 4, 120, "#a0704a", 5), line(179, 8, 179, 120, "#a0704a", 5),
             path("M 4,20 Q 92,40 179,20", "none", "#8a8a8a", 2)]
    things = [(40, "#7fb8f0", "body"), (92, "#f08ab0", "sock"), (140, "#ffd84a", "body")]
    for k, (x, colour, kind) in enumerate(things):
        a = 8 * math.sin(TAU * (p + k / 3))
        y = 20 + 20 * (1 - ((x - 92) / 88) ** 2) - 2
        if kind == "body":
            g = [poly([(-22, 0), (22, 0), (30, 14), (20, 20), (16, 14), (16, 44), (4, 52), (-4, 52), (-16, 44),
                       (-16, 14), (-20, 20), (-30, 14)], colour, "#00000040", 1.5),
                 ellipse(0, 0, 8, 5, "#ffffff", "none", 0, 0, 180), rect(-3, -4, 3, 4, "#c8a070")]
        else:
            g = [poly([(-9, 0), (9, 0), (9, 30), (18, 38), (16, 48), (-6, 46), (-9, 36)], colour, "#00000040", 1.5),
                 rect(-9, 0, 9, 8, "#ffffff"), rect(-3, -4, 3, 4, "#c8a070")]
        items += group(g, x, y, a)
    return items


def rainbow(p, i):
    items = ["push graphic-context", "stroke-linecap butt"]
    for k, colour in enumerate(("#f06a6a", "#ffb830", "#ffe04a", "#7ad08a", "#5aa0f0", "#a07ad8")):
        r = 80 - k * 9
        items.append(ellipse(92, 116, r, r, "none", colour, 9, 180, 360))
    items.append("pop graphic-context")
    dx = 8 * math.sin(TAU * p)
    return items + cloud(24 + dx, 112, 17) + cloud(160 - dx, 112, 17) + \
        [star(92, 22 + 3 * math.sin(TAU * p), 7, "#ffd84a")]


def cabbage(p, i):
    peek = 6 * math.sin(TAU * p)
    items = [ellipse(75, 132, 60, 8, "#d8e8c8")]
    items += [ellipse(75, 100, 56, 34, "#9ad07a", "#5aa04a", 2), ellipse(40, 92, 26, 30, "#b0dc90", "#5aa04a", 2),
              ellipse(110, 92, 26, 30, "#b0dc90", "#5aa04a", 2)]
    items += baby_face(75, 66 - peek, 22, awake=(i % 3 != 2))
    items += [ellipse(75, 100, 40, 24, "#c0e8a0", "#5aa04a", 2), path("M 75,80 L 75,122", "none", "#5aa04a", 2),
              path("M 55,94 Q 75,104 95,94", "none", "#5aa04a", 2)]
    return items


def bubbles(p, i):
    items = []
    for k in range(6):
        q = (p + k / 6) % 1
        x = 20 + (k * 37) % 76 + 8 * math.sin(TAU * (q * 2 + k / 5))
        y = 176 - q * 190
        r = 8 + (k % 3) * 5
        items += [circle(x, y, r, "#cfe8ff60", "#6a98d0", 2.2), ellipse(x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.18, "#ffffff")]
    return items


def top(p, i):
    wob = 6 * math.sin(TAU * p)
    stripes = []
    for k in range(6):
        t = TAU * (k / 6 + p / 6)
        if math.cos(t) <= 0.15:
            continue
        x, w = 40 * math.sin(t), 6 * math.cos(t)
        edge = lambda u: math.sqrt(max(0.0, 1 - (u / 44) ** 2))
        stripes.append(poly([(x - w, -24 * edge(x - w)), (x + w, -24 * edge(x + w)),
                             (x + w, 24 * edge(x + w)), (x - w, 24 * edge(x - w))], "#ffd84a"))
    spin = [ellipse(0, 0, 44, 30, "#f06a6a", "#c04040", 2), *stripes,
            ellipse(0, -20, 38, 10, "#ff9a8a"), line(0, -28, 0, -58, "#8a5a3a", 6), circle(0, -60, 5, "#8a5a3a"),
            poly([(-12, 26), (12, 26), (0, 50)], "#c04040")]
    return [ellipse(55, 128, 30, 5, "#e0d8d0")] + group(spin, 55, 78, wob)


def sleeper(p, i):
    items = [ellipse(60, 86, 52, 22, "#bfe0ff", "#7fa8d8", 2), rect(8, 74, 34, 100, "#ffffff", "#c8c8d8", 1.5, r=8),
             *baby_face(30, 74, 17, awake=False),
             path("M 50,70 Q 80,60 110,74", "none", "#7fa8d8", 2), ellipse(96, 82, 16, 10, "#ffc0d8", "#d890b0", 1)]
    for k in range(3):
        q = (p + k / 3) % 1
        size = 10 + 10 * q
        colour = "#7a8ac8" if q < 0.8 else "#aab4e0"
        items.append(text(56 + k * 6 + q * 40, 58 - q * 44, "z", size, colour))
    return items


def rocking_horse(p, i):
    a = 10 * math.sin(TAU * p)
    cream, edge = "#f0e0c8", "#a0806a"
    horse = [path("M -70,40 Q 0,72 70,40", "none", "#a0704a", 7),
             line(-30, 4, -42, 46, "#c8965a", 6), line(-22, 4, -28, 50, "#c8965a", 6),
             line(26, 4, 40, 46, "#c8965a", 6), line(18, 4, 26, 50, "#c8965a", 6),
             path("M -44,-8 Q -62,-2 -58,22", "none", "#f06a8a", 6),
             ellipse(0, -4, 44, 17, cream, edge, 2),
             poly([(24, -14), (38, -48), (54, -44), (44, -4)], cream, edge, 2),
             *group([ellipse(0, 0, 17, 10, cream, edge, 2), circle(12, 3, 1.8, "#8a6a5a")], 50, -46, 30),
             poly([(38, -54), (42, -66), (48, -52)], cream, edge, 1.5),
             circle(48, -50, 2.6, "#333333"),
             path("M 36,-52 Q 26,-34 22,-14", "none", "#f06a8a", 6),
             rect(-14, -22, 14, -14, "#5aa0f0", r=3)]
    return [ellipse(85, 142, 60, 5, "#e0d8d0")] + group(horse, 85, 90, a)


def gift(p, i):
    boy = i < 6
    q = (i % 6) / 5
    lift = 36 * math.sin(math.pi * q)
    colour = "#5aa0f0" if boy else "#f08ab0"
    rise = 70 * math.sin(math.pi * q / 2) if q > 0 else 0
    items = []
    if q > 0:
        items += [line(65, 150 - rise, 65, 100, "#8a8a8a", 1.5), ellipse(65, 116 - rise, 20, 25, colour, "#00000030", 1.5),
                  ellipse(58, 106 - rise, 4, 7, "#ffffff90"),
                  text(56, 126 - rise, "♂" if boy else "♀", 24, "#ffffff")]
    items += [rect(20, 100, 110, 156, "#ffd84a", "#d9a400", 2), rect(58, 100, 72, 156, "#f06a6a")]
    lid = [rect(-50, -14, 50, 2, "#ffe27a", "#d9a400", 2), rect(-7, -14, 7, 2, "#f06a6a"),
           ellipse(-12, -22, 12, 8, "none", "#f06a6a", 4), ellipse(12, -22, 12, 8, "none", "#f06a6a", 4)]
    return items + group(lid, 65, 98 - lift, -12 * math.sin(math.pi * q))


# name, function, width, height, frames, delay in 1/100 s (or a list, one per frame), transparent background
SCENES = [
    ("stork", stork, 183, 150, 8, 12, "#e6f3ff"),
    ("cradle", cradle, 160, 140, 12, 10, "#eee8ff"),
    ("rattle", rattle, 100, 140, 6, 8, None),
    ("balloons", balloons, 120, 180, 10, 12, None),
    ("moon", moon, 150, 150, 6, 20, "#eee8ff"),
    ("bottle", bottle, 90, 160, 8, 12, "#fff4f0"),
    ("pram", pram, 170, 150, 8, 10, "#f2fbf0"),
    ("teddy", teddy, 130, 164, 8, 12, "#fff8e8"),
    ("face", face, 140, 140, 2, [180, 18], "#ffffff"),
    ("heart", beating_heart, 100, 100, 8, 8, None),
    ("mobile", mobile, 150, 172, 20, 8, "#f6f2ff"),
    ("duck", duck, 160, 130, 8, 12, "#f0faff"),
    ("blocks", blocks, 150, 150, 8, 12, "#fff9f0"),
    ("pacifier", pacifier, 100, 124, 6, 12, None),
    ("footprints", footprints, 120, 200, 9, [40, 40, 40, 40, 40, 40, 40, 40, 120], "#fffaf4"),
    ("sun", sun, 160, 160, 8, 14, "#f0f8ff"),
    ("butterfly", butterfly, 140, 124, 6, 9, "#f6fff0"),
    ("clothesline", clothesline, 183, 130, 8, 14, "#f4faff"),
    ("rainbow", rainbow, 183, 130, 8, 16, "#f6fbff"),
    ("cabbage", cabbage, 150, 150, 6, 16, "#fbfff4"),
    ("bubbles", bubbles, 110, 180, 12, 10, None),
    ("top", top, 110, 140, 8, 6, "#fff6f6"),
    ("sleeper", sleeper, 150, 120, 9, 18, "#eef0ff"),
    ("horse", rocking_horse, 170, 150, 12, 9, "#fffaf0"),
    ("gift", gift, 130, 160, 12, [30, 10, 10, 10, 10, 120, 30, 10, 10, 10, 10, 120], "#fff8fc"),
]

# the gift scene shows a blue balloon in its first six frames and a pink one in the next six
assert len(SCENES) == 25
for _, _, w, h, n, d, _ in SCENES:
    assert 75 <= w <= 183 and 92 <= h <= 216 and 2 <= n <= 21
    assert isinstance(d, int) or len(d) == n


def render(number, scene, work, factor):
    name, draw, w, h, n, delay, bg = scene
    w, h = factor * w, factor * h
    frames = []
    for i in range(n):
        png = os.path.join(work, f"{number}_{i}.png")
        mvg = "\n".join([f"scale {2 * factor},{2 * factor}", "stroke-linecap round", "stroke-linejoin round",
                         *draw(i / n, i)])
        cmd = ["convert", "-size", f"{2 * w}x{2 * h}", f"xc:{bg or 'none'}", "-draw", mvg,
               "-filter", "Triangle", "-resize", f"{w}x{h}!"]
        if bg is None:
            cmd += ["-channel", "A", "-threshold", "50%", "+channel"]
        subprocess.run(cmd + [f"PNG32:{png}"], check=True)
        frames.append(png)
    delays = delay if isinstance(delay, list) else [delay] * n
    out = os.path.join(OUT, f"BEBI{number}{'' if factor == 1 else '@2x'}.gif")
    cmd = ["convert", "-dispose", "Background" if bg is None else "None", "-loop", "0"]
    for png, d in zip(frames, delays):
        cmd += ["-delay", str(d), png]
    cmd += ["+dither", "-colors", "96", "-layers", "Optimize", out]
    subprocess.run(cmd, check=True)
    return out


os.makedirs(OUT, exist_ok=True)
with tempfile.TemporaryDirectory() as work:
    total = {1: 0, 2: 0}
    for number, scene in enumerate(SCENES):
        for factor in (1, 2):
            out = render(number, scene, work, factor)
            total[factor] += os.path.getsize(out)
            print(f"{os.path.basename(out):14} {scene[0]:12} {factor * scene[2]}x{factor * scene[3]}  {scene[4]} frames  "
                  f"{os.path.getsize(out)} bytes")
print(f"make_animations: {len(SCENES)} animations, {total[1]} bytes, and {total[2]} bytes at twice the size, in {OUT}")
PYTHON
