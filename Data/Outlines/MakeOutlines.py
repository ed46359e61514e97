#!/usr/bin/env python3
"""Writes GeneratorOutlines.txt, the landscape generator's outline catalogue: islands standing
on the bottom (type 1 one, type 2 two), caverns of air inside solid land (type 3), two bands
across the whole width (type 5) and the fort base (type 6). 1280 x 640, y upward, clockwise.
Shapes are monotone in x along their top and bottom, so no outline crosses itself."""

VERTS1 = [5, 4, 4, 5, 5, 5, 3, 3, 3, 6, 6, 5, 5, 8, 7, 7, 8, 6, 29, 16]
VERTS2 = [(4, 4), (4, 4), (5, 5), (6, 6), (7, 6), (6, 6), (6, 6), (6, 6), (4, 6), (7, 6), (7, 6),
          (6, 6), (9, 7), (6, 6), (9, 9), (10, 10), (10, 9), (10, 9)]
VERTS3 = [4, 5, 6, 8, 13, 10, 10, 6, 9, 9, 10, 9, 10, 9, 10, 10, 13, 10, None, 21, 20]
CAVES18 = [6, 6, 7, 7, 6, 6, 6, 5]
VERTS5 = [(4, 4), (4, 4), (6, 6), (4, 4), (6, 6), (8, 6), (6, 9), (4, 4), (4, 4), (4, 6), (4, 8),
          (6, 6), (4, 5), (6, 9), (4, 4), (4, 4), (6, 7), (5, 9)]


def wave(i, k, lo, hi):
    """A height in [lo, hi] that varies with the variant and the vertex, the same every run."""
    v = (i * 7919 + k * 104729 + i * k * 31) % 997 / 996.0
    return int(lo + (hi - lo) * v)


def xs(n, left, right):
    if n == 1:
        return [(left + right) // 2]
    return [left + (right - left) * k // (n - 1) for k in range(n)]


def island(n, left, right, i, lo, hi):
    """Bottom-left on y = 0, the top from left to right, bottom-right on y = 0."""
    tops = n - 2
    pts = [(left, 0)]
    for k, x in enumerate(xs(tops, left + 40, right - 40)):
        pts.append((x, wave(i, k, lo, hi)))
    pts.append((right, 0))
    return pts


def cavern(n, left, right, bottom, top, i):
    """Air inside land: the ceiling from left to right, then the floor from right to left."""
    up = (n + 1) // 2
    down = n - up
    pts = [(x, wave(i, k, top - 60, top)) for k, x in enumerate(xs(up, left, right))]
    floor = xs(down, left + 30, right - 30) if down > 0 else []
    pts += [(x, wave(i, k + 11, bottom, bottom + 50)) for k, x in enumerate(reversed(floor))]
    return pts


def band(n, bottom, top, i, salt):
    """Across the whole width: the top from x 0 to 1279, then the bottom from 1279 back to 0."""
    up = (n + 1) // 2
    down = n - up
    pts = [(x, wave(i, k + salt, top - 40, top)) for k, x in enumerate(xs(up, 0, 1279))]
    pts += [(x, wave(i, k + salt + 5, bottom, bottom + 40)) for k, x in enumerate(reversed(xs(down, 0, 1279)))]
    return pts


def line(t, v, flags, margin, polys):
    body = " | ".join(" ".join(f"{x},{y}" for x, y in p) for p in polys)
    return f"{t} {v} {flags} {margin} : {body}"


out = ["# The landscape generator's outlines (written by MakeOutlines.py).",
       "# type variant flags margin : polygon | polygon ...; x,y in 1280 x 640, y upward, clockwise."]
for i, n in enumerate(VERTS1):
    p = [(158, 411), (1122, 411), (1200, 0), (79, 0)] if i == 1 else island(n, 70 + i * 3, 1210 - i * 2, i, 280, 480)
    out.append(line(1, i, "R", 0, [p]))
for i, (a, b) in enumerate(VERTS2):
    if i == 1:
        polys = [[(50, 0), (156, 450), (381, 483), (578, 0)], [(701, 0), (798, 319), (1072, 308), (1211, 0)]]
    else:
        polys = [island(a, 40 + i, 590 - i, i, 260, 470), island(b, 690 + i, 1240 - i, i + 50, 240, 460)]
    out.append(line(2, i, "R", 0, polys))
for i, n in enumerate(VERTS3):
    if i == 0:
        polys = [[(108, 532), (1172, 532), (1172, 168), (108, 168)]]
    elif n is None:
        polys = []
        for c, m in enumerate(CAVES18):
            col, row = c % 4, c // 4
            left = 60 + col * 300
            bottom = 110 + row * 250
            polys.append(cavern(m, left, left + 260, bottom, bottom + 200, i + c))
    else:
        polys = [cavern(n, 100 + i * 2, 1180 - i * 2, 150, 540, i)]
    out.append(line(3, i, "IR" if i == 4 else "I", 130 if i == 4 else 0, polys))
for i, (a, b) in enumerate(VERTS5):
    if i == 0:
        polys = [[(0, 539), (1279, 539), (1279, 401), (0, 401)], [(0, 301), (1279, 301), (1279, 161), (0, 161)]]
    else:
        polys = [band(a, 400, 540, i, 0), band(b, 150, 300, i, 20)]
    out.append(line(5, i, "R", 0, polys))
out.append(line(6, 0, "-", 0, [[(111, 0), (111, 150), (592, 150), (592, 0)],
                               [(753, 0), (753, 150), (1234, 150), (1234, 0)]]))
open(__file__.rsplit("/", 1)[0] + "/GeneratorOutlines.txt", "w").write("\n".join(out) + "\n")
