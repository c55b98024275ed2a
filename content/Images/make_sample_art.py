#!/usr/bin/env python3
"""Draws the sample board and interface art as small PNGs (64 x 64, RGBA).

Run once from the repository root:  python3 content/Images/make_sample_art.py
Only the standard library is used (zlib for the PNG data); the backdrop's
JPEG-plus-alpha assets are encoded by the grelm_jpeg_pack tool of the default
build (or the program GRELM_JPEG_PACK names). Shapes are drawn
with a 4 x 4 supersample per pixel so their edges are smooth.
"""

import math
import os
import struct
import subprocess
import zlib

SIZE = 64
HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..255."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    height, width = len(pixels), len(pixels[0])
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def draw(shade, samples=4, width=SIZE, height=SIZE):
    """shade(u, v) -> (r, g, b, a) floats 0..1 or None; u, v in 0..1, v up."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / width
                    v = 1.0 - (y + (sy + 0.5) / samples) / height
                    c = shade(u, v)
                    if c is None:
                        continue
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0.0, 0.0, 0.0]
            row.append(tuple(max(0, min(255, round(c * 255))) for c in rgb + [alpha]))
        rows.append(row)
    return rows


def rounded_box(u, v, half, radius, cx=0.5, cy=0.5):
    """Signed distance to a rounded square (negative inside)."""
    qx = abs(u - cx) - half + radius
    qy = abs(v - cy) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


# ---- the board: cell and frame ----

def cell(u, v):
    # Fills the whole tile so neighbouring cells join without seams.
    base = mix((0.20, 0.27, 0.45), (0.28, 0.36, 0.58), v)
    d = rounded_box(u, v, 0.47, 0.10)
    inner = (0.0, 0.0, 0.0) if d < -0.02 else (0.10, 0.14, 0.26)
    k = 0.0 if d < -0.02 else 0.6
    c = mix(base, inner, k)
    return (c[0], c[1], c[2], 0.92)


def frame_band(t):
    """The frame across its width: t = 0 at the board's edge, 1 outside."""
    edge = 0.70
    if t > 0.86:
        return None
    if t > edge:
        k = (t - edge) / (0.86 - edge)
        c = mix((0.95, 0.85, 0.55), (0.75, 0.55, 0.25), k)
        return (c[0], c[1], c[2], 1.0)
    c = mix((0.12, 0.16, 0.30), (0.20, 0.27, 0.45), max(t, 0.0) / edge)
    return (c[0], c[1], c[2], 0.92)


def frame_atlas(u, v):
    """The frame's four pieces, one per quarter of the picture, for the
    slot mesh's second texture channel (each piece is mirrored there by
    atlas rectangles of negative width or height):
      top left      an edge strip, the board below, the outer edge at the top;
      top right     an edge strip, the board to the left, the outer edge right;
      bottom left   an outer corner: a quarter ring around its bottom-left corner;
      bottom right  an inner corner: the board at its bottom left, the ring
                    around its top-right corner, where two strips meet.
    """
    a = (u % 0.5) / 0.5
    b = (v % 0.5) / 0.5
    if v >= 0.5:
        return frame_band(b if u < 0.5 else a)
    if u < 0.5:
        return frame_band(math.hypot(a, b))
    return frame_band(1.0 - math.hypot(1.0 - a, 1.0 - b))


# ---- chips: one per colour, each a different shape ----

CHIP_COLORS = {
    "Red": (0.90, 0.18, 0.20),
    "Green": (0.22, 0.78, 0.30),
    "Blue": (0.20, 0.45, 0.95),
    "Yellow": (0.98, 0.85, 0.20),
    "Purple": (0.65, 0.30, 0.85),
    "Orange": (0.98, 0.55, 0.15),
    "Black": (0.18, 0.18, 0.22),
}
# The bombs come in every chip colour and, for the tap levels, grey.
BOMB_COLORS = dict(CHIP_COLORS, Grey=(0.62, 0.62, 0.66))


def shape_distance(name, u, v):
    x, y = u - 0.5, v - 0.5
    if name == "Red":  # circle
        return math.hypot(x, y) - 0.40
    if name == "Green":  # rounded square
        return rounded_box(u, v, 0.36, 0.08)
    if name == "Blue":  # diamond
        return (abs(x) + abs(y)) / math.sqrt(2) - 0.30
    if name == "Yellow":  # five-pointed star
        a = math.atan2(y, x) + math.pi / 2
        r = math.hypot(x, y)
        k = (math.cos(5 * a) + 1) / 2
        return r - (0.24 + 0.18 * k)
    if name == "Purple":  # hexagon
        ax, ay = abs(x), abs(y)
        return max(ax * 0.866 + ay * 0.5, ay) - 0.36
    if name == "Orange":  # triangle pointing up
        return max(abs(x) * 0.866 + y * 0.5, -y) - 0.22
    if name == "Black":  # ring with a dot
        r = math.hypot(x, y)
        return min(abs(r - 0.32) - 0.08, r - 0.10)
    raise ValueError(name)


def chip(name):
    color = CHIP_COLORS[name]

    def shade(u, v):
        d = shape_distance(name, u, v)
        if d > 0.0:
            # A soft dark outline just outside the shape.
            return (0.05, 0.05, 0.08, 0.8) if d < 0.025 else None
        # Lit from the top left.
        light = max(0.0, min(1.0, 0.5 + (v - u) * 0.6))
        c = mix(tuple(ch * 0.70 for ch in color), mix(color, (1, 1, 1), 0.35), light)
        return (c[0], c[1], c[2], 1.0)

    return shade


# ---- bombs: the area bomb, one per colour ----

def area_bomb(name):
    color = BOMB_COLORS[name]

    def shade(u, v):
        x, y = u - 0.5, v - 0.46
        r = math.hypot(x, y)
        # The fuse: a short stub at the top right, its tip a spark.
        fx, fy = u - 0.68, v - 0.82
        if math.hypot(fx, fy) < 0.07:
            return (1.0, 0.92, 0.45, 1.0)
        if abs((u - 0.5) - (v - 0.70)) < 0.035 and 0.52 < u < 0.66:
            return (0.30, 0.26, 0.22, 1.0)
        if r > 0.34:
            return (0.05, 0.05, 0.08, 0.8) if r < 0.365 else None
        light = max(0.0, min(1.0, 0.5 + (v - u) * 0.6))
        c = mix(tuple(ch * 0.65 for ch in color), mix(color, (1, 1, 1), 0.35), light)
        # A white band round the body marks it a bomb.
        if abs(r - 0.22) < 0.035:
            c = mix(c, (1, 1, 1), 0.8)
        return (c[0], c[1], c[2], 1.0)

    return shade


def line_bomb(name, horizontal):
    color = BOMB_COLORS[name]

    def shade(u, v):
        c = lit_box(color, u, v)
        if c is None or len(c) == 4:
            return c
        # Three white stripes along the direction the bomb fires.
        across = v if horizontal else u
        if any(abs(across - k) < 0.04 for k in (0.34, 0.5, 0.66)):
            c = mix(c, (1, 1, 1), 0.85)
        return (c[0], c[1], c[2], 1.0)

    return shade


def color_bomb(u, v):
    """The colour bomb: a dark ball speckled with every chip colour."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.38:
        return (0.05, 0.05, 0.08, 0.8) if r < 0.405 else None
    light = max(0.0, min(1.0, 0.5 + (v - u) * 0.6))
    c = mix((0.10, 0.08, 0.14), (0.35, 0.32, 0.42), light)
    # Seven specks on a ring and one in the middle, one per chip colour.
    colors = list(CHIP_COLORS.values())
    for i, color in enumerate(colors):
        a = 2 * math.pi * i / len(colors)
        if math.hypot(x - 0.24 * math.cos(a), y - 0.24 * math.sin(a)) < 0.07:
            return (color[0], color[1], color[2], 1.0)
    if r < 0.08:
        return (1.0, 1.0, 1.0, 1.0)
    return (c[0], c[1], c[2], 1.0)


def rocket(name):
    """A rocket standing upright: a pointed body of the colour with a white
    window and dark fins."""
    color = CHIP_COLORS[name]

    def shade(u, v):
        x = u - 0.5
        # The fins at the foot, either side of the body.
        if 0.14 < v < 0.36 and 0.12 < abs(x) < 0.30 and v < 0.36 - (abs(x) - 0.12) * 0.8:
            return (0.12, 0.12, 0.16, 1.0)
        # The body: a capsule narrowing to a nose at the top.
        half = 0.15 if v < 0.62 else 0.15 * max(0.0, (0.90 - v) / 0.28)
        if not (0.12 < v < 0.90) or abs(x) > half:
            return None
        light = max(0.0, min(1.0, 0.5 - x * 2.5))
        c = mix(tuple(ch * 0.65 for ch in color), mix(color, (1, 1, 1), 0.35), light)
        if math.hypot(x, v - 0.56) < 0.07:
            c = mix((0.7, 0.85, 1.0), (1, 1, 1), 0.5)
        return (c[0], c[1], c[2], 1.0)

    return shade


def spark(u, v):
    """The strike a colour bomb or a rocket sends: a soft white glow, tinted
    by the scene."""
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.45:
        return None
    return (1.0, 1.0, 1.0, max(0.0, min(1.0, (0.45 - r) / 0.3)))


# ---- blocks ----

def crate(u, v):
    d = rounded_box(u, v, 0.46, 0.05)
    if d > 0:
        return None
    wood = mix((0.55, 0.35, 0.16), (0.70, 0.48, 0.24), (math.sin(v * 40) + 1) / 2 * 0.5 + u * 0.3)
    # Frame and cross planks.
    border = d > -0.07
    diag = min(abs(u - v), abs(u + v - 1)) < 0.05
    if border or diag:
        wood = tuple(c * 0.70 for c in wood)
    return (wood[0], wood[1], wood[2], 1.0)


def ice(u, v):
    d = rounded_box(u, v, 0.48, 0.06)
    if d > 0:
        return None
    c = mix((0.70, 0.88, 1.0), (0.92, 0.98, 1.0), v)
    if abs((u + v) - 1.1) < 0.04 or abs((u + v) - 0.7) < 0.025:
        c = (1.0, 1.0, 1.0)
    return (c[0], c[1], c[2], 0.55)


def stone(u, v):
    x, y = u - 0.5, v - 0.5
    a = math.atan2(y, x)
    r = math.hypot(x, y)
    edge = 0.40 + 0.03 * math.sin(a * 7) + 0.02 * math.cos(a * 3)
    if r > edge:
        return None
    c = mix((0.40, 0.40, 0.44), (0.70, 0.70, 0.74), max(0.0, min(1.0, 0.5 + (v - u) * 0.7)))
    return (c[0], c[1], c[2], 1.0)


def lava(u, v):
    """A stone glowing from within: dark crust over orange cracks."""
    base = stone(u, v)
    if base is None:
        return None
    x, y = u - 0.5, v - 0.5
    crack = abs(math.sin(x * 17.0 + math.sin(y * 9.0) * 1.5)) < 0.22 or abs(math.sin(y * 15.0 - x * 4.0)) < 0.16
    c = (1.0, 0.45 + 0.3 * v, 0.05) if crack else mix((0.22, 0.08, 0.05), (0.45, 0.16, 0.08), v)
    return (c[0], c[1], c[2], 1.0)


def dynamite(u, v):
    """Three red sticks bound together with a fuse, laid over a coloured chip."""
    x, y = u - 0.5, v - 0.45
    if abs(y) < 0.20:
        for cx in (-0.14, 0.0, 0.14):
            if abs(x - cx) < 0.065:
                band = abs(y) < 0.03
                c = (0.25, 0.20, 0.15) if band else mix((0.65, 0.08, 0.06), (0.95, 0.25, 0.15), 0.5 + (x - cx) * 6)
                return (c[0], c[1], c[2], 1.0)
    if 0.20 <= y < 0.36 and abs(x - 0.04 * math.sin((y - 0.2) * 30)) < 0.02:
        return (0.30, 0.28, 0.25, 1.0)
    return None


def warning(u, v):
    """A yellow spark at the tip of the fuse."""
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.45:
        return None
    t = 1.0 - r / 0.45
    return (1.0, 0.85 + 0.15 * t, 0.2 + 0.6 * t, min(1.0, t * 1.6))


def portal(color):
    """A glowing ring on the cell: the teleport's entrance or exit."""
    def shade(u, v):
        r = math.hypot(u - 0.5, v - 0.5)
        d = abs(r - 0.36)
        if d > 0.07:
            return None
        t = 1.0 - d / 0.07
        return (color[0], color[1], color[2], min(1.0, t * 1.5))
    return shade


def ingredient(u, v):
    """A red cherry pair on a green stalk: the ingredient."""
    for cx, cy in ((0.34, 0.36), (0.64, 0.32)):
        r = math.hypot(u - cx, v - cy)
        if r < 0.2:
            t = max(0.0, 1.0 - math.hypot(u - cx + 0.06, v - cy - 0.06) / 0.2)
            c = mix((0.65, 0.05, 0.08), (1.0, 0.45, 0.45), t * t)
            return (c[0], c[1], c[2], 1.0)
    if 0.5 < v < 0.82 and (abs(u - (0.34 + (v - 0.5) * 0.6)) < 0.03 or abs(u - (0.64 - (v - 0.5) * 0.4)) < 0.03):
        return (0.25, 0.55, 0.15, 1.0)
    return None


def pear(u, v):
    """A yellow pear with a leaf: the second ingredient picture."""
    body = min(math.hypot((u - 0.5) / 0.28, (v - 0.34) / 0.26), math.hypot((u - 0.5) / 0.17, (v - 0.6) / 0.2))
    if body < 1.0:
        t = max(0.0, 1.0 - math.hypot(u - 0.44, v - 0.3) / 0.3)
        c = mix((0.75, 0.6, 0.05), (1.0, 0.95, 0.5), t * t)
        return (c[0], c[1], c[2], 1.0)
    if 0.78 < v < 0.9 and abs(u - 0.5) < 0.025:
        return (0.35, 0.22, 0.1, 1.0)
    if math.hypot((u - 0.6) / 0.1, (v - 0.84) / 0.05) < 1.0:
        return (0.25, 0.6, 0.2, 1.0)
    return None


def plum(u, v):
    """A purple plum with its groove: the third ingredient picture."""
    r = math.hypot((u - 0.5) / 0.3, (v - 0.42) / 0.33)
    if r < 1.0:
        if abs(u - 0.5 - (v - 0.42) * 0.2) < 0.015 and v > 0.3:
            return (0.3, 0.05, 0.3, 1.0)
        t = max(0.0, 1.0 - math.hypot(u - 0.42, v - 0.34) / 0.32)
        c = mix((0.35, 0.08, 0.45), (0.8, 0.5, 0.9), t * t)
        return (c[0], c[1], c[2], 1.0)
    if 0.74 < v < 0.86 and abs(u - 0.5 - (v - 0.74) * 0.5) < 0.025:
        return (0.3, 0.45, 0.15, 1.0)
    return None


def holder(u, v):
    """A wicker basket under the cell: where ingredients are collected."""
    x, y = u - 0.5, v - 0.5
    if abs(x) > 0.44 or y > 0.1 or y < -0.42:
        return None
    if abs(x) > 0.44 - (0.1 + y) * 0.25:
        return None
    weave = (int((u * 10)) + int((v * 10))) % 2
    c = (0.62, 0.42, 0.18) if weave else (0.50, 0.32, 0.12)
    return (c[0], c[1], c[2], 1.0)


def glass_pane(layers):
    """A frosted pane over the cell; each layer left adds a frost band."""
    def shade(u, v):
        d = rounded_box(u, v, 0.49, 0.08)
        if d > 0:
            return None
        c = (0.80, 0.92, 1.0)
        a = 0.18 + 0.10 * layers
        for k in range(layers):
            if abs((u + v) - (0.55 + 0.32 * k)) < 0.05:
                c, a = (1.0, 1.0, 1.0), 0.55
        return (c[0], c[1], c[2], a)
    return shade


def glass_rim(layers):
    """The pane's rim: thicker for more layers."""
    def shade(u, v):
        d = rounded_box(u, v, 0.49, 0.08)
        if d > 0 or d < -0.025 * layers:
            return None
        return (0.90, 0.97, 1.0, 0.85)
    return shade


def side_lock(u, v):
    """Chains round the cell's edge with a padlock plate at the bottom."""
    d = rounded_box(u, v, 0.48, 0.08)
    if d > 0:
        return None
    if d > -0.07:
        link = (math.sin((u + v) * 40) + 1) / 2
        g = 0.45 + 0.3 * link
        return (g, g, g * 1.05, 1.0)
    if abs(u - 0.5) < 0.20 and 0.06 < v < 0.36:
        return (0.78, 0.62, 0.20, 1.0)
    return None


def bread(u, v):
    d = rounded_box(u, v, 0.46, 0.14)
    if d > 0:
        return None
    crust = d > -0.06
    c = (0.62, 0.38, 0.16) if crust else (0.93, 0.80, 0.55)
    return (c[0], c[1], c[2], 1.0)


def filling(u, v):
    """A wavy leaf of filling laid over the bread."""
    wave = 0.5 + 0.06 * math.sin(u * 18)
    if abs(v - wave) > 0.09 or abs(u - 0.5) > 0.44:
        return None
    return (0.35, 0.70, 0.25, 1.0)


def ribbon(u, v):
    """A layer of an after-effect sandwich: a coloured ribbon band."""
    if abs(v - 0.5) > 0.12 or abs(u - 0.5) > 0.46:
        return None
    t = (math.sin(u * 25) + 1) / 2
    c = mix((0.85, 0.30, 0.45), (0.98, 0.60, 0.70), t)
    return (c[0], c[1], c[2], 1.0)


def region(color, alpha):
    """A flat tile for the region meshes of dirt, ice, blockers and water."""
    def shade(u, v):
        return (color[0], color[1], color[2], alpha)
    return shade


def shell(u, v):
    """A scallop shell over two by two cells."""
    x, y = u - 0.5, v - 0.35
    r = math.hypot(x, y)
    if y < -0.25 or r > 0.48 or (y < 0 and abs(x) > 0.25 + y):
        return None
    a = math.atan2(y, x)
    rib = (math.cos(a * 14) + 1) / 2
    c = mix((0.95, 0.75, 0.70), (1.0, 0.90, 0.85), rib)
    return (c[0], c[1], c[2], 1.0)


def pearl(u, v):
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.36:
        return None
    t = max(0.0, 1.0 - math.hypot(u - 0.42, v - 0.60) / 0.36)
    c = mix((0.82, 0.80, 0.86), (1.0, 1.0, 1.0), t)
    return (c[0], c[1], c[2], 1.0)


def gummy_bear(u, v):
    """A red gummy bear: head, ears, body."""
    parts = [(0.5, 0.70, 0.18), (0.36, 0.86, 0.07), (0.64, 0.86, 0.07), (0.5, 0.36, 0.26),
             (0.26, 0.50, 0.08), (0.74, 0.50, 0.08), (0.36, 0.10, 0.09), (0.64, 0.10, 0.09)]
    if not any(math.hypot(u - cx, v - cy) < r for cx, cy, r in parts):
        return None
    t = max(0.0, 1.0 - math.hypot(u - 0.42, v - 0.62) / 0.5)
    c = mix((0.80, 0.10, 0.15), (1.0, 0.45, 0.45), t)
    return (c[0], c[1], c[2], 0.92)


# ---- the interface: panels, buttons, the score bar and its stars ----
# White and light greys, so one picture serves every colour the scene tints
# it with. Panels, buttons and the bar are drawn sliced: their corners keep
# their size (the sprite borders in the scene say how far they reach).

def panel(u, v):
    d = rounded_box(u, v, 0.48, 0.30)
    if d > 0:
        return None
    c = (0.78, 0.80, 0.86) if d > -0.05 else mix((0.92, 0.93, 0.96), (1.0, 1.0, 1.0), v)
    return (c[0], c[1], c[2], 1.0)


def button(u, v):
    d = rounded_box(u, v, 0.48, 0.30)
    if d > 0:
        return None
    if d > -0.05:
        return (0.25, 0.25, 0.30, 1.0)
    c = mix((0.72, 0.72, 0.76), (1.0, 1.0, 1.0), v)
    return (c[0], c[1], c[2], 1.0)


def hand(u, v):
    # A pointing hand: a rounded palm with the index finger up, outlined.
    palm = rounded_box(u, v, 0.22, 0.10, cx=0.55, cy=0.32)
    finger = rounded_box(u, v, 0.08, 0.07, cx=0.42, cy=0.66)
    finger = max(finger, abs(v - 0.62) - 0.28)
    d = min(palm, finger)
    if d > 0:
        return None
    if d > -0.035:
        return (0.25, 0.15, 0.10, 1.0)
    c = mix((0.93, 0.72, 0.55), (1.0, 0.86, 0.72), v)
    return (c[0], c[1], c[2], 1.0)


def capsule(u, v, ax, ay, bx, by, r):
    """Signed distance to a segment from (ax, ay) to (bx, by) of radius r."""
    px, py, dx, dy = u - ax, v - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - r


def pointer(u, v):
    # The tutorial's pointing hand in a white glove: the index finger's tip
    # at the picture's centre (where the hand points), the fist and cuff
    # below and to the right of it, outlined so it reads over any chip.
    finger = capsule(u, v, 0.50, 0.50, 0.60, 0.30, 0.055)
    palm = rounded_box(u, v, 0.13, 0.07, cx=0.70, cy=0.22)
    knuckles = min(capsule(u, v, 0.63, 0.30, 0.82, 0.30, 0.05), capsule(u, v, 0.64, 0.20, 0.83, 0.20, 0.05))
    thumb = capsule(u, v, 0.57, 0.16, 0.52, 0.26, 0.05)
    cuff = rounded_box(u, v, 0.09, 0.03, cx=0.86, cy=0.08)
    glove = min(finger, palm, knuckles, thumb)
    d = min(glove, cuff)
    if d > 0:
        return (0.10, 0.08, 0.12, 0.85) if d < 0.03 else None
    if cuff < 0 and glove > -0.01:
        return (0.35, 0.55, 0.95, 1.0)
    # Creases between the curled fingers.
    if min(abs(v - 0.25), abs(v - 0.15)) < 0.008 and u > 0.64:
        return (0.55, 0.55, 0.62, 1.0)
    c = mix((0.80, 0.82, 0.90), (1.0, 1.0, 1.0), max(0.0, min(1.0, 0.4 + (v - u) * 1.2)))
    return (c[0], c[1], c[2], 1.0)


def goal_pair(u, v):
    # The goal of a pair level: two like chips, one over the other's edge.
    for cx, cy in ((0.62, 0.40), (0.38, 0.60)):
        c = chip("Red")(0.5 + (u - cx) * 1.7, 0.5 + (v - cy) * 1.7)
        if c is not None:
            return c
    return None


def goal_halves(u, v):
    # The goal of a halves level: a chip's two halves coming together.
    for side, shift in ((1, -0.05), (2, 0.05)):
        c = half("Red", side)(u - shift, v)
        if c is not None:
            return c
    return None


def bar(u, v):
    # Rounded within its 16-pixel border, so sliced it makes a bar of any length.
    d = rounded_box(u, v, 0.48, 0.23)
    if d > 0:
        return None
    return (1.0, 1.0, 1.0, 1.0)


def star_shape(u, v):
    x, y = u - 0.5, v - 0.48
    a = math.atan2(y, x) - math.pi / 2
    r = math.hypot(x, y)
    k = (math.cos(5 * a) + 1) / 2
    return r - (0.20 + 0.26 * k ** 2)


def star(u, v):
    d = star_shape(u, v)
    if d > 0.0:
        return (0.35, 0.20, 0.02, 0.9) if d < 0.03 else None
    light = max(0.0, min(1.0, 0.5 + (v - u) * 0.8))
    c = mix((0.95, 0.62, 0.08), (1.0, 0.93, 0.45), light)
    return (c[0], c[1], c[2], 1.0)


def star_slot(u, v):
    d = star_shape(u, v)
    if d > 0.0:
        return (0.10, 0.10, 0.14, 0.8) if d < 0.03 else None
    return (0.30, 0.32, 0.40, 0.9)
# ---- level map ----

def map_button(ring, face):
    """A round level badge on the map: a coloured face in a dark ring."""
    def shade(u, v):
        r = math.hypot(u - 0.5, v - 0.5)
        if r > 0.46:
            return None
        if r > 0.40:
            return (ring[0], ring[1], ring[2], 1.0)
        light = max(0.0, min(1.0, 0.5 + (v - u) * 0.7))
        c = mix(face, (1.0, 1.0, 1.0), 0.35 * light)
        return (c[0], c[1], c[2], 1.0)
    return shade


def map_lock(u, v):
    """A grey badge with a small padlock at its top: a level not open yet.
    The lower half stays plain for the level's number."""
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.46:
        return None
    if r > 0.40:
        return (0.22, 0.22, 0.26, 1.0)
    body = rounded_box(u, v, 0.09, 0.025, cx=0.5, cy=0.68)
    shackle = abs(math.hypot(u - 0.5, v - 0.76) - 0.055)
    if body < 0 or (shackle < 0.02 and v > 0.76):
        return (0.85, 0.7, 0.25, 1.0)
    return (0.55, 0.56, 0.62, 1.0)


def map_stars(count):
    """The stars a level's best score earned, in an arc above its badge."""
    centres = ((0.2, 0.55), (0.5, 0.68), (0.8, 0.55))
    def shade(u, v):
        for i, (cx, cy) in enumerate(centres):
            # A star of a third of the picture around each centre.
            su, sv = (u - cx) * 3.0 + 0.5, (v - cy) * 3.0 + 0.5
            if 0.0 <= su <= 1.0 and 0.0 <= sv <= 1.0:
                c = star(su, sv) if i < count else star_slot(su, sv)
                if c is not None:
                    return c
        return None
    return shade


def map_ground(u, v):
    """Rolling grass with a lighter band where the road runs."""
    wave = 0.5 + 0.08 * math.sin(u * math.pi * 4) + 0.05 * math.sin(u * math.pi * 9 + 1.0)
    c = mix((0.30, 0.55, 0.28), (0.52, 0.74, 0.40), max(0.0, min(1.0, 1.0 - abs(v - wave) * 3)))
    if (int(u * 16) + int(v * 16)) % 7 == 0:
        c = mix(c, (0.25, 0.45, 0.22), 0.3)
    return (c[0], c[1], c[2], 1.0)


def map_hills(u, v):
    """Far blue hills against the sky, for the slow parallax layer."""
    top = 0.45 + 0.2 * math.sin(u * math.pi * 2 + 0.6) + 0.08 * math.sin(u * math.pi * 6)
    if v > top:
        return None
    c = mix((0.38, 0.48, 0.72), (0.58, 0.68, 0.88), v / max(top, 0.01))
    return (c[0], c[1], c[2], 1.0)


def map_bushes(u, v):
    """Near round bushes, for the fast parallax layer."""
    for cx, cy, r in ((0.12, 0.25, 0.2), (0.38, 0.2, 0.24), (0.66, 0.26, 0.19), (0.9, 0.22, 0.21)):
        d = math.hypot(u - cx, (v - cy) * 1.2)
        if d < r:
            t = max(0.0, 1.0 - math.hypot(u - cx + 0.05, v - cy - 0.06) / r)
            c = mix((0.15, 0.38, 0.16), (0.35, 0.62, 0.30), t)
            return (c[0], c[1], c[2], 1.0)
    return None


def map_path(u, v):
    """The road between the map's levels, across its width (u): a sandy
    band with darker edges; the line drawer runs it along the road."""
    d = abs(u - 0.5) * 2.0
    if d > 1.0:
        return None
    if d > 0.8:
        return (0.45, 0.33, 0.18, 0.9)
    c = mix((0.93, 0.84, 0.60), (0.82, 0.70, 0.45), d / 0.8)
    return (c[0], c[1], c[2], 1.0)


# ---- spin wheel ----

def wheel_sector(u, v):
    """One eighth of the spin wheel, pointing up from the picture's centre:
    a white wedge (the sector tints it) with a soft light edge, so that
    eight of them turned by 45 degrees make one disc."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.48 or r < 1e-6:
        return None
    half = math.radians(22.5)
    off = abs(math.atan2(x, y))
    if off > half:
        return None
    edge = min((half - off) * r, 0.48 - r)
    c = mix((0.80, 0.80, 0.84), (1.0, 1.0, 1.0), min(1.0, edge / 0.012))
    return (c[0], c[1], c[2], 1.0)


def wheel_rim(u, v):
    """The wheel's dark rim and hub, drawn behind and over the sectors."""
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.5:
        return None
    if r > 0.455:
        light = max(0.0, min(1.0, 0.5 + (v - u) * 0.7))
        c = mix((0.35, 0.22, 0.10), (0.70, 0.52, 0.25), light)
        return (c[0], c[1], c[2], 1.0)
    return None


def wheel_hub(u, v):
    """The wheel's hub: a small golden cap."""
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.46:
        return None
    light = max(0.0, min(1.0, 0.5 + (v - u) * 0.7))
    c = mix((0.70, 0.50, 0.12), (1.0, 0.88, 0.45), light)
    return (c[0], c[1], c[2], 1.0)


# ---- pair-evolve pieces ----

def coin(u, v):
    """A gold coin with a raised rim and a star-like cross stamped in it."""
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.46:
        return (0.35, 0.22, 0.02, 0.9) if r < 0.48 else None
    light = max(0.0, min(1.0, 0.5 + (v - u) * 0.7))
    gold = mix((0.75, 0.50, 0.05), (1.0, 0.88, 0.35), light)
    if r > 0.38:
        gold = mix(gold, (1.0, 0.95, 0.6), 0.3)
    du, dv = abs(u - 0.5), abs(v - 0.5)
    if r < 0.3 and min(du, dv) < 0.05:
        gold = mix(gold, (0.6, 0.38, 0.02), 0.6)
    return (gold[0], gold[1], gold[2], 1.0)


def shadow(u, v):
    """A soft round shadow laid under an evolve chip."""
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.48:
        return None
    return (0.0, 0.0, 0.0, max(0.0, min(1.0, (0.48 - r) / 0.12)))


def half(name, side):
    """One half of a chip: the left (side 1) or the right (side 2) of its
    picture, with a light seam along the cut."""
    whole = chip(name)

    def shade(u, v):
        if (u < 0.5) != (side == 1):
            return None
        c = whole(u, v)
        if c is not None and abs(u - 0.5) < 0.03:
            c = (c[0] * 0.6 + 0.4, c[1] * 0.6 + 0.4, c[2] * 0.6 + 0.4, c[3])
        return c

    return shade


def helper(kind):
    """The picture a tap level lays over the chips of a group that would
    leave a bomb: a white ring for an area bomb, white bars for a line bomb."""

    def shade(u, v):
        x, y = u - 0.5, v - 0.5
        if kind == "area":
            return (1, 1, 1, 0.85) if abs(math.hypot(x, y) - 0.3) < 0.05 else None
        along = x if kind == "row" else y
        across = y if kind == "row" else x
        return (1, 1, 1, 0.85) if abs(across) < 0.05 and abs(along) < 0.38 else None

    return shade


def chain_line(u, v):
    """The chain rule's line: a soft white band across the picture."""
    d = abs(v - 0.5)
    return (1, 1, 1, 1.0 - d * 2) if d < 0.5 else None


def tinted_pearl(u, v):
    """The pearl: a glossy white ball; its colour setter tints it."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.3:
        return (0.05, 0.05, 0.08, 0.6) if r < 0.325 else None
    light = max(0.0, min(1.0, 0.6 + (v - u) * 0.5))
    c = mix((0.78, 0.78, 0.82), (1, 1, 1), light)
    if math.hypot(x + 0.1, y - 0.1) < 0.07:
        c = (1, 1, 1)
    return (c[0], c[1], c[2], 1.0)

def wall(u, v):
    """A wall piece: a dark brown bar with a lighter rim, stretched along a cell edge."""
    edge = min(u, v, 1 - u, 1 - v)
    if edge < 0.12:
        return (0.55, 0.36, 0.2, 1.0)
    return (0.36, 0.22, 0.12, 1.0)


def water(u, v):
    """The flood's surface: a pale blue band, brighter at its top."""
    return (0.35 + 0.3 * v, 0.6 + 0.2 * v, 0.95, 0.55 + 0.3 * v)


def edge_bar(u, v):
    """The rim of a deep level's window: a dark bar."""
    return (0.1, 0.1, 0.15, 0.85)


# The play scene's backdrop: 96 x 160 pixels behind the board, shipped as a
# JPEG colour asset and a run-length alpha asset (its rounded, soft edges let
# the camera's colour through). Encoded by the grelm_jpeg_pack tool.
BACKDROP_SIZE = (96, 160)


def backdrop(u, v):
    aspect = BACKDROP_SIZE[0] / BACKDROP_SIZE[1]
    top, bottom = (0.20, 0.30, 0.48), (0.30, 0.18, 0.36)
    c = mix(bottom, top, v)
    # Soft diagonal bands.
    band = 0.5 + 0.5 * math.sin((u * aspect + v) * math.pi * 6.0)
    c = mix(c, (0.36, 0.40, 0.58), 0.18 * band)
    # A rounded frame fading out over the outer few pixels.
    qx = (abs(u - 0.5) - 0.5) * aspect + 0.08
    qy = abs(v - 0.5) - 0.5 + 0.08
    d = math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - 0.08
    a = max(0.0, min(1.0, -d / 0.03))
    return c + (a,)


def write_backdrop(pack_tool):
    width, height = BACKDROP_SIZE
    png = os.path.join(HERE, "..", "..", "build", "backdrop.png")
    os.makedirs(os.path.dirname(png), exist_ok=True)
    write_png(png, draw(backdrop, 2, width, height))
    res = os.path.join(HERE, "..", "Resources", "Backdrops")
    os.makedirs(res, exist_ok=True)
    subprocess.run([pack_tool, png, os.path.join(res, "Backdrop.jpg.bytes"),
                    os.path.join(res, "Backdrop.alpha.bytes"), "85"], check=True)
    print("Resources/Backdrops/Backdrop.jpg.bytes, Backdrop.alpha.bytes")


def lamp_hook(u, v):
    """The lamp's hook: a dark iron ring with a glint on its upper left."""
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.42 or r < 0.2:
        return None
    edge = min(1.0, (0.42 - r) / 0.04, (r - 0.2) / 0.04)
    iron = mix((0.18, 0.17, 0.2), (0.55, 0.52, 0.5), max(0.0, (v - u) * 0.8))
    return (iron[0], iron[1], iron[2], edge)


def lamp_rod(u, v):
    """The rod the lamp hangs by: a thin dark bar down the middle."""
    d = abs(u - 0.5)
    if d > 0.06:
        return None
    iron = mix((0.42, 0.4, 0.42), (0.16, 0.15, 0.18), d / 0.06)
    return (iron[0], iron[1], iron[2], min(1.0, (0.06 - d) / 0.02))


def lamp_body(u, v):
    """The lantern: a brass frame round amber glass, narrower at the top,
    with a cap and a foot."""
    half = 0.26 + 0.1 * (1.0 - v)  # wider towards the foot
    if 0.86 < v < 0.95 and abs(u - 0.5) < 0.18:
        return (0.62, 0.45, 0.16, 1.0)  # cap
    if 0.04 < v < 0.12 and abs(u - 0.5) < 0.4:
        return (0.55, 0.4, 0.14, 1.0)  # foot
    if not (0.12 <= v <= 0.86) or abs(u - 0.5) > half:
        return None
    inner = half - abs(u - 0.5)
    if inner < 0.05 or v < 0.17 or v > 0.81 or abs(u - 0.5) < 0.025:
        brass = mix((0.85, 0.66, 0.3), (0.5, 0.36, 0.12), max(0.0, u - 0.3))
        return (brass[0], brass[1], brass[2], 1.0)
    glow = mix((1.0, 0.86, 0.5), (0.85, 0.55, 0.2), abs(u - 0.5) / half)
    return (glow[0], glow[1], glow[2], 0.55)


def lamp_flame(u, v):
    """The candle's flame: a soft teardrop, white-yellow at its heart."""
    x = (u - 0.5) / 0.22
    y = (v - 0.38) / 0.5
    if y < 0:
        r = math.hypot(x, y * 1.6)
    else:
        r = math.hypot(x / max(0.05, 1.0 - y), y)
    if r > 1.0:
        return None
    heart = mix((1.0, 0.98, 0.8), (1.0, 0.55, 0.1), r)
    return (heart[0], heart[1], heart[2], min(1.0, (1.0 - r) / 0.35))


def mist(u, v):
    """A soft white puff that drifts behind the play screen's bar."""
    r = math.hypot((u - 0.5) * 1.0, (v - 0.5) * 1.8)
    if r > 0.48:
        return None
    return (1.0, 1.0, 1.0, ((0.48 - r) / 0.48) ** 1.5)


# ---- the rich-text sprite sheet: icons drawn inside labels ----

def gem(u, v):
    """A cut gem: a blue-green diamond with a lighter crown."""
    x, y = u - 0.5, v - 0.5
    if abs(x) / 0.42 + abs(y + 0.04) / 0.44 > 1.0 or y > 0.22:
        return None
    if y > 0.06:
        c = mix((0.45, 0.95, 1.0), (0.75, 1.0, 1.0), max(0.0, 0.5 - x))
    else:
        c = mix((0.05, 0.45, 0.75), (0.20, 0.75, 0.95), max(0.0, min(1.0, 0.5 - x * 1.5)))
    if abs(y - 0.06) < 0.02 or abs(abs(x) - 0.14) < 0.015 and y > 0.06:
        c = mix(c, (1.0, 1.0, 1.0), 0.5)
    return (c[0], c[1], c[2], 1.0)


def heart(u, v):
    """A life: a red heart."""
    x, y = (u - 0.5) / 0.42, (v - 0.45) / 0.42
    d = (x * x + y * y - 1.0) ** 3 - x * x * y ** 3
    if d > 0.0:
        return None
    light = max(0.0, min(1.0, 0.5 + (v - u) * 0.8))
    c = mix((0.70, 0.05, 0.10), (1.0, 0.40, 0.40), light)
    return (c[0], c[1], c[2], 1.0)


def spin_wheel(u, v):
    """A spin: a wheel of six coloured sectors in a gold rim."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.46:
        return None
    if r > 0.38 or r < 0.07:
        return (0.95, 0.75, 0.20, 1.0)
    sector = int((math.atan2(y, x) + math.pi) / (math.pi / 3)) % 6
    c = ((0.90, 0.20, 0.20), (0.20, 0.60, 0.95), (0.95, 0.85, 0.20),
         (0.30, 0.80, 0.30), (0.70, 0.30, 0.90), (1.0, 0.55, 0.10))[sector]
    return (c[0], c[1], c[2], 1.0)


# Name and picture of each cell of the sheet, left to right; the store and
# the profiles name the same pictures with an "IL_" prefix too.
TEXT_SPRITES = (
    (("Gem", "IL_Gem"), gem),
    (("Coin", "IL_Coin"), coin),
    (("Life", "IL_Life"), heart),
    (("Spin", "IL_Spin"), spin_wheel),
    (("Star", "IL_Star"), star),
)


def write_text_sprites():
    """Images/Text/sprites.png and its index, Resources/Text/Sprites.xml."""
    cells = [draw(shade) for _, shade in TEXT_SPRITES]
    rows = [sum((cell[y] for cell in cells), []) for y in range(SIZE)]
    write_png(os.path.join(HERE, "Text", "sprites.png"), rows)
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<!-- Written by content/Images/make_sample_art.py: the pictures of rich-text sprite tags. -->',
             '<spriteSheet image="Images/Text/sprites.png">']
    for i, (names, _) in enumerate(TEXT_SPRITES):
        for name in names:
            lines.append('  <sprite name="%s" x="%d" y="0" width="%d" height="%d"/>' % (name, i * SIZE, SIZE, SIZE))
    lines.append('</spriteSheet>')
    index = os.path.join(HERE, "..", "Resources", "Text", "Sprites.xml")
    os.makedirs(os.path.dirname(index), exist_ok=True)
    with open(index, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("Text/sprites.png")


# ---- catalogue pieces that only levels place: coloured and grey colour
# bombs, star and grey cross bombs, the multi-icon chip's icons, the
# flashing pearl's glow ----

def colored_color_bomb(name):
    """A colour bomb of one colour: a ball all of that colour with a ring of
    white specks and a white middle, so it never passes for the plain colour
    bomb's dark ball of many colours."""
    color = CHIP_COLORS[name]

    def shade(u, v):
        x, y = u - 0.5, v - 0.5
        r = math.hypot(x, y)
        if r > 0.40:
            return (0.05, 0.05, 0.08, 0.8) if r < 0.425 else None
        light = max(0.0, min(1.0, 0.5 + (v - u) * 0.6))
        for i in range(6):
            a = 2 * math.pi * i / 6
            if math.hypot(x - 0.22 * math.cos(a), y - 0.22 * math.sin(a)) < 0.06:
                return (1.0, 1.0, 1.0, 1.0)
        if r < 0.09:
            return (1.0, 1.0, 1.0, 1.0)
        c = mix(tuple(ch * 0.62 for ch in color), mix(color, (1, 1, 1), 0.30), light)
        if r > 0.34:
            c = tuple(ch * 0.80 for ch in c)
        return (c[0], c[1], c[2], 1.0)

    return shade


# ---- story: the tutorial guide and the swap tutorial's slot outline ----
# The guide stands in a corner of the dialogue while it speaks: a round
# figure with a face, a calm pose and a glad one (arms up, a wide smile).
# Drawn at 128 x 160 so it stays crisp at the size the dialogue gives it.

GUIDE_WIDTH, GUIDE_HEIGHT = 128, 160


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment from a to b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def guide(pose):
    glad = pose == "Glad"
    body_c = (0.30, 0.55, 0.95) if not glad else (0.95, 0.62, 0.20)
    dark = (0.10, 0.12, 0.25)
    skin = (1.0, 0.86, 0.70)

    def shade(u, v):
        # Coordinates in the figure's own box, y up, square units.
        x = (u - 0.5) * GUIDE_WIDTH / GUIDE_HEIGHT
        y = v
        head = math.hypot(x, y - 0.66) - 0.22
        body = rounded_box(x * 1.2 + 0.5, y, 0.24, 0.12, cy=0.22)
        # Arms from the shoulders to round hands: down at the sides, or up.
        hand_y = 0.50 if glad else 0.16
        arms = min(segment(x, y, 0.14, 0.38, 0.30, hand_y) - 0.035, math.hypot(abs(x) - 0.30, y - hand_y) - 0.06,
                   segment(x, y, -0.14, 0.38, -0.30, hand_y) - 0.035)
        shape = min(head, body, arms)
        if shape > 0:
            return None
        if shape > -0.018:
            return dark + (1.0,)
        if head <= 0:
            # Eyes, cheeks and the mouth.
            for ex in (-0.08, 0.08):
                if math.hypot(x - ex, y - 0.70) < 0.035:
                    return dark + (1.0,)
            if glad and min(math.hypot(x - 0.13, y - 0.61), math.hypot(x + 0.13, y - 0.61)) < 0.035:
                return (1.0, 0.55, 0.55, 1.0)
            r = math.hypot(x, y - (0.64 if glad else 0.60))
            if glad and 0.06 < r < 0.09 and y < 0.62:
                return dark + (1.0,)
            if not glad and abs(y - 0.58) < 0.012 and abs(x) < 0.06:
                return dark + (1.0,)
            return mix(skin, (1.0, 0.95, 0.88), (y - 0.44) / 0.44) + (1.0,)
        if arms <= 0 and body > 0:
            return skin + (1.0,)
        c = mix(body_c, tuple(min(1.0, k * 1.25) for k in body_c), y / 0.46)
        return c + (1.0,)

    return shade


def grey_color_bomb(name):
    """The grey colour bomb of the tap levels: a grey ball whose specks show
    the one colour it strikes."""
    color = CHIP_COLORS[name]
    grey = BOMB_COLORS["Grey"]

    def shade(u, v):
        x, y = u - 0.5, v - 0.5
        r = math.hypot(x, y)
        if r > 0.38:
            return (0.05, 0.05, 0.08, 0.8) if r < 0.405 else None
        light = max(0.0, min(1.0, 0.5 + (v - u) * 0.6))
        c = mix(tuple(ch * 0.65 for ch in grey), mix(grey, (1, 1, 1), 0.35), light)
        for i in range(7):
            a = 2 * math.pi * i / 7
            if math.hypot(x - 0.24 * math.cos(a), y - 0.24 * math.sin(a)) < 0.07:
                return (color[0], color[1], color[2], 1.0)
        if r < 0.10:
            return (color[0], color[1], color[2], 1.0)
        return (c[0], c[1], c[2], 1.0)

    return shade


def lit_box(color, u, v):
    """The line bombs' body: a rounded box of the colour lit from the top
    left (an (r, g, b) to draw on), its dark outline (r, g, b, a), or None
    outside."""
    d = rounded_box(u, v, 0.36, 0.12)
    if d > 0.0:
        return (0.05, 0.05, 0.08, 0.8) if d < 0.025 else None
    light = max(0.0, min(1.0, 0.5 + (v - u) * 0.6))
    return mix(tuple(ch * 0.65 for ch in color), mix(color, (1, 1, 1), 0.35), light)


def rayed_bomb(name, rays):
    """A line bomb firing in `rays` directions (4: the cross, 8: the star):
    white rays from the middle across a rounded box of the colour."""
    color = BOMB_COLORS[name]

    def shade(u, v):
        c = lit_box(color, u, v)
        if c is None or len(c) == 4:
            return c
        x, y = u - 0.5, v - 0.5
        for i in range(rays):
            a = 2 * math.pi * i / rays
            along = x * math.cos(a) + y * math.sin(a)
            across = -x * math.sin(a) + y * math.cos(a)
            if along > 0 and abs(across) < 0.035:
                c = mix(c, (1, 1, 1), 0.85)
        if math.hypot(x, y) < 0.07:
            c = (1, 1, 1)
        return (c[0], c[1], c[2], 1.0)

    return shade


def chip_icon(kind):
    """An icon of the multi-icon chip's icon sets: a white emblem with a dark
    outline, laid over the chip's own picture."""

    def inside(x, y):
        if kind == "heart":
            x, y = abs(x) * 1.2, y * 1.2 + 0.03
            return (x * x + y * y - 0.04) ** 3 - x * x * y * y * y < 0 and math.hypot(x, y) < 0.3
        if kind == "moon":
            return math.hypot(x, y) < 0.17 and math.hypot(x - 0.08, y - 0.05) > 0.13
        if kind == "drop":
            return math.hypot(x, y + 0.04) < 0.11 or (0 < y + 0.04 < 0.2 and abs(x) < 0.11 * (1 - (y + 0.04) / 0.2))
        raise ValueError(kind)

    def shade(u, v):
        x, y = u - 0.5, v - 0.5
        if inside(x, y):
            return (1.0, 1.0, 1.0, 1.0)
        if any(inside(x + dx, y + dy) for dx, dy in ((0.02, 0), (-0.02, 0), (0, 0.02), (0, -0.02))):
            return (0.05, 0.05, 0.08, 0.85)
        return None

    return shade


def pearl_glow(u, v):
    """The flashing pearl's glow: a warm halo round the ball, its alpha
    pulsed by the pearl."""
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.48 or r < 0.22:
        return None
    t = 1.0 - abs(r - 0.33) / 0.15
    return (1.0, 0.85, 0.3, max(0.0, min(1.0, t)))


def add_catalogue_art(out):
    for name in CHIP_COLORS:
        low = name.lower()
        out["Bombs/color_" + low + ".png"] = colored_color_bomb(name)
        out["Bombs/color_grey_" + low + ".png"] = grey_color_bomb(name)
        out["Bombs/star_" + low + ".png"] = rayed_bomb(name, 8)
    out["Bombs/cross_grey.png"] = rayed_bomb("Grey", 4)
    for kind in ("heart", "moon", "drop"):
        out["Chips/icon_" + kind + ".png"] = chip_icon(kind)
    out["Chips/pearl_glow.png"] = pearl_glow


def outline_band(t):
    """The outline across its width: a warm glow rising to a bright rim."""
    if t > 0.86:
        return None
    if t > 0.62:
        return (1.0, 0.90, 0.35, 1.0)
    return (1.0, 0.85, 0.30, 0.15 + 0.5 * max(t, 0.0) / 0.62)


def outline_atlas(u, v):
    """The outline's pieces laid out as the frame atlas's (see frame_atlas)."""
    a = (u % 0.5) / 0.5
    b = (v % 0.5) / 0.5
    if v >= 0.5:
        return outline_band(b if u < 0.5 else a)
    if u < 0.5:
        return outline_band(math.hypot(a, b))
    return outline_band(1.0 - math.hypot(1.0 - a, 1.0 - b))


def outline_cell(u, v):
    # A light wash over the cells the tutorial lets the player use.
    return (1.0, 0.95, 0.70, 0.18)


def story_art():
    """(path, shade, width, height) of every story picture."""
    art = [("Story/guide_" + pose.lower() + ".png", guide(pose), GUIDE_WIDTH, GUIDE_HEIGHT)
           for pose in ("Calm", "Glad")]
    art.append(("Board/outline_cell.png", outline_cell, SIZE, SIZE))
    art.append(("Board/outline_atlas.png", outline_atlas, SIZE, SIZE))
    return art


def main():
    write_text_sprites()
    pack_tool = os.environ.get("GRELM_JPEG_PACK",
                               os.path.join(HERE, "..", "..", "build", "default", "bin", "grelm_jpeg_pack"))
    write_backdrop(pack_tool)
    out = {
        "Board/cell.png": cell,
        "Board/frame_atlas.png": frame_atlas,
        "Board/wall.png": wall,
        "Board/water.png": water,
        "Board/edge.png": edge_bar,
        "Blocks/crate.png": crate,
        "Blocks/ice.png": ice,
        "Blocks/stone.png": stone,
        "Blocks/lava.png": lava,
        "Blocks/dynamite.png": dynamite,
        "Blocks/dynamite_warning.png": warning,
        "Blocks/teleport_enter.png": portal((0.35, 0.85, 1.0)),
        "Blocks/teleport_exit.png": portal((1.0, 0.55, 0.95)),
        "Blocks/ingredient.png": ingredient,
        "Blocks/ingredient_pear.png": pear,
        "Blocks/ingredient_plum.png": plum,
        "Map/button.png": map_button((0.45, 0.28, 0.05), (0.95, 0.72, 0.25)),
        "Map/button_current.png": map_button((0.1, 0.35, 0.1), (0.45, 0.9, 0.4)),
        "Map/button_locked.png": map_lock,
        "Map/stars1.png": map_stars(1),
        "Map/stars2.png": map_stars(2),
        "Map/stars3.png": map_stars(3),
        "Map/ground.png": map_ground,
        "Map/hills.png": map_hills,
        "Map/bushes.png": map_bushes,
        "Map/path.png": map_path,
        "Blocks/holder.png": holder,
        "Blocks/path_region.png": region((0.95, 0.85, 0.55), 0.45),
        "Blocks/side_lock.png": side_lock,
        "Blocks/bread.png": bread,
        "Blocks/filling.png": filling,
        "Blocks/ribbon.png": ribbon,
        "Blocks/shell.png": shell,
        "Blocks/pearl.png": pearl,
        "Blocks/gummy_bear.png": gummy_bear,
        "Blocks/dirt_region.png": region((0.45, 0.30, 0.15), 0.45),
        # Light enough over the chip it holds that the chip still reads.
        "Blocks/ice_region.png": region((0.75, 0.92, 1.0), 0.38),
        "Blocks/undead_region.png": region((0.25, 0.22, 0.30), 1.0),
        "Blocks/water_region.png": region((0.20, 0.45, 0.90), 0.45),
        "UI/panel.png": panel,
        "UI/button.png": button,
        "UI/bar.png": bar,
        "UI/star.png": star,
        "UI/star_slot.png": star_slot,
        "UI/hand.png": hand,
        "Story/pointer.png": pointer,
        "Evolve/goal_pair.png": goal_pair,
        "Evolve/goal_halves.png": goal_halves,
        "UI/wheel_hub.png": wheel_hub,
        "Evolve/coin.png": coin,
        "Evolve/shadow.png": shadow,
        "Bombs/color.png": color_bomb,
        "Bombs/spark.png": spark,
    }
    for layers in (1, 2, 3):
        out["Blocks/glass%d.png" % layers] = glass_pane(layers)
        out["Blocks/glass_rim%d.png" % layers] = glass_rim(layers)
    for name in CHIP_COLORS:
        out["Chips/" + name.lower() + ".png"] = chip(name)
        for side in (1, 2):
            out["Evolve/%s_half%d.png" % (name.lower(), side)] = half(name, side)
        out["Bombs/area_" + name.lower() + ".png"] = area_bomb(name)
        out["Bombs/row_" + name.lower() + ".png"] = line_bomb(name, True)
        out["Bombs/column_" + name.lower() + ".png"] = line_bomb(name, False)
        out["Bombs/rocket_" + name.lower() + ".png"] = rocket(name)
    out["Bombs/area_grey.png"] = area_bomb("Grey")
    out["Bombs/row_grey.png"] = line_bomb("Grey", True)
    out["Bombs/column_grey.png"] = line_bomb("Grey", False)
    for kind in ("area", "row", "column"):
        out["Bombs/helper_" + kind + ".png"] = helper(kind)
    out["Board/chain_line.png"] = chain_line
    # The lamp that sways in the play screen's wind.
    out["Decor/lamp_hook.png"] = lamp_hook
    out["Decor/lamp_rod.png"] = lamp_rod
    out["Decor/lamp_body.png"] = lamp_body
    out["Decor/lamp_flame.png"] = lamp_flame
    out["Decor/mist.png"] = mist
    out["Chips/pearl.png"] = tinted_pearl
    add_catalogue_art(out)
    for rel, shade in out.items():
        write_png(os.path.join(HERE, rel), draw(shade))
        print(rel)
    # The wheel's sector and rim are drawn larger, so their edges stay clean
    # at the wheel's size.
    write_png(os.path.join(HERE, "UI/wheel_sector.png"), draw(wheel_sector, 2, 256, 256))
    write_png(os.path.join(HERE, "UI/wheel_rim.png"), draw(wheel_rim, 4, 256, 256))
    print("UI/wheel_sector.png")
    print("UI/wheel_rim.png")
    for rel, shade, width, height in story_art():
        write_png(os.path.join(HERE, rel), draw(shade, 4, width, height))
        print(rel)


if __name__ == "__main__":
    main()
