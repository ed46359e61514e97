// The hand-drawn outlines the landscape generator builds its masks from: per mask type a list
// of variants, each up to ten closed polygons in a 1280 x 640 space with y upward, clockwise,
// with its shape flags and bottom margin. The table is built into the program from the
// project's text source (Data/Outlines/GeneratorOutlines.txt), so the game reads no file.
//
// Text: one variant a line, "type variant flags margin : x,y x,y ... | x,y ..." (flags: R
// record the outline, I invert after drawing, - none); "#" starts a comment line.
#pragma once
#include <cstdint>
#include <vector>

struct OutlineVariant {
  static constexpr uint32_t kRecordOutline = 1;
  static constexpr uint32_t kInvert = 2;

  uint32_t type = 0;
  uint32_t variant = 0;
  uint32_t flags = 0;
  uint16_t bottomMargin = 0;
  std::vector<std::vector<int16_t>> polygons;  // x, y pairs
};

class OutlineCatalogue {
 public:
  static constexpr uint32_t kMaxPolygons = 10;
  static constexpr uint32_t kMaxVertices = 30;

  // The built-in table, parsed on first use.
  static const OutlineCatalogue& Get();
  // Parses text; malformed lines are skipped (and counted).
  static OutlineCatalogue Parse(const char* text);

  // Variant v of a type, or null.
  const OutlineVariant* Find(uint32_t type, uint32_t variant) const;
  uint32_t CountVariants(uint32_t type) const;
  const std::vector<OutlineVariant>& GetVariants() const { return m_Variants; }
  uint32_t GetRejectedLines() const { return m_Rejected; }

 private:
  std::vector<OutlineVariant> m_Variants;
  uint32_t m_Rejected = 0;
};
