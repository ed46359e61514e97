// The shot planner's scoring of a test: least form, the hits on creatures (damage, kills, near
// misses) weighed by the character and the two score-error draws; the land on a path counts
// nothing yet.
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/ShotPlanning.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XRandom.h"

void ShotMan::ScoreWeapon() {
  Shot& shot = *m_pCurrentShot;
  const ShotWeights& w = GetWeights(ShotPlanning::Character());
  const Vunk* me = AIMan::GetCurrentVunk();
  const VunkMan* vunks = VunkMan::GetInstance();
  const TeamLogic* teams = TeamLogic::GetInstance();
  const Vunk* phantom = vunks ? vunks->GetPhantom() : nullptr;
  const auto isEnemy = [&](const Vunk* v) {
    if (!me || !v || v == phantom) return false;
    return teams ? teams->AreEnemies(me, v) : v->GetTeam() != me->GetTeam();
  };
  const Vunk* firstEnemy = nullptr;
  for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks && !firstEnemy; ++i) {
    const Vunk* v = vunks->GetVunk(i);
    if (v && v->IsInPlay() && (v->GetFlagsB() & Vunk::kFlagBLeftGame) == 0 && isEnemy(v)) firstEnemy = v;
  }
  for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i) {
    CollidableEntity* e = m_Record.hits[i];
    if (!e) continue;
    const uint32_t type = e->GetCollisionType();
    if (type != 2 && type != 64) continue;
    const Vunk* v = dynamic_cast<const Vunk*>(e);
    if (!v || v == me) continue;
    if ((shot.eWeapon == kWeaponDynamite || shot.eWeapon == kWeaponMine) && v == phantom) continue;
    if ((v->GetFlagsA() & Vunk::kFlagSurrendered) != 0 || (v->GetFlagsB() & Vunk::kFlagBLeftGame) != 0) continue;
    const bool friendly = !isEnemy(v);
    const float x = m_Record.damages[i];
    if (x == 0.0f) {
      if (shot.eWeapon != kWeaponFirePunch && shot.eWeapon != kWeaponProd && shot.eWeapon != kWeaponBoomerang &&
          shot.eWeapon != kWeaponBaseballBat)
        shot.fHitValue += friendly ? -w.NearMissScore : w.NearMissScore;
      continue;
    }
    const float m = x > static_cast<float>(v->GetHealth()) ? w.VunkDiedScore : x;
    shot.fHitValue += ScoreVunkHit(friendly, v, firstEnemy, m);
  }
  shot.fScore = shot.fHitValue + shot.fDangerSum + shot.fVictimValue + shot.fModifierSum;
  shot.fScoreError = ZelRandFloat("ShotMan::ScoreWeapon -- m_pCurrentShot") * w.ScoreError;
  if (ZelRandFloat("ShotMan::ScoreWeapon -- reduce score error") < 0.5f) shot.fScoreError = -shot.fScoreError;
  shot.fScore = (shot.fScoreError + 1.0f) * shot.fScore;
  KeepIfBetter();
}

float ShotMan::ScoreVunkHit(bool friendly, const Vunk* v, const Vunk* firstEnemy, float m) const {
  (void)v;
  (void)firstEnemy;
  const ShotWeights& w = GetWeights(ShotPlanning::Character());
  return friendly ? w.FriendlyVunkPenalty * m : m;
}

uint32_t ShotMan::CountLandOnPath() const { return 0; }
