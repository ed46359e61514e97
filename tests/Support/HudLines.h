// What the match HUD's commentary holds, for tests of the code that queues lines.
#pragma once
#include <string>
#include <vector>

#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudMan.h"

namespace HudLines {

// The lines waiting in the HUD's commentary queue (at most four), oldest first.
inline std::vector<std::string> Waiting(const HudMan& hud) {
  std::vector<std::string> lines;
  const HudCommentary& c = hud.GetCommentary();
  for (uint32_t i = 0; i < c.GetCount(); ++i) lines.emplace_back(c.GetWaitingLine(i).c_str());
  return lines;
}

// The newest waiting line, empty when none waits.
inline std::string Last(const HudMan& hud) {
  const std::vector<std::string> lines = Waiting(hud);
  return lines.empty() ? std::string() : lines.back();
}

// Whether line is one of the five random lines of the text-key stem (e.g. "Com.CrateDrop.").
inline bool IsLineOf(const std::string& line, const char* stem) {
  for (int n = 1; n <= 5; ++n)
    if (line == TextMan::Localise((std::string(stem) + std::to_string(n)).c_str()).c_str()) return true;
  return false;
}

// Whether line is one of the 19 drowning lines naming the Vunk.
inline bool IsDrowningLineOf(const std::string& line, const char* name) {
  for (int n = 1; n <= 19; ++n) {
    const XString text = TextMan::Localise(("Com.WaterDeath." + std::to_string(n)).c_str());
    if (line == TextMan::ReplaceToken(text.c_str(), "VunkName", name).c_str()) return true;
  }
  return false;
}

}  // namespace HudLines
