/*
 * Turns a picture's text into shapes, cells and kept commands, then draws the shapes through
 * ArtCanvas. ParseLines does the reading and calls itself for included files, which add to the
 * same members. Each shape stores the frame, placement and part in force at its line, so drawing
 * needs no parser state. Colours stay names until DrawShape looks them up, so a source can be
 * parsed without a palette.
 */
#include "ArtSource.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {
// The whole word has to be consumed: "12" passes, "12px" stops at the p and fails.
bool Number(const std::string& word, float* out) {
  char* end = nullptr;
  *out = std::strtof(word.c_str(), &end);
  return !word.empty() && end && *end == '\0';
}
}  // namespace

bool ArtSource::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, path, error);
}

// The size is tested here and not in ParseLines, so an included file needs no size line of its
// own.
bool ArtSource::Parse(const std::string& text, const std::string& file, std::string* error) {
  if (!ParseLines(text, file, error)) return false;
  if (width == 0 || height == 0) {
    *error = file + ": no size line";
    return false;
  }
  return true;
}

// The frame and the placement are locals, so changes to them in an included file end with that
// file. The palette, frame count and current part are members and carry on into the including
// file's later lines.
bool ArtSource::ParseLines(const std::string& text, const std::string& file, std::string* error,
                           const float* startPlace) {
  where = file;
  std::istringstream lines(text);
  std::string line;
  int32_t frame = -1;
  float place[5] = {0, 0, 0, 0, 0};
  if (startPlace)
    for (size_t i = 0; i < 5; ++i) place[i] = startPlace[i];
  for (uint32_t number = 1; std::getline(lines, line); ++number) {
    if (const size_t c = line.find("//"); c != std::string::npos) line.erase(c);
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    const std::string at = file + ":" + std::to_string(number) + ": ";
    const std::string& op = words[0];
    std::vector<float> numbers;
    bool lit = true, outlined = true, numeric = true;
    const bool shape = op == "ellipse" || op == "rect" || op == "poly" || op == "line";
    for (size_t i = 1; i < words.size(); ++i) {
      float v = 0;
      // The second word is skipped unread, so a colour may have a name that looks like a number or
      // is "flat" or "bare".
      if (shape && i == 1) continue;  // the colour
      if (shape && words[i] == "flat")
        lit = false;
      else if (shape && words[i] == "bare")
        outlined = false;
      else if (Number(words[i], &v))
        numbers.push_back(v);
      else
        numeric = false;
    }
    const auto fail = [&](const std::string& why) {
      *error = at + why;
      return false;
    };
    if (op == "size") {
      if (!numeric || numbers.size() != 2 || numbers[0] < 1 || numbers[1] < 1) return fail("size needs a width and a height");
      width = static_cast<uint32_t>(numbers[0]);
      height = static_cast<uint32_t>(numbers[1]);
    } else if (op == "palette") {
      if (words.size() != 2) return fail("palette needs one name");
      palette = words[1];
    } else if (op == "frames") {
      // Cells and frames exclude each other whichever comes first: this test covers a frames line
      // after a cell, and the cell branch tests the frame count.
      if (!cells.empty()) return fail("cells cut a one-frame picture");
      if (words.size() < 2 || words.size() > 3 || numbers.empty() || numbers[0] < 1 || numbers[0] > 1024)
        return fail("frames needs a count from 1 to 1024");
      frames = static_cast<uint32_t>(numbers[0]);
      down = words.size() == 3 && words[2] == "down";
      if (words.size() == 3 && !down) return fail("frames takes \"down\" or nothing after the count");
    } else if (op == "frame") {
      if (words.size() != 2) return fail("frame needs a number or \"all\"");
      if (words[1] == "all") {
        frame = -1;
      } else {
        // The range is that of the count read so far, so the frames line has to come before. After
        // "frames 4" the numbers 0 to 3 pass; without a frames line only 0 does.
        if (numbers.size() != 1 || numbers[0] < 0 || numbers[0] >= static_cast<float>(frames))
          return fail("frame " + words[1] + " is not one of the " + std::to_string(frames) + " frames");
        frame = static_cast<int32_t>(numbers[0]);
      }
      for (float& p : place) p = 0;
    } else if (op == "cell") {
      if (!numeric || numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) return fail("cell needs x y w h");
      if (frames != 1) return fail("cells cut a one-frame picture");
      // Needs the size line above it, since width and height are still 0 before that and every
      // cell would be refused. In a picture 64 wide, a cell at x 48 may be 16 wide (48 + 16 = 64)
      // but not 17.
      if (numbers[0] < 0 || numbers[1] < 0 || numbers[0] + numbers[2] > static_cast<float>(width) ||
          numbers[1] + numbers[3] > static_cast<float>(height))
        return fail("the cell lies outside the picture");
      cells.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    } else if (op == "place") {
      if (!numeric || (numbers.size() != 2 && numbers.size() != 5)) return fail("place needs dx dy [degrees px py]");
      // A new placement replaces the last one instead of adding to it. With two numbers the angle
      // and pivot become 0, so an earlier turn does not linger.
      for (size_t i = 0; i < 5; ++i) place[i] = i < numbers.size() ? numbers[i] : 0.0f;
    } else if (shape) {
      ArtShape s;
      s.kind = op == "ellipse" ? ArtShape::kEllipse : op == "rect" ? ArtShape::kRect : op == "poly" ? ArtShape::kPoly : ArtShape::kLine;
      if (words.size() < 2 || !numeric) return fail(op + " needs a colour and numbers");
      s.colour = words[1];
      s.numbers = numbers;
      const size_t need = s.kind == ArtShape::kLine ? 5 : 4;
      // DrawShape indexes the numbers without testing their count, so these limits have to match
      // what it reads: four for an ellipse or rect, five for a line, and at least three x y pairs
      // for a poly.
      if (s.kind == ArtShape::kPoly ? (numbers.size() < 6 || numbers.size() % 2 != 0) : numbers.size() != need)
        return fail(op + " has " + std::to_string(numbers.size()) + " numbers");
      s.lit = lit;
      s.outlined = outlined;
      s.frame = frame;
      for (size_t i = 0; i < 5; ++i) s.place[i] = place[i];
      s.part = currentPart;
      s.line = number;
      shapes.push_back(std::move(s));
    } else if (op == "include") {
      // Another source's lines read in here (shared clip lists), from the same folder.
      if (words.size() != 2 || words[1].find('/') != std::string::npos || words[1].find('.') != std::string::npos)
        return fail("include needs the name of a source in the same folder");
      // Keeps the slash: "art/crate.art" gives "art/", and a path without a folder gives an empty
      // prefix.
      const size_t slash = file.find_last_of('/');
      const std::string path = (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + words[1] + ".art";
      // The list is shared by all nested reads and never shrinks, so the limit is on the total for
      // a picture, not on the depth. A file that includes itself therefore stops at the
      // seventeenth include instead of recursing without end.
      if (includes.size() >= kMaxIncludes) return fail("too many includes (one includes itself?)");
      includes.push_back(path);
      std::ifstream included(path, std::ios::binary);
      if (!included) return fail(path + " cannot be read");
      const std::string more((std::istreambuf_iterator<char>(included)), std::istreambuf_iterator<char>());
      // Passes the placement in force by pointer; the call copies it, so a "place" in the included
      // file leaves this one as it was.
      if (!ParseLines(more, path, error, place)) return false;
      where = file;
    } else {
      // Parts are numbered from 0 in the order read, across included files too. A new part starts
      // on every frame and without a placement, and the command is still kept below for the other
      // reader.
      if (op == "part") {
        currentPart = static_cast<int32_t>(partCount++);
        frame = -1;
        for (float& p : place) p = 0;
      }
      commands.push_back({words, number});
    }
  }
  return true;
}

// The palette used is the one left when parsing ended, so the last palette line holds for the
// whole picture, including shapes written above it.
bool ArtSource::DrawShape(const ArtShape& s, const ArtPalette& palettes, ArtCanvas& canvas, std::string* error) const {
  ArtColour fill;
  if (!palettes.Find(palette, s.colour, &fill)) {
    *error = where + ":" + std::to_string(s.line) + ": the colour " + s.colour + " is in neither the " + palette +
             " nor the house palette";
    return false;
  }
  const ArtColour outline = palettes.Outline(palette);
  canvas.SetPlacement(s.place[0], s.place[1], s.place[2], {s.place[3], s.place[4]});
  const std::vector<float>& n = s.numbers;
  switch (s.kind) {
    case ArtShape::kEllipse:
      canvas.Ellipse(n[0], n[1], n[2], n[3], fill, outline, s.lit, s.outlined);
      break;
    case ArtShape::kRect:
      canvas.Rect(n[0], n[1], n[2], n[3], fill, outline, s.lit, s.outlined);
      break;
    case ArtShape::kLine:
      canvas.Line({n[0], n[1]}, {n[2], n[3]}, n[4], fill, outline, s.lit, s.outlined);
      break;
    case ArtShape::kPoly: {
      std::vector<ArtPoint> points;
      // Pairs the flat list into points: 0 0 8 0 4 6 becomes (0, 0), (8, 0), (4, 6).
      for (size_t i = 0; i + 1 < n.size(); i += 2) points.push_back({n[i], n[i + 1]});
      canvas.Polygon(points, fill, outline, s.lit, s.outlined);
      break;
    }
  }
  // The placement is canvas state, so without this it would also move whatever is drawn next.
  canvas.ResetPlacement();
  return true;
}

// Shapes are drawn in source order within each frame, so later ones cover earlier ones and a shape
// for every frame can lie above or below a frame's own.
bool ArtSource::DrawStrip(const ArtPalette& palettes, ArtCanvas& canvas, std::string* error) const {
  for (uint32_t f = 0; f < frames; ++f) {
    // For frames of 32 by 48, frame 2 starts at (64, 0) across or (0, 96) down. The origin applies
    // after a shape's placement, so turns and pivots stay relative to the frame.
    canvas.SetOrigin(down ? 0.0f : static_cast<float>(f * width), down ? static_cast<float>(f * height) : 0.0f);
    for (const ArtShape& s : shapes)
      if (s.frame < 0 || s.frame == static_cast<int32_t>(f))
        if (!DrawShape(s, palettes, canvas, error)) return false;
  }
  canvas.SetOrigin(0, 0);
  return true;
}
