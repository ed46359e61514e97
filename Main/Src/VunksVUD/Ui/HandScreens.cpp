/*
 * Both pushes go through one helper that first adds the screen-stack entry and then shows the top
 * one, so the order of the calls matters.
 */
#include "VunksVUD/Ui/HandScreens.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/FrontendMan.h"

namespace {
void PushAndShow(const char* name, const _ZELGUID& clsid) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushScreenStack(new FrontendMan::ScreenStack(name, clsid));
  man->ShowTopScreen();
}
}  // namespace

void HandScreen::PushSelectHand() { PushAndShow(kSelectName, CLSID_SelectHandScreen); }

void HandScreen::PushRandomHand() { PushAndShow(kRandomName, CLSID_RandomHandScreen); }
