// The shot planner's scoring: one number for what a test shot did, with the weights of the
// computer Vunk's character.
#include <algorithm>
#include <cmath>

#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/AI/AIVunkQueries.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/WeaponPriorityList.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XRandom.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kMaxCreatures = 16;
constexpr uint32_t kNodeBarrelNearby = 0x10;
// This is both the length of one walked step in CountLandOnPath and the half-width of the box
// around the target that ends the walk. A smaller step counts the same land more often, so
// LandVolumePenalty would weigh heavier.
constexpr float kPathStep = 5.0f;
constexpr uint32_t kMaxPathSteps = 100;

bool IsOneOf(int32_t w, std::initializer_list<int32_t> ids) { return std::find(ids.begin(), ids.end(), w) != ids.end(); }

// A missing Vunk or a class index out of range falls back to class 0. The weapon id goes through
// unchecked, and the result is null without a weapon manager, so callers test it before use.
const WeaponData* ParamsFor(int32_t weapon, const Vunk* c) {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  if (!weapons) return nullptr;
  const uint32_t cls = c ? c->GetClassIndex() : 0;
  return weapons->GetWeaponParams(weapon, static_cast<int32_t>(cls < WeaponData::kNumClasses ? cls : 0));
}

Vunk* CreatureAt(uint32_t i) {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetVunk(i) : nullptr;
}

// The type is compared as a whole value, unlike in TakesEntry, which tests single bits.
bool IsCreature(uint32_t type) { return type == CollisionRecord::kTypeVunk || type == CollisionRecord::kTypePhantomVunk; }

// How outnumbered a team is in health: with 50 points against 150 the ratio is 3, so harm to a
// weak team's member weighs more. Without team logic the ratio is a neutral 1.
float TeamRatio(uint32_t team) {
  const TeamLogic* teams = TeamLogic::GetInstance();
  if (!teams) return 1.0f;
  // A team without health left would divide by 0: it counts as one point of health.
  const float health = static_cast<float>(std::max<uint32_t>(1, teams->GetTeamHealth(team)));
  return static_cast<float>(teams->GetEnemyHealth(team)) / health;
}

}  // namespace

// Any one of the masked bits is enough to refuse an entity, so these types never use up a slot of
// the hit table.
bool ShotTestRecord::TakesEntry(uint32_t collisionType) {
  constexpr uint32_t kUnscored = CollisionRecord::kTypeFlame | CollisionRecord::kTypeGravestone |
                                 CollisionRecord::kTypeRound | CollisionRecord::kTypeVunkToken |
                                 CollisionRecord::kTypeStrikePlane;
  return (collisionType & kUnscored) == 0;
}

// Merges repeated hits on one entity: damage adds up while the push is replaced, so blasts of 20
// and 15 leave 35 and the second push. A null or unscored entity is ignored and still returns
// true; false means that the table is full and the entity is not in it.
bool ShotTestRecord::AddHit(CollidableEntity* entity, const XVector3& push, float damage) {
  if (!entity || !TakesEntry(entity->GetCollisionType())) return true;
  // Slots fill from the front without gaps, so the first empty one proves the entity is not stored
  // further on. ShotMan::FollowVictim relies on this too, as it stops at the first null hit.
  for (uint32_t i = 0; i < kMaxHits; ++i) {
    if (hits[i] == entity) {
      pushes[i] = push;
      damages[i] += damage;
      return true;
    }
    if (!hits[i]) {
      hits[i] = entity;
      pushes[i] = push;
      damages[i] = damage;
      return true;
    }
  }
  return false;
}

// Turns an amount m into a signed value for one creature. A friend's value is penalty times m
// times its team's ratio: in survival, m 20 and ratio 2 give -3 * 20 * 2 = -120 before any revenge
// term. An enemy's bonuses each apply to the plain m and do not compound: m 40 with two bonuses of
// 0.5 and 0.25 gives 40 + 20 + 10 = 70.
float ShotMan::ScoreVunkHit(bool friendly, const Vunk* v, const Vunk* firstEnemy, float m) const {
  if (!v) return 0.0f;
  const ShotWeights& W = GetWeights(AIVunkQueries::Character());
  const Vunk* c = AIMan::GetCurrentVunk();
  const VunkMan* vunks = VunkMan::GetInstance();
  const int32_t index = vunks ? vunks->FindVunkIndex(v) : -1;
  // Both the damage source and the list index use -1 for none, so -1 is ruled out first; otherwise
  // a creature missing from the list would match a shooter without a damage source.
  const bool revenge = c && c->GetDamageSource() != -1 && index != -1 && c->GetDamageSource() == index;
  const uint32_t team = v->GetTeam();
  if (friendly) {
    const CommonGameData* common = CommonGameData::GetInstance();
    const GameData* game = common ? common->GetGameData() : nullptr;
    const bool survival = game && game->GetLogicType() == kLogicTypeSurvival;
    // Survival games use a fixed penalty in place of the character's own weight.
    const float p = survival ? -3.0f : W.FriendlyVunkPenalty;
    float value = p * m * TeamRatio(team);
    if (revenge) value += m * W.FriendlyRevengeBonus;
    return value;
  }
  const TeamLogic* teams = TeamLogic::GetInstance();
  float value = m;
  if (teams && !teams->IsTeamCPU(team)) value += W.HumanVunkBonus * m;
  if (teams && teams->GetLeadingTeam() == static_cast<int32_t>(team)) value += W.StrongestTeamBonus * m;
  if (revenge) value += W.RevengeBonus * m;
  if (v == firstEnemy) value += W.BullyBonus * m;
  return value;
}

// Walks the path in steps of equal length, from the start towards the target, and counts the
// points that lie in land. The result is 0 when the landscape, or a held weapon the case needs, is
// missing, which costs the shot nothing in ScoreWeapon.
uint32_t ShotMan::CountLandOnPath(const Shot& shot) const {
  const LandscapeMan* lands = LandscapeMan::GetInstance();
  const BaseLandscape* land = lands ? const_cast<LandscapeMan*>(lands)->GetLandscape() : nullptr;
  if (!land) return 0;
  const int32_t w = shot.eWeapon;
  const Vunk* c = AIMan::GetCurrentVunk();
  const WeaponData* params = ParamsFor(w, c);
  const CollisionMan* collisions = CollisionMan::GetInstance();
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const float gravity = collisions ? collisions->GetGravity().y : 0.0f;
  const float wind = logic ? logic->GetWindSpeed() : 0.0f;
  const float G = params ? gravity * params->fGravityFactor : 0.0f;
  const float V = params ? wind * 150.0f * params->fWindFactor : 0.0f;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  XVector3 p{shot.vStart.x, shot.vStart.y, 0.0f}, v{0.0f, 0.0f, 0.0f};
  const XVector3 target{shot.vTarget.x, shot.vTarget.y, 0.0f};
  float gx = 0.0f, gy = 0.0f;
  uint32_t limit = kMaxPathSteps;
  // Each case sets the start p, the velocity v and, where the path bends, the accelerations gx and
  // gy. The bunker buster and the shotgun leave those at 0 and so fly straight; for them only the
  // direction of v matters, not its length.
  switch (w) {
    case kWeaponBazooka:
      v = XVector3{shot.vLaunchVelocity.x, shot.vLaunchVelocity.y, 0.0f};
      gx = V;
      gy = G;
      break;
    case kWeaponAirStrike: {
      if (!held || !params) return 0;
      XVector3 drop, rotation;
      // The strike's path comes from the weapon in hand and not from the shot's own start, so p
      // and v are both taken from the held weapon here.
      held->GetStrikeDropPoint(target, params, drop);
      held->GetStrikeRoundStart(0, drop, p, v, rotation);
      gx = V;
      gy = G;
      break;
    }
    case kWeaponBunkerBuster:
      if (!held) return 0;
      held->GetBunkerBusterDropPoint(target, p);
      v = XVector3{shot.vTarget.x - p.x, shot.vTarget.y - p.y, 0.0f};
      break;
    case kWeaponShotgun:
      v = XVector3{shot.vTarget.x - p.x, shot.vTarget.y - p.y, 0.0f};
      // A range of 203 gives 40 steps. Without parameters or a range the limit is 0, and only the
      // start point is tested unless it lies in land.
      limit = params && params->fMaxRange > 0.0f ? static_cast<uint32_t>(std::floor(params->fMaxRange / kPathStep)) : 0;
      break;
    default:
      return 0;
  }
  uint32_t n = 0;
  // The last step's moves, repeated when the velocity is 0.
  float dx = 0.0f, dy = 0.0f, dvx = 0.0f, dvy = 0.0f;
  // The limit holds only while no land has been met; after the first hit the walk goes on until it
  // reaches the target box or the cap of 100 points. With a limit of 40 and no land, points 0 to
  // 40 are tested.
  for (uint32_t i = 0; i <= limit || n > 0;) {
    if (land->IsLandAt(p.x, p.y)) ++n;
    // The land test comes first, so a target buried in land still adds its own point to the count.
    if (std::fabs(p.x - shot.vTarget.x) < kPathStep && std::fabs(p.y - shot.vTarget.y) < kPathStep) break;
    // One step lasts 5 / s, so the point moves 5 units whatever the speed. With v (30, 40) the
    // speed is 50 and the move is (3, 4); a gy of -100 then changes v.y by -10. Faster shots
    // therefore bend less per step.
    const float s = std::sqrt(v.x * v.x + v.y * v.y);
    if (s > 0.0f) {
      dx = v.x * kPathStep / s;
      dy = v.y * kPathStep / s;
      dvx = gx * kPathStep / s;
      dvy = gy * kPathStep / s;
    }
    p.x += dx;
    p.y += dy;
    v.x += dvx;
    v.y += dvy;
    if (++i == kMaxPathSteps) break;
  }
  return n;
}

// Collects the result in four sums of the shot (hits, danger, victim, modifiers), adds them up,
// applies the random error and offers the shot to m_Best. The sums are added to and never cleared
// here, so the shot must come fresh from NewShot and be scored once; a second call would count
// everything twice. StepSimulation calls this after copying the end position, flight time, bounces
// and path length from the record, since the factors below read them.
void ShotMan::ScoreWeapon(Shot& shot, const ShotTestRecord& record) {
  using AIVunkQueries::AreEnemies;
  using AIVunkQueries::IsFlagged;
  // The weights belong to the computer's character, so the same test can score differently for
  // another one.
  const ShotWeights& W = GetWeights(AIVunkQueries::Character());
  const Vunk* c = AIMan::GetCurrentVunk();
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* phantom = vunks ? vunks->GetPhantom() : nullptr;
  const TeamLogic* teams = TeamLogic::GetInstance();
  const AIPositionMan* positions = AIPositionMan::GetInstance();
  const int32_t w = shot.eWeapon;
  // The straight line from start to target, used for the bend and the Uzi range factors and not
  // for the flown path.
  const XVector3 L{shot.vTarget.x - shot.vStart.x, shot.vTarget.y - shot.vStart.y, 0.0f};
  const float lineLength = std::sqrt(L.x * L.x + L.y * L.y);

  // 1. The first enemy in the creature list.
  const Vunk* firstEnemy = nullptr;
  // List order decides which enemy earns BullyBonus in ScoreVunkHit. If none qualifies the pointer
  // stays null and nobody gets that bonus.
  for (uint32_t i = 0; i < kMaxCreatures && !firstEnemy; ++i) {
    const Vunk* v = CreatureAt(i);
    if (v && v->IsInPlay() && !AIVunkQueries::HasLeftGame(v) && AreEnemies(c, v)) firstEnemy = v;
  }

  // 2. Land in the way: every step of the path that lies in land counts against the shot, so a
  // shot into a wall that reaches nothing never scores above 0 and never becomes the best.
  if (IsOneOf(w, {kWeaponBazooka, kWeaponAirStrike, kWeaponShotgun, kWeaponBunkerBuster}))
    shot.fModifierSum -= static_cast<float>(CountLandOnPath(shot)) * W.LandVolumePenalty;

  // 3. The factors applied to the damage done to each enemy.
  float d = 0.0f, b = 0.0f, f = 0.0f, g = 0.0f, r = 0.0f;
  // The factor grows evenly from path length 400 to 1000: a path of 700 gives (700 - 400) / 600 =
  // half of LongshotPenalty.
  if (IsOneOf(w, {kWeaponBazooka, kWeaponHomingMissile, kWeaponGrenade, kWeaponClusterBomb, kWeaponBananaBomb,
                  kWeaponBoomerang, kWeaponPetrolBomb}) &&
      shot.fPathLength > 400.0f)
    d = std::min(1.0f, (shot.fPathLength - 400.0f) / 600.0f) * W.LongshotPenalty;
  // Five bounces give half the penalty, six or more the full one.
  if (IsOneOf(w, {kWeaponGrenade, kWeaponClusterBomb, kWeaponBananaBomb}) && shot.uBounces > 4)
    b = std::min(1.0f, static_cast<float>(shot.uBounces - 4) * 0.5f) * W.BouncesPenalty;
  // Catches a round that came down behind its thrower: facing right (Direction 1) but ending left
  // of the start, or the reverse.
  if (IsOneOf(w, {kWeaponBazooka, kWeaponGrenade, kWeaponClusterBomb, kWeaponBananaBomb, kWeaponSheep,
                  kWeaponBoomerang, kWeaponPetrolBomb}) &&
      ((shot.Direction == 1 && shot.vEndPos.x < shot.vStart.x) || (shot.Direction == 0 && shot.vEndPos.x > shot.vStart.x)))
    f = W.CheekyBastardPenalty;
  // A target at the start gives no line to bend away from.
  if ((w == kWeaponBazooka || w == kWeaponBoomerang) && lineLength > 0.0f) {
    const float a = shot.fAimAngle * kPi / 180.0f;
    const float ax = shot.Direction == 0 ? -std::cos(a) : std::cos(a), ay = std::sin(a);
    // The cosine of the angle between the aim and the target line. The clamp takes out rounding
    // just beyond 1 or -1, which would push the factor outside its range.
    const float q = std::clamp((ax * L.x + ay * L.y) / lineLength, -1.0f, 1.0f);
    // Aiming straight at the target gives 0, at a right angle half of BendyPenalty, and directly
    // away all of it.
    g = (1.0f - (q + 1.0f) / 2.0f) * W.BendyPenalty;
  }
  if (w == kWeaponUzi) {
    const WeaponData* uzi = ParamsFor(kWeaponUzi, c);
    // The factor is not capped: a target at half the range gives half the penalty, one at twice
    // the range double.
    if (uzi && uzi->fMaxRange > 0.0f) r = lineLength / uzi->fMaxRange * W.RangePenalty;
  }

  // 4. The terms of single weapons.
  switch (w) {
    case kWeaponSentryGun: {
      const WeaponMan* weapons = WeaponMan::GetInstance();
      // Gun 0 serves only for its sight test from the planned spot; without it no enemy is
      // counted.
      const SentryGun* tester = weapons ? weapons->GetSentryGun(0) : nullptr;
      const XVector3 at{shot.vStart.x, shot.vStart.y, 0.0f};
      // Only an enemy the gun could fire at counts: one still in play and within the gun's range,
      // not a dead one or one across the land that happens to be in sight.
      const float range = weapons ? weapons->GetTuning().fSentryGunRange : 0.0f;
      for (uint32_t i = 0; tester && i < kMaxCreatures; ++i) {
        const Vunk* v = CreatureAt(i);
        if (!v || !v->IsInPlay() || v->GetHealth() <= 0 || !AreEnemies(c, v)) continue;
        const float ex = v->GetPosition().x - at.x, ey = v->GetPosition().y + v->GetWeaponOffset() - at.y;
        // Squared distances are compared, which saves a root. The enemy's weapon offset is part of
        // the height here.
        if (ex * ex + ey * ey > range * range || !tester->CanSeeFromPoint(at, v)) continue;
        shot.fHitValue += W.SentryGunScore;
        // Each counted enemy overwrites the facing, so the last one in the list decides it.
        shot.Direction = v->GetPosition().x > shot.vStart.x ? 1 : 0;
      }
      break;
    }
    case kWeaponBoomerang:
      // Only the first crate in the hit table is judged; the break leaves the loop whether or not
      // it earned anything.
      for (CollidableEntity* e : record.hits) {
        if (!e || e->GetCollisionType() != CollisionRecord::kTypeCrate) continue;
        const XVector3& at = e->GetPosition();
        const float dx = at.x - shot.vStart.x, dy = at.y - shot.vStart.y, dz = at.z;
        // A crate within 80 units of the start or near a node earns nothing.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) > 80.0f && !(positions && positions->IsNearNode(at.x, at.y))) {
          shot.fModifierSum += W.CrateCollectScore;
          const Crate* crate = dynamic_cast<const Crate*>(e);
          // The bonus is the health missing to 100: a shooter with 35 points adds 65.
          if (crate && crate->GetKind() == Crate::kHealth && c && c->GetHealth() < 100)
            shot.fModifierSum += static_cast<float>(100 - c->GetHealth());
        }
        break;
      }
      break;
    case kWeaponElectromagnet: {
      float E = 0.0f, F = 0.0f;
      for (uint32_t i = 0; i < kMaxCreatures; ++i) {
        const Vunk* v = CreatureAt(i);
        if (!v) continue;
        const float dx = v->GetPosition().x - shot.vStart.x, dy = v->GetPosition().y - shot.vStart.y;
        const float d2 = dx * dx + dy * dy;
        // Nearness falls with the squared distance, from 1 on the spot to 0 at 20 units: at 10
        // units it is 1 - 100 / 400 = 0.75.
        const float t = d2 < 400.0f ? 1.0f - d2 / 400.0f : 0.0f;
        (AreEnemies(c, v) ? E : F) += t;
      }
      float value = 0.0f;
      // Only an unmixed group has a value: friends alone choose mode 1, enemies alone mode 0. With
      // both near, or nobody, the term is 0 and the mode stays as it was.
      if (F > 0.0f && E == 0.0f) {
        shot.uMagnetMode = 1;
        value = F;
      } else if (E > 0.0f && F == 0.0f) {
        shot.uMagnetMode = 0;
        value = E;
      }
      shot.fModifierSum += value * W.ElectromagnetScore;
      break;
    }
    case kWeaponLightningStrike: {
      const float dead = teams && c ? static_cast<float>(teams->GetNumDeadVunks(c->GetTeam())) : 0.0f;
      // One dead team member gives a third of the weight, three or more all of it.
      shot.fModifierSum += std::min(1.0f, dead / 3.0f) * W.LightningStrikeWeight;
      break;
    }
    default:
      break;
  }

  // 5. What the test's rounds caught. A dropped mine or dynamite leaves its dropper's stand-in
  // out, as the dropper walks away in its retreat time; a test whose blast comes sooner (a mine
  // set off by a Vunk beside it as it lands) catches the dropper still there, and that counts.
  bool droppedAway = false;
  // The flight time is in milliseconds and the retreat time in seconds, hence the factor 1000.
  if (w == kWeaponDynamite || w == kWeaponMine)
    droppedAway = static_cast<float>(shot.uFlightTime) >= AIMan::GetSchemeRetreatTime() * 1000.0f;
  int32_t friendsHit = 0, enemiesHit = 0, cratesHit = 0, barrelsHit = 0, ownGuns = 0, otherGuns = 0;
  // For these weapons a creature caught with no damage earns or costs no near-miss score.
  const bool quietWeapon = IsOneOf(w, {kWeaponFirePunch, kWeaponProd, kWeaponBoomerang, kWeaponBaseballBat});
  for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i) {
    CollidableEntity* e = record.hits[i];
    if (!e) continue;
    const float x = record.damages[i];
    const uint32_t type = e->GetCollisionType();
    if (IsCreature(type)) {
      const Vunk* v = dynamic_cast<const Vunk*>(e);
      // The shooter is judged by the phantom standing at the node, so its real body c is skipped
      // and the phantom counts as a friend below.
      if (!v || v == c || (droppedAway && v == phantom) || IsFlagged(v)) continue;
      const bool friendly = v == phantom || !AreEnemies(c, v);
      if (x == 0.0f) {
        if (!quietWeapon) shot.fHitValue += friendly ? -W.NearMissScore : W.NearMissScore;
        continue;
      }
      // Damage beyond the creature's health counts as a kill: 45 on a Vunk with 30 points yields
      // VunkDiedScore in place of 45.
      float m = x > static_cast<float>(v->GetHealth()) ? W.VunkDiedScore : x;
      if (w == kWeaponPetrolBomb) m += W.FlameBonus;
      if (friendly) {
        ++friendsHit;
      } else {
        ++enemiesHit;
        // The shot factors touch enemy hits only and go to the modifier sum, so they leave the
        // value of harm to friends unchanged.
        shot.fModifierSum += (d + b + f + g + r) * m;
      }
      shot.fHitValue += ScoreVunkHit(friendly, v, firstEnemy, m);
    } else if (x > 0.0f) {
      // Objects are only counted here, because their worth depends on the final numbers of friends
      // and enemies hit.
      if (type == CollisionRecord::kTypeCrate) {
        ++cratesHit;
      } else if (type == CollisionRecord::kTypeBarrel) {
        ++barrelsHit;
      } else if (type == CollisionRecord::kTypeSentryGun) {
        const SentryGun* gun = dynamic_cast<const SentryGun*>(e);
        if (gun && c && gun->GetTeam() == static_cast<int32_t>(c->GetTeam()))
          ++ownGuns;
        else
          ++otherGuns;
      }
    }
  }

  // 6. Objects hit count by how many more enemies than friends were hit.
  const float net = static_cast<float>(enemiesHit - friendsHit);
  // With no creature hurt, net is 0 and barrels and crates are worth nothing. Two barrels with one
  // enemy and three friends hit give 2 * (1 - 3) = -4 bonuses.
  shot.fHitValue += static_cast<float>(barrelsHit) * W.BarrelHitBonus * net;
  shot.fHitValue += net * static_cast<float>(cratesHit) * W.CrateHitBonus;
  // Guns do not depend on net: two others and one own hit give one bonus.
  shot.fHitValue += static_cast<float>(otherGuns - ownGuns) * W.SentryGunHitBonus;

  // 7. The fate of the creature the blast knocked away.
  const Vunk* victim = dynamic_cast<const Vunk*>(record.victim);
  // The victim is set by FollowVictim, so tests that did not follow anyone skip this step, as does
  // a victim that is not a Vunk.
  if (victim && !IsFlagged(victim)) {
    float u = 0.0f;
    const WaterMan* water = WaterMan::GetInstance();
    // The victim has drowned if it came to rest below the water level.
    if (water && water->IsActive() && water->GetWaterLevel() > record.victimEnd[1]) u += W.VunkDrownedScore;
    const CommonGameData* common = CommonGameData::GetInstance();
    const float radius = common ? common->GetMineDetectionRadius() : 0.0f;
    if (CollisionMan* collisions = CollisionMan::GetInstance(); collisions && radius > 0.0f) {
      uint32_t count = 0;
      collisions->FindEntitiesInRadius(XVector3{record.victimEnd[0], record.victimEnd[1], 0.0f}, nullptr, count,
                                       ~CollisionRecord::kTypeMine, radius);
      // Water and mines add up: a victim in the water with two mines around it gets
      // VunkDrownedScore plus twice MinefieldScore. ScoreVunkHit then turns the sum into a gain or
      // a penalty by side.
      u += static_cast<float>(count) * W.MinefieldScore;
    }
    const bool friendly = victim == phantom || !AreEnemies(c, victim);
    shot.fVictimValue += ScoreVunkHit(friendly, victim, firstEnemy, u);
  }

  // 8. Standing next to a barrel.
  if (positions && (positions->GetNodeFlags(shot.uNodeId) & kNodeBarrelNearby)) shot.fDangerSum += W.DangerPenalty;

  // 9. The last rounds of a weapon are kept for later.
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  // An emptied shot has weapon -1, which must not reach the unsigned casts below.
  if (c && w >= 0) {
    // Without turn logic the ammunition is -1, which becomes the largest unsigned value in the
    // call below.
    const int32_t ammo = logic ? logic->GetAmmo(c->GetTeam(), static_cast<uint32_t>(w)) : -1;
    const float risk = positions ? positions->GetSuddenDeathRisk(shot.vStart.y) : 0.0f;
    const float own = teams ? static_cast<float>(teams->GetTeamHealth(c->GetTeam())) : 0.0f;
    const float enemy = teams ? static_cast<float>(teams->GetEnemyHealth(c->GetTeam())) : 0.0f;
    shot.fModifierSum +=
        W.LowAmmoPenalty * WeaponPriorityList::GetLowAmmoFactor(static_cast<uint32_t>(ammo), risk, own, enemy);
  }

  // 10, 11. The sum, with the character's random error; both draws are made for every shot.
  shot.fScore = shot.fHitValue + shot.fDangerSum + shot.fVictimValue + shot.fModifierSum;
  // Both draws must stay, in this order and for every scored shot: skipping one would shift the
  // generator for all later draws, and a replayed turn would plan differently.
  shot.fScoreError = ZelRandFloat("ShotMan::ScoreWeapon -- m_pCurrentShot") * W.ScoreError;
  if (ZelRandFloat("ShotMan::ScoreWeapon -- reduce score error") < 0.5f) shot.fScoreError = -shot.fScoreError;
  // The error scales the score: an error of 0.1 turns 50 into 55, one of -0.1 into 45, and a score
  // of 0 stays 0.
  shot.fScore = (shot.fScoreError + 1.0f) * shot.fScore;

  // 12. Only a positive score that beats the best one is kept.
  if (shot.fScore > 0.0f && shot.fScore > m_Best.fScore) m_Best = shot;
}
