// Keyed trees shaped like what the asynchronous match sends: a turn state of 2,000 nodes (teams
// of vunks, their weapons, the landscape's craters) and one object of 8,192 children, for the
// benchmark and the fuzz target's seeds.
#pragma once
#include <cstdint>
#include <string>

#include "VunksVUD/Online/DataStruct.h"

namespace DataStructSamples {

constexpr uint32_t kTurnStateNodes = 2000;
constexpr uint32_t kWideChildren = 8192;

inline XString Name(const char* prefix, uint32_t i) {
  return XString((std::string(prefix) + std::to_string(i)).c_str());
}

// A turn state: a version, the settings, four teams of eight vunks with forty weapon counts, and
// the craters to make up 2,000 nodes below the root.
inline void BuildTurnState(DataStructTree& tree) {
  tree.SetInteger(7, "VE", "");
  tree.SetBoolean(true, "MT", "S");
  tree.SetInteger(90, "TS", "S");
  tree.SetString("Intermediate", "SC", "S");
  tree.SetReal("WN", "S", -0.375);
  const char* teamNames[] = {"Red \"Raiders\"", "Blue", "Green\\Grey", "Ye\xC3\xB6llow"};
  for (uint32_t t = 0; t < 4; ++t) {
    const XString team = Name("T", t);
    tree.SetString(teamNames[t], "name", team);
    tree.SetInteger(static_cast<int64_t>(t) * 0x101010, "col", team);
    for (uint32_t v = 0; v < 8; ++v) {
      const XString vunk((std::string(team.c_str()) + ".V" + std::to_string(v)).c_str());
      tree.SetInteger(100 - static_cast<int64_t>(v * 7), "H", vunk);
      tree.SetReal("X", vunk, 120.5 + t * 300 + v * 17.25);
      tree.SetReal("Y", vunk, 480.0 - v * 3.5);
      tree.SetBoolean(v % 3 == 0, "D", vunk);
      tree.SetString(Name("Vunk ", t * 8 + v), "N", vunk);
    }
    const XString weapons((std::string(team.c_str()) + ".W").c_str());
    for (uint32_t w = 0; w < 40; ++w) {
      tree.SetInteger(static_cast<int64_t>((w * 5 + t) % 9), Name("w", w), weapons);
    }
  }
  // 1 + 5 settings + 4 teams of 92 nodes = 374; the craters object and 406 craters of three
  // values give 1,625 more, and a sequence number the last.
  for (uint32_t h = 0; h < 406; ++h) {
    const XString crater((std::string("H.h") + std::to_string(h)).c_str());
    tree.SetReal("X", crater, h * 3.0);
    tree.SetReal("Y", crater, 200.0 + (h % 50));
    tree.SetReal("R", crater, 12.0 + (h % 7));
  }
  tree.SetInteger(1234, "SEQ", "");
}

inline uint32_t CountNodes(const DataStruct& node) {
  uint32_t count = 0;
  for (uint32_t i = 0; i < node.GetChildCount(); ++i) {
    count += 1 + CountNodes(*node.GetChild(i));
  }
  return count;
}

inline std::string TurnStateText() {
  DataStructTree tree;
  BuildTurnState(tree);
  std::string text;
  tree.WriteText(&text);
  return text;
}

// One object "big" of 8,192 integers named 0 to 8191.
inline void BuildWideObject(DataStructTree& tree) {
  for (uint32_t i = 0; i < kWideChildren; ++i) {
    tree.SetInteger(i, XString(static_cast<int32_t>(i)), "big");
  }
}

inline std::string WideObjectText() {
  DataStructTree tree;
  BuildWideObject(tree);
  std::string text;
  tree.WriteText(&text);
  return text;
}

}  // namespace DataStructSamples
