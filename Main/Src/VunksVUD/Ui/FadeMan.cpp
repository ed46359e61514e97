/*
 * Registers the fade service with the engine and keeps its latest instance behind a file-level
 * pointer; fade requests only store values that the getters give back.
 */
#include "VunksVUD/Ui/FadeMan.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(FadeMan, "FadeMan", CLSID_FadeMan, &g_VunksVUDUnit, 0);
XServiceClass FadeMan::s_Class(&s_FadeMan_Record, Service::StaticClass(), &ZelFactory<FadeMan>);

namespace {
FadeMan* g_FadeMan = nullptr;
constexpr uint32_t kFadeTickMs = 20;
}  // namespace

FadeMan::FadeMan() { g_FadeMan = this; }

FadeMan::~FadeMan() {
  // A later instance may own the pointer by now, so only its own entry is cleared.
  if (g_FadeMan == this) g_FadeMan = nullptr;
}

FadeMan* FadeMan::GetInstance() { return g_FadeMan; }

void FadeMan::StartFade(int32_t kind, int32_t, bool fast, float rate) {
  m_Kind = kind;
  // With rate 2 the step is 0.04 a tick, or 0.03 when fast is false.
  m_Step = rate * static_cast<float>(kFadeTickMs) / 1000.0f;
  if (!fast) m_Step *= 0.75f;
  m_Finished = false;
  if (kind == kFadeIn) m_Alpha = 1.0f;
  if (kind == kFadeOut) m_Alpha = 0.0f;
}

void FadeMan::StopFade() {
  m_Finished = true;
  m_Step = 0.0f;
}

uint32_t FadeMan::LogicUpdate(uint32_t) { return kFadeTickMs; }

uint32_t FadeMan::GetUpdateType() { return kTaskWantsLogic; }
