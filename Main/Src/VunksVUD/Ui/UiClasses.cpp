#include "VunksVUD/Ui/UiClasses.h"

#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/EdgeCollectionEntity.h"
#include "VunksVUD/Ui/FadeMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"

void RegisterFrontEndClasses() {
  ZelRegisterClass(FrontendMan::StaticClass());
  ZelRegisterClass(BaseScreen::StaticClass());
  ZelRegisterClass(GenericScreen::StaticClass());
  ZelRegisterClass(FadeMan::StaticClass());
  ZelRegisterClass(EdgeCollectionEntity::StaticClass());
  ZelRegisterClass(BaseWindow::StaticClass());
  ZelRegisterClass(RootWindow::StaticClass());
  ZelRegisterClass(Q7_StaticGraphic::StaticClass());
  ZelRegisterClass(BasePanel::StaticClass());
}
