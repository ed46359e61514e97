/*
 * Pushes and closes the choose-a-card screen on the front end's stack, or hands the whole job to
 * an installed hook. Push and close look for their own hook separately.
 */
#include "VunksVUD/Ui/CardChoice.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

void CardChoice::ScreenStackPush() {
  if (s_Hooks.push) {
    s_Hooks.push();
    return;
  }
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man || s_Open || man->IsScreenOnStack(kName)) return;
  man->PushScreenStack(new FrontendMan::ScreenStack(kName, CLSID_SelectCardsScreen));
  man->ShowTopScreen();
}

void CardChoice::Dismiss() {
  if (s_Hooks.close) {
    s_Hooks.close();
    return;
  }
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  BaseScreen* current = man->GetCurrentScreen();
  // The cast runs across from BaseScreen to CardChoice and gives null for any other screen, so a
  // covering screen is never destroyed here.
  if (s_Open && current && dynamic_cast<CardChoice*>(current) == s_Open) {
    man->DestroyCurrentScreen();
    man->PopScreenStack();
    return;
  }
  // Covered (its screen destroyed until the covering one closes): the entry alone goes.
  (void)man->RemoveScreen(kName);
}
