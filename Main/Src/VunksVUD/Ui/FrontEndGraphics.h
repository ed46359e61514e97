// The front end's graphics, found by name.
// Stand-in until the graphics table exists: each name gets a running id on its first look-up
// (0 for "kGraphicID_WIP", the graphic shown while the real one is missing); -1 for no name.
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
