/*
 * Holds team and creature counts to their limits, maps team colour numbers to names and colour
 * sets, and gives the health controls' records their defaults.
 */
#include "VunksVUD/Hud/TeamHealth.h"

#include <algorithm>

#include "XBase/XLog.h"

namespace {
// A count equal to the limit passes unchanged; each call with a larger one logs a warning.
uint32_t Held(uint32_t count, uint32_t most, const char* what) {
  if (count <= most) return count;
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamHealth: %u %s held to %u\n", count, what, most);
  return most;
}
}  // namespace

uint32_t TeamHealth::HeldVunkCount() const { return Held(vunkCount, kMaxVunks, "creatures"); }

uint32_t TeamHealth::HeldTeamCount(uint32_t count) { return Held(count, kMaxTeams, "teams"); }

const char* TeamHealth::ColourName(uint32_t colourIndex) {
  static const char* const kNames[] = {"Red", "Blue", "Green", "Yellow"};
  return colourIndex >= 1 && colourIndex <= 4 ? kNames[colourIndex - 1] : nullptr;
}

// Colours 1 to 4 give sets 20 to 23; 0 or anything above 4 has no name and falls back to white.
int32_t TeamHealth::ColourSetOf(uint32_t colourIndex) {
  constexpr int32_t kTeamColourSetBase = 19;
  return ColourName(colourIndex) ? static_cast<int32_t>(colourIndex) + kTeamColourSetBase : kColourSet_EverythingWhite;
}

void ScreenControlStruct_Healthbar::Reset() {
  BaseScreenControlStruct::Reset();
  teamSlot = 0;
  teamName = nullptr;
  flagId = 0;
  typeCode = kControl_Healthbar;
}

void ScreenControlStruct_TeamHealths::Reset() {
  // The base reset comes first so that the values set below it stand.
  BaseScreenControlStruct::Reset();
  std::fill(std::begin(teams), std::end(teams), TeamHealth{});
  teamCount = 0;
  boxStyle = 0;
  typeCode = kControl_TeamHealths;
}
