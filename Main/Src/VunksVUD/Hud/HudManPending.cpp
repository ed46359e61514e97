// Temporary bodies of the HUD's buttons and direction pad, labels and aim, and timer and wind,
// until their own files arrive: only the masks and bytes the rest of the HUD reads are kept.
#include "VunksVUD/Hud/HudMan.h"

// ---- timer and wind -------------------------------------------------------------------------------
bool HudMan::IsTimerVisible() const { return false; }
void HudMan::CreateTimer() {}
void HudMan::DestroyTimer() {}
void HudMan::TickTimer(uint32_t) {}
void HudMan::SetTimerShown(bool) {}
void HudMan::RestoreTimer() {}
