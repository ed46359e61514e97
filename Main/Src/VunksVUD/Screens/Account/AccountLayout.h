// The layout shared by the account help page and the new-account screen: their edges given as
// rows of a table and made in order, and the box with the logo straddling its top edge that both
// pages stand on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace AccountLayout {

// A length edge: no base and no axis.
inline constexpr uint32_t kLength = 0;

// One edge: base + fraction x multiplier x |P(to) - P(from)| on the axis (to null: the length of
// from alone); for a length edge, fraction x |P(to) - P(from)|.
struct EdgeRow {
  const char* name;
  const char* base;
  const char* from;
  const char* to;
  float fraction;
  uint32_t axis;
  float multiplier = 1.0f;
};

// Each row's edge, made unless one of its name is live (then that one is taken), held in held.
void MakeEdges(const EdgeRow* rows, size_t count, std::vector<EdgeId>& held);
template <size_t N>
void MakeEdges(const EdgeRow (&rows)[N], std::vector<EdgeId>& held) {
  MakeEdges(rows, N, held);
}

// The box (12 % of the height inside the top, 19 % inside the bottom, 8 % of the height inside
// the sides), its padding of 3 % of the height, the inner edges one padding inside the box and
// the logo's edges.
inline constexpr EdgeRow kBoxEdges[] = {
    {"BackgroundTop", "TOP", "TOP", "BOTTOM", -0.12f, kEdgeAxis_Vertical},
    {"BackgroundBot", "BOTTOM", "TOP", "BOTTOM", 0.19f, kEdgeAxis_Vertical},
    {"BackgroundLeft", "LEFT", "TOP", "BOTTOM", 0.08f, kEdgeAxis_Horizontal},
    {"BackgroundRight", "RIGHT", "TOP", "BOTTOM", -0.08f, kEdgeAxis_Horizontal},
};
inline constexpr EdgeRow kInnerEdges[] = {
    {"Main_AL_Padding", nullptr, "TOP", "BOTTOM", 0.03f, kLength},
    {"Main_AL_In_Top", "BackgroundTop", "Main_AL_Padding", nullptr, -1.0f, kEdgeAxis_Vertical},
    {"Main_AL_In_Bottom", "BackgroundBot", "Main_AL_Padding", nullptr, 1.0f, kEdgeAxis_Vertical},
    {"Main_AL_In_Left", "BackgroundLeft", "Main_AL_Padding", nullptr, 1.0f, kEdgeAxis_Horizontal},
    {"Main_AL_In_Right", "BackgroundRight", "Main_AL_Padding", nullptr, -1.0f, kEdgeAxis_Horizontal},
    {"Main_AL_Logo_Top", "Main_AL_In_Top", "Main_AL_Padding", nullptr, 5.0f, kEdgeAxis_Vertical},
    {"Main_AL_Logo_Bottom", "Main_AL_Logo_Top", "Main_AL_Padding", nullptr, -6.0f, kEdgeAxis_Vertical},
    {"Main_AL_Logo_Left", "Main_AL_In_Left", "Main_AL_Padding", nullptr, 6.0f, kEdgeAxis_Horizontal},
    {"Main_AL_Logo_Right", "Main_AL_In_Right", "Main_AL_Padding", nullptr, -6.0f, kEdgeAxis_Horizontal},
};

}  // namespace AccountLayout
