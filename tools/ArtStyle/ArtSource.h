// A picture's text source in Data/art/: its size, palette, frames and shapes, drawn in the
// house style by ArtCanvas. One command a line ("//" starts a comment):
//
//   size <w> <h>                 one frame, base pixels
//   palette <name>               the palette colours are looked up in (default "house")
//   frames <n> [down]            n frames in one strip, across (default) or down
//   frame <k> | frame all        the shapes after it are drawn on frame k only / on every frame
//   place <dx> <dy> [<deg> <px> <py>]   moves (and turns about px, py) the shapes after it;
//                                each frame line starts without a placement
//   ellipse <colour> <cx> <cy> <rx> <ry> [flat] [bare]
//   rect <colour> <x> <y> <w> <h> [flat] [bare]
//   poly <colour> <x> <y> <x> <y> <x> <y> ... [flat] [bare]
//   line <colour> <x1> <y1> <x2> <y2> <width> [flat] [bare]
//   include <name>               the lines of <name>.art of the same folder, read here; its
//                                shapes start with the placement in force (a "place" of its
//                                own replaces it), so that one drawing can be set at an offset
//   cell <x> <y> <w> <h>         a frame at that rectangle of a one-frame picture (an atlas of
//                                pieces the code cuts); with cells the sprite's frames are
//                                these, in order, instead of the whole picture
//
// "flat" leaves a shape unlit, "bare" without its outline. Coordinates are base pixels from
// the frame's top left. Other commands (the cut-out meshes' parts, nodes and clips) are kept
// for their reader, in order, with their line numbers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ArtCanvas.h"
#include "ArtPalette.h"

struct ArtShape {
  enum Kind { kEllipse, kRect, kPoly, kLine } kind = kRect;
  std::string colour;
  std::vector<float> numbers;
  bool lit = true;
  bool outlined = true;
  int32_t frame = -1;  // -1: every frame
  float place[5] = {0, 0, 0, 0, 0};
  int32_t part = -1;   // the cut-out part it belongs to, or -1
  uint32_t line = 0;
};

struct ArtCommand {
  std::vector<std::string> words;
  uint32_t line = 0;
};

class ArtSource {
 public:
  bool Load(const std::string& path, std::string* error);
  bool Parse(const std::string& text, const std::string& where, std::string* error);

  uint32_t width = 0, height = 0;
  std::string palette = ArtPalette::kHouse;
  uint32_t frames = 1;
  bool down = false;
  struct Cell {
    float x, y, w, h;  // base pixels from the picture's top left
  };
  std::vector<Cell> cells;
  std::vector<ArtShape> shapes;
  std::vector<ArtCommand> commands;  // what this reader does not draw itself
  std::string where;                 // the file, for messages
  std::vector<std::string> includes; // the files read by "include"
  static constexpr size_t kMaxIncludes = 16;
  // Set by a command the other reader handles ("part"): the shapes after it belong to it.
  int32_t currentPart = -1;
  uint32_t partCount = 0;

  // The strip's size in base pixels.
  uint32_t StripWidth() const { return down ? width : width * frames; }
  uint32_t StripHeight() const { return down ? height * frames : height; }
  // Draws shape s (offset by the origin) on the canvas; false with *error on an unknown colour.
  bool DrawShape(const ArtShape& s, const ArtPalette& palettes, ArtCanvas& canvas, std::string* error) const;
  // Every frame into one strip; false with *error on an unknown colour.
  bool DrawStrip(const ArtPalette& palettes, ArtCanvas& canvas, std::string* error) const;

 private:
  // startPlace: the placement the lines' shapes start with (none: no placement).
  bool ParseLines(const std::string& text, const std::string& file, std::string* error,
                  const float* startPlace = nullptr);
};
