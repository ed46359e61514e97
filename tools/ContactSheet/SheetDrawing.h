// Draws the resources of loaded bundles through the engine's OpenGL renderer into an off-screen
// window, one cell a picture (every clip of a mesh at its start, middle and end), lays the cells
// out on a sheet and reviews them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ContentNames.h"
#include "PictureChecks.h"

class XGraphicalResourceManager;
class XNode;
struct XBoundSphere;

namespace ContactSheet {

// One drawn cell: the resource, its type word, the clip and where in it (a sprite set's frame
// "frame <n>" with no place; both empty for a still picture).
struct Cell {
  std::string resource;
  std::string type;
  std::string clip;
  std::string at;  // "start", "middle", "end" or ""
  Picture picture;
  float halfWidth = 0.0f;   // what was drawn, in the model's units
  float halfHeight = 0.0f;
  float bottom = 0.0f;      // its lowest point above the model's origin
  std::string Label() const {
    return clip.empty() ? resource : resource + " " + clip + (at.empty() ? std::string() : " " + at);
  }
};

inline constexpr uint32_t kCellSize = 128;

class SheetRenderer {
 public:
  SheetRenderer();
  ~SheetRenderer();
  SheetRenderer(const SheetRenderer&) = delete;
  SheetRenderer& operator=(const SheetRenderer&) = delete;

  // False with a reason when no off-screen GL context opens.
  bool Open(std::string& error);
  // The graph under root drawn to fill a cell around its bounds (or the frame given);
  // transparent where nothing is. The half extents of what was drawn go to the cell's
  // halfWidth and halfHeight.
  void Draw(XNode* root, Cell& cell, const XBoundSphere* frame = nullptr);

 private:
  struct State;
  std::unique_ptr<State> m_State;
};

// Every sprite set, bitmap and mesh of the names (a loaded bundle's, BundleNames) the manager
// holds, drawn in the order of their names.
std::vector<Cell> DrawResources(XGraphicalResourceManager* grm, SheetRenderer& renderer, std::vector<std::string> names);

// The cells in a grid of kCellSize squares on a grey ground, as an RGBA picture.
Picture LayOut(const std::vector<Cell>& cells);
// False when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

// Every fault of the cells: the single-picture checks (palette may be empty: no palette check),
// different resources that draw alike, the four creature classes' silhouettes, motion clips
// that do not move.
std::vector<std::string> Review(const std::vector<Cell>& cells, const std::vector<Rgb>& palette);

// Every rule's model against its size, drawn at the rule's scale: the first picture of the mesh
// must be drawn within 20% of a box's half width and half height, of a circle's radius (its
// larger half extent), and with its base within 20% of its height of a point body's point.
inline constexpr float kSizeTolerance = 0.2f;
std::vector<std::string> CheckSizes(const std::vector<Cell>& cells, const std::vector<ContentChecks::SizeRule>& rules);

}  // namespace ContactSheet
