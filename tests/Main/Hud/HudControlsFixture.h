// The headless match of the HUD's buttons and labels tests: the match fixture's HUD set up again
// over in-memory stand-ins of every picture and mesh the buttons, the movement controls and the
// Vunk markers ask for (each sprite set 16 x 16, the locator mesh with "On", "Off" and
// "locator1", the arrow with "PlayArrow" and its node, the aim dots with "Default"), on the
// 480 x 320 design display, with the engine clock held by the case.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Hud/HudMan.h"

namespace HudTest {

// Every resource the HUD's controls and markers name, but those in leave (a missing bundle
// entry); loaded under a bundle of its own, replaced by the next call.
void LoadControlResources(const std::vector<std::string>& leave = {});
void UnloadControlResources();

class HudControlsWorld : public MatchTest::MatchWorld {
 protected:
  void SetUp() override;
  void TearDown() override;
  HudMan& Hud() { return *HudMan::GetInstance(); }
  const HudControls& Controls() { return Hud().GetControls(); }
  const HudLabels& Labels() { return Hud().GetLabels(); }
  const HudButton& Button(HudMan::Button b) { return Controls().buttons[b]; }
  // One HUD logic update 20 ms on, then n graphics updates.
  void Tick(uint32_t graphics = 1);
  uint32_t now = 1000;
  // The engine clock the arrow reads (ms).
  static uint64_t s_Clock;
};

}  // namespace HudTest
