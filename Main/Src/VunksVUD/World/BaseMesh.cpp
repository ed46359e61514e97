#include "VunksVUD/World/BaseMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(BaseMesh, "BaseMesh", CLSID_BaseMesh, &g_VunksVUDUnit, 0);
XEntityClass BaseMesh::s_Class(&s_BaseMesh_Record, BaseEntity::StaticClass(), &ZelFactory<BaseMesh>);

namespace {

// The themed meshes with a high-end and a light variant.
constexpr const char* kThemedMeshes[] = {"Manhattan", "Medieval", "Sport"};
// Wraps of a looping clip done by subtraction before the rest is taken at once.
constexpr uint32_t kMaxWrapSteps = 64;

XMeshInstance* NewMeshInstance(const char* name, int32_t sceneBin) {
  IXResourceInstance* created = nullptr;
  if (GrmCreateInstance(name, &created, sceneBin, 0) < 0 || !created) return nullptr;
  if (created->GetType() != kResourceTypeMesh) {
    created->Release();
    return nullptr;
  }
  return static_cast<XMeshInstance*>(created);
}

}  // namespace

BaseMesh::BaseMesh() {
  // Fields that no operation writes keep the task allocator's fill, also for a mesh that was
  // not made by it.
  std::memset(m_Reserved, kTaskFillByte, sizeof(m_Reserved));
  std::memset(m_Name, kTaskFillByte, sizeof(m_Name));
}

BaseMesh::~BaseMesh() = default;

uint32_t BaseMesh::GetUpdateType() { return 6; }
uint32_t BaseMesh::GraphicUpdate(uint32_t) {
  FlushPose();
  return 0;
}

void BaseMesh::FlushPose() const {
  if (!m_PosePending) return;
  m_PosePending = false;
  if (m_Instance) m_Instance->SetAnimTime(static_cast<uint32_t>(m_PendingClip), m_PendingTime, 1.0f);
}

void BaseMesh::Wake() {
  m_LastUpdate = LastUpdate();
  SetWalkIdle(false);
}

void BaseMesh::SetTickClock(bool on) {
  Wake();
  m_TickClock = on ? 1 : 0;
}

void BaseMesh::Initialize() {
  m_Name[0] = '\0';
  m_Flags = 0;
  m_PlayMode = 0;
  m_CurrentAnim = kNoClip;
  m_AnimTime = m_Speed = m_AnimLength = 0.0f;
  m_LastUpdate = 0;
  m_Looped = 0;
  m_TickClock = 0;
  m_IdleAnim = 0;
  m_Scale = 1.0f;
  m_PreviousAnim = kNoClip;
  m_SavedName[0] = '\0';
  m_SavedLoaded = 0;
}

void BaseMesh::CleanUp() {
  // Out of the tree, the mesh keeps the time it stands at.
  Wake();
}

void BaseMesh::SetMeshName(const char* name) {
  Wake();
  m_Flags = (m_Flags | kFlagNamed) & ~kFlagDisplayHeightScale;
  m_IdleAnim = kIdleNotLookedUp;
  m_TickClock = 0;
  m_Scale = 1.0f;
  if (m_Flags & kFlagLoaded) ReleaseInstance();
  const size_t n = name ? std::min<size_t>(std::strlen(name), kNameSize - 1) : 0;
  if (n) std::memcpy(m_Name, name, n);
  m_Name[n] = '\0';
  SetPaused(true);
}

XMeshInstance* BaseMesh::CreateMeshInstance(const char* name, int32_t sceneBin, bool lowGraphics, bool highEnd) {
  if (lowGraphics) {
    for (const char* themed : kThemedMeshes) {
      if (std::strcmp(name, themed) != 0) continue;
      XString variant;
      variant.Format("%s%s", name, highEnd ? "HiFi" : "Lite");
      if (XMeshInstance* instance = NewMeshInstance(variant.c_str(), sceneBin)) return instance;
      break;
    }
  }
  return NewMeshInstance(name, sceneBin);
}

void BaseMesh::LoadMesh(int32_t sceneBin) {
  if (m_Flags & kFlagLoaded) return;
  Wake();
  const bool highEnd = CommonGameData::IsHighEndDevice();
  bool lowGraphics = SaveDictionaryStore::GetInstance()->GetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX");
  const NetworkMan* net = NetworkMan::GetInstance();
  if (!(net && net->IsFlagSet(0)) && !highEnd) lowGraphics = true;
  XMeshInstance* instance = CreateMeshInstance(m_Name, sceneBin, lowGraphics, highEnd);
  if (!instance) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BaseMesh: the mesh \"%s\" cannot be created\n", m_Name);
    return;
  }
  FlushPose();
  m_Instance.Attach(instance);
  instance->SetPosition(0.0f, 0.0f, 0.0f, false);
  instance->SetOrientation(0.0f, 0.0f, 0.0f, false);
  const float scale = GetDrawnScale();
  instance->SetScale(scale, scale, scale, false);
  // The clip's clock starts now, on the clock the mesh runs on.
  m_LastUpdate = m_TickClock ? TaskMan::CurrentTickClock() : TaskMan::CurrentGameTime();
  m_Flags |= kFlagLoaded;
  PlayIdleAnimation();
  SetPaused(false);
}

void BaseMesh::ClearClip() {
  m_PreviousAnim = m_CurrentAnim;
  m_CurrentAnim = kNoClip;
  m_AnimTime = m_Speed = m_AnimLength = 0.0f;
  m_Looped = 0;
}

void BaseMesh::ReleaseInstance() {
  Wake();
  ClearClip();
  FlushPose();
  m_Instance.Reset();
  m_Flags &= ~kFlagLoaded;
  SetPaused(true);
}

void BaseMesh::UnloadMesh() {
  if (m_Flags & kFlagLoaded) ReleaseInstance();
}

void BaseMesh::PlayAnimation(int32_t clip, bool loop, float speed, float startTime) {
  if (!m_Instance || clip == kNoClip) return;
  Wake();
  FlushPose();
  // A clip already replaced (one that has just ended, or one replaced since the last update) is
  // to be taken out of the pose at the next update; the clip replaced now takes that place, so
  // the one before is taken out now, or it would stay posed under every clip after it.
  if (m_PreviousAnim != kNoClip && m_PreviousAnim != m_CurrentAnim && m_PreviousAnim != clip)
    m_Instance->SetAnimWeight(static_cast<uint32_t>(m_PreviousAnim), 0.0f);
  m_PreviousAnim = m_CurrentAnim;
  m_CurrentAnim = clip;
  m_AnimTime = startTime;
  m_Speed = speed;
  m_AnimLength = m_Instance->GetAnimLength(static_cast<uint32_t>(clip));
  m_Looped = 0;
  m_PlayMode = loop ? kPlayLoops : 0;
}

void BaseMesh::StopAnimation(bool playIdle) {
  Wake();
  ClearClip();
  if (playIdle) PlayIdleAnimation();
}

void BaseMesh::PlayIdleAnimation() {
  if (!m_Instance || m_IdleAnim == kNoIdleClip) return;
  FlushPose();
  if (m_IdleAnim == kIdleNotLookedUp) {
    // Most meshes have neither clip: probing for the default is no failed look-up.
    int32_t clip = m_Instance->FindOptionalAnim("Breathe");
    if (clip == kNoClip) clip = m_Instance->FindOptionalAnim("Base");
    m_IdleAnim = clip == kNoClip ? kNoIdleClip : clip;
    if (m_IdleAnim == kNoIdleClip) return;
  }
  m_Instance->PlayAnimByIndex(static_cast<uint32_t>(m_IdleAnim), nullptr, false);
}

int32_t BaseMesh::FindAnimation(const char* name) const {
  int32_t clip = kNoClip;
  // An empty name (a weapon record's animation it does not have) names no clip: it is not
  // looked up, so it is no failed look-up of the mesh's content.
  if (!name || !*name) return kNoClip;
  if (!m_Instance) return kNoClip;
  FlushPose();
  if (m_Instance->GetAnimIndex(name, &clip) < 0) return kNoClip;
  return clip;
}

float BaseMesh::GetAnimationLength(int32_t clip) const {
  FlushPose();
  return m_Instance ? m_Instance->GetAnimLength(static_cast<uint32_t>(clip)) : 0.0f;
}

bool BaseMesh::HasLooped() {
  if (!(m_PlayMode & kPlayLoops)) return false;
  const bool looped = m_Looped != 0;
  m_Looped = 0;
  return looped;
}

void BaseMesh::ShowClipEnd(int32_t clip) {
  FlushPose();
  if (m_Instance && clip != kNoClip) m_Instance->SetAnimTime(static_cast<uint32_t>(clip), GetAnimationLength(clip), 1.0f);
}

void BaseMesh::SetAnimationTime(float time, bool hold) {
  m_AnimTime = time;
  if (hold) m_Speed = 0.0f;
}

void BaseMesh::SetScale(float scale) {
  m_Scale = scale;
  m_Flags &= ~kFlagDisplayHeightScale;
  FlushPose();
  if (m_Instance) m_Instance->SetScale(scale, scale, scale, false);
}

void BaseMesh::SetScaleToDisplayHeight(float fraction) {
  m_Scale = fraction;
  m_Flags |= kFlagDisplayHeightScale;
  const float scale = GetDrawnScale();
  FlushPose();
  if (m_Instance) m_Instance->SetScale(scale, scale, scale, false);
}

float BaseMesh::GetDrawnScale() const {
  return (m_Flags & kFlagDisplayHeightScale) ? m_Scale * GetDisplayHeight() : m_Scale;
}

void BaseMesh::WrapClipTime() {
  // A clip without length (or one restored with a time far past its length) must not spin.
  if (!(m_AnimLength > 0.0f)) {
    m_AnimTime = 0.0f;
    return;
  }
  for (uint32_t step = 0; m_AnimTime >= m_AnimLength; ++step) {
    if (step == kMaxWrapSteps) {
      m_AnimTime = std::fmod(m_AnimTime, m_AnimLength);
      break;
    }
    m_AnimTime -= m_AnimLength;
  }
}

uint32_t BaseMesh::LogicUpdate(uint32_t timeMs) {
  const uint32_t t = m_TickClock ? TaskMan::CurrentTickClock() : timeMs;
  if (!m_Instance) {
    m_LastUpdate = t;
    if (!m_TickClock) SetWalkIdle(true);
    return 20;
  }
  if (m_PreviousAnim != kNoClip && m_PreviousAnim != m_CurrentAnim) {
    // The replaced clip no longer weighs in the pose.
    FlushPose();
    m_Instance->SetAnimWeight(static_cast<uint32_t>(m_PreviousAnim), 0.0f);
    m_PreviousAnim = kNoClip;
  }
  if (m_CurrentAnim != kNoClip) {
    if (t > m_LastUpdate) m_AnimTime += static_cast<float>(t - m_LastUpdate) / 1000.0f * m_Speed;
    if (m_Speed > 0.0f && m_AnimLength <= m_AnimTime) {
      if (!(m_PlayMode & kPlayLoops)) {
        // The clip stands on its last frame and is stopped at the next update.
        FlushPose();
        m_Instance->SetAnimTime(static_cast<uint32_t>(m_CurrentAnim), m_AnimLength, 1.0f);
        ClearClip();
        m_LastUpdate = t;
        return 20;
      }
      WrapClipTime();
      m_Looped = 1;
    }
    // The entity keeps the clock; the instance only shows the time, and is given it when it is
    // next used or drawn. Posing it again at a later time leaves it as posing it at that time
    // alone would, so only the last time of a clip is kept.
    if (m_PosePending && m_PendingClip != m_CurrentAnim) FlushPose();
    m_PendingClip = m_CurrentAnim;
    m_PendingTime = m_AnimTime;
    m_PosePending = true;
  }
  m_LastUpdate = t;
  if (!m_TickClock && m_CurrentAnim == kNoClip && m_PreviousAnim == kNoClip) SetWalkIdle(true);
  return 20;
}

uint32_t BaseMesh::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_Flags);
  w.U32(m_PlayMode);
  w.I32(m_CurrentAnim);
  w.F32(m_AnimTime);
  w.F32(m_Speed);
  w.F32(m_AnimLength);
  // The tick clock runs from the program's start and is no part of the game: a mesh on it keeps
  // 0 here, so that the same match snapshots alike whatever ran before it in the program.
  w.U32(m_TickClock ? 0u : LastUpdate());
  w.U8(m_Looped);
  w.U8(m_TickClock);
  // From kNameOffset, the block's view-only span (GetViewOnlySpans).
  w.Bytes(m_Name, kNameSize);
  w.Bytes(m_Reserved, sizeof(m_Reserved));
  w.I32(m_IdleAnim);
  w.F32(m_Scale);
  return w.Size() + BaseEntity::SnapshotTo(w.Cursor());
}

uint32_t BaseMesh::RestoreFrom(const uint8_t* in) {
  SetWalkIdle(false);  // every field comes back as stored
  SnapshotReader r(in, kBlockSize);
  m_Flags = r.U32();
  m_PlayMode = r.U32();
  m_CurrentAnim = r.I32();
  m_AnimTime = r.F32();
  m_Speed = r.F32();
  m_AnimLength = r.F32();
  m_LastUpdate = r.U32();
  m_Looped = r.U8();
  m_TickClock = r.U8();
  r.Bytes(m_Name, kNameSize);
  // A restored name always ends within its field; the bytes after its end (the allocator's fill)
  // come back as they were taken, so that a restored game snapshots as it did before.
  if (!std::memchr(m_Name, '\0', kNameSize)) m_Name[kNameSize - 1] = '\0';
  r.Bytes(m_Reserved, sizeof(m_Reserved));
  m_IdleAnim = r.I32();
  m_Scale = r.F32();
  // A mesh on the tick clock goes on from the moment of the restore: the clock is not restored,
  // and a stored time of it would make the clip jump by the time since.
  if (m_TickClock) m_LastUpdate = TaskMan::CurrentTickClock();
  return kBlockSize + BaseEntity::RestoreFrom(in + kBlockSize);
}

void BaseMesh::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  BaseEntity::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

void BaseMesh::PreRestoreSnapshot() {
  Wake();
  m_PreviousAnim = m_CurrentAnim;
  m_SavedLoaded = (m_Flags & kFlagLoaded) ? 1 : 0;
  std::memcpy(m_SavedName, m_Name, kNameSize);
}

void BaseMesh::PostRestoreSnapshot() {
  SoundBankMan::SuspendAudio();
  const bool loaded = (m_Flags & kFlagLoaded) != 0;
  // An instance of another mesh than the restored name (a weapon changed since) is made again:
  // its clips are not the restored clip's.
  const bool renamed = loaded && m_SavedLoaded && std::strncmp(m_SavedName, m_Name, kNameSize) != 0;
  if (loaded && (!m_SavedLoaded || renamed)) {
    // The instance is made again, but the clip's clock and the paused byte stay as restored.
    const uint32_t lastUpdate = m_LastUpdate;
    const bool paused = IsPaused();
    m_Flags &= ~kFlagLoaded;
    LoadMesh(kDefaultSceneBin);
    m_LastUpdate = lastUpdate;
    SetPaused(paused);
  } else if (!loaded && m_SavedLoaded) {
    // Only the instance goes: the restored clip fields and paused byte are the game's (a mesh
    // that was never named is unloaded and not paused).
    FlushPose();
    m_Instance.Reset();
  }
  // An owner may bring its meshes up to date before the task manager reaches them: the second
  // call finds the instance as the first one left it.
  m_SavedLoaded = (m_Flags & kFlagLoaded) ? 1 : 0;
  std::memcpy(m_SavedName, m_Name, kNameSize);
  SoundBankMan::ResumeAudio();
}

void BaseMesh::CustomSnapshot() {}
void BaseMesh::CustomRestore() {}
uint32_t BaseMesh::GetDataSize() { return kDataSize; }

std::span<const SnapshotSpan> BaseMesh::GetViewOnlySpans() const {
  static constexpr SnapshotSpan kSpans[] = {{kNameOffset, kNameSize}};
  return kSpans;
}

IXResourceInstance* BaseMesh::LoadForScreen(TaskObject* task, const char* name, int32_t flag) {
  auto* mesh = dynamic_cast<BaseMesh*>(task);
  if (!mesh) return nullptr;
  mesh->SetMeshName(name);
  mesh->LoadMesh(flag);
  return mesh->GetMeshInstance();
}
