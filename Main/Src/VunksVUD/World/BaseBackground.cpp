#include "VunksVUD/World/BaseBackground.h"

#include <cstdlib>
#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/MiniEmitterMan.h"
#include "XBase/XRandom.h"
#include "XMath/XMatrix43.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(BaseBackground, "BaseBackground", CLSID_BaseBackground, &g_VunksVUDUnit, 0);
XEntityClass BaseBackground::s_Class(&s_BaseBackground_Record, BaseEntity::StaticClass(), &ZelFactory<BaseBackground>);

namespace {

// Every draw of the backdrop comes from the local generator, in play too. Its meshes run on the
// ticks' clock and stay out of the turn snapshots (below), so when a draw falls depends on
// nothing a restored or replayed turn sets back: drawn from the game-state generator, it would
// shift every later game-state draw of that turn, and the turn would play differently.
uint32_t LocalRange(uint32_t n) { return n ? ZelLocalRand() % n : 0; }
float LocalUnit() { return static_cast<float>(ZelLocalRand() & 0xFFFFFEu) / 16777215.0f; }

// Out of the network and asynchronous-match snapshots, and out of the turn snapshots: outside a
// network game the meshes run on the ticks' clock, which a restored turn does not set back, so
// a restored block would play them on from a time that has passed.
void LeaveOutOfResync(TaskObject* task) {
  const uint8_t out = kSnapshotGroupNetwork | kSnapshotGroupTurn;
  if (task) task->SetSnapshotMask(static_cast<uint8_t>(task->GetSnapshotMask() & ~out));
}

bool SuddenDeathFlag(const BaseTurnLogic& logic) {
  return (logic.GetFlags() & (1u << BaseTurnLogic::kFlagSuddenDeath)) != 0;
}

}  // namespace

BaseBackground::BaseBackground() = default;
BaseBackground::~BaseBackground() = default;

uint32_t BaseBackground::GraphicUpdate(uint32_t) { return 0; }
void BaseBackground::Initialize() { m_Streaks.Load(); }
void BaseBackground::CleanUp() { m_Streaks.Release(); }
void BaseBackground::PreRestoreSnapshot() {}

bool BaseBackground::UsesGameStateDraws() {
  if (s_LandscapeScreenShown && s_LandscapeScreenShown()) return false;
  if (IsAsyncMatchRunning() || InNetworkGame()) return false;
  return GetFrameworkHooks().getPauseCount() == 0;
}

void BaseBackground::SetSuddenDeath() {
  m_State = kStateSuddenDeath;
  m_RequestedEvent = kEventSuddenDeath;
  m_Pending = 1;
  m_Hold = 1;
}

void BaseBackground::TriggerReaction(int32_t eventCode, bool pending) {
  m_RequestedEvent = eventCode;
  m_Pending = pending ? 1 : 0;
}

void BaseBackground::PostRestoreSnapshot() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (!logic) return;
  const bool sudden = SuddenDeathFlag(*logic);
  if (!sudden && m_State == kStateSuddenDeath) {
    m_State = kStateNormal;
    m_Stop = 1;
  } else if (sudden && m_State == kStateNormal) {
    SetSuddenDeath();
  }
}

// --- Building ------------------------------------------------------------------------------------

void BaseBackground::Setup(const ThemeMan::ThemeInfo* theme) {
  m_Emitters.Reset();
  m_State = kStateNormal;
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->KillChildren(this);
  for (BackgroundMeshSlot& slot : m_Slots) slot = BackgroundMeshSlot{};
  m_SlotCount = 0;
  if (!theme) return;

  if (!AddMesh(0, theme->name, theme->animations, theme->animationCount, theme->scale, theme->position, nullptr, -1))
    return;
  m_SlotCount = 1;
  for (uint32_t m = 0; m < theme->meshCount && m_SlotCount < kSlots; ++m) {
    const ThemeMan::MeshInfo& entry = theme->meshes[m];
    const char* locator = nullptr;
    if (entry.locatorCount) locator = entry.locators[ZelLocalRand() % entry.locatorCount].c_str();
    // A mesh that does not load leaves its slot to the next entry.
    if (AddMesh(m_SlotCount, entry.name.c_str(), entry.animations, entry.animationCount, entry.scale, entry.position,
                locator, 0))
      ++m_SlotCount;
  }

  m_Emitters = static_cast<MiniEmitterMan*>(
      TaskMan::CreateChildTask(this, CLSID_MiniEmitterMan, "MiniEmitterMan", "BaseBackground"));
  LeaveOutOfResync(m_Emitters.Get());
  if (!m_Emitters) return;
  XMeshInstance* main = m_Slots[0].mesh ? m_Slots[0].mesh->GetMeshInstance() : nullptr;
  for (uint32_t e = 0; e < theme->emitterCount && e < ThemeMan::kMaxEmitters; ++e) {
    const ThemeMan::EmitterInfo& entry = theme->emitters[e];
    XVector3 offset{0.0f, 0.0f, 0.0f};
    if (entry.locatorName[0]) {
      XMatrix43 at{};
      if (!main || main->GetLocatorTransform(entry.locatorName, &at) != 0) continue;  // no such locator
      offset = XVector3{at.m41, at.m42, at.m43};
    }
    MiniEmitter* emitter = m_Emitters->AddEmitter(static_cast<uint8_t>(entry.scene));
    if (!emitter) continue;
    emitter->Configure(entry, offset);
    emitter->Start();
  }
}

bool BaseBackground::AddMesh(uint32_t slotIndex, const char* name, const ThemeMan::AnimationInfo* animations,
                             uint32_t count, float scale, const float position[3], const char* locator,
                             int32_t parentSlot) {
  if (slotIndex >= kSlots) return false;
  BackgroundMeshSlot& slot = m_Slots[slotIndex];
  ZelPtr<BaseMesh> mesh =
      static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "BackgroundMesh", "BaseBackground"));
  LeaveOutOfResync(mesh.Get());
  slot = BackgroundMeshSlot{};
  slot.mesh = mesh;
  if (!mesh) return false;
  mesh->SetMeshName(name);
  // In a network game (the service not idle) the backdrop keeps moving on the tick clock
  // while the throttle holds the game clock; otherwise it follows the game clock.
  const NetworkMan* net = NetworkMan::GetInstance();
  if (!(net && net->IsFlagSet(0))) mesh->SetTickClock(true);
  mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
  slot.animationCount = count < kMaxAnimations ? count : kMaxAnimations;
  if (!mesh->IsLoaded()) return false;
  for (uint32_t i = 0; i < slot.animationCount; ++i) {
    slot.animations[i] = mesh->FindAnimation(animations[i].name.c_str());
    slot.eventCodes[i] = animations[i].eventCode;
    slot.stateMasks[i] = static_cast<uint32_t>(animations[i].state);
    slot.interruptible[i] = animations[i].interruptible ? 1 : 0;
  }
  XMeshInstance* instance = mesh->GetMeshInstance();
  instance->SetPosition(position[0], position[1], position[2], false);
  mesh->SetScale(scale);
  if (locator && parentSlot >= 0 && static_cast<uint32_t>(parentSlot) < kSlots) {
    BaseMesh* parent = m_Slots[parentSlot].mesh.Get();
    if (parent && parent->IsLoaded()) (void)parent->GetMeshInstance()->AttachChild(instance, locator);
  }
  return true;
}

// --- Playing -------------------------------------------------------------------------------------

void BaseBackground::Choose(BackgroundMeshSlot& slot, int32_t eventCode) {
  if (m_Hold || slot.animationCount == 0) return;
  uint32_t candidates[kMaxAnimations];
  uint32_t n = 0;
  for (uint32_t i = 0; i < slot.animationCount; ++i)
    if ((slot.stateMasks[i] & m_State) && slot.eventCodes[i] == eventCode) candidates[n++] = i;
  if (n == 0) return;
  const uint32_t pick = LocalRange(n);
  const uint32_t entry = candidates[pick < n ? pick : n - 1];
  slot.playing = static_cast<int32_t>(entry);
  slot.mesh->PlayAnimation(slot.animations[entry], false, 1.0f, 0.0f);
}

uint32_t BaseBackground::LogicUpdate(uint32_t timeMs) {
  const bool inPlay = UsesGameStateDraws();
  BaseEntity::LogicUpdate(timeMs);
  m_Streaks.Update();
  uint32_t idleSlots = 0;
  for (uint32_t s = 0; s < m_SlotCount; ++s) {
    BackgroundMeshSlot& slot = m_Slots[s];
    if (!slot.mesh) continue;
    int32_t e = m_RequestedEvent;
    if (slot.mesh->GetCurrentAnimation() == BaseMesh::kNoClip) {
      // A mesh that plays nothing counts as idle for a held switch on every update, also on
      // those that only set its idle flag: meshes that finished on alternate ticks would
      // otherwise never be idle in the same update, and the switch would never come.
      ++idleSlots;
      if (!slot.idle) {
        slot.idle = 1;
        continue;
      }
      const float x = LocalUnit();
      if ((x <= 0.0f || timeMs - slot.lastIdle >= slot.idleDelay) && e == kEventOrdinary) {
        slot.lastIdle = timeMs;
        slot.idleDelay = inPlay ? 10000u + 10000u * LocalRange(10) : 100000u;
        e = kEventIdle;
      }
      slot.idle = 0;
      Choose(slot, e);
    } else {
      if (m_Stop) {
        slot.mesh->StopAnimation(false);
        continue;
      }
      if (!m_Pending) continue;
      if (slot.playing >= 0 && !slot.interruptible[slot.playing]) continue;
      Choose(slot, e);
    }
  }
  if (!m_Hold) {
    m_Pending = 0;
    m_Stop = 0;
    m_RequestedEvent = kEventOrdinary;
  } else if (idleSlots == m_SlotCount) {
    m_Hold = 0;  // the event stays requested for the next update
  }
  return 20;
}
