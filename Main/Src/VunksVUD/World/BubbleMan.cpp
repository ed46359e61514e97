#include "VunksVUD/World/BubbleMan.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(BubbleMan, "BubbleMan", CLSID_BubbleMan, &g_VunksVUDUnit, 0);
XEntityClass BubbleMan::s_Class(&s_BubbleMan_Record, CustomDraw::StaticClass(), &ZelFactory<BubbleMan>);

BubbleMan::BubbleMan() { s_Instance = this; }
BubbleMan::~BubbleMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

// Graphic updates only.
uint32_t BubbleMan::GetUpdateType() { return 4; }
