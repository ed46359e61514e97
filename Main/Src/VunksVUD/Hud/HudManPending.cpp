// Temporary bodies of the HUD's buttons and direction pad, labels and aim, and timer and wind,
// until their own files arrive: only the masks and bytes the rest of the HUD reads are kept.
#include "VunksVUD/Hud/HudMan.h"

namespace {
bool InMatchRange(int32_t vunk) { return vunk >= 0 && vunk < static_cast<int32_t>(HudMan::kMaxVunks); }
}  // namespace

// ---- buttons and direction pad ------------------------------------------------------------------
void HudMan::SetButtonStyle(uint32_t style) { m_ButtonStyle = style; }
void HudMan::SetButtonLayout(const ButtonRect*, uint32_t) {}
void HudMan::SetDpadLayout(float, float, float) {}
void HudMan::SetButtonHighlight(uint32_t element, bool on) {
  if (element < kNumElements) m_ButtonHighlights[element] = on ? 1 : 0;
}
void HudMan::CreateButtons() {}
void HudMan::ReleaseButtons() {}
void HudMan::SetButtonShown(Button, bool) {}
void HudMan::UpdateButtons() {}
void HudMan::ResetButtons() {}
void HudMan::SetDpadShown(bool) {}
void HudMan::SetRopeArrowsShown(bool) {}
void HudMan::SetJetpackArrowsShown(bool) {}
void HudMan::PlaceDpad() {}

// ---- labels and aim -------------------------------------------------------------------------------
void HudMan::ShowVunkElement(uint32_t kind, int32_t vunk) {
  if (!InMatchRange(vunk)) return;
  if (kind == kVunkLabel) m_LabelMask |= 1u << vunk;
  if (kind == kVunkDamage) m_DamageMask |= 1u << vunk;
}
void HudMan::HideVunkElement(uint32_t kind, int32_t vunk) {
  if (!InMatchRange(vunk)) return;
  if (kind == kVunkLabel) m_LabelMask &= ~(1u << vunk);
  if (kind == kVunkDamage) m_DamageMask &= ~(1u << vunk);
}
void HudMan::ShowVunkDamage(int32_t, int32_t) {}
void HudMan::SetVunkName(const Vunk*) {}
void HudMan::RefreshVunkLabel(int32_t) {}
void HudMan::ToggleVunkLabels() {}
void HudMan::CreateLabels() {}
void HudMan::ReleaseLabels() {}
void HudMan::SetCrosshairShown(bool) {}
void HudMan::SetDotsShown(bool) {}
void HudMan::SetArrowShown(bool) {}
void HudMan::UpdatePowerGuide() {}
void HudMan::UpdateLabelCounters(uint32_t) {}
void HudMan::PlaceDots() {}
void HudMan::UpdateLabels(uint32_t) {}
void HudMan::UpdatePointer() {}
void HudMan::DrawChangedItems() {}
void HudMan::UpdateArrow() {}
void HudMan::ResetItems() {}
void HudMan::ResetDisplayedHealth() {}

// ---- timer and wind -------------------------------------------------------------------------------
bool HudMan::IsTimerVisible() const { return false; }
void HudMan::CreateTimer() {}
void HudMan::DestroyTimer() {}
void HudMan::TickTimer(uint32_t) {}
void HudMan::SetTimerShown(bool) {}
void HudMan::RestoreTimer() {}
