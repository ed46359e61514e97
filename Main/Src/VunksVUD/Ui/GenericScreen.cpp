#include "VunksVUD/Ui/GenericScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(GenericScreen, "GenericScreen", CLSID_GenericScreen, &g_VunksVUDUnit, 0);
XEntityClass GenericScreen::s_Class(&s_GenericScreen_Record, BaseScreen::StaticClass(), &ZelFactory<GenericScreen>);
