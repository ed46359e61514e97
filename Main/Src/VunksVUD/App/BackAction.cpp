#include "VunksVUD/App/BackAction.h"

#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

void RunFrontEndBackAction() {
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (!frontEnd) return;
  BaseScreen* screen = frontEnd->GetCurrentScreen();
  // The title screen (or a screen of a class derived from it) leaves the back key alone.
  if (screen && screen->IsOfClass(AttractScreen::StaticClass())) return;
  frontEnd->RequestBack();
}
