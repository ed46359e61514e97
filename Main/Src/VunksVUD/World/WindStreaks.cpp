#include "VunksVUD/World/WindStreaks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VunksVUD/World/MatchWind.h"
#include "XBase/XRandom.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

namespace {
constexpr float kCalm = 0.00001f;
constexpr int32_t kNoClip = -1;
}  // namespace

WindStreaks::WindStreaks() {
  for (int32_t& clip : m_Clips) clip = kNoClip;
}
WindStreaks::~WindStreaks() = default;

void WindStreaks::Load() {
  for (uint32_t i = 0; i < kStreaks; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "wind%02u", (i % 5) + 1);
    IXResourceInstance* made = nullptr;
    m_Meshes[i].Reset();
    if (GrmCreateInstance(name, &made, 255, 0) >= 0 && made) {
      if (made->GetType() == kResourceTypeMesh)
        m_Meshes[i].Attach(static_cast<XMeshInstance*>(made));
      else
        made->Release();
    }
    m_Clips[i] = kNoClip;
    if (m_Meshes[i]) {
      // The streaks share their scene with the HUD's first pieces (the timer and wind gauge),
      // which stand in the same plane: in it the shapes met first are drawn first. At the front
      // of the scene, whenever the backdrop is built, a streak passes under the HUD.
      m_Meshes[i]->SetSceneOrder(0);
      // Nothing shows until its clip starts: a mesh's first frame would stand still on the view.
      m_Meshes[i]->SetVisible(false);
    }
  }
  m_Scale = XVector3{kScale, kScale, kScale};
  m_RangeX = ScaleToDisplayY(450.0f);
  m_RangeY = ScaleToDisplayY(300.0f);
}

void WindStreaks::Release() {
  for (uint32_t i = 0; i < kStreaks; ++i) {
    m_Meshes[i].Reset();
    m_Clips[i] = kNoClip;
  }
}

bool WindStreaks::IsBusy(uint32_t i) {
  return m_Clips[i] != kNoClip && m_Meshes[i] && !m_Meshes[i]->IsAnimFinished(m_Clips[i]);
}

uint32_t WindStreaks::CountPlaying() {
  uint32_t n = 0;
  for (uint32_t i = 0; i < kStreaks; ++i) n += IsBusy(i) ? 1 : 0;
  return n;
}

void WindStreaks::Update() {
  // A streak whose clip has ended is hidden until it starts again, whatever the wind does now:
  // its last frame would otherwise hang on the view.
  for (uint32_t i = 0; i < kStreaks; ++i) {
    if (m_Clips[i] == kNoClip || !m_Meshes[i] || IsBusy(i)) continue;
    m_Meshes[i]->SetVisible(false);
    m_Clips[i] = kNoClip;
  }
  const float w = GetMatchWind();
  if (w < -kCalm)
    m_Scale.x = m_Scale.y = -kScale;
  else if (w > kCalm)
    m_Scale.x = m_Scale.y = kScale;
  else
    return;  // calm: nothing starts
  m_Scale.x = ScaleToDisplayY(m_Scale.x);
  m_Scale.y = ScaleToDisplayY(m_Scale.y);
  const uint32_t n = std::min<uint32_t>(kStreaks, static_cast<uint32_t>(16.0f * std::fabs(w)));
  for (uint32_t i = 0; i < n; ++i) {
    // A streak that still has its clip is busy: those whose clip had ended lost it above, and
    // nothing has moved a clip on since.
    if (!m_Meshes[i] || m_Clips[i] != kNoClip) continue;
    const float r1 = ZelLocalRandFloat(), r2 = ZelLocalRandFloat(), r3 = ZelLocalRandFloat();
    XMeshInstance* mesh = m_Meshes[i].Get();
    mesh->SetPosition(r1 * m_RangeX, r2 * m_RangeY, 0.0f, false);
    mesh->SetScale(m_Scale.x, m_Scale.y, m_Scale.z, false);
    int32_t handle = kNoClip;
    if (mesh->PlayAnimByIndex(0, &handle, false, false, r3 + 0.5f) < 0)
      handle = kNoClip;
    else if (handle == kNoClip)
      handle = 0;  // a cut-out clip gives no handle; its mesh answers whether it still plays
    m_Clips[i] = handle;
    if (handle != kNoClip) mesh->SetVisible(true);
    return;  // one a tick
  }
}
