#!/usr/bin/env python3
"""Draws the generator's landscape images as PNG sources with their image lists under
Data/common/LandscapeHD/: per theme a Base set (a seamless 128 x 128 texture and a 128 x 32 top
strip with soft alpha) and an Objects01 set (decorations anchored at the middle of their base),
and one set per fort. Everything is drawn here from simple shapes and seeded noise, so running
it again gives the same files: tools/make_landscape_art.py [Data folder]."""

import math
import os
import random
import struct
import sys
import zlib

# ---- PNG ------------------------------------------------------------------------------------


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                  + chunk(b"IEND", b""))


def clamp(v):
    return max(0, min(255, int(v)))


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[(0, 0, 0, 0) for _ in range(width)] for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def put(self, x, y, colour):
        if self.inside(x, y):
            r, g, b = colour[:3]
            a = colour[3] if len(colour) > 3 else 255
            self.px[y][x] = (clamp(r), clamp(g), clamp(b), clamp(a))

    def rect(self, x0, y0, x1, y1, colour, shade=None):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.put(x, y, shade(x, y, colour) if shade else colour)

    def ellipse(self, cx, cy, rx, ry, colour, shade=None):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if self.inside(x, y) and ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, shade(x, y, colour) if shade else colour)

    def polygon(self, points, colour, shade=None):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            cy = y + 0.5
            xs = []
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[k] - 0.5)), int(math.floor(xs[k + 1] - 0.5)) + 1):
                    if self.inside(x, y):
                        self.put(x, y, shade(x, y, colour) if shade else colour)


# ---- Seamless noise -------------------------------------------------------------------------


class TileNoise:
    """Value noise that repeats every `size` pixels in both directions."""

    def __init__(self, seed, size, cells):
        rnd = random.Random(seed)
        self.size, self.cells = size, cells
        self.grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, x, y):
        fx, fy = x * self.cells / self.size, y * self.cells / self.size
        ix, iy = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        c = self.cells
        v00, v10 = self.grid[iy % c][ix % c], self.grid[iy % c][(ix + 1) % c]
        v01, v11 = self.grid[(iy + 1) % c][ix % c], self.grid[(iy + 1) % c][(ix + 1) % c]
        return (v00 * (1 - tx) + v10 * tx) * (1 - ty) + (v01 * (1 - tx) + v11 * tx) * ty


def fractal(seed, size, octaves):
    layers = [TileNoise(seed * 31 + i, size, 4 << i) for i in range(octaves)]

    def value(x, y):
        total, weight, w = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(x, y) * w
            weight += w
            w *= 0.55
        return total / weight
    return value


# ---- Themes ---------------------------------------------------------------------------------

# Texture tint (multiplied by the theme's gradient in the game, so kept bright), pattern kind,
# strip colours (drawn as they are) and the decoration palette.
THEMES = {
    "Farm": dict(tint=(235, 225, 210), pattern="pebbles", strip=((70, 150, 40), (40, 100, 25)),
                 objects=["tree", "bush", "post", "hay"], wood=(110, 72, 40), leaf=(60, 140, 50),
                 stone=(150, 145, 135), accent=(220, 190, 90)),
    "Beach": dict(tint=(245, 240, 230), pattern="grain", strip=((236, 220, 170), (200, 180, 130)),
                  objects=["palm", "umbrella", "rock", "castle"], wood=(140, 100, 60), leaf=(70, 160, 70),
                  stone=(170, 160, 150), accent=(230, 80, 70)),
    "Pirate": dict(tint=(230, 220, 205), pattern="strata", strip=((90, 130, 60), (60, 90, 40)),
                   objects=["palm", "barrel", "chest", "post"], wood=(120, 80, 45), leaf=(70, 130, 55),
                   stone=(140, 130, 120), accent=(210, 170, 60)),
    "Spooky": dict(tint=(215, 215, 225), pattern="cracks", strip=((90, 100, 70), (60, 60, 60)),
                   objects=["deadtree", "grave", "pumpkin", "lamp"], wood=(70, 60, 60), leaf=(90, 90, 80),
                   stone=(130, 130, 140), accent=(230, 130, 30)),
    "Arctic": dict(tint=(240, 245, 255), pattern="veins", strip=((250, 252, 255), (215, 230, 245)),
                   objects=["pine", "snowman", "spikes", "igloo"], wood=(100, 80, 60), leaf=(40, 90, 70),
                   stone=(200, 215, 235), accent=(240, 120, 40)),
    "Lava": dict(tint=(225, 215, 210), pattern="veins", strip=((60, 50, 48), (150, 60, 20)),
                 objects=["deadtree", "spire", "rock", "crystal"], wood=(50, 40, 38), leaf=(60, 50, 45),
                 stone=(90, 80, 78), accent=(255, 140, 30)),
}

THEME_ORDER = ["Farm", "Beach", "Pirate", "Spooky", "Arctic", "Lava"]


def texture(theme, seed):
    size = 128
    base = fractal(seed, size, 4)
    detail = TileNoise(seed + 7, size, 32)
    rnd = random.Random(seed + 99)
    canvas = Canvas(size, size)
    tint = theme["tint"]
    pattern = theme["pattern"]
    for y in range(size):
        for x in range(size):
            v = 0.78 + 0.28 * (base(x, y) - 0.5) + 0.10 * (detail.at(x, y) - 0.5)
            if pattern == "strata":
                v += 0.06 * math.sin(2 * math.pi * (y / 16.0 + 0.15 * base(x, y)))
            elif pattern == "veins":
                v -= 0.18 * max(0.0, 1.0 - abs(base(x, y) - 0.5) * 18)
            elif pattern == "grain":
                v += 0.08 * (rnd.random() - 0.5)
            canvas.put(x, y, tuple(t * v for t in tint))
    if pattern in ("pebbles", "cracks"):
        # Shapes drawn at every wrapped position, so the tile stays seamless.
        for _ in range(14 if pattern == "pebbles" else 6):
            cx, cy = rnd.uniform(0, size), rnd.uniform(0, size)
            rx, ry = rnd.uniform(2.5, 6), rnd.uniform(2, 4.5)
            shade = rnd.choice((0.82, 0.9, 1.08))
            for ox in (-size, 0, size):
                for oy in (-size, 0, size):
                    if pattern == "pebbles":
                        canvas.ellipse(cx + ox, cy + oy, rx, ry,
                                       None, lambda px, py, c, s=shade: tuple(ch * s for ch in canvas.px[py][px][:3]))
            if pattern == "cracks":
                x, y = cx, cy
                for _ in range(40):
                    for ox in (-size, 0, size):
                        for oy in (-size, 0, size):
                            px, py = int(x + ox), int(y + oy)
                            if 0 <= px < size and 0 <= py < size:
                                canvas.put(px, py, tuple(ch * 0.7 for ch in canvas.px[py][px][:3]))
                    x += rnd.uniform(-1, 1.5)
                    y += rnd.uniform(-1.5, 1)
    return canvas


def top_strip(theme, seed):
    width, height = 128, 32
    rnd = random.Random(seed)
    blades = TileNoise(seed + 3, width, 32)
    canvas = Canvas(width, height)
    light, dark = theme["strip"]
    for x in range(width):
        tip = 4 + int(10 * blades.at(x, 0)) + rnd.randint(0, 3)   # where the blade begins
        for y in range(height):
            if y < tip:
                continue
            t = (y - tip) / max(1, height - tip)
            colour = tuple(l * (1 - t) + d * t for l, d in zip(light, dark))
            fade_in = min(1.0, (y - tip + 1) / 3.0)
            fade_out = min(1.0, (height - 1 - y) / 10.0)
            canvas.put(x, y, colour + (255 * fade_in * fade_out,))
    return canvas


# ---- Decorations ----------------------------------------------------------------------------


def shaded(width, strength):
    """Darker towards the right: a light from the left."""
    def shade(x, y, colour, s=strength):
        return tuple(c * (1.0 - s * x / width) for c in colour)
    return shade


def draw_object(kind, theme, rnd):
    wood, leaf, stone, accent = theme["wood"], theme["leaf"], theme["stone"], theme["accent"]
    if kind in ("tree", "pine", "palm", "deadtree"):
        w, h = 96, 160
        c = Canvas(w, h)
        trunk = 10 if kind != "palm" else 8
        c.rect(w // 2 - trunk // 2, h // 3, w // 2 + trunk // 2, h, wood, shaded(w, 0.5))
        if kind == "tree":
            for cx, cy, r in ((48, 50, 34), (30, 66, 22), (66, 66, 22)):
                c.ellipse(cx, cy, r, r * 0.85, leaf, shaded(w, 0.4))
        elif kind == "pine":
            for i, top in enumerate((6, 40, 74)):
                c.polygon([(48, top), (48 - 22 - 8 * i, top + 44), (48 + 22 + 8 * i, top + 44)], leaf)
                c.polygon([(48, top), (48 - 12 - 4 * i, top + 14), (48 + 12 + 4 * i, top + 14)], (245, 248, 255))
        elif kind == "palm":
            for angle in (-2.6, -2.1, -1.6, -1.1, -0.6):
                ex, ey = 48 + 44 * math.cos(angle), 40 + 30 * math.sin(angle) + 26
                c.polygon([(48, 40), (ex, ey), (ex + 4, ey + 6), (48, 48)], leaf)
            c.ellipse(48, 44, 7, 6, wood)
        else:
            for sx, sy, ex, ey in ((48, 70, 22, 30), (48, 60, 76, 24), (48, 90, 78, 66), (30, 42, 18, 20)):
                c.polygon([(sx - 3, sy), (ex, ey), (ex + 3, ey + 2), (sx + 3, sy + 4)], wood)
        return c
    if kind in ("bush", "pumpkin", "rock", "hay", "snowman", "igloo"):
        w, h = 80, 64 if kind != "snowman" else 96
        c = Canvas(w, h)
        if kind == "bush":
            for cx, cy, r in ((24, 42, 20), (56, 42, 20), (40, 30, 22)):
                c.ellipse(cx, cy, r, r * 0.8, leaf, shaded(w, 0.4))
            c.rect(8, 44, 72, 64, leaf, shaded(w, 0.4))
        elif kind == "pumpkin":
            for cx in (26, 40, 54):
                c.ellipse(cx, 42, 16, 20, accent, shaded(w, 0.3))
            c.rect(37, 12, 43, 24, (60, 110, 40))
        elif kind == "rock":
            c.polygon([(6, 64), (14, 30), (34, 12), (58, 18), (74, 44), (76, 64)], stone, shaded(w, 0.5))
        elif kind == "hay":
            c.ellipse(40, 40, 34, 26, accent, shaded(w, 0.4))
            c.rect(6, 40, 74, 64, accent, shaded(w, 0.4))
            for x in range(10, 72, 9):
                c.rect(x, 24, x + 1, 62, tuple(a * 0.8 for a in accent))
        elif kind == "snowman":
            c.ellipse(40, 72, 26, 24, (245, 248, 255), shaded(w, 0.25))
            c.ellipse(40, 34, 17, 16, (245, 248, 255), shaded(w, 0.25))
            c.polygon([(40, 32), (58, 36), (40, 38)], accent)
            c.rect(30, 12, 50, 20, (30, 30, 36))
        else:
            c.ellipse(40, 64, 38, 50, stone, shaded(w, 0.3))
            c.rect(32, 44, 48, 64, (60, 80, 110))
        return c
    if kind in ("post", "lamp", "grave", "spire", "spikes", "crystal"):
        w, h = 48, 120
        c = Canvas(w, h)
        if kind == "post":
            c.rect(18, 20, 30, 120, wood, shaded(w, 0.5))
            c.polygon([(16, 20), (24, 10), (32, 20)], wood)
            c.rect(4, 40, 44, 48, wood, shaded(w, 0.3))
        elif kind == "lamp":
            c.rect(21, 30, 27, 120, (40, 40, 46))
            c.rect(14, 14, 34, 32, (40, 40, 46))
            c.rect(17, 17, 31, 29, accent)
        elif kind == "grave":
            c.rect(20, 20, 28, 120, stone, shaded(w, 0.4))
            c.rect(8, 40, 40, 48, stone, shaded(w, 0.4))
        elif kind == "spire":
            c.polygon([(24, 4), (36, 60), (44, 120), (4, 120), (12, 60)], stone, shaded(w, 0.5))
        elif kind == "spikes":
            for x0, top in ((4, 40), (16, 10), (28, 30)):
                c.polygon([(x0, 120), (x0 + 8, top), (x0 + 16, 120)], stone, shaded(w, 0.3))
        else:
            for x0, top, col in ((6, 50, accent), (16, 8, accent), (28, 36, tuple(a * 0.8 for a in accent))):
                c.polygon([(x0, 120), (x0 + 7, top), (x0 + 14, 120)], col)
        return c
    # barrel, chest, umbrella, castle
    w, h = 72, 80
    c = Canvas(w, h)
    if kind == "barrel":
        c.ellipse(36, 46, 26, 34, wood, shaded(w, 0.4))
        c.rect(10, 20, 62, 80, wood, shaded(w, 0.4))
        for y in (28, 52, 72):
            c.rect(10, y, 62, y + 4, (60, 60, 64))
    elif kind == "chest":
        c.rect(8, 40, 64, 80, wood, shaded(w, 0.4))
        c.ellipse(36, 40, 28, 16, wood, shaded(w, 0.4))
        c.rect(32, 44, 40, 56, accent)
    elif kind == "umbrella":
        c.rect(34, 20, 38, 80, (220, 220, 220))
        c.polygon([(2, 30), (36, 6), (70, 30)], accent)
        c.polygon([(20, 30), (36, 6), (52, 30)], (245, 245, 240))
    else:
        c.rect(8, 40, 64, 80, stone, shaded(w, 0.3))
        for x0 in (8, 28, 48):
            c.rect(x0, 22, x0 + 16, 42, stone, shaded(w, 0.3))
            c.rect(x0, 16, x0 + 4, 22, stone)
            c.rect(x0 + 12, 16, x0 + 16, 22, stone)
        c.rect(30, 56, 42, 80, tuple(s * 0.6 for s in stone))
    return c


def trim_bottom(canvas):
    """Drops the empty rows under the drawing, so that its base is its last row."""
    while canvas.height > 1 and not any(p[3] for p in canvas.px[-1]):
        canvas.px.pop()
        canvas.height -= 1
    return canvas


# ---- Forts ----------------------------------------------------------------------------------

# A fort is stamped with its top-left corner 256 pixels in and 148 from the top of the land; its
# base block's top lies near row 980, so 880 rows reach a little into the block.
FORT_WIDTH, FORT_HEIGHT = 640, 880


def bricks(base):
    def shade(x, y, colour):
        mortar = (y % 20 == 0) or ((x + (10 if (y // 20) % 2 else 0)) % 40 == 0)
        k = 0.7 if mortar else 1.0 - 0.08 * ((x * 7 + y * 3) % 5) / 4.0
        return tuple(c * k for c in base)
    return shade


def battlements(canvas, x0, x1, top, stone):
    for x in range(x0, x1, 32):
        canvas.rect(x, top - 24, min(x + 18, x1), top, stone, bricks(stone))


def fort(name):
    c = Canvas(FORT_WIDTH, FORT_HEIGHT)
    stone, dark = (160, 156, 150), (70, 60, 52)
    foundation = FORT_HEIGHT - 90
    if name == "Fort_Castle":
        c.rect(40, 420, 600, FORT_HEIGHT, stone, bricks(stone))            # the curtain wall
        battlements(c, 40, 600, 420, stone)
        for x0 in (0, 480):                                                  # two corner towers
            c.rect(x0, 240, x0 + 160, FORT_HEIGHT, stone, bricks(stone))
            battlements(c, x0, x0 + 160, 240, stone)
            c.rect(x0 + 70, 300, x0 + 90, 360, dark)
        c.rect(250, 300, 390, 420, stone, bricks(stone))                   # the keep over the gate
        battlements(c, 250, 390, 300, stone)
        c.ellipse(320, 640, 70, 80, dark)
        c.rect(250, 640, 390, foundation, dark)
        c.rect(300, 120, 304, 300, (90, 70, 50))                             # the flag
        c.polygon([(304, 120), (370, 140), (304, 160)], (200, 40, 40))
    else:
        c.rect(200, 140, 440, FORT_HEIGHT, stone, bricks(stone))           # one tall tower
        battlements(c, 200, 440, 140, stone)
        c.rect(120, 560, 520, FORT_HEIGHT, stone, bricks(stone))           # its wide foot
        battlements(c, 120, 520, 560, stone)
        for y in (260, 400):
            c.rect(305, y, 335, y + 60, dark)
        c.ellipse(320, 720, 50, 60, dark)
        c.rect(270, 720, 370, foundation, dark)
        c.rect(318, 20, 322, 140, (90, 70, 50))
        c.polygon([(322, 20), (380, 38), (322, 56)], (40, 60, 200))
    # A solid foundation across the whole width, so that the fort meets its block however the
    # block's top is jittered.
    c.rect(0, foundation, FORT_WIDTH, FORT_HEIGHT, dark, bricks(dark))
    return c


FORTS = ["Fort_Castle", "Fort_Tower"]

# ---- Output ---------------------------------------------------------------------------------


def save(folder, name, entries):
    """entries: (file, canvas, anchor x, anchor y)."""
    os.makedirs(folder, exist_ok=True)
    lines = ["# Drawn by tools/make_landscape_art.py: file, anchor x, anchor y"]
    for file, canvas, ax, ay in entries:
        write_png(os.path.join(folder, file), canvas.width, canvas.height, canvas.px)
        lines.append("%s %d %d" % (file, ax, ay))
    with open(os.path.join(folder, name + ".anchors"), "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Data")
    root = os.path.join(data, "common", "LandscapeHD")
    for number, name in enumerate(THEME_ORDER):
        theme = THEMES[name]
        seed = 1000 + number
        save(os.path.join(root, name, "Base"), "Base",
             [("Texture.png", texture(theme, seed), 0, 0), ("TopStrip.png", top_strip(theme, seed), 0, 0)])
        rnd = random.Random(seed)
        objects = []
        for i, kind in enumerate(theme["objects"]):
            canvas = trim_bottom(draw_object(kind, theme, rnd))
            objects.append(("Object%02d.png" % i, canvas, canvas.width // 2, canvas.height - 1))
        save(os.path.join(root, name, "Objects01"), "Objects01", objects)
    for name in FORTS:
        save(os.path.join(root, "Forts", name), name, [(name + ".png", fort(name), 0, 0)])


if __name__ == "__main__":
    main()
