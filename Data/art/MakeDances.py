#!/usr/bin/env python3
"""Writes VunkDances.art, the victory dances of the customisation catalogue that VunkClips.art
does not hold ("Win" and "NewWin1" to "NewWin3" are there), which every class mesh includes.

A dance is a few motions of the body's node groups over one loop: the whole Vunk hops, the body
and the head sway or nod, the hands follow their own paths and the tail wags. Each motion is a
function of the loop's phase (0 to 1) giving (dx, dy, degrees) in base pixels, y up; the keys are
sampled from it at even steps, so that the clip starts and ends at rest and loops. The output is
the same every run."""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

HEAD = ["head", "cranium", "$animTex", "HatLocator", "GlassesLocator", "MouthLocator"]
TAIL = ["tail3_ol", "tail3", "tail2_ol", "tail2"]


def s(p, k=1):
    return math.sin(2 * math.pi * k * p)


def c(p, k=1):
    return 1 - math.cos(2 * math.pi * k * p)


def hop(p, k, h):
    """A hop of height h, k times a loop: up and back down, resting on the ground between."""
    return abs(math.sin(math.pi * k * p)) * h


# Each dance: (name, length in seconds, steps, motions) where motions maps a group ("hop", "body",
# "head", "near", "far", "tail") to a function of the phase.
DANCES = [
    ("Win8", 1.0, 8, {  # jumping jacks: hands up over the head on each hop
        "hop": lambda p: (0, hop(p, 2, 6), 0),
        "near": lambda p: (4 * c(p, 2) / 2, 14 * c(p, 2) / 2, 0),
        "far": lambda p: (-4 * c(p, 2) / 2, 14 * c(p, 2) / 2, 0),
        "tail": lambda p: (0, 0, 10 * s(p, 2)),
    }),
    ("Win2", 1.0, 8, {  # bounces with both hands held high, waving
        "hop": lambda p: (0, hop(p, 4, 3), 0),
        "near": lambda p: (2 + 3 * s(p, 2), 16, 0),
        "far": lambda p: (-2 + 3 * s(p, 2), 16, 0),
        "head": lambda p: (0, 0, 6 * s(p, 2)),
    }),
    ("Win3", 1.2, 8, {  # sways from side to side, one hand waving over the head
        "body": lambda p: (3 * s(p), 0, -10 * s(p)),
        "head": lambda p: (4 * s(p), 0, -12 * s(p)),
        "near": lambda p: (6 * s(p, 2), 20, 0),
        "far": lambda p: (3 * s(p), -2, 0),
        "tail": lambda p: (0, 0, 20 * s(p)),
    }),
    ("Win4", 0.8, 8, {  # nods its head and pumps both fists
        "head": lambda p: (0, -2 * c(p, 2) / 2, -14 * c(p, 2) / 2),
        "near": lambda p: (2, 12 * c(p, 2) / 2, 0),
        "far": lambda p: (-2, 12 * c(p, 2) / 2, 0),
        "body": lambda p: (0, -c(p, 2) / 2, 0),
    }),
    ("Win5", 1.2, 8, {  # leans far back and forth, hands out wide, tail wagging
        "body": lambda p: (2 * s(p), 0, 16 * s(p)),
        "head": lambda p: (5 * s(p), 0, 20 * s(p)),
        "near": lambda p: (8, 6 + 4 * s(p), 0),
        "far": lambda p: (-8, 6 - 4 * s(p), 0),
        "tail": lambda p: (0, 0, 25 * s(p, 2)),
    }),
    ("Win6", 1.0, 8, {  # claps its hands in front, three times a loop
        "near": lambda p: (-12 * c(p, 3) / 2, 8, 0),
        "far": lambda p: (14 * c(p, 3) / 2, 8, 0),
        "head": lambda p: (0, 1, 5 * s(p)),
        "hop": lambda p: (0, hop(p, 1, 2), 0),
    }),
    ("Win7", 1.0, 8, {  # the twist: body and hands swing opposite ways, knees bobbing
        "body": lambda p: (0, -hop(p, 2, 2), 14 * s(p)),
        "head": lambda p: (0, -hop(p, 2, 2), -8 * s(p)),
        "near": lambda p: (-8 * s(p), 2, 0),
        "far": lambda p: (-8 * s(p), 2, 0),
        "tail": lambda p: (0, 0, -18 * s(p)),
    }),
    ("NewWin4", 1.2, 12, {  # a big jump with one fist punched high
        "hop": lambda p: (0, hop(p, 1, 14), 0),
        "near": lambda p: (4 * c(p) / 2, 26 * c(p) / 2, 0),
        "far": lambda p: (-3, -4 * c(p) / 2, 0),
        "head": lambda p: (0, 0, 10 * c(p) / 2),
        "tail": lambda p: (0, 0, -30 * c(p) / 2),
    }),
    ("NewWin5", 1.0, 16, {  # a fast shimmy: quick shakes with the hands out
        "body": lambda p: (2 * s(p, 4), 0, 6 * s(p, 4)),
        "head": lambda p: (-2 * s(p, 4), 0, -6 * s(p, 4)),
        "near": lambda p: (6 + 3 * s(p, 4), 4, 0),
        "far": lambda p: (-6 + 3 * s(p, 4), 4, 0),
        "hop": lambda p: (0, hop(p, 2, 4), 0),
        "tail": lambda p: (0, 0, 20 * s(p, 4)),
    }),
]


def f(v):
    t = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if t in ("-0", "") else t


def main():
    out = ["// The victory dances of the customisation catalogue that VunkClips.art does not hold,",
           "// written by MakeDances.py (see it for what each dance does). key <node> <time> <dx> <dy>",
           "// [<degrees>]: base pixels, y up, anticlockwise."]
    zero = lambda p: (0, 0, 0)
    for name, length, steps, motions in DANCES:
        out.append("clip %s %s" % (name, f(length)))
        hopf = motions.get("hop", zero)
        groups = [(["body"], motions.get("body", zero)), (HEAD, motions.get("head", zero)),
                  (["hand_near"], motions.get("near", zero)), (["hand_far"], motions.get("far", zero)),
                  (TAIL, motions.get("tail", zero))]
        for nodes, motion in groups:
            for node in nodes:
                for k in range(steps + 1):
                    p = k / steps
                    x, y, deg = motion(p)
                    _, h, _ = hopf(p)
                    words = ["key", node, f(length * p), f(x), f(y + h)]
                    if deg:
                        words.append(f(deg))
                    out.append(" ".join(words))
    with open(os.path.join(HERE, "VunkDances.art"), "w") as file:
        file.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
