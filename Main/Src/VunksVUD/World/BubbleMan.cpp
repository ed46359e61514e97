#include "VunksVUD/World/BubbleMan.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsWater.h"

ZEL_CLASS_RECORD(BubbleMan, "BubbleMan", CLSID_BubbleMan, &g_VunksVUDUnit, 0);
XEntityClass BubbleMan::s_Class(&s_BubbleMan_Record, CustomDraw::StaticClass(), &ZelFactory<BubbleMan>);

namespace {
// The physics' way to the bubbles.
void AddBubbleToInstance(float x, float y) {
  if (BubbleMan* bubbles = BubbleMan::GetInstance()) bubbles->AddBubble(x, y);
}
}  // namespace

BubbleMan::BubbleMan() {
  s_Instance = this;
  PhysicsWater::addBubble = &AddBubbleToInstance;
}
BubbleMan::~BubbleMan() {
  if (s_Instance != this) return;
  s_Instance = nullptr;
  PhysicsWater::addBubble = nullptr;
}

// Graphic updates only.
uint32_t BubbleMan::GetUpdateType() { return 4; }
