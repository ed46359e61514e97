#include "VunksVUD/App/BackAction.h"

#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

void RunFrontEndBackAction() {
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (!frontEnd) return;
  BaseScreen* screen = frontEnd->GetCurrentScreen();
  if (screen && dynamic_cast<AttractScreen*>(screen)) return;
  frontEnd->RequestBack();
}
