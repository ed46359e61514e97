/*
 * Carries a punch that strikes once, on the first active logic update after a reset, and then
 * stays alive while the Vunk rises. That update damages what the round finds, starts the rise and
 * the effect, and sets m_Punched so that later updates just keep the effect in place. A live punch
 * is finished through End, while a simulated one finishes within its first update, with no sound,
 * rise or effect. ResetRound has to run before reuse, because it clears m_Punched.
 */
#include "VunksVUD/Weapons/FirePunchRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(FirePunchRound, "FirePunchRound", CLSID_FirePunchRound, &g_VunksVUDUnit, 0);
XEntityClass FirePunchRound::s_Class(&s_FirePunchRound_Record, DirectFireRound::StaticClass(),
                                     &ZelFactory<FirePunchRound>);

namespace {
constexpr uint32_t kMiscPunchImpact = 24;
constexpr uint32_t kMiscPunchFire = 171;
}  // namespace

FirePunchRound::FirePunchRound() : m_Punched(0) {}
FirePunchRound::~FirePunchRound() = default;

void FirePunchRound::Initialize() {
  DirectFireRound::Initialize();
  SetWeapon(kWeaponFirePunch);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  m_PunchEffect = MakeEffect("FirePunch", "punch effect");
  m_Punched = 0;
}

void FirePunchRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                bool isSubround) {
  DirectFireRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  m_Punched = 0;
}

void FirePunchRound::End() {
  // The flag is read before Finish, so the choice rests on the round as it flew, whatever Finish
  // does to its flags.
  const bool simulated = HasFlag(kSimulated);
  Finish();
  if (!simulated && m_PunchEffect) m_PunchEffect->Stop(false, false);
}

uint32_t FirePunchRound::LogicUpdate(uint32_t timeMs) {
  DirectFireRound::LogicUpdate(timeMs);
  // The base update may have ended the round, and an ended round must not strike.
  if (!IsActive()) return 20;
  if (!m_Punched) {
    const bool simulated = HasFlag(kSimulated);
    WeaponMan* weapons = WeaponMan::GetInstance();
    // A hit and a miss differ in damage and sound alone: the rise starts either way.
    if (FindTargets(CollisionRecord::kTypeCrate) > 0) {
      DamageEntitiesInRange(0.0f);
      if (!simulated && weapons) weapons->PlayMiscSound(kMiscPunchImpact);
    } else if (!simulated && weapons) {
      weapons->PlayMiscSound(kMiscPunchFire);
    }
    if (simulated) {
      Finish();
    } else {
      if (Vunk* vunk = CurrentVunk()) vunk->StartFirePunchRise();
      if (m_PunchEffect) m_PunchEffect->Start(true, false);
    }
    m_Punched = 1;
  }
  if (m_PunchEffect) m_PunchEffect->SetPosition(XVector3{m_Position.x, m_Position.y, m_Position.z - 1.0f});
  return 20;
}

uint32_t FirePunchRound::GraphicUpdate(uint32_t timeMs) {
  DirectFireRound::GraphicUpdate(timeMs);
  XMeshInstance* instance = m_MainMesh && m_MainMesh->IsLoaded() ? m_MainMesh->GetMeshInstance() : nullptr;
  if (instance) {
    instance->SetPosition(m_Position.x, m_Position.y, m_Position.z - 1.0f, false);
    instance->SetOrientation(0.0f, 0.0f, 0.0f, false);
    instance->SetScale(1.0f, 1.0f, 1.0f, false);
  }
  return 0;
}

uint32_t FirePunchRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U8(m_Punched);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t FirePunchRound::RestoreFrom(const uint8_t* in) {
  const uint8_t punched = in[0];
  // The base block starts after the punched byte. m_Punched is stored once the base has accepted
  // its data, so a refused snapshot (0 returned) leaves it as it was.
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_Punched = punched;
  return kBlockSize + base;
}

void FirePunchRound::CustomSnapshot() {}
void FirePunchRound::CustomRestore() {}
uint32_t FirePunchRound::GetDataSize() { return kDataSize; }
