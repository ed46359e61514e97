#!/usr/bin/env python3
# Writes the older help screen's thirteen pictures (tutorial_*.art, GDonkeyFirstUse.art): small
# diagrams of each topic with the keys and the mouse of the default key mapping, each key a cap
# with its legend drawn in strokes. Run from this folder; the .art files are committed.

# Stroke glyphs on a 4 x 6 grid (x right, y down), as lists of polylines.
GLYPHS = {
    'A': [[(0, 6), (2, 0), (4, 6)], [(1, 3.5), (3, 3.5)]],
    'C': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    'D': [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    'G': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.5), (2, 3.5)]],
    'S': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    'W': [[(0, 0), (1, 6), (2, 2.5), (3, 6), (4, 0)]],
    '1': [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    '2': [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
    '3': [[(0, 0), (4, 0), (2, 2.5), (4, 4), (3, 6), (1, 6), (0, 5)]],
    '4': [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    '5': [[(4, 0), (0, 0), (0, 3), (3, 2.5), (4, 4), (3, 6), (0, 6)]],
    '=': [[(0, 2), (4, 2)], [(0, 4), (4, 4)]],
    '-': [[(0, 3), (4, 3)]],
    'x': [[(0.5, 2), (3.5, 6)], [(3.5, 2), (0.5, 6)]],
    # Return: the bent arrow; Tab: the arrow to a bar; Shift: the hollow up arrow.
    'ret': [[(4, 0), (4, 4), (0, 4)], [(1.5, 2.5), (0, 4), (1.5, 5.5)]],
    'tab': [[(0, 3), (3.5, 3)], [(2, 1.5), (3.5, 3), (2, 4.5)], [(4, 1), (4, 5)]],
    'shift': [[(2, 0), (4, 3), (3, 3), (3, 6), (1, 6), (1, 3), (0, 3), (2, 0)]],
    'up': [[(2, 6), (2, 0)], [(0.5, 1.5), (2, 0), (3.5, 1.5)]],
    'down': [[(2, 0), (2, 6)], [(0.5, 4.5), (2, 6), (3.5, 4.5)]],
    'left': [[(4, 3), (0, 3)], [(1.5, 1.5), (0, 3), (1.5, 4.5)]],
    'right': [[(0, 3), (4, 3)], [(2.5, 1.5), (4, 3), (2.5, 4.5)]],
}


class Picture:
    def __init__(self, name, about):
        self.lines = ['// %s: %s' % (name, about), '// Written by MakeHelpPictures.py.', 'size 128 64']

    def add(self, line):
        self.lines.append(line)

    def glyph(self, key, x, y, scale, colour='black', width=1.4):
        for stroke in GLYPHS[key]:
            for (x0, y0), (x1, y1) in zip(stroke, stroke[1:]):
                self.add('line %s %.1f %.1f %.1f %.1f %.1f flat bare' %
                         (colour, x + x0 * scale, y + y0 * scale, x + x1 * scale, y + y1 * scale, width))

    # A key cap w x h at (x, y) with its legend (a glyph name, or several in a row) centred.
    def key(self, x, y, legend, w=18, h=18, pressed=False):
        self.add('rect %s %d %d %d %d' % ('yellow' if pressed else 'white', x, y, w, h))
        self.add('rect cloth %d %d %d %d flat bare' % (x + 2, y + h - 4, w - 4, 2))
        legends = legend if isinstance(legend, list) else [legend]
        scale = 1.5
        gw = 4 * scale
        total = len(legends) * gw + (len(legends) - 1) * 2
        gx = x + (w - total) / 2
        gy = y + (h - 4 - 6 * scale) / 2
        for g in legends:
            self.glyph(g, gx, gy, scale)
            gx += gw + 2

    def mouse(self, x, y, left=True):
        self.add('ellipse white %d %d 8 11' % (x, y))
        self.add('line black %d %d %d %d 1 flat bare' % (x, y - 11, x, y - 2))
        self.add('line black %d %d %d %d 1 flat bare' % (x - 8, y - 2, x + 8, y - 2))
        if left:
            self.add('poly yellow %d %d %d %d %d %d %d %d flat' % (x - 7, y - 3, x - 1, y - 3, x - 1, y - 10, x - 5, y - 9))

    def pointer(self, x, y):
        self.add('poly white %d %d %d %d %d %d %d %d %d %d' % (x, y, x, y + 12, x + 3, y + 9, x + 6, y + 14, x + 8, y + 8))

    def vunk(self, x, y, scale=1.0):
        self.add('ellipse skin %d %d %d %d' % (x, y, 7 * scale, 9 * scale))
        self.add('ellipse eye %d %d %d %d flat' % (x + 2 * scale, y - 3 * scale, 2 * scale, 3 * scale))
        self.add('ellipse pupil %d %d 1 1 flat bare' % (x + 3 * scale, y - 3 * scale))

    def arrow(self, x0, y0, x1, y1, colour='green'):
        self.add('line %s %d %d %d %d 3' % (colour, x0, y0, x1, y1))

    def write(self, name):
        with open(name + '.art', 'w') as f:
            f.write('\n'.join(self.lines) + '\n')


def panel(p, x, y, cols=4, rows=2, pick=None):
    p.add('rect darkmetal %d %d %d %d' % (x, y, cols * 12 + 2, rows * 12 + 2))
    for r in range(rows):
        for c in range(cols):
            colour = 'yellow' if pick == (c, r) else 'metal'
            p.add('rect %s %d %d 10 10 flat' % (colour, x + 2 + c * 12, y + 2 + r * 12))


def crosshair(p, x, y):
    p.add('ellipse red %d %d 7 7 bare' % (x, y))
    p.add('ellipse white %d %d 4 4 flat bare' % (x, y))
    p.add('line red %d %d %d %d 2 flat bare' % (x - 10, y, x + 10, y))
    p.add('line red %d %d %d %d 2 flat bare' % (x, y - 10, x, y + 10))


p = Picture('tutorial_vunkmove', 'walking: A walks left and D right.')
p.key(8, 22, 'A')
p.key(102, 22, 'D')
p.vunk(64, 30)
p.arrow(50, 34, 32, 34)
p.arrow(78, 34, 96, 34)
p.add('rect green 0 44 128 8 flat')
p.write('tutorial_vunkmove')

p = Picture('tutorial_jump', 'jumping: Return makes the Vunk leap over a gap.')
p.key(6, 8, 'ret', w=26)
p.add('rect green 0 48 50 10 flat')
p.add('rect green 86 48 42 10 flat')
p.vunk(36, 38)
p.add('line green 44 30 64 14 3')
p.add('line green 64 14 86 32 3')
p.add('poly green 82 26 90 36 92 26')
p.write('tutorial_jump')

p = Picture('tutorial_cammove', 'the camera: the four arrow keys, or the mouse, move the view.')
p.key(24, 6, 'up')
p.key(4, 28, 'left')
p.key(24, 28, 'down')
p.key(44, 28, 'right')
p.mouse(100, 32)
p.write('tutorial_cammove')

p = Picture('tutorial_pinch', 'zooming: = zooms in and - zooms out.')
p.key(14, 22, '=')
p.key(40, 22, '-')
p.add('ellipse white 94 28 16 16')
p.add('ellipse blue 94 28 11 11 flat')
p.add('line wood 105 39 118 54 5')
p.glyph('=', 88, 24, 1.5, colour='white')
p.write('tutorial_pinch')

p = Picture('tutorial_centre', "back to your Vunk: a click on the Vunk's name brings the camera back.")
p.add('rect white 28 10 52 12')
p.add('rect red 32 14 44 4 flat bare')
p.vunk(54, 40)
p.pointer(70, 14)
p.mouse(106, 32)
p.write('tutorial_centre')

p = Picture('tutorial_weapons', 'the weapon panel: right Shift opens and closes it; C shows the cards.')
p.key(6, 20, 'shift', w=30)
p.arrow(40, 29, 54, 29)
panel(p, 60, 16)
p.key(112, 46, 'C', w=14, h=16)
p.write('tutorial_weapons')

p = Picture('tutorial_weapons2', 'choosing a weapon: a click on its cell in the panel takes it up.')
panel(p, 10, 10, cols=6, rows=3, pick=(2, 1))
p.pointer(42, 30)
p.mouse(106, 32)
p.write('tutorial_weapons2')

p = Picture('tutorial_fuse', 'fuses: Tab changes the setting, 1 to 5 set a fuse of that many seconds.')
p.key(4, 6, 'tab', w=26)
for i, k in enumerate('12345'):
    p.key(4 + i * 24, 36, k)
p.add('ellipse darkmetal 100 17 9 9')
p.add('rect red 98 4 4 5 flat')
p.write('tutorial_fuse')

p = Picture('tutorial_aim', 'aiming: W aims up and S aims down.')
p.key(8, 4, 'W')
p.key(8, 40, 'S')
p.vunk(64, 36)
p.add('line darkmetal 68 34 84 26 3')
crosshair(p, 100, 18)
p.arrow(32, 13, 44, 13)
p.arrow(32, 49, 44, 49)
p.write('tutorial_aim')

p = Picture('tutorial_reticules', 'the crosshair and the wind gauge: watch the wind before you fire.')
crosshair(p, 34, 30)
p.add('rect white 66 22 56 14')
p.add('rect blue 94 25 24 8 flat bare')
p.add('poly blue 116 22 124 29 116 36 flat')
p.write('tutorial_reticules')

p = Picture('tutorial_firebutton', 'firing: hold Space to charge the shot, let go to fire.')
p.add('rect white 6 34 86 18')
p.add('rect cloth 8 48 82 2 flat bare')
p.add('rect darkmetal 6 10 86 12')
p.add('rect orange 8 12 30 8 flat bare')
p.add('rect red 38 12 20 8 flat bare')
p.add('poly white 104 36 120 36 112 48')
p.write('tutorial_firebutton')

p = Picture('tutorial_alternatefire', 'a second press: once the shot is on its way, Space again sets it off.')
p.add('rect white 6 34 70 18')
p.add('rect cloth 8 48 66 2 flat bare')
p.glyph('x', 84, 36, 2.0)
p.glyph('2', 96, 36, 2.0)
p.add('ellipse darkmetal 30 14 6 6')
p.add('line orange 36 14 56 14 2 flat')
p.add('ellipse yellow 66 14 10 8')
p.add('ellipse orange 66 14 6 4 flat')
p.write('tutorial_alternatefire')

p = Picture('GDonkeyFirstUse', 'the Zozodo Vavozu: G calls it down on the enemy.')
p.key(8, 22, 'G')
p.add('ellipse gold 80 22 22 10')
p.add('ellipse gold 100 12 8 6')
p.add('rect gold 64 28 5 14')
p.add('rect gold 92 28 5 14')
p.add('poly gold 104 6 108 0 110 8')
p.arrow(80, 44, 80, 58, 'red')
p.write('GDonkeyFirstUse')
