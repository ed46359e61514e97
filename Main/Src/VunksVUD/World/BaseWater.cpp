#include "VunksVUD/World/BaseWater.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(BaseWater, "BaseWater", CLSID_BaseWater, &g_VunksVUDUnit, 0);
XEntityClass BaseWater::s_Class(&s_BaseWater_Record, CustomDraw::StaticClass(), &ZelFactory<BaseWater>);

BaseWater::BaseWater() { s_Instance = this; }
BaseWater::~BaseWater() {
  if (s_Instance == this) s_Instance = nullptr;
}
