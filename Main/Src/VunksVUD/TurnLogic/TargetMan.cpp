#include "VunksVUD/TurnLogic/TargetMan.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(TargetMan, "TargetMan", CLSID_TargetMan, &g_VunksVUDUnit, 0);
XEntityClass TargetMan::s_Class(&s_TargetMan_Record, BaseManager::StaticClass(), &ZelFactory<TargetMan>);

namespace {
TargetMan* g_TargetMan = nullptr;
}  // namespace

TargetMan::TargetMan() { g_TargetMan = this; }

TargetMan::~TargetMan() {
  if (g_TargetMan == this) g_TargetMan = nullptr;
}

TargetMan* TargetMan::GetInstance() { return g_TargetMan; }

uint32_t TargetMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  return 20;
}

void TargetMan::Initialize() {
  m_MarkerFlags = 0;
  m_LastResult = kPadGoOn;
}

void TargetMan::CleanUp() {}

bool TargetMan::BeginTargeting() {
  ++m_Begins;
  m_MarkerFlags |= kFlagActive;
  return true;
}

bool TargetMan::BeginAtViewCentre() { return BeginTargeting(); }

uint32_t TargetMan::HandlePad(const PadState&) {
  ++m_Pads;
  m_LastResult = IsActive() ? kPadGoOn : kPadMissing;
  return m_LastResult;
}

void TargetMan::HideMarkers() {
  ++m_Hides;
  m_MarkerFlags &= ~kFlagActive;
  m_LastResult = kPadGoOn;
}

void TargetMan::SetReticleColour(float r, float g, float b, float a) {
  m_Colour[0] = r;
  m_Colour[1] = g;
  m_Colour[2] = b;
  m_Colour[3] = a;
}
