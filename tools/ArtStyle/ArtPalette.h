// The named colours the game's pictures are drawn in: the house palette (Vunks, weapons,
// crates, the HUD) and one palette per theme (land, water, backdrop, the theme's particles),
// read from one text file of blocks
//
//   palette <name>
//   <colour name> RRGGBB [AA]
//
// A picture names one palette; a colour it asks for is looked up there first, then in the house
// palette; "#RRGGBB" or "#RRGGBBAA" gives a colour outright.
#pragma once
#include <cstdint>
#include <map>
#include <string>

struct ArtColour {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const ArtColour&) const = default;
};

class ArtPalette {
 public:
  static constexpr const char* kHouse = "house";

  // False with *error set (file and line) on a line that is neither a block head nor a colour.
  bool Load(const std::string& path, std::string* error);
  bool Parse(const std::string& text, const std::string& where, std::string* error);

  bool HasPalette(const std::string& palette) const { return m_Colours.count(palette) != 0; }
  // The colour of that name in the palette (then in the house palette), or a "#" literal.
  bool Find(const std::string& palette, const std::string& name, ArtColour* out) const;
  // The outline colour of a palette ("outline", else the house palette's).
  ArtColour Outline(const std::string& palette) const;
  const std::map<std::string, ArtColour>* Colours(const std::string& palette) const;

  // A colour from hex digits "RRGGBB" or "RRGGBBAA".
  static bool ParseHex(const std::string& text, ArtColour* out);

 private:
  std::map<std::string, std::map<std::string, ArtColour>> m_Colours;
};
