// The game's holder of render objects that outlive a screen: up to three counted references,
// empty at start, and the three hooks the game flow calls when it starts, enters a match from
// the front end and goes back to the front end. One static object for the whole run; at exit it
// lets go of whatever it still holds.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"

class RenderTargetHolder {
 public:
  static constexpr uint32_t kSlots = 3;
  // The scene bins whose preparation callbacks a match leaves behind.
  static constexpr uint32_t kClearedSceneBins[2] = {0, 14};

  // Nothing to do.
  static void OnGameFlowStart();
  // Refreshes the device information.
  static void OnEnterGame();
  // Clears the render manager's scene-preparation callbacks of bins 0 and 14 and lets go of
  // the second and third references.
  static void OnLeaveGame();

  // The held references (no reference added by the read).
  static ZelIUnknown* Get(uint32_t slot);
  static void Set(uint32_t slot, ZelIUnknown* object);

 private:
  static ZelPtr<ZelIUnknown>& Slot(uint32_t slot);
};
