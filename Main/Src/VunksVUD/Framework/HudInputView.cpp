/*
 * Keeps one uncounted pointer to the current HUD.
 */
#include "VunksVUD/Framework/HudInputView.h"

namespace {
IHudInputView* g_Hud = nullptr;
}  // namespace

IHudInputView* IHudInputView::Get() { return g_Hud; }

void IHudInputView::Install(IHudInputView* view) { g_Hud = view; }

// An older HUD removed after its successor was installed leaves the successor in place.
void IHudInputView::Remove(IHudInputView* view) {
  if (g_Hud == view) g_Hud = nullptr;
}
