// The HUD manager's side of the turn timer and wind gauge: the widget it owns, made with the
// HUD's pieces, ticked with it, shown and hidden with element 2 and started over after a restore.
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/TurnTimerWidget.h"

void HudMan::CreateTimer() {
  if (!m_Timer) m_Timer = new TurnTimerWidget();
  m_Timer->Initialize();
}

void HudMan::DestroyTimer() {
  delete m_Timer;
  m_Timer = nullptr;
}

void HudMan::TickTimer(uint32_t timeMs) {
  if (m_Timer) m_Timer->Update(timeMs);
}

void HudMan::SetTimerShown(bool shown) {
  if (m_Timer) m_Timer->SetShown(shown);
}

void HudMan::RestoreTimer() {
  if (m_Timer) m_Timer->OnRestored();
}

bool HudMan::IsTimerVisible() const { return m_Timer && m_Timer->IsVisible(); }
