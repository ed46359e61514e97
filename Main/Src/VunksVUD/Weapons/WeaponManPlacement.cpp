// The weapons the match puts on the land before its first turn: the level-object script's
// mines, flames, electromagnets and sentry guns, then the scheme's random mines (taking the
// place of lone barrels where the land has no room), electromagnets and sentry guns. Every
// draw is a tagged game-state draw, so every peer and replay places the same objects.
#include "VunksVUD/Weapons/WeaponMan.h"

#include <cstdio>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LevelObjects.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XRandom.h"
#include "XBase/XLog.h"

namespace {

// A threshold for the draw, not the share of duds: PlaceMine makes a dud at this value or above,
// so a draw of 0.98 gives a dud and one of 0.5 does not.
constexpr float kDudMineChance = 0.97f;
constexpr float kRandomDudChance = 0.95f;
constexpr uint32_t kPlacementAttempts = 10;
// Serves both as the room asked of the land and as the distance kept from mines and
// electromagnets.
constexpr float kSentryGunClearance = 20.0f;
constexpr float kScriptGroundSearch = 150.0f;
constexpr float kScriptMineFuse = 5.0f;

// Null when any link of the chain is missing, so callers test it before reading a setting.
const SchemeData* CurrentScheme() {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  return game ? game->GetScheme() : nullptr;
}

// A random spot standing on land with room for size, or false.
bool RandomSpot(uint32_t tries, float size, XVector3& spot) {
  LandscapeMan* land = LandscapeMan::GetInstance();
  if (!land) return false;
  // The spot is overwritten even when the search fails, with a negative coordinate as the sign of
  // failure; callers may use it only after true.
  spot = land->GetRandomPlacement(true, tries, nullptr, 0, size, 0);
  return spot.x >= 0.0f && spot.y >= 0.0f;
}

}  // namespace

// The complement of the wanted type goes in as the filter, and the count alone gives the answer.
// With no collision manager the count stays 0, so the place passes for free.
bool WeaponMan::IsTypeNear(const XVector3& point, uint32_t type, float radius) {
  CollisionMan* collisions = CollisionMan::GetInstance();
  uint32_t count = 0;
  if (collisions) collisions->FindEntitiesInRadius(point, nullptr, count, ~type, radius);
  return count > 0;
}

// The point is on the ground, while a round is placed by its centre: it is lifted by its radius
// and half a unit more. Ground at y 100 and a radius of 3 give 103.5; without a collision record
// the lift is just 0.5.
void WeaponMan::LaunchPlaced(Round* round, const XVector3& point) {
  const CollisionRecord* record = round->GetCollisionRecord();
  const XVector3 at{point.x, point.y + (record ? record->radius : 0.0f) + 0.5f, point.z};
  round->ResetRound(TaskMan::CurrentGameTime(), at, 0, false, false);
}

// Null when the pool yields no mine; both callers test for that before they set the dud state or
// the fuse.
MineRound* WeaponMan::LaunchPlacedMine(const XVector3& point) {
  MineRound* mine = dynamic_cast<MineRound*>(TakeMine());
  if (!mine) return nullptr;
  LaunchPlaced(mine, point);
  // A placed mine does not hold up the turn.
  mine->SetPlaced(true);
  mine->RemoveActivity();
  return mine;
}

// A dudMode of 1 forces a dud, 0 leaves it to a draw and other values force a live mine. The draw
// is made in mode 0 alone, and not when no mine was launched, so the mode also changes how many
// game-state draws are used. The fuse time comes back unchanged even when nothing was placed.
float WeaponMan::PlaceMine(const XVector3& position, int32_t dudMode, float fuseSeconds) {
  MineRound* mine = LaunchPlacedMine(position);
  if (!mine) return fuseSeconds;
  if (dudMode == 1)
    mine->SetDud(true);
  else if (dudMode != 0)
    mine->SetDud(false);
  else if (ZelRandFloat("WeaponMan::PlaceMine -- >= kDudMineChance") >= kDudMineChance)
    mine->SetDud(true);
  mine->SetFuseSeconds(fuseSeconds);
  return fuseSeconds;
}

void WeaponMan::PlaceRandomLandscapeMines(uint32_t count) {
  const CommonGameData* common = CommonGameData::GetInstance();
  // One and a half times the detection radius, so 40 gives 60; it is both the search radius around
  // a barrel and the room asked for a mine.
  const float reach = 1.5f * (common ? common->GetMineDetectionRadius() : 0.0f);
  CrateMan* crates = CrateMan::GetInstance();
  // The barrels in use with no Vunk near them may make room for a mine.
  Crate* candidates[CrateMan::kPerKind];
  uint32_t numCandidates = 0, barrels = 0;
  CollisionMan* collisions = CollisionMan::GetInstance();
  for (uint32_t i = 0; crates && i < CrateMan::kPerKind; ++i) {
    Crate* barrel = crates->GetCrate(CrateMan::kBarrel, i);
    if (!barrel || !barrel->IsInUse()) continue;
    ++barrels;
    uint32_t n = 0;
    CollidableEntity** near =
        collisions ? collisions->FindEntitiesInRadius(barrel->GetPosition(), barrel, n, 0, reach) : nullptr;
    bool vunkNear = false;
    // The search filter is 0 here, so the types are checked one by one. Without a collision
    // manager n stays 0 and the null list is not touched.
    for (uint32_t k = 0; k < n && !vunkNear; ++k) vunkNear = near[k]->GetCollisionType() == CollisionRecord::kTypeVunk;
    if (!vunkNear) candidates[numCandidates++] = barrel;
  }
  const SchemeData* scheme = CurrentScheme();
  uint32_t placed = 0, nextCandidate = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (placed > barrels) continue;
    XVector3 spot{0.0f, 0.0f, 0.0f};
    if (!RandomSpot(1000, reach, spot)) {
      // The array is filled only up to numCandidates, so this test must come before the read
      // below; each candidate is used at most once, in pool order.
      if (nextCandidate >= numCandidates || placed >= barrels) continue;
      Crate* barrel = candidates[nextCandidate++];
      // The position is copied before the barrel starts to go, so the mine does not depend on it
      // afterwards.
      spot = barrel->GetPosition();
      barrel->StartRemoving();
      --barrels;
    }
    ++placed;
    MineRound* mine = LaunchPlacedMine(spot);
    if (!mine) continue;
    // The tests run left to right: a scheme without dud mines makes no draw. Reordering them would
    // shift the later game-state draws.
    if (scheme && scheme->GetDudMines() &&
        ZelRandFloat("WeaponMan::PlaceRandomLandscapeMines -- >=0.95f") >= kRandomDudChance)
      mine->SetDud(true);
    int32_t fuse = 0;
    // A scheme fuse of -1 asks for a random one; otherwise no fuse is set here.
    if (MineRound::GetSchemeFuse(fuse) && fuse == -1) {
      // The two lowest bits give 0, 1, 2 or 3 whole seconds: a draw of 6 becomes 2.
      const float seconds = static_cast<float>(ZelRand("WeaponMan::PlaceRandomLandscapeMines -- fFuseTime") & 3u);
      mine->SetFuseSeconds(seconds);
      ZelLogDebugLine("fFuseTime %f secs\n", static_cast<double>(seconds));
    }
  }
}

void WeaponMan::PlaceElectromagnet(const XVector3& position, bool repel, int32_t health) {
  ElectromagnetRound* magnet = dynamic_cast<ElectromagnetRound*>(TakeElectromagnet());
  if (!magnet) return;
  // The magnet reads the mode at its launch; the player's choice is kept.
  const uint32_t mode = m_MagnetMode;
  m_MagnetMode = repel ? 1 : 0;
  LaunchPlaced(magnet, position);
  m_MagnetMode = mode;
  magnet->StopFlightSound();
  // Set after the launch, so that nothing the launch does to the health replaces the value asked
  // for.
  magnet->m_Health = health;
}

// Each magnet gets up to ten spots to try, and is left out when none suits, so fewer than count
// may appear. The spacing grows with the magnets' reach: at a radius of 100, mines stay 110 away
// and other magnets 150.
void WeaponMan::PlaceElectromagnets(uint32_t count) {
  const float r = m_Tuning.fMagnetRadius;
  for (uint32_t i = 0; i < count; ++i) {
    XVector3 spot{0.0f, 0.0f, 0.0f};
    bool found = false;
    for (uint32_t a = 0; a < kPlacementAttempts && !found; ++a)
      found = RandomSpot(100, 2.0f, spot) && !IsTypeNear(spot, CollisionRecord::kTypeMine, r * 1.1f) &&
              !IsTypeNear(spot, CollisionRecord::kTypeElectromagnet, r * 1.5f);
    if (!found) continue;
    // Drawn only once a spot is found; a magnet left out uses no polarity draw.
    const bool repel = ZelRandFloat("WeaponMan::PlaceElectromagnets -- >= 0.5f") < 0.5f;
    PlaceElectromagnet(spot, repel, m_Tuning.iMagnetHealth);
  }
}

void WeaponMan::PlaceSentryGun(const XVector3& position, bool facingRight, int32_t team, int32_t health) {
  SentryGun* gun = TakeSentryGun();
  if (!gun) return;
  // The game time, not the engine clock's: every peer and replay recycles the same gun.
  gun->Place(TaskMan::CurrentGameTime(), position, facingRight, nullptr);
  gun->SetTeam(team, false);
  gun->m_Health = health;
}

void WeaponMan::PlaceSentryGuns(uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    XVector3 spot{0.0f, 0.0f, 0.0f};
    bool found = false;
    for (uint32_t a = 0; a < kPlacementAttempts && !found; ++a)
      found = RandomSpot(100, kSentryGunClearance, spot) &&
              !IsTypeNear(spot, CollisionRecord::kTypeMine, kSentryGunClearance) &&
              !IsTypeNear(spot, CollisionRecord::kTypeElectromagnet, kSentryGunClearance);
    if (!found) continue;
    const bool facing = ZelRandFloat("WeaponMan::PlaceSentryGuns -- >=0.5f") >= 0.5f;
    // PlaceSentryGun adds no lift of its own, unlike LaunchPlaced, so the 6 units above the ground
    // are added here.
    PlaceSentryGun(XVector3{spot.x, spot.y + 6.0f, spot.z}, facing, -1, m_Tuning.iSentryGunHealth);
  }
}

// Does nothing without both the game data and the land, since the records come from one and the
// pixel scale from the other. In the records -1 stands for "not given" and picks a default.
void WeaponMan::PlaceLevelObjects() {
  CommonGameData* common = CommonGameData::GetInstance();
  const BaseLandscape* land = CollisionMan::GetLand();
  if (!common || !land) return;
  const uint32_t n = common->GetLevelObjectCount();
  for (uint32_t i = 0; i < n && i < kMaxLevelObjects; ++i) {
    const LevelObjectRecord& o = common->GetLevelObject(i);
    // Script positions are pixels of the level image, y from its top.
    const float x = static_cast<float>(static_cast<int32_t>(o.x)) * land->GetWorldPerPixelX();
    // The image counts y downwards and the world upwards, hence the subtraction: pixel 100 of a
    // 600-pixel image at 0.5 units per pixel gives 250.
    float y = static_cast<float>(land->GetHeightInPixels() - static_cast<int32_t>(o.y)) * land->GetWorldPerPixelY();
    y = land->GetGroundBelow(x, y, kScriptGroundSearch);
    const XVector3 at{x, y, 0.0f};
    switch (o.type) {
      case kLevelObjectMine:
        // A missing dud mode becomes 0, the random one. The fuse is in milliseconds, so 2500 gives
        // 2.5 seconds, and a missing one gives 5.
        PlaceMine(at, o.a == -1 ? 0 : o.a, o.b == -1 ? kScriptMineFuse : static_cast<float>(o.b) / 1000.0f);
        break;
      case kLevelObjectFire:
        SpawnFlames(o.b == -1 ? 0u : static_cast<uint32_t>(o.b), at, XVector3{0.0f, 0.0f, 0.0f},
                    o.a == -1 ? 0u : static_cast<uint32_t>(o.a));
        break;
      case kLevelObjectElectroMagnet:
        // Both 0 and a missing value make the magnet repel; other values make it attract.
        PlaceElectromagnet(at, o.a == 0 || o.a == -1, o.b == -1 ? m_Tuning.iMagnetHealth : o.b);
        break;
      case kLevelObjectSentryGun: {
        // Script teams count from 1, so 3 becomes 2. The values 0 and -1 trade places: 0 becomes
        // -1, and a missing team becomes team 0.
        const int32_t team = o.a == 0 ? -1 : (o.a == -1 ? 0 : o.a - 1);
        PlaceSentryGun(at, o.b == 0, team, o.c == -1 ? m_Tuning.iSentryGunHealth : o.c);
        break;
      }
      // Records of other types are passed over without a message.
      default:
        break;
    }
  }
}
