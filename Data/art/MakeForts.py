#!/usr/bin/env python3
"""Writes Fort03.art, Fort04.art and Fort05.art, the wooden keep, the igloo and the windmill of the
forts a team may hold (Fort01, the castle, and Fort02, the tower, are drawn by hand). Each is
640 x 880 base pixels in the house palette, stamped into the land from its image set
(common:/LandscapeHD/Forts/<fort>.Rux), standing on the ground band along its bottom like the
others. The output is the same every run."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def ground(out):
    out.append("rect darkmetal 0 790 640 90")
    for y in (810, 830, 850, 870):
        out.append("line outline 2 %d 638 %d 1 flat bare" % (y, y))


def gate_flag_ground(out, gate, flag):
    """The arched gate (its arch's centre y, half width, height; the opening runs down to the
    ground band), the flag (its pole's top, height and colour) and the ground band."""
    y, rx, ry = gate
    out.append("ellipse black 320 %d %d %d flat" % (y, rx, ry))
    out.append("rect black %d %d %d %d flat bare" % (320 - rx, y, 2 * rx, 790 - y))
    if flag:
        top, height, colour = flag
        out.append("rect wood 318 %d 4 %d" % (top, height))
        out.append("poly %s 322 %d 382 %d 322 %d" % (colour, top, top + 18, top + 36))
    ground(out)


def planks(out, x, y, w, h, step):
    """Vertical plank joints over a wooden face."""
    for px in range(x + step, x + w, step):
        out.append("line darkmetal %d %d %d %d 1 flat bare" % (px, y + 2, px, y + h - 2))


def blocks(out, x0, x1, y0, y1, row, width):
    """Courses of blocks, every other course offset by half a block."""
    for k, y in enumerate(range(y0, y1, row)):
        out.append("line metal %d %d %d %d 1 flat bare" % (x0, y, x1, y))
        start = x0 + (width // 2 if k % 2 else width)
        for x in range(start, x1, width):
            out.append("line metal %d %d %d %d 1 flat bare" % (x, y, x, min(y + row, y1)))


def keep():
    out = ["// Fort03: the wooden keep a team holds, a palisade of pointed logs round a tall timber keep",
           "// with a red roof and a green flag; house palette, stamped into the land (Forts/Fort03.Rux).",
           "// Written by MakeForts.py.", "size 640 880"]
    for x in range(40, 600, 40):
        out.append("rect wood %d 460 40 420" % x)
        out.append("poly wood %d 460 %d 420 %d 460" % (x, x + 20, x + 40))
    out.append("rect wood 200 240 240 640")
    planks(out, 200, 240, 240, 640, 30)
    out.append("line darkmetal 200 400 440 400 2 flat bare")
    out.append("line darkmetal 200 560 440 560 2 flat bare")
    out.append("poly red 180 250 320 110 460 250")
    out.append("rect black 240 300 30 50 flat")
    out.append("rect black 370 300 30 50 flat")
    gate_flag_ground(out, (700, 55, 60), (30, 90, "green"))
    return out


def igloo():
    out = ["// Fort04: the igloo a team holds, a dome of snow blocks with an entrance tunnel and a yellow",
           "// flag; house palette, stamped into the land (Forts/Fort04.Rux). Written by MakeForts.py.",
           "size 640 880"]
    out.append("ellipse white 320 800 290 560")
    # Courses of snow blocks, each as wide as the dome at its height.
    for k, y in enumerate(range(300, 790, 60)):
        dy = (800 - y) / 560.0
        half = int(290 * (1 - dy * dy) ** 0.5) - 8
        out.append("line metal %d %d %d %d 1 flat bare" % (320 - half, y, 320 + half, y))
        step = 80
        start = 320 - half + (step // 2 if k % 2 else step)
        for x in range(start, 320 + half, step):
            out.append("line metal %d %d %d %d 1 flat bare" % (x, y, x, y + 60))
    out.append("ellipse white 320 790 110 150")
    out.append("rect white 210 640 220 150")
    gate_flag_ground(out, (740, 60, 80), (60, 190, "yellow"))
    return out


def windmill():
    out = ["// Fort05: the windmill a team holds, a tapering stone mill on a wall with a red cap and four",
           "// lattice sails; house palette, stamped into the land (Forts/Fort05.Rux). Written by",
           "// MakeForts.py.", "size 640 880"]
    out.append("rect metal 60 600 520 280")
    blocks(out, 62, 578, 620, 790, 40, 60)
    for x in range(60, 580, 40):
        out.append("rect metal %d 576 18 24" % x)
    out.append("poly cloth 230 880 260 250 380 250 410 880")
    for y in range(300, 880, 50):
        out.append("line wood 240 %d 400 %d 1 flat bare" % (y, y))
    out.append("poly red 240 260 320 150 400 260")
    out.append("rect black 300 340 40 60 flat")
    # The four sails, each a lattice frame turned about the hub.
    for deg in (20, 110, 200, 290):
        out.append("place 0 0 %d 320 230" % deg)
        out.append("rect wood 316 30 8 200")
        out.append("rect cloth 324 40 60 170")
        for y in range(60, 210, 30):
            out.append("line wood 324 %d 384 %d 2 flat bare" % (y, y))
    out.append("place 0 0")
    out.append("ellipse darkmetal 320 230 16 16")
    gate_flag_ground(out, (730, 45, 55), None)
    return out


def main():
    for name, draw in (("Fort03", keep), ("Fort04", igloo), ("Fort05", windmill)):
        with open(os.path.join(HERE, name + ".art"), "w") as out:
            out.write("\n".join(draw()) + "\n")


if __name__ == "__main__":
    main()
