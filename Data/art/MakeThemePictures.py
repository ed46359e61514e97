#!/usr/bin/env python3
"""Writes the theme pictures laid out by rule: SewerBackdrop.art, the Sewer backdrop whose brick
courses and arches repeat across it, the five theme photographs (<Theme>Polaroid.art, the
pictures of the campaign's and the practice screen's theme: a tilted instant photograph in a
white frame showing the theme's land in its palette) and the survival panel's five theme views
(Theme<Theme>Icon.art: the photograph's scene widened to the whole picture, without the frame,
with a few enemy Vunks on the land). The output is the same every run."""

import os
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))


def bricks(out, colour, x0, x1, y0, y1, row, brick, width):
    """Mortar lines of brick courses from y0 to y1, every other course's joints offset by half a
    brick."""
    for k, y in enumerate(range(y0 + row, y1 + 1, row)):
        out.append("line %s %d %d %d %d %d flat bare" % (colour, x0, y, x1, y, width))
        for x in range(x0 + (brick // 2 if k % 2 else 0), x1, brick):
            out.append("line %s %d %d %d %d %d flat bare" % (colour, x, y - row + 2, x, y, width))


def sewer_backdrop():
    out = [
        "// Sewer: the Sewer backdrop, a vaulted brick tunnel: rows of dark arches in the far wall, a",
        "// grate of pale light in the vault, drifting fumes, and a brick ledge with a pipe along it",
        "// over the murky channel. Cut-out mesh in the theme's palette, 0.4 base pixels a unit; the",
        "// theme places it at the middle of the level and behind it. Its clips are BackdropClips; its",
        "// locators are where the theme hangs its further meshes and emitters. Written by",
        "// MakeThemePictures.py.",
        "size 128 64",
        "palette Sewer",
        "units 0.4",
        "part sky 500 240",
        "rect sky 0 0 500 240 flat bare",
    ]
    # The vault's courses, faint against the dark.
    bricks(out, "far", 0, 500, 0, 220, 20, 40, 2)
    out += [
        "part sun 40 40",
        "ellipse sun 20 20 17 17",
        "line sky 11 6 11 34 3 flat bare",
        "line sky 20 3 20 37 3 flat bare",
        "line sky 29 6 29 34 3 flat bare",
        "line sky 4 20 36 20 3 flat bare",
        "part cloud 70 26",
        "ellipse cloud 20 17 15 8",
        "ellipse cloud 36 12 16 10",
        "ellipse cloud 52 17 14 8",
        "rect cloud 18 17 36 7 bare",
        "part far 500 100",
        "rect far 0 10 500 90",
    ]
    # The far wall's arches: a dark opening every 70 pixels, its round top over a square foot,
    # ringed in brick.
    for cx in range(35, 500, 70):
        out.append("ellipse hill %d 50 26 26" % cx)
        out.append("rect hill %d 50 52 50 bare" % (cx - 26))
        out.append("ellipse sky %d 50 20 20 flat bare" % cx)
        out.append("rect sky %d 50 40 50 flat bare" % (cx - 20))
    # The near ledge: brickwork under an iron pipe held by its brackets, and two outfalls
    # pouring sludge down its face.
    out += ["part near 500 60", "poly hill 0 14 500 14 500 60 0 60"]
    bricks(out, "far", 0, 500, 14, 54, 8, 24, 1)
    out.append("rect prop 0 4 500 8")
    for x in (60, 190, 330, 450):
        out.append("rect propdark %d 2 8 12" % x)
    out += [
        "poly accent 120 12 132 12 136 60 116 60 flat",
        "poly accent 390 12 400 12 404 60 386 60 flat",
        "node sky sky 0 -20 250 240",
        "node sun sun 60 95",
        "node cloud1 cloud -60 80",
        "node cloud2 cloud 20 92",
        "node far far 0 -10 250 100",
        "node near near 0 -30 250 60",
        "node Loc_Left - -75 10",
        "node Loc_Right - 75 10",
        "node Loc_Sky - 0 70",
        "include BackdropClips",
    ]
    return out


# The photograph: a white frame of 176 x 200 with a wider border below, its picture 152 x 148,
# turned about the middle of the 256 x 256 picture.
FRAME = (40, 24, 176, 204)
PHOTO = (52, 36, 152, 148)


# What each photograph shows beside its land: the shapes behind the far hills, and those
# standing on the land.
def beach():
    # A palm whose fronds droop from its crown.
    return [], ["line prop 92 140 104 92 6", "poly grass 104 92 88 84 70 96 86 90", "poly grass 104 92 122 84 140 96 122 90",
                "poly grass 104 92 92 96 80 110 96 98", "poly grass 104 92 116 96 128 110 112 98",
                "ellipse propdark 104 94 4 3"]


def sewer():
    # The tunnel's brick wall with two dark arches; an outfall pouring sludge down the bank.
    back = ["line sky 74 46 74 66 2 flat bare", "line sky 86 46 86 66 2 flat bare", "line sky 68 56 92 56 2 flat bare",
            "rect hill 52 76 152 60 flat bare"]
    bricks(back, "far", 52, 204, 76, 136, 10, 20, 1)
    for cx in (96, 164):
        back += ["ellipse far %d 112 17 17 flat bare" % cx, "rect far %d 112 34 24 flat bare" % (cx - 17),
                 "ellipse sky %d 112 13 13 flat bare" % cx, "rect sky %d 112 26 24 flat bare" % (cx - 13)]
    return back, ["rect prop 150 118 54 10", "rect propdark 150 116 6 14", "poly accent 150 126 158 126 154 160 142 160 flat"]


def spooky():
    return [], ["line prop 150 140 146 90 5", "line prop 147 104 126 84 3", "line prop 147 96 168 78 3",
                "line prop 128 86 120 88 2", "line prop 166 80 176 82 2"]


def farm():
    return [], ["poly prop 120 140 120 108 142 90 164 108 164 140", "rect accent 134 118 16 22",
                "line accent 134 118 150 140 2 flat bare", "line accent 150 118 134 140 2 flat bare"]


def junkyard():
    # A crane's jib over a heap of scrap, a tyre leaning on a car body.
    back = ["line prop 180 136 180 62 4", "line prop 110 62 200 62 4", "line black 128 64 128 92 1 flat bare",
            "rect rock 116 92 24 10"]
    return back, ["rect rock 90 122 40 14", "ellipse black 140 130 11 11", "ellipse hill 140 130 4 4 flat bare"]


THEMES = (
    # name, palette, tilt (degrees), the sun's place, what stands on the land, description
    ("Beach", "Beach", -6, (176, 60), beach, "a sandy island under a bright sun, a palm leaning over it"),
    ("Sewer", "Sewer", 5, (80, 56), sewer,
     "a mossy bank in a brick tunnel, a grate of light above, an arch and an outfall over murky water"),
    ("Spooky", "Spooky", -4, (84, 60), spooky, "a dark hill under a pale moon, a dead tree on it"),
    ("Farm", "Farm", 7, (176, 58), farm, "green fields under a blue sky, a red barn on them"),
    ("Junkyard", "Junkyard", -7, (84, 58), junkyard,
     "a heap of rusty scrap under a smoggy sky, a crane's jib and a tyre on it, rusty water below"),
)


def polaroid(name, palette, tilt, sun, props, what):
    fx, fy, fw, fh = FRAME
    x, y, w, h = PHOTO
    about = ("%sPolaroid: the %s theme's photograph, an instant photograph in a white frame turned %d degrees %s: "
             "%s, in the theme's palette. Written by MakeThemePictures.py." %
             (name, name, abs(tilt), "clockwise" if tilt > 0 else "anticlockwise", what))
    out = ["// " + line for line in textwrap.wrap(about, 96)]
    out += [
        "size 256 256",
        "palette %s" % palette,
        "place 0 0 %d 128 128" % tilt,
        "rect white %d %d %d %d" % (fx, fy, fw, fh),
        "rect sky %d %d %d %d flat bare" % (x, y, w, h),
        "ellipse sun %d %d 12 12" % sun,
        "ellipse cloud %d %d 16 5 bare" % (x + w - sun[0] + x, y + 28),
    ]
    back, front = props()
    out += back
    out += [
        # The far hills, then the land with its grass over the water.
        "poly far %d %d %d %d %d %d %d %d %d %d %d %d" % (x, y + 92, x + 40, y + 70, x + 96, y + 86, x + w, y + 66,
                                                        x + w, y + 112, x, y + 112),
        "poly soil %d %d %d %d %d %d %d %d %d %d %d %d" % (x + 14, y + h - 26, x + 30, y + 100, x + 62, y + 90, x + 110,
                                                         y + 96, x + 136, y + h - 26, x + 14, y + h - 26),
        "poly grass %d %d %d %d %d %d %d %d %d %d %d %d" % (x + 30, y + 100, x + 62, y + 90, x + 110, y + 96, x + 116,
                                                          y + 104, x + 62, y + 98, x + 26, y + 108),
        "rect rock %d %d 14 8" % (x + 40, y + 118),
    ]
    out += front
    out += [
        "rect water %d %d %d %d flat bare" % (x, y + h - 24, w, 14),
        "rect waterdeep %d %d %d %d flat bare" % (x, y + h - 10, w, 10),
    ]
    return out


# The theme view: the photograph's picture (PHOTO) scaled onto a square of VIEW pixels.
VIEW = 128


def to_view(command):
    """A shape command in the photograph's coordinates, moved and scaled onto the view."""
    x0, y0, w, h = PHOTO
    sx, sy = VIEW / w, VIEW / h
    words = command.split()
    kind, colour = words[0], words[1]
    numbers = [float(v) for v in words[2:] if v not in ("flat", "bare")]
    flags = [v for v in words[2:] if v in ("flat", "bare")]
    if kind == "ellipse":
        cx, cy, rx, ry = numbers
        numbers = [(cx - x0) * sx, (cy - y0) * sy, rx * sx, ry * sy]
    elif kind == "rect":
        x, y, rw, rh = numbers
        numbers = [(x - x0) * sx, (y - y0) * sy, rw * sx, rh * sy]
    elif kind == "line":
        ax, ay, bx, by, width = numbers
        numbers = [(ax - x0) * sx, (ay - y0) * sy, (bx - x0) * sx, (by - y0) * sy, max(1.0, width * (sx + sy) / 2)]
    else:
        numbers = [(v - x0) * sx if i % 2 == 0 else (v - y0) * sy for i, v in enumerate(numbers)]
    return " ".join([kind, colour] + ["%g" % round(v, 1) for v in numbers] + flags)


def vunk(cx, ground):
    """An enemy Vunk standing on the ground at cx: a round body in the house skin with a red
    headband, white eyes looking left and two small feet."""
    cy = ground - 8
    return [
        "ellipse skinshade %g %g 3.5 2" % (cx - 4, ground - 1),
        "ellipse skinshade %g %g 3.5 2" % (cx + 4, ground - 1),
        "ellipse skin %g %g 8 7.5" % (cx, cy),
        "rect red %g %g 16 3.5 flat" % (cx - 8, cy - 6.5),
        "line red %g %g %g %g 2 flat" % (cx + 7, cy - 5, cx + 11, cy - 1),
        "ellipse eye %g %g 2.6 2.8 flat" % (cx - 3, cy + 0.5),
        "ellipse eye %g %g 2.6 2.8 flat" % (cx + 2.6, cy + 0.5),
        "ellipse pupil %g %g 1.3 1.6 flat bare" % (cx - 3.9, cy + 0.7),
        "ellipse pupil %g %g 1.3 1.6 flat bare" % (cx + 1.7, cy + 0.7),
        "ellipse outline %g %g 2 1 flat bare" % (cx - 0.5, cy + 4.5),
    ]


# Where each view's Vunks stand, clear of what stands on its land (view pixels across).
VUNKS = {"Beach": (16, 76, 112), "Sewer": (14, 44, 72), "Spooky": (18, 50, 108), "Farm": (16, 42, 110),
         "Junkyard": (12, 92, 118)}


def land_top(x):
    """The view's ground line at x: the photograph's hills widened to both edges."""
    xs = (0, 25, 53, 94, 128)
    ys = (88, 78, 66, 74, 80)
    for i in range(len(xs) - 1):
        if xs[i] <= x <= xs[i + 1]:
            t = (x - xs[i]) / (xs[i + 1] - xs[i])
            return ys[i] + t * (ys[i + 1] - ys[i])
    return ys[-1]


def theme_view(name, palette, tilt, sun, props, what):
    x, y, w, h = PHOTO
    about = ("Theme%sIcon: the survival panel's view of the %s theme: %s, seen wide across the whole "
             "picture without the photograph's frame, three enemy Vunks in red headbands on the land, in the "
             "theme's palette. Written by MakeThemePictures.py." % (name, name, what))
    out = ["// " + line for line in textwrap.wrap(about, 96)]
    out += [
        "size %d %d" % (VIEW, VIEW),
        "palette %s" % palette,
        "rect sky 0 0 %d %d flat bare" % (VIEW, VIEW),
        to_view("ellipse sun %d %d 12 12" % sun),
        to_view("ellipse cloud %d %d 16 5 bare" % (x + w - sun[0] + x, y + 28)),
    ]
    back, front = props()
    out += [to_view(c) for c in back]
    # The far hills and the land, from edge to edge.
    out += [
        "poly far 0 %d 34 62 80 75 128 58 128 100 0 100" % 80,
        "poly soil 0 108 0 88 25 78 53 66 94 74 128 80 128 108",
        "poly grass 0 88 25 78 53 66 94 74 128 80 128 86 94 80 53 73 25 85 0 95",
        to_view("rect rock %d %d 14 8" % (x + 40, y + 118)),
    ]
    out += [to_view(c) for c in front]
    for cx in VUNKS[name]:
        out += vunk(cx, round(land_top(cx) + 2, 1))
    out += [
        "rect water 0 %d %d 14 flat bare" % (VIEW - 24, VIEW),
        "rect waterdeep 0 %d %d 10 flat bare" % (VIEW - 10, VIEW),
    ]
    return out


def main():
    files = [("SewerBackdrop", sewer_backdrop())]
    files += [(t[0] + "Polaroid", polaroid(*t)) for t in THEMES]
    files += [("Theme" + t[0] + "Icon", theme_view(*t)) for t in THEMES]
    for name, lines in files:
        with open(os.path.join(HERE, name + ".art"), "w") as out:
            out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
