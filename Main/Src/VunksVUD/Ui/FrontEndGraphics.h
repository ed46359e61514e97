// The front end's graphics, found by name or by id.
// Stand-in until the graphics table exists: each name gets a running id on its first look-up
// (0 for "kGraphicID_WIP", the graphic shown while the real one is missing); -1 for no name.
// By id, the least table holds the graphics the match and its weapon screen show: the back
// button, the weapon icons' backdrops and delay mark, and the 49 weapon icons (58-106).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline int32_t FindFrontEndGraphicId(const char* name) {
  static std::vector<std::string> names{"kGraphicID_WIP"};
  if (!name || !*name) return -1;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int32_t>(i);
  names.emplace_back(name);
  return static_cast<int32_t>(names.size() - 1);
}

// One front-end graphic: its id, its "kGraphicID_" identifier and the sprite set it is drawn from.
struct FrontEndGraphic {
  int32_t id;
  const char* name;
  const char* resourceName;
};

// The graphic of id; never null. An id the table does not hold gives graphic 0 (kGraphicID_WIP).
const FrontEndGraphic* GetFrontEndGraphic(int32_t id);
