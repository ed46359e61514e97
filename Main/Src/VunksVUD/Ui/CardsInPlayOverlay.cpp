/*
 * Opens the cards-in-play overlay, but only after checking that none is open and that its class is
 * registered as a kind of screen.
 */
#include "VunksVUD/Ui/CardsInPlayOverlay.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"

void CardsInPlayOverlay::ScreenStackPush() {
  // Counted before the tests, so refused pushes count too.
  ++s_Requests;
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man || IsOpen()) return;
  const ZelClass* cls = Zelmo::GetInstance() ? Zelmo::GetInstance()->FindClass(CLSID_CardsInPlayScreen) : nullptr;
  if (!cls || !cls->IsKindOf(BaseScreen::StaticClass())) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "CardsInPlayScreen: the screen is not built: not shown\n");
    return;
  }
  // Reset only once the push goes ahead; a refused one leaves the open overlay's cell alone.
  s_RememberedCell = -1;
  man->PushScreenStack(new FrontendMan::ScreenStack(kName, CLSID_CardsInPlayScreen));
  man->ShowTopScreen();
}

bool CardsInPlayOverlay::IsOpen() {
  if (s_Open) return true;
  const FrontendMan* man = FrontendMan::GetInstance();
  return man && man->IsScreenOnStack(kName);
}
