/*
 * Runs a full-screen dimming overlay as a four-state machine driven by posted requests.
 * GraphicUpdate takes the pending request, lets FadeIn or FadeOut start a clip, and polls that
 * clip to move from a fading state to its settled one. Initialize must have made the overlay
 * first; without it no state changes and a request simply waits.
 */
#include "VunksVUD/Hud/ScreenGloomMan.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(ScreenGloomMan, "ScreenGloomMan", CLSID_ScreenGloomMan, &g_VunksVUDUnit, 0);
XEntityClass ScreenGloomMan::s_Class(&s_ScreenGloomMan_Record, BaseManager::StaticClass(),
                                     &ZelFactory<ScreenGloomMan>);

namespace {
constexpr const char* kResourceName = "GloomFader";
}  // namespace

ScreenGloomMan::ScreenGloomMan() : m_Clip(-1), m_Pending(kNoRequest), m_State(kFadedOut) { s_Instance = this; }

// Clears the global pointer only if it is still this object's, so destroying an older dimmer
// leaves a newer one reachable.
ScreenGloomMan::~ScreenGloomMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

const char* ScreenGloomMan::StateName(State state) {
  switch (state) {
    case kFadingIn: return "kFadingIn";
    case kFadedIn: return "kFadedIn";
    case kFadingOut: return "kFadingOut";
    case kFadedOut: return "kFadedOut";
  }
  return "?";
}

void ScreenGloomMan::Initialize() {
  BaseManager::Initialize();
  m_Overlay = nullptr;
  IXResourceInstance* created = nullptr;
  if (GrmCreateInstance(kResourceName, &created, kSceneBin, 0) >= 0 && created) {
    // The overlay pointer takes hold before the creation reference is released. A resource that is
    // not a mesh is just released, and the dimmer then works as if it had none.
    if (created->GetType() == kResourceTypeMesh) m_Overlay = static_cast<XMeshInstance*>(created);
    created->Release();
  }
  if (XMeshInstance* overlay = m_Overlay.Get()) {
    overlay->SetPosition(ScaleToDisplayX(240.0f), ScaleToDisplayY(144.0f), 23.0f, false);
    // One scale, taken from the display's height, serves all three axes, so the overlay keeps its
    // proportions.
    const float s = ScaleToDisplayY(0.6f);
    overlay->SetScale(s, s, s, false);
    overlay->SetVisible(false);
  }
  m_Pending = kNoRequest;
  SetState(kFadedOut);
}

uint32_t ScreenGloomMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  // Its logic update does nothing: the logic pass may leave it out.
  SetWalkIdle(true);
  return 20;
}

uint32_t ScreenGloomMan::GetUpdateType() { return 6; }

uint32_t ScreenGloomMan::GraphicUpdate(uint32_t timeMs) {
  BaseManager::GraphicUpdate(timeMs);
  XMeshInstance* overlay = m_Overlay.Get();
  if (!overlay) return 0;  // the request stays pending
  if (m_Pending == kRequestFadeOut)
    FadeOut();
  else if (m_Pending == kRequestFadeIn)
    FadeIn();
  // Cleared even when the fade was refused as already under way. If a fade out and then a fade in
  // are posted before one update, only the fade in is seen; from kFadedIn it changes nothing, so
  // the screen stays dim without a flicker.
  m_Pending = kNoRequest;
  // The overlay is hidden only once its clip has ended; hiding it when the fade starts would cut
  // the clip off.
  if (m_State == kFadingOut && !overlay->IsAnimPlaying(m_Clip)) {
    overlay->SetVisible(false);
    SetState(kFadedOut);
  } else if (m_State == kFadingIn && !overlay->IsAnimPlaying(m_Clip)) {
    SetState(kFadedIn);
  }
  return 0;
}

void ScreenGloomMan::CleanUp() {
  m_Overlay = nullptr;
  BaseManager::CleanUp();
}

// A running fade out does not block this: the "In" clip starts at once and its id replaces the one
// GraphicUpdate polls.
void ScreenGloomMan::FadeIn() {
  XMeshInstance* overlay = m_Overlay.Get();
  if (!overlay) return;
  if (m_State == kFadingIn || m_State == kFadedIn) {
    ZelLogDebugLine("ScreenGloomMan::FadeIn - already fading/faded in\n");
    return;
  }
  overlay->PlayAnim("In", &m_Clip, false);
  overlay->SetVisible(true);
  SetState(kFadingIn);
}

void ScreenGloomMan::FadeOut() {
  XMeshInstance* overlay = m_Overlay.Get();
  if (!overlay) return;
  if (m_State == kFadingOut || m_State == kFadedOut) {
    ZelLogDebugLine("ScreenGloomMan::FadeOut - already fading/faded out\n");
    return;
  }
  overlay->PlayAnim("Out", &m_Clip, false);
  SetState(kFadingOut);
}

void ScreenGloomMan::SetState(State state) {
  m_State = state;
  ZelLogDebugLine("ScreenGloomMan::SetState - %s\n", StateName(state));
}
