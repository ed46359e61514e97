/*
 * Reads the palette text into a map of palettes, each a map of colour names, and answers lookups
 * from it. Parse carries the current palette's name from line to line, so a colour belongs to the
 * last "palette" line above it. Lookups go through Find, which falls back to the house palette,
 * and Outline builds on Find.
 */
#include "ArtPalette.h"

#include <fstream>
#include <iterator>
#include <sstream>

// Six digits leave the preset alpha of 255; "FF8000" gives 255, 128, 0, 255. *out is written only
// on success, which lets callers keep a default in it.
bool ArtPalette::ParseHex(const std::string& text, ArtColour* out) {
  if (text.size() != 6 && text.size() != 8) return false;
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); i += 2) {
    uint32_t byte = 0;
    for (size_t k = i; k < i + 2; ++k) {
      const char c = text[k];
      uint32_t d = 0;
      if (c >= '0' && c <= '9')
        d = static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        d = static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        d = static_cast<uint32_t>(c - 'A' + 10);
      else
        return false;
      byte = byte * 16 + d;
    }
    v[i / 2] = static_cast<uint8_t>(byte);
  }
  *out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ArtPalette::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, path, error);
}

// Adds to what is already held, so a second text can extend a palette but not redefine its
// colours. Lines read before a failing one stay in the map.
bool ArtPalette::Parse(const std::string& text, const std::string& where, std::string* error) {
  std::istringstream lines(text);
  std::string line, current;
  for (uint32_t number = 1; std::getline(lines, line); ++number) {
    if (const size_t c = line.find("//"); c != std::string::npos) line.erase(c);
    std::istringstream words(line);
    std::string first, second, alpha;
    if (!(words >> first)) continue;
    const std::string at = where + ":" + std::to_string(number) + ": ";
    if (first == "palette") {
      if (!(words >> current)) {
        *error = at + "a palette needs a name";
        return false;
      }
      // Indexing creates the block, so a palette without colours still exists for HasPalette.
      m_Colours[current];
      continue;
    }
    ArtColour colour;
    if (current.empty() || !(words >> second) || !ParseHex(second, &colour)) {
      *error = at + "not a \"<name> RRGGBB\" line inside a palette";
      return false;
    }
    // The two words are joined and parsed again as eight digits; a second word after an
    // eight-digit colour makes ten and is refused.
    if (words >> alpha) {
      ArtColour withAlpha;
      if (!ParseHex(second + alpha, &withAlpha)) {
        *error = at + "the alpha is not two hex digits";
        return false;
      }
      colour = withAlpha;
    }
    if (!m_Colours[current].emplace(first, colour).second) {
      *error = at + "the colour " + first + " is given twice";
      return false;
    }
  }
  return true;
}

bool ArtPalette::Find(const std::string& palette, const std::string& name, ArtColour* out) const {
  if (!name.empty() && name[0] == '#') return ParseHex(name.substr(1), out);
  for (const std::string& p : {palette, std::string(kHouse)}) {
    const auto block = m_Colours.find(p);
    if (block == m_Colours.end()) continue;
    const auto c = block->second.find(name);
    if (c != block->second.end()) {
      *out = c->second;
      return true;
    }
  }
  return false;
}

// Find leaves c alone when neither palette has an "outline", so the dark preset is returned.
ArtColour ArtPalette::Outline(const std::string& palette) const {
  ArtColour c{24, 20, 28, 255};
  Find(palette, "outline", &c);
  return c;
}

// Null means no such palette; the house palette is not tried here.
const std::map<std::string, ArtColour>* ArtPalette::Colours(const std::string& palette) const {
  const auto block = m_Colours.find(palette);
  return block == m_Colours.end() ? nullptr : &block->second;
}
