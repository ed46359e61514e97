/*
 * Runs the solar flare as a step machine that ProcessEndOfTurn moves on by at most one step per
 * call, returning false until the last step has finished. The first step gathers the candidates
 * and shows the mesh; the fade-in, the explosions, the fade-out and the burn follow, and the last
 * step waits for an idle world before it completes the card and resets it. The step, the next
 * explosion time, the saved zoom and the alpha carry the effect between calls and through a
 * snapshot. The candidate list is rebuilt from the world after a restore.
 */
#include "VunksVUD/Cards/SolarFlareCard.h"

#include <algorithm>

#include "VunksVUD/Cards/CardEffectSteps.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"

namespace {

// Upper bounds of the slots CollectEntities asks for. These three alone come to 84, more than the
// 64 places in the list, so a full world does get cut.
constexpr uint32_t kNumMagnets = 12, kNumSentryGuns = 8, kNumMines = 64;

// A crate or barrel lies live in the world: in use, neither hidden nor being removed.
bool IsLive(const CollidableEntity* entity) {
  const Crate* crate = dynamic_cast<const Crate*>(entity);
  // Masking three flags and comparing with one checks in a single step that kFlagInUse is set and
  // the other two are clear.
  return crate && (crate->GetFlags() & (Crate::kFlagInUse | Crate::kFlagHidden | Crate::kFlagRemoving)) == Crate::kFlagInUse;
}

bool IsRoundInUse(const CollidableEntity* entity) {
  const Round* round = dynamic_cast<const Round*>(entity);
  return round && round->IsActive();
}

}  // namespace

SolarFlareCard::SolarFlareCard() = default;
SolarFlareCard::~SolarFlareCard() = default;

void SolarFlareCard::Initialize() {
  BaseCard::Initialize();
  // The mesh lives as long as the card object: a card initialised again keeps it.
  if (!m_Effect) MakeEffectMesh();
  // Comes after the mesh is made, so that the alpha of 0 set by Reset hides a new mesh too.
  Reset();
}

void SolarFlareCard::MakeEffectMesh() {
  m_Effect = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, kMeshName, "SolarFlareCard"));
  if (!m_Effect) return;
  m_Effect->SetMeshName(kMeshName);
  m_Effect->LoadMesh(BaseMesh::kDefaultSceneBin);
  if (XMeshInstance* instance = m_Effect->GetMeshInstance()) {
    instance->SetPosition(ScaleToDisplayX(240.0f), ScaleToDisplayY(144.0f), 0.0f, false);
    // One factor, taken from the display height, serves all three axes, so the mesh keeps its
    // proportions on displays of another shape.
    const float scale = ScaleToDisplayY(kMeshScale);
    instance->SetScale(scale, scale, scale, false);
  }
}

void SolarFlareCard::Reset() {
  ClearEntities();
  m_Step = kStart;
  m_NextExplodeTime = 0;
  m_SavedZoom = 0;
  SetEffectAlpha(0.0f);
}

// ---- Snapshot ----------------------------------------------------------------------------------

uint32_t SolarFlareCard::SnapshotTo(uint8_t* out) {
  // The order of these four words must match RestoreFrom, and they stand before the base's block.
  SnapshotWriter w(out);
  w.I32(m_Step);
  w.U32(m_NextExplodeTime);
  w.I32(m_SavedZoom);
  w.F32(m_Alpha);
  return w.Size() + BaseCard::SnapshotTo(w.Cursor());
}

uint32_t SolarFlareCard::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, 4 * kOwnWords);
  // Read into locals first: the members are written only after the range check and the base
  // restore have both passed, so a refusal leaves them as they were.
  const int32_t step = r.I32();
  const uint32_t next = r.U32();
  const int32_t zoom = r.I32();
  const float alpha = r.F32();
  // The alpha test is written as a negated range so that a NaN, for which both comparisons are
  // false, is refused as well.
  if (step < kStart || step > kEnd || !(alpha >= 0.0f && alpha <= kMaxAlpha)) return CardEffect::Refuse("SolarFlareCard");
  const uint32_t read = CardEffect::RestoreBase(*this, in, kOwnWords);
  if (!read) return 0;
  m_Step = step;
  m_NextExplodeTime = next;
  m_SavedZoom = zoom;
  m_Alpha = alpha;
  return read;
}

void SolarFlareCard::PostRestoreSnapshot() {
  BaseCard::PostRestoreSnapshot();
  // RestoreFrom sets only the number; this call brings the mesh's colour and visibility into line
  // with it.
  SetEffectAlpha(m_Alpha);
  // The list is not in the snapshot: what is still to go off is what the restored world holds.
  if (m_Step == kFadeIn || m_Step == kExplode)
    CollectEntities();
  else
    ClearEntities();
}

// ---- The effect --------------------------------------------------------------------------------

bool SolarFlareCard::ProcessEndOfTurn() {
  const bool done = BaseCard::ProcessEndOfTurn();
  if (!IsInPlay()) return done;
  switch (m_Step) {
    case kStart:
      CollectEntities();
      // The first candidate is due from now on, so it goes off on the first call after the fade-in
      // with no extra wait.
      m_NextExplodeTime = CardEffect::Now();
      BeginEffect();
      // The same member goes to UnframeWorld in the last step, so it must keep its value through
      // all the steps between.
      CardEffect::FrameWorld(m_SavedZoom);
      PlayEffectAnim();
      SetEffectAlpha(0.0f);
      m_Step = kFadeIn;
      CardEffect::PlaySound(kSound);
      return false;
    case kFadeIn:
      // From 0 to 0.6 in steps of 0.004 takes about 150 calls.
      if (FadeInStep()) m_Step = kExplode;
      return false;
    case kExplode:
      // Once the list is empty the step still waits for the world to come to rest, so the flare
      // does not fade while blasts are going on.
      if (m_NumCandidates > 0)
        ExplodeAnEntity();
      else if (CardEffect::IsWorldIdle())
        m_Step = kFadeOut;
      return false;
    case kFadeOut:
      if (FadeOutStep()) {
        StopEffectAnim();
        m_Step = kBurnVunks;
      }
      return false;
    case kBurnVunks:
      if (const VunkMan* vunks = VunkMan::GetInstance()) {
        const int32_t current = vunks->GetCurrentIndex();
        for (uint32_t i = 0; i < vunks->GetNumVunks(); ++i) {
          Vunk* v = vunks->GetVunk(i);
          // The exemption is for the Vunk in play alone; its team-mates are burned like the
          // others.
          if (static_cast<int32_t>(i) == current || !v || !v->IsInPlay() || v->GetHealth() <= 0) continue;
          v->AddPendingDamage(kBurn, false, false);
        }
      }
      m_Step = kEnd;
      return false;
    default:
      // Reached in kEnd. The wait lets what the burn set off settle before the card completes.
      if (!CardEffect::IsWorldIdle()) return false;
      SetComplete();
      EndEffect();
      CardEffect::UnframeWorld(m_SavedZoom);
      // Must follow UnframeWorld, because it sets the saved zoom to 0.
      Reset();
      return true;
  }
}

// ---- Candidates --------------------------------------------------------------------------------

void SolarFlareCard::CollectEntities() {
  // Emptied first, so a second call, as after a restore, does not list an object twice.
  ClearEntities();
  if (const CrateMan* crates = CrateMan::GetInstance())
    for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
      for (uint32_t i = 0; i < CrateMan::kPerKind; ++i)
        if (Crate* crate = crates->GetCrate(kind, i); IsLive(crate)) AddEntity(crate);
  if (const WeaponMan* weapons = WeaponMan::GetInstance()) {
    for (uint32_t i = 0; i < kNumMagnets; ++i)
      if (Round* magnet = weapons->GetElectromagnet(i); IsRoundInUse(magnet)) AddEntity(magnet);
    for (uint32_t i = 0; i < kNumSentryGuns; ++i)
      if (SentryGun* gun = weapons->GetSentryGun(i); IsRoundInUse(gun)) AddEntity(gun);
    for (uint32_t i = 0; i < kNumMines; ++i)
      if (Round* mine = weapons->GetMine(i); IsRoundInUse(mine)) AddEntity(mine);
  }
}

int32_t SolarFlareCard::AddEntity(CollidableEntity* entity) {
  // More candidates than slots: the first in collection order are kept.
  if (!entity || m_NumCandidates >= kMaxCandidates) return -1;
  m_Candidates[m_NumCandidates] = entity;
  return static_cast<int32_t>(m_NumCandidates++);
}

void SolarFlareCard::ClearEntities() {
  // Clears all slots, not just the counted ones, so no stale reference is left behind.
  for (ZelPtr<CollidableEntity>& c : m_Candidates) c.Reset();
  m_NumCandidates = 0;
}

void SolarFlareCard::ExplodeAnEntity() {
  if (!IsExplodeTimeReached() || m_NumCandidates == 0) return;
  // Drawn only once an explosion is due and the list is not empty, so idle calls use up no random
  // numbers.
  const uint32_t i = ZelRandRange(m_NumCandidates, "SolarFlareCard::ExplodeAnEntity  -- uEntityIndex");
  if (i >= m_NumCandidates) return;
  CollidableEntity* entity = m_Candidates[i].Get();
  // An entry whose object has gone is switched on as 0 and is simply dropped.
  switch (entity ? entity->GetCollisionType() : 0u) {
    case CollisionRecord::kTypeCrate:
    case CollisionRecord::kTypeBarrel:
      // Checked again because an earlier blast may have taken the crate since it was collected. In
      // that case no delay is set, and the next call can draw another entry at once.
      if (IsLive(entity)) {
        entity->AddPendingDamage(kBlast, false, false);
        SetRandomExplodeDelay();
      }
      break;
    case CollisionRecord::kTypeMine:
      if (MineRound* mine = dynamic_cast<MineRound*>(entity); mine && mine->IsActive()) {
        mine->ForceTrigger();
        SetNextExplodeTime(kMineDelay);
      }
      break;
    case CollisionRecord::kTypeSentryGun:
    case CollisionRecord::kTypeElectromagnet:
      if (!entity->IsPaused()) {
        entity->AddPendingDamage(kBlast, false, false);
        SetRandomExplodeDelay();
      }
      break;
    default:
      break;
  }
  // Whatever happened, the entry leaves the list: the last one takes its slot.
  --m_NumCandidates;
  // With five entries and entry 1 drawn, entry 4 moves to slot 1 and slot 4 is cleared. If the
  // last entry was drawn it is copied onto itself and then cleared.
  m_Candidates[i] = m_Candidates[m_NumCandidates];
  m_Candidates[m_NumCandidates].Reset();
}

void SolarFlareCard::SetNextExplodeTime(uint32_t delayMs) { m_NextExplodeTime = CardEffect::Now() + delayMs; }

void SolarFlareCard::SetRandomExplodeDelay() {
  // Drawn from the game-state generator: the delay decides when world objects go off, so a
  // replay, a restore and the other device of an asynchronous match must see the same one.
  const float r = ZelRandFloat("SolarFlareCard::SetRandomExplodeDelay -- fDelay");
  // A draw of 0.5 gives 700 ms.
  SetNextExplodeTime(static_cast<uint32_t>(400.0f + 600.0f * r));
}

bool SolarFlareCard::IsExplodeTimeReached() const { return CardEffect::Now() >= m_NextExplodeTime; }

// ---- The flare mesh ----------------------------------------------------------------------------

void SolarFlareCard::PlayEffectAnim() {
  if (!m_Effect) return;
  m_Effect->PlayAnimation(m_Effect->FindAnimation("Idle"), true, 1.0f, 0.0f);
}

void SolarFlareCard::StopEffectAnim() {
  if (m_Effect) m_Effect->StopAnimation(false);
}

void SolarFlareCard::SetEffectAlpha(float alpha) {
  // Stored even when there is no mesh, so the fades still reach their ends and the steps move on.
  m_Alpha = std::clamp(alpha, 0.0f, kMaxAlpha);
  XMeshInstance* instance = m_Effect ? m_Effect->GetMeshInstance() : nullptr;
  if (!instance) return;
  instance->SetColour(1.0f, 1.0f, 1.0f, m_Alpha);
  instance->SetVisible(m_Alpha > 0.00001f);
}

bool SolarFlareCard::FadeInStep() {
  // Held at exactly kMaxAlpha, so the comparison below succeeds despite rounding in the repeated
  // additions.
  SetEffectAlpha(std::min(m_Alpha + kFadeStep, kMaxAlpha));
  return m_Alpha >= kMaxAlpha;
}

bool SolarFlareCard::FadeOutStep() {
  SetEffectAlpha(std::max(m_Alpha - kFadeStep, 0.0f));
  return m_Alpha <= 0.0f;
}
