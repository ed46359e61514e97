// The front end's colour sets: 45 fixed sets of a foreground and a shadow colour for each
// combination of a window's selected, pressed and disabled flags, addressed by number; and the
// palette of 70 constant colours that older screens and the layout-text reader pass on.
// Both are constant data: nothing to build at start-up, readable from any thread.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

inline constexpr int32_t kColourSetCount = 45;
inline constexpr int32_t kFrontEndPaletteSize = 70;

// The numbers other code relies on: the window's own colours (1), what an out-of-range number
// gives (2), an edited text's normal look (13), and the alliance colours in alliance-group order
// (20..23).
enum eColourSet : int32_t {
  kColourSet_Default = 0,
  kColourSet_Custom = 1,
  kColourSet_TextButton = 2,
  kColourSet_TextEditNormal = 13,
  kColourSet_AllyRed = 20,
  kColourSet_AllyBlue = 21,
  kColourSet_AllyGreen = 22,
  kColourSet_AllyYellow = 23,
  kColourSet_Reserved = 44,
};

struct ColourSetSlot {
  XColor4ub foreground;
  XColor4ub shadow;  // alpha 0: the text draws no shadow
};

struct ColourSetEntry {
  int32_t id;        // its position
  const char* name;  // "kColourSet_..."
  // 0 enabled, 1 pressed, 2 disabled; 3..5 the same while selected.
  ColourSetSlot slots[6];
};

// The entry of a set; a number outside 0..44 gives set 2.
const ColourSetEntry* GetColourSetEntry(int32_t setIndex);
// One colour of a set: colourIndex 1 the shadow, anything else the foreground; disabled wins
// over pressed. Never null.
const XColor4ub* GetColourSetColour(int32_t setIndex, int32_t colourIndex, bool enabled, bool pressed, bool selected);
// A palette colour (opaque black outside 0..69).
const XColor4ub& FrontEndPalette(int32_t position);

// A colour as the boxes take it: red in the lowest byte, then green, blue and alpha.
constexpr uint32_t PackColour(const XColor4ub& c) {
  return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
         static_cast<uint32_t>(c.a) << 24;
}
