/*
 * Runs a small state machine over one mesh instance: StartFadeIn and StartFadeOut choose a fade
 * and reset its progress, and Update advances the progress and writes it as the time of the
 * matching clip. Create must succeed first, since the fade methods and Hide return at once without
 * an instance. An instance that is not a mesh still goes through the states and visibility
 * changes, with SetClip doing nothing.
 */
#include "VunksVUD/Ui/ScreenDarken.h"

#include <algorithm>

#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

ScreenDarken* ScreenDarken::Get() {
  if (!s_Instance) s_Instance = new ScreenDarken;
  return s_Instance;
}

void ScreenDarken::DestroyInstance() {
  delete s_Instance;
  s_Instance = nullptr;
}

ScreenDarken::~ScreenDarken() {
  m_Mesh = nullptr;
  m_Instance.Reset();
}

void ScreenDarken::SetClip(int32_t clip, float time, float weight) {
  if (m_Mesh && clip >= 0) m_Mesh->SetAnimTime(static_cast<uint32_t>(clip), time, weight);
}

void ScreenDarken::Create() {
  if (m_Created) return;
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("ScreenDarken", &made, kSceneBin, 0) < 0 || !made) return;
  m_Instance.Attach(made);
  if (made->GetType() == kResourceTypeMesh) m_Mesh = static_cast<XMeshInstance*>(made);
  m_Instance->SetPosition(XVector3{GetHalfDisplayWidth(), GetHalfDisplayHeight(), 0}, false);
  m_Instance->SetScale(XVector3{1, 1, 1}, false);
  m_Instance->SetVisibility(false);
  if (m_Mesh) {
    if (m_Mesh->GetAnimIndex("Base", &m_BaseClip) < 0) m_BaseClip = -1;
    if (m_Mesh->GetAnimIndex("FadeIn", &m_FadeInClip) < 0) m_FadeInClip = -1;
    if (m_Mesh->GetAnimIndex("FadeOut", &m_FadeOutClip) < 0) m_FadeOutClip = -1;
  }
  SetClip(m_BaseClip, 1.0f, 1.0f);
  SetClip(m_FadeInClip, 0, 0);
  SetClip(m_FadeOutClip, 0, 0);
  m_State = kIdle;
  m_Created = true;
}

void ScreenDarken::StartFadeIn() {
  if (!m_Instance) return;
  m_State = kDarkening;
  m_Instance->SetVisibility(true);
  m_Progress = 0;
  SetClip(m_FadeOutClip, 0, 1.0f);
}

void ScreenDarken::StartFadeOut(bool immediate) {
  if (!m_Instance) return;
  m_State = kClearing;
  m_Progress = 0;
  SetClip(m_FadeInClip, 0, 1.0f);
  if (!immediate) return;
  // A progress of 1.0 is already past kFadeOutEnd, so the one Update below clamps it to 0.9, ends
  // the fade and hides the mesh.
  m_Progress = 1.0f;
  Update();
}

void ScreenDarken::Update() {
  if (!m_Instance) return;
  if (m_State == kClearing) {
    // Clamping makes the progress land exactly on the end value, which the equality test below
    // relies on; 0.9 at 0.04 a step takes 23 updates.
    m_Progress = std::min(m_Progress + kStep, kFadeOutEnd);
    SetClip(m_FadeOutClip, m_Progress, 1.0f);
    if (m_Progress == kFadeOutEnd) {
      m_State = kIdle;
      m_Instance->SetVisibility(false);
    }
  } else if (m_State == kDarkening) {
    m_Progress = std::min(m_Progress + kStep, kFadeInEnd);
    SetClip(m_FadeInClip, m_Progress, 1.0f);
    if (m_Progress == kFadeInEnd) m_State = kDark;
  }
}

void ScreenDarken::Hide() {
  if (!m_Instance) return;
  m_State = kIdle;
  m_Instance->SetVisibility(false);
}
