#!/usr/bin/env python3
"""Writes the art of every hat, pair of glasses and moustache of the customisation catalogue:
<item>.art, the picture (the picker's "Customisation/<slot>/<item>.tga" and the part the meshes
show), and <item>_SD, _SC, _SI, _HV.art, the cut-out mesh a Soldier, Scout, Scientist and Heavy
wears, its class's fit behind the picture at the slot's locator (the mesh's origin). It also
rewrites the accessories' blocks of Data/bundles/Pictures.txt and Data/bundles/NormalSuper.bundle.

Each table is drawn from a few shape families, varied by the item's number: brim, crown, band and
colour for hats, frame and lens for glasses, shape, curl and colour for moustaches, so that no two
items of a table look alike. Run it again after changing a family; the output is the same every
run."""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)

# The items in the catalogue's row order (row 0, no item, has no art).
HATS = ["Hat%03d" % n for n in range(1, 27)] + [
    "Hat%03d" % n for n in (31, 32, 33, 34, 27, 28, 29, 30, 40, 47, 48, 41, 51, 52, 46, 53, 54, 59, 57, 58, 43, 55,
                            56, 45, 49, 50, 70, 60, 61, 68, 62, 63, 69, 64, 65, 44, 66, 67, 96, 71, 72, 42, 73, 74,
                            93, 75, 76, 78, 77, 79, 92, 80, 82, 95, 81, 86, 94, 83, 84, 98, 85, 87, 97, 88, 89, 99,
                            90, 91)]
GLASSES = ["Glasses%03d" % n for n in list(range(1, 13)) + [17, 18, 19, 20, 13, 14, 15, 16] + list(range(25, 45))]
MOUSTACHES = ["Moustache%03d" % n for n in list(range(1, 9)) + [13, 14, 15, 16, 9, 10, 11, 12]]

# The classes: mesh suffix, class name, base pixels a unit (the class mesh's own).
# The hats the hat picker shows as turning meshes (the catalogue's preview flag): their Soldier
# mesh also plays the picker's clips (HatPreviewClips.art).
PREVIEW_HATS = {"Hat040", "Hat041", "Hat042", "Hat043", "Hat044", "Hat045", "Hat046", "Hat059", "Hat068", "Hat069",
                "Hat070", "Hat078", "Hat092", "Hat093", "Hat094", "Hat095", "Hat096", "Hat097", "Hat098", "Hat099"}
CLASSES = [("_SD", "Soldier", "16.35"), ("_SC", "Scout", "16.76"), ("_SI", "Scientist", "15"), ("_HV", "Heavy", "16")]

COLOURS = ["red", "blue", "green", "purple", "orange", "yellow", "black", "wood", "metal", "gold", "white",
           "darkmetal", "cloth"]


def num(name):
    return int(name[-3:])


def f(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Art:
    """A picture's shapes, drawn at scale times the coordinates given."""

    def __init__(self, w, h, scale=1.0):
        self.scale = scale
        self.w, self.h, self.lines = round(w * scale), round(h * scale), []

    def add(self, kind, colour, *numbers, flat=False, bare=False):
        words = [kind, colour] + [f(n * self.scale) for n in numbers]
        if flat:
            words.append("flat")
        if bare:
            words.append("bare")
        self.lines.append(" ".join(words))


def pick(i, avoid=()):
    """A colour for i, never one of avoid."""
    options = [c for c in COLOURS if c not in avoid]
    return options[i % len(options)]


# Hats: a picture W x H whose bottom centre sits on the head (the mesh node's pivot). Sixteen
# families; the variant v (0-6) grows or shrinks the crown and the brim, the colours come from
# the item's number.
def hat(n):
    fam, v = (n - 1) % 16, (n - 1) // 16
    main = pick(n * 5 + v)
    band = pick(n * 3 + 1, (main, {"yellow": "green", "green": "yellow"}.get(main, main)))
    w, h = 40, 32
    a = Art(w, h, 1.25)
    cx, base = w / 2, h - 2
    grow = v * 1.0
    if fam == 0:  # top hat
        ch = 18 + grow
        a.add("rect", main, cx - 9, base - ch, 18, ch)
        a.add("rect", band, cx - 9, base - 6 - v % 3, 18, 3, bare=True)
        a.add("rect", main, cx - 14 - v % 3, base - 2, 28 + 2 * (v % 3), 3)
    elif fam == 1:  # bowler
        a.add("ellipse", main, cx, base - 6, 10 + v % 3, 9 + grow / 2)
        a.add("rect", band, cx - 10 - v % 3, base - 6, 20 + 2 * (v % 3), 3, flat=True, bare=True)
        a.add("ellipse", main, cx, base - 1, 15 + v % 4, 2.5)
    elif fam == 2:  # cap with a peak
        a.add("ellipse", main, cx - 2, base, 12, 10 + grow / 2)
        a.add("poly", band, cx + 6, base - 3, cx + 18 + v % 3, base - 1, cx + 17, base + 1, cx + 6, base + 1)
        a.add("ellipse", band, cx - 2, base - 10 - grow / 2, 2, 1.5, flat=True)
    elif fam == 3:  # beanie with a bobble
        a.add("ellipse", main, cx, base - 2, 12, 11 + grow / 2)
        a.add("rect", band, cx - 12, base - 4, 24, 5)
        a.add("ellipse", band, cx, base - 14 - grow / 2, 3 + v % 2, 3 + v % 2)
    elif fam == 4:  # cowboy
        top = base - 12 - grow
        a.add("poly", main, cx - 9, base - 3, cx - 8, top + 2, cx - 4, top, cx, top + 3, cx + 4, top, cx + 8, top + 2,
              cx + 9, base - 3)
        a.add("rect", band, cx - 9, base - 6, 18, 3, bare=True)
        a.add("poly", main, cx - 19, base - 6 + v % 2, cx - 14, base - 2, cx + 14, base - 2, cx + 19, base - 6 + v % 2,
              cx + 16, base, cx - 16, base)
    elif fam == 5:  # crown
        top = base - 14 - grow
        a.add("poly", main, cx - 12, base, cx - 12, top, cx - 6, top + 7, cx, top - 1, cx + 6, top + 7, cx + 12, top,
              cx + 12, base)
        a.add("rect", main, cx - 12, base - 5, 24, 5)
        a.add("ellipse", band, cx, base - 3, 2.5, 2.5, flat=True)
        a.add("ellipse", pick(n, (main, band)), cx - 7, base - 3, 1.5, 1.5, flat=True, bare=True)
        a.add("ellipse", pick(n, (main, band)), cx + 7, base - 3, 1.5, 1.5, flat=True, bare=True)
    elif fam == 6:  # fez with a tassel
        top = base - 12 - grow
        a.add("poly", main, cx - 9, base, cx - 6, top, cx + 6, top, cx + 9, base)
        a.add("line", band, cx, top + 1, cx + 9, top + 7 + v % 3, 1.5, flat=True)
        a.add("ellipse", band, cx + 9, top + 8 + v % 3, 2, 2, flat=True)
    elif fam == 7:  # pointed wizard's hat with stars
        top = base - 22 - grow
        a.add("poly", main, cx - 11, base - 1, cx + 2 + v % 3, top, cx + 11, base - 1)
        a.add("ellipse", main, cx, base - 1, 16, 2.5)
        a.add("ellipse", band, cx - 2, base - 8, 2, 2, flat=True, bare=True)
        a.add("ellipse", band, cx + 3, base - 14, 1.5, 1.5, flat=True, bare=True)
    elif fam == 8:  # army helmet
        a.add("ellipse", main, cx, base - 1, 14 + v % 3, 10 + grow / 2)
        a.add("rect", main, cx - 17 - v % 3, base - 2, 34 + 2 * (v % 3), 3)
        a.add("line", band, cx - 10, base - 7, cx + 10, base - 7, 2, flat=True, bare=True)
    elif fam == 9:  # horned helmet
        a.add("poly", "white", cx - 10, base - 6, cx - 18, base - 16 - grow, cx - 14, base - 8)
        a.add("poly", "white", cx + 10, base - 6, cx + 18, base - 16 - grow, cx + 14, base - 8)
        a.add("ellipse", main, cx, base, 11, 10)
        a.add("rect", band, cx - 11, base - 3, 22, 3, bare=True)
    elif fam == 10:  # chef's hat
        a.add("rect", band, cx - 9, base - 6, 18, 6)
        a.add("ellipse", main, cx - 6, base - 12 - grow / 2, 7, 6)
        a.add("ellipse", main, cx + 6, base - 12 - grow / 2, 7, 6)
        a.add("ellipse", main, cx, base - 16 - grow, 7, 6)
    elif fam == 11:  # beret
        a.add("ellipse", main, cx + 2, base - 4, 15, 5 + v % 3)
        a.add("rect", band, cx - 10, base - 2, 20, 2, bare=True)
        a.add("line", band, cx + 2, base - 9 - v % 3, cx + 3, base - 13 - v % 3, 2, flat=True)
    elif fam == 12:  # sombrero
        a.add("ellipse", main, cx, base - 8, 7, 9 + grow / 2)
        a.add("rect", band, cx - 7, base - 6, 14, 2, bare=True)
        a.add("ellipse", main, cx, base - 2, 19, 3 + v % 2)
        a.add("line", band, cx - 16, base - 2, cx + 16, base - 2, 2, flat=True, bare=True)
    elif fam == 13:  # propeller cap
        a.add("ellipse", main, cx, base, 11, 9)
        a.add("ellipse", band, cx, base - 3, 11, 2, flat=True, bare=True)
        a.add("line", "darkmetal", cx, base - 9, cx, base - 14 - grow / 2, 1.5, flat=True, bare=True)
        a.add("ellipse", pick(n + 2, (main,)), cx - 6, base - 15 - grow / 2, 6, 1.5)
        a.add("ellipse", pick(n + 2, (main,)), cx + 6, base - 15 - grow / 2, 6, 1.5)
    elif fam == 14:  # bucket hat
        a.add("poly", main, cx - 9, base - 3, cx - 7, base - 14 - grow / 2, cx + 7, base - 14 - grow / 2, cx + 9,
              base - 3)
        a.add("poly", main, cx - 10, base - 4, cx + 10, base - 4, cx + 16, base, cx - 16, base)
        a.add("rect", band, cx - 8, base - 7, 16, 2, bare=True)
    else:  # tricorn with a badge
        a.add("poly", main, cx - 18, base - 5, cx - 6, base - 13 - grow / 2, cx + 6, base - 13 - grow / 2,
              cx + 18, base - 5, cx + 12, base, cx - 12, base)
        a.add("line", band, cx - 16, base - 4, cx + 16, base - 4, 1.5, flat=True, bare=True)
        a.add("ellipse", "white", cx, base - 7, 2.5 + v % 2 * 0.5, 2.5, flat=True)
    return a, ("%s hat" % ["top", "bowler", "peaked cap", "bobble beanie", "cowboy", "crown", "fez",
                           "wizard's", "army helmet", "horned helmet", "chef's", "beret", "sombrero",
                           "propeller cap", "bucket", "tricorn"][fam]), main, band


# Glasses: 36 x 16, centred on the eyes. Eight frames; the variant picks the lens colour and the
# frame's rim.
def glasses(n):
    fam, v = (n - 1) % 8, (n - 1) // 8
    frame = pick(n * 3 + v, ("white", "cloth"))
    lens = ["blue", "black", "purple", "green", "orange", "red", "yellow", "metal"][(n + v * 3) % 8]
    if lens == frame:
        lens = "white"
    if {lens, frame} == {"yellow", "green"}:
        # Their blend along the rim is a colour of no palette.
        lens = "purple"
    w, h = 36, 16
    a = Art(w, h)
    cy = 8
    rim = 1.5 + v % 3 * 0.5
    if fam == 0:  # round lenses
        a.add("line", frame, 14, cy - 1, 22, cy - 1, 2)
        a.add("ellipse", frame, 9, cy, 7.5, 7.5)
        a.add("ellipse", frame, 27, cy, 7.5, 7.5)
        a.add("ellipse", lens, 9, cy, 7.5 - rim, 7.5 - rim, flat=True, bare=True)
        a.add("ellipse", lens, 27, cy, 7.5 - rim, 7.5 - rim, flat=True, bare=True)
    elif fam == 1:  # square lenses
        a.add("line", frame, 15, cy - 2, 21, cy - 2, 2)
        a.add("rect", frame, 1, cy - 7, 14, 13)
        a.add("rect", frame, 21, cy - 7, 14, 13)
        a.add("rect", lens, 1 + rim, cy - 7 + rim, 14 - 2 * rim, 13 - 2 * rim, flat=True, bare=True)
        a.add("rect", lens, 21 + rim, cy - 7 + rim, 14 - 2 * rim, 13 - 2 * rim, flat=True, bare=True)
    elif fam == 2:  # aviators
        a.add("rect", frame, 8, cy - 7, 20, 2 + rim)
        a.add("poly", lens, 1, cy - 6, 16, cy - 6, 14, cy + 4, 8, cy + 7, 2, cy + 4)
        a.add("poly", lens, 20, cy - 6, 35, cy - 6, 34, cy + 4, 28, cy + 7, 22, cy + 4)
    elif fam == 3:  # cat's eyes
        a.add("rect", frame, 14, cy - 1, 8, 3)
        a.add("poly", frame, 0, cy - 8, 16, cy - 4, 14, cy + 6, 3, cy + 6)
        a.add("poly", frame, 36, cy - 8, 20, cy - 4, 22, cy + 6, 33, cy + 6)
        a.add("ellipse", lens, 9, cy + 1, 5 - rim / 2, 4 - rim / 2, flat=True, bare=True)
        a.add("ellipse", lens, 27, cy + 1, 5 - rim / 2, 4 - rim / 2, flat=True, bare=True)
    elif fam == 4:  # stars
        for x in (9, 27):
            r = 8
            pts = []
            for k in range(10):
                ang = math.pi / 2 + k * math.pi / 5
                rr = r if k % 2 == 0 else r * 0.5
                pts += [x + rr * math.cos(ang), cy - rr * math.sin(ang)]
            a.add("poly", frame, *pts)
            a.add("ellipse", lens, x, cy, 4.5 - rim / 2, 4.5 - rim / 2, flat=True, bare=True)
        a.add("rect", frame, 15, cy - 2, 6, 3)
    elif fam == 5:  # goggles on a strap
        a.add("rect", "darkmetal", 0, cy - 3, 36, 6, bare=True)
        a.add("ellipse", frame, 10, cy, 8, 7)
        a.add("ellipse", frame, 26, cy, 8, 7)
        a.add("ellipse", lens, 10, cy, 8 - rim - 1, 7 - rim - 1, flat=True, bare=True)
        a.add("ellipse", lens, 26, cy, 8 - rim - 1, 7 - rim - 1, flat=True, bare=True)
    elif fam == 6:  # half-moons under a straight brow
        a.add("rect", frame, 1, cy - 4, 34, 3)
        a.add("poly", frame, 1, cy - 2, 16, cy - 2, 14, cy + 7, 3, cy + 7)
        a.add("poly", frame, 20, cy - 2, 35, cy - 2, 33, cy + 7, 22, cy + 7)
        a.add("rect", lens, 3 + rim / 2, cy, 10 - rim, 5 - rim / 2, flat=True, bare=True)
        a.add("rect", lens, 22 + rim / 2, cy, 10 - rim, 5 - rim / 2, flat=True, bare=True)
    else:  # one visor across both eyes
        a.add("poly", frame, 0, cy - 7, 36, cy - 7, 34, cy + 7, 19, cy + 4, 17, cy + 4, 2, cy + 7)
        a.add("poly", lens, 4, cy - 4, 32, cy - 4, 31, cy + 3, 19, cy + 1, 17, cy + 1, 5, cy + 3, flat=True,
              bare=True)
    if fam not in (2, 7):
        a.add("line", "white", 5, cy - 3, 8, cy - 4, 2, flat=True, bare=True)
    return a, "%s glasses" % ["round", "square", "aviator", "cat's-eye", "star", "goggle", "half-moon", "visor"][fam], \
        frame, lens


# Moustaches: W x 12, centred under the nose. Eight shapes, each in two hair colours; the shape's
# curl grows with the number.
def moustache(n):
    fam, v = (n - 1) % 8, (n - 1) // 8
    hair = [["black", "wood"], ["orange", "darkmetal"], ["wood", "white"], ["black", "yellow"],
            ["darkmetal", "orange"], ["white", "black"], ["yellow", "wood"], ["cloth", "black"]][fam][v]
    w, h = 32, 12
    a = Art(w, h)
    cx, cy = 16, 5
    if fam == 0:  # handlebar, curled up
        a.add("ellipse", hair, 4, 3, 3, 3)
        a.add("ellipse", hair, 28, 3, 3, 3)
        a.add("poly", hair, 3, 6, 8, 10, 16, 8, 24, 10, 29, 6, 26, 4, 20, 5, 16, 4, 12, 5, 6, 4)
    elif fam == 1:  # pencil, in two neat strokes
        a.add("poly", hair, 1, 8, 15, 1, 17, 1, 31, 8, 26, 11, 16, 6, 6, 11)
    elif fam == 2:  # walrus, hanging over the mouth
        a.add("poly", hair, 5, 1, 27, 1, 30, 11, 24, 8, 20, 11, 16, 8, 12, 11, 8, 8, 2, 11)
    elif fam == 3:  # chevron
        a.add("poly", hair, 6, 2, 26, 2, 28, 9, 16, 7, 4, 9)
        a.add("line", pick(n, (hair,)), 10, 4, 22, 4, 2, flat=True, bare=True)
    elif fam == 4:  # horseshoe, down to the chin
        a.add("rect", hair, 6, 1, 20, 4)
        a.add("rect", hair, 4, 1, 4, 11)
        a.add("rect", hair, 24, 1, 4, 11)
    elif fam == 5:  # toothbrush
        a.add("rect", hair, 11, 1, 10, 7)
        a.add("line", pick(n + 1, (hair,)), 13, 6, 19, 6, 2, flat=True, bare=True)
    elif fam == 6:  # waxed points, straight out
        a.add("poly", hair, 0, 3, 12, 2, 16, 5, 20, 2, 32, 3, 20, 8, 16, 6, 12, 8)
    else:  # twirls, curled down
        a.add("poly", hair, 8, 2, 24, 2, 26, 6, 16, 5, 6, 6)
        a.add("ellipse", hair, 5, 8, 3.5, 3.5)
        a.add("ellipse", hair, 27, 8, 3.5, 3.5)
        a.add("ellipse", pick(n, (hair,)), 5, 8, 1.2, 1.2, flat=True, bare=True)
        a.add("ellipse", pick(n, (hair,)), 27, 8, 1.2, 1.2, flat=True, bare=True)
    if v == 1 and fam in (0, 2, 6):
        # The second of each pair is curlier: a tuft under the middle.
        a.add("ellipse", hair, cx, cy + 4, 3, 2)
    return a, "%s moustache" % ["handlebar", "pencil", "walrus", "chevron", "horseshoe", "toothbrush",
                                "waxed", "twirled"][fam], hair, None


# The slots: folder, fit art prefix, locator, the node that places the picture (its offset from
# the locator and its pivot in the picture).
SLOTS = [
    ("Hats", HATS, hat, "HatFit", "HatLocator", lambda a: (0, -4, a.w / 2, a.h)),
    ("Glasses", GLASSES, glasses, "GlassesFit", "GlassesLocator", lambda a: (0, 0, a.w / 2, a.h / 2)),
    ("Moustaches", MOUSTACHES, moustache, "TacheFit", "MouthLocator", lambda a: (0, 0, a.w / 2, a.h / 2)),
]


def write(path, text):
    with open(path, "w") as out:
        out.write(text)


def replace_block(path, header, lines):
    """Replaces the lines after the comment starting with header (its own lines kept), up to the
    next comment or empty line, with lines."""
    old = open(path).read().split("\n")
    start = next(i for i, l in enumerate(old) if l.startswith(header))
    while old[start + 1].startswith(("#", "//")):
        start += 1
    end = start + 1
    while end < len(old) and old[end] and not old[end].startswith(("#", "//")):
        end += 1
    write(path, "\n".join(old[:start + 1] + lines + old[end:]))


def main():
    pictures, meshes = [], []
    for folder, names, draw, fit, locator, node in SLOTS:
        for name in names:
            art, what, c1, c2 = draw(num(name))
            colours = c1 if c2 is None else "%s and %s" % (c1, c2)
            body = ["size %d %d" % (art.w, art.h)] + art.lines
            write(os.path.join(HERE, name + ".art"),
                  "// %s: a %s in %s (written by MakeAccessories.py). The picture a Vunk's\n"
                  "// accessory shows (\"Customisation/%s/%s.tga\" and the part of its class meshes).\n"
                  % (name, what, colours, folder, name) + "\n".join(body) + "\n")
            pictures.append("Customisation/%s/%s.tga %s" % (folder, name, name))
            x, y, px, py = node(art)
            for suffix, cls, units in CLASSES:
                mesh = name + suffix
                write(os.path.join(HERE, mesh + ".art"),
                      "// %s: %s as a %s wears it, at its \"%s\" (the mesh's origin; written by\n"
                      "// MakeAccessories.py). Cut-out mesh, %s base pixels a unit: the class's fit behind,\n"
                      "// then the picture of %s.art.\n" % (mesh, name, cls, locator, units, name) +
                      "size 64 64\nunits %s\ninclude %s%s\npart item %d %d\ninclude %s\nnode item item %s %s %s %s\n"
                      % (units, fit, suffix, art.w, art.h, name, f(x), f(y), f(px), f(py)) +
                      ("include HatPreviewClips\n" if suffix == "_SD" and name in PREVIEW_HATS else ""))
                meshes.append("mesh %s %s" % (mesh, mesh))
    replace_block(os.path.join(DATA, "bundles", "Pictures.txt"), "# The accessories' textures", pictures)
    replace_block(os.path.join(DATA, "bundles", "NormalSuper.bundle"), "// The Vunks' class meshes",
                  ["scene kSceneVunks", "mesh Soldier Soldier", "mesh Scout Scout", "mesh Scientist Scientist",
                   "mesh Heavy Heavy"] + meshes)


if __name__ == "__main__":
    main()
