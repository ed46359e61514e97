// The arithmetic of the grid list, apart from its cells and windows: how many rows and columns
// fit, the cell size, how many lines a number of cells fills, where cell i goes for a scroll
// offset (clipped, or squashed at the edges), the smoothed scroll step, the fling speed and its
// decay, and the clip rectangle. A line is a row of a vertical list or a column of a horizontal
// one; its cells are the columns (vertical) or rows (horizontal), which may be fractional, but
// a line always holds whole cells.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

namespace GridLayout {

// The whole cells a line of cells (possibly fractional) holds: at least one.
uint32_t CellsPerLine(float cells);
// The lines count cells fill, cellsPerLine whole cells a line (rounded up).
uint32_t LineCount(uint32_t count, float cellsPerLine);

struct RowsAndColumns {
  float rows, columns;
};
// The rows and columns a list of width by height shows by fit mode: 0 as given; 1 rows as
// given and the columns from columns read as the cell's width-to-height ratio; 2 columns as
// given and the rows from rows read as the cell's height-to-width ratio. Other modes: as given.
RowsAndColumns Fit(uint32_t mode, float rows, float columns, float width, float height, float spacingX,
                   float spacingY);

struct CellMetrics {
  float cellWidth, cellHeight, pitchX, pitchY;
};
// The cell size with margins spacings counted beside the inner gaps (2 with a box, -1 without).
CellMetrics Metrics(float width, float height, float rows, float columns, float spacingX, float spacingY,
                    float margins);

// A scroll target in lines limited to 0 .. lines - visible, and 0 when everything fits.
float ClampTarget(float value, uint32_t lines, float visibleLines);
// The scroll offset after a frame of frameMs towards target: a tenth of the rest per sixtieth
// of a second, snapping once within 0.01.
float StepScroll(float offset, float target, float frameMs);

struct Layout {
  float width, height;  // the list's
  float rows, columns;
  float pitchX, pitchY;
  float spacingX, spacingY;
  bool vertical;
  bool boxed;    // the first cell keeps a spacing from the edges
  bool squash;   // no clip region: cells at the edges are squashed instead
  float scroll;  // the scroll offset, in lines
};
struct Placement {
  bool visible;
  bool placed;  // false: outside, scale and position left as they were
  XVector3 position;
  XVector3 scale;
};
// Where cell index goes, relative to the list's centre.
Placement PlaceCell(const Layout& layout, uint32_t index);

// The fling speed in lines a tick of a drag of distance (start - last, along the scroll axis)
// over elapsedMs (0 counts as 100) on a touch area of touchSize: 0.2 .. 1 with the drag's sign.
float FlingSpeed(float distance, float touchSize, uint32_t elapsedMs);
// The speed after one tick of decay: 0.9 of it, 0 below 0.05.
float DecayFling(float velocity);

struct ClipRect {
  float centreX, centreY, width, height;
};
// The rectangle cells are cut to: the list less a spacing at each edge, 1.25 times wider across
// the scroll direction so that pressed or pulsing cells keep their sides, centred on centre.
ClipRect ClipRectangle(const XVector3& centre, float width, float height, float spacingX, float spacingY,
                       bool vertical);

}  // namespace GridLayout
