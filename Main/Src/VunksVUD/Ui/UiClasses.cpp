#include "VunksVUD/Ui/UiClasses.h"

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FadeMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GenericScreen.h"

void RegisterFrontEndClasses() {
  ZelRegisterClass(FrontendMan::StaticClass());
  ZelRegisterClass(BaseScreen::StaticClass());
  ZelRegisterClass(GenericScreen::StaticClass());
  ZelRegisterClass(FadeMan::StaticClass());
}
