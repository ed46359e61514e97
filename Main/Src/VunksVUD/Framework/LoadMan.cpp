/*
 * Defines the loading-screen service, which registers itself as the current instance when
 * constructed.
 */
#include "VunksVUD/Framework/LoadMan.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(LoadMan, "LoadMan", CLSID_LoadMan, &g_VunksVUDUnit, 0);
XServiceClass LoadMan::s_Class(&s_LoadMan_Record, Service::StaticClass(), &ZelFactory<LoadMan>);

namespace {
LoadMan* g_LoadMan = nullptr;
constexpr uint32_t kLoadManUpdateMs = 40;
}  // namespace

LoadMan::LoadMan() { g_LoadMan = this; }

// Clears the pointer only if it is still this object, so a later LoadMan stays reachable.
LoadMan::~LoadMan() {
  if (g_LoadMan == this) g_LoadMan = nullptr;
}

LoadMan* LoadMan::GetInstance() { return g_LoadMan; }

void LoadMan::Show(uint32_t) {}

void LoadMan::Hide() {
  // A call made while held is dropped, not remembered: Hide must be called again after
  // SetHold(false).
  if (m_Hold || m_State == kStateHidden) return;
  m_Instance.Reset();
  m_Resource.Reset();
  m_State = kStateHidden;
}

uint32_t LoadMan::LogicUpdate(uint32_t timeMs) {
  Service::LogicUpdate(timeMs);
  return kLoadManUpdateMs;
}
