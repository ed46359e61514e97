/*
 * Works out the grid list's geometry from plain numbers and keeps no state of its own. Fit and
 * Metrics turn a size into counts and cell sizes, PlaceCell uses the resulting pitches with a
 * scroll offset in lines, and the remaining functions limit and move that offset or set the clip
 * rectangle. Sizes and spacings must share one unit, and y grows upwards.
 */
#include "VunksVUD/Ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace GridLayout {

namespace {
// Far more cells a line than any list shows; keeps the conversion defined for any float.
constexpr float kMostCellsPerLine = 1000000.0f;
}  // namespace

uint32_t CellsPerLine(float cells) {
  if (!(cells >= 1.0f)) return 1;  // below one cell, or not a number
  return static_cast<uint32_t>(std::min(cells, kMostCellsPerLine));
}

uint32_t LineCount(uint32_t count, float cellsPerLine) {
  const uint32_t k = CellsPerLine(cellsPerLine);
  return count / k + (count % k != 0 ? 1 : 0);
}

RowsAndColumns Fit(uint32_t mode, float rows, float columns, float width, float height, float spacingX,
                   float spacingY) {
  if (mode == 1) {
    // With height 340, 3 rows and spacingY 8 a cell is (340 - 5 * 8) / 3 = 100 high. At a ratio of
    // 1.5 and spacingX 10 it takes 160 across, so a width of 640 gives 4 columns.
    const float cellHeight = (height - (rows + 2) * spacingY) / rows;
    return {rows, width / (columns * cellHeight + spacingX)};
  }
  if (mode == 2) {
    const float cellWidth = (width - (columns + 2) * spacingX) / columns;
    return {height / (rows * cellWidth + spacingY), columns};
  }
  return {rows, columns};
}

CellMetrics Metrics(float width, float height, float rows, float columns, float spacingX, float spacingY,
                    float margins) {
  // With margins -1 just the gaps between the cells are taken off: 4 columns in 430 with spacing
  // 10 leave (430 - 30) / 4 = 100.
  const float cellWidth = (width - (columns + margins) * spacingX) / columns;
  const float cellHeight = (height - (rows + margins) * spacingY) / rows;
  return {cellWidth, cellHeight, cellWidth + spacingX, cellHeight + spacingY};
}

float ClampTarget(float value, uint32_t lines, float visibleLines) {
  if (value < 0) value = 0;
  const float total = static_cast<float>(lines);
  // Otherwise 10 lines with 3.5 visible allow targets up to 6.5.
  if (visibleLines >= total) return 0;
  return std::min(value, total - visibleLines);
}

float StepScroll(float offset, float target, float frameMs) {
  if (offset == target) return offset;
  // Without the snap the offset would only creep towards the target, and the caller, which
  // compares the two for equality, would keep laying out.
  if (std::fabs(target - offset) < 0.01f) return target;
  return offset + (frameMs / 1000.0f) * 60.0f * (target - offset) / 10.0f;
}

Placement PlaceCell(const Layout& l, uint32_t index) {
  float x0 = -l.width / 2 + l.pitchX / 2;
  float y0 = l.height / 2 - l.pitchY / 2;
  if (l.boxed) {
    x0 += l.spacingX;
    y0 -= l.spacingY;
  }
  uint32_t row, column;
  float line, visible;
  if (l.vertical) {
    const uint32_t k = CellsPerLine(l.columns);
    y0 += l.pitchY * l.scroll;
    row = index / k;
    column = index % k;
    line = static_cast<float>(row);
    visible = l.rows;
  } else {
    const uint32_t k = CellsPerLine(l.rows);
    x0 -= l.pitchX * l.scroll;
    column = index / k;
    row = index % k;
    line = static_cast<float>(column);
    visible = l.columns;
  }
  Placement p{false, false, {0, 0, 0}, {1, 1, 1}};
  const float s = l.scroll;
  if (s > line + 1 || line >= visible + s) return p;
  p.placed = true;
  p.position = {x0 + static_cast<float>(column) * l.pitchX, y0 - static_cast<float>(row) * l.pitchY, 0};
  if (!l.squash) {
    p.visible = true;
    return p;
  }
  // Squashed along the scroll axis to the part of the line inside the view, its centre moved
  // into the view by half of what is cut off.
  float f = 1, shift = 0;
  const float d = s - line;
  if (d > 0) {
    f = 1 - d;
    shift = d / 2;  // down (vertical) or right (horizontal)
  } else {
    const float e = visible + s - line;
    if (e < 1) {
      f = e;
      shift = -(1 - e) / 2;  // up or left
    }
  }
  if (l.vertical) {
    p.position.y -= shift * l.pitchY;
    p.scale = {1, f, 1};
  } else {
    p.position.x += shift * l.pitchX;
    p.scale = {f, 1, 1};
  }
  p.visible = f > 0.05f;
  return p;
}

float FlingSpeed(float distance, float touchSize, uint32_t elapsedMs) {
  const float ms = elapsedMs != 0 ? static_cast<float>(elapsedMs) : 100.0f;
  // A drag of 120 on a touch size of 640 in 50 ms gives 120 / 640 / 50 * 100 = 0.375.
  const float speed = std::clamp(std::fabs(distance) / touchSize / ms * 100.0f, 0.2f, 1.0f);
  return distance < 0 ? -speed : speed;
}

float DecayFling(float velocity) {
  velocity *= 0.9f;
  // The cut-off ends a fling: from full speed 1 the 29th tick gives 0.
  return std::fabs(velocity) < 0.05f ? 0.0f : velocity;
}

ClipRect ClipRectangle(const XVector3& centre, float width, float height, float spacingX, float spacingY,
                       bool vertical) {
  float w = width - 2 * spacingX, h = height - 2 * spacingY;
  if (vertical)
    w *= 1.25f;
  else
    h *= 1.25f;
  return {centre.x, centre.y, w, h};
}

}  // namespace GridLayout
