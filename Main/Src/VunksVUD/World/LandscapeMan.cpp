/*
 * Owns the match's land and answers questions about places on it. GetRandomDrop looks for a spot
 * to fall to from a height, and GetRandomPlacement for a spot to stand on; both draw random
 * points, test them against land, water and bodies, and give up after a bounded search. The IsNear
 * helpers serve the drop search and compare horizontal distance only. LogicUpdate refreshes the
 * collision mask, and SetLevelBorder builds or removes the row of markers along the top of the
 * world.
 */
#include "VunksVUD/World/LandscapeMan.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(LandscapeMan, "LandscapeMan", CLSID_LandscapeMan, &g_VunksVUDUnit, 0);
XEntityClass LandscapeMan::s_Class(&s_LandscapeMan_Record, BaseManager::StaticClass(), &ZelFactory<LandscapeMan>);

namespace {

LandscapeMan* g_Instance = nullptr;

constexpr int32_t kBorderSceneBin = 6;
constexpr uint32_t kCrateKinds[] = {0, 1, 2, 4};  // weapon, utility, health, coin; not barrels

int32_t Trunc(float v) { return static_cast<int32_t>(v); }

}  // namespace

LandscapeMan::LandscapeMan() { g_Instance = this; }

LandscapeMan::~LandscapeMan() {
  if (g_Instance == this) g_Instance = nullptr;
}

LandscapeMan* LandscapeMan::GetInstance() { return g_Instance; }

void LandscapeMan::Initialize() {
  const uint32_t factor = iPhoneLandscape::GetResolutionFactor();
  // The scale shrinks as the pixel count grows, so the world keeps its size at any resolution
  // factor: 1280 x 0.48 = 614.4 units wide, and 2560 x 0.24 is the same.
  m_Landscape.SetScale(0.48f / static_cast<float>(factor));
  if (!m_Landscape.Create(static_cast<int32_t>(1280 * factor), static_cast<int32_t>(640 * factor), true))
    ZelLogText(kZelLogUnit, kZelLogError, "LandscapeMan: the land could not be created\n");
}

uint32_t LandscapeMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  if (m_Landscape.HasMask()) m_Landscape.UpdateCollisionMask(true);
  return 20;
}

uint32_t LandscapeMan::GraphicUpdate(uint32_t timeMs) {
  BaseManager::GraphicUpdate(timeMs);
  return 0;
}

uint32_t LandscapeMan::GetUpdateType() { return 6; }

void LandscapeMan::CleanUp() { m_Landscape.FreeAll(); }

float LandscapeMan::WaterLevel() {
  const WaterMan* water = WaterMan::GetInstance();
  // Without water the level lies so far down that the height tests in the two searches never
  // refuse a place because of it.
  return water ? water->GetWaterLevel() : -1.0e30f;
}

// --- Drops ---------------------------------------------------------------------------------------

XVector3 LandscapeMan::GetRandomDrop(bool avoidObjects, bool avoidVunks, bool avoidFlames, float size,
                                     float startHeight) {
  // A found drop is returned as x, the ground height in y and the height it starts from in z;
  // failure is -1 in all three.
  const XVector3 failed{-1.0f, -1.0f, -1.0f};
  BaseLandscape& land = m_Landscape;
  const float worldW = land.GetWorldWidth(), worldH = land.GetWorldHeight();
  const int32_t height = land.GetHeightInPixels();
  const int32_t bottom = height - 1;
  const float ppuY = 1.0f / land.GetWorldPerPixelY();
  const bool closed = (land.GetFlags() & BaseLandscape::LandClosed) != 0;
  float top = worldH;
  const float r = ZelRandFloat("LandscapeMan::GetRandomDrop -- RandomNum");
  // A start height outside the world, such as a negative one, is ignored and the drop starts at
  // the world's top.
  if (startHeight >= 0.0f && startHeight <= worldH) top = startHeight;
  float g = r;
  bool newX = true;
  uint32_t tries = 0, windows = 0;
  float x = 0.0f;
  XVector3 result = failed;
  while (true) {
    // The search relaxes by windows of kDropWindowTries passes. With avoidObjects set, the first
    // window also keeps away from crates and, if asked, Vunks and flames. Later windows skip those
    // tests, but there a spot without usable ground ends the search at once.
    if (++tries > kDropWindowTries) {
      tries = 0;
      ++windows;
    }
    if (newX) {
      // Each new x adds a fresh draw to the running fraction and wraps it, then keeps 16 units
      // from both sides. In a world 614.4 wide, 0.7 plus a draw of 0.6 wraps to 0.3, so x = 582.4
      // x 0.3 + 16 = 190.72.
      g += ZelRandFloat("LandscapeMan::GetRandomDrop -- RandomNum 2");
      while (g > 1.0f) g -= 1.0f;
      x = (worldW - 32.0f) * g + 16.0f;
      newX = false;
    }
    // A pass that finds no place and would otherwise go on without end stops once the
    // search has used its windows.
    const auto reject = [&] {
      newX = true;
      return windows >= kDropWindows;
    };
    float y0 = top;
    if (closed) {
      // Under a closed roof the drop has to start below it. Rows count downwards from the top of
      // the image, so the scan goes down from the start height to the middle row, looking for land
      // with a clear area 32 units beneath; that point becomes the start. A start height already
      // in the lower half is rejected.
      int32_t row = bottom - Trunc(top * ppuY);
      if (row >= height / 2) {
        if (reject()) return failed;
        continue;
      }
      bool found = false;
      for (; row < height / 2; ++row) {
        const float yr = land.GetPixelToLandY(row);
        if (land.IsLandAt(x, yr) && land.IsAreaClear(x, yr - 32.0f, 12.0f, 12.0f)) {
          y0 = yr - 32.0f;
          found = true;
          break;
        }
      }
      if (!found) {
        if (reject()) return failed;
        continue;
      }
    }
    // Ground is probed near both edges of the object and the higher side counts, so on a slope or
    // ledge it does not end up inside the land. The ground must also be more than size above the
    // water: with water at 10 and size 5, ground at 15 is refused.
    const float ground =
        std::fmax(land.GetGroundBelow(x - 0.9f * size, y0, worldH), land.GetGroundBelow(x + 0.9f * size, y0, worldH));
    // No ground at all (-1) never takes a drop, with or without water.
    if (ground < 0.0f || WaterLevel() + size >= ground) {
      if (windows > 0) return failed;
      newX = true;
      continue;
    }
    result = XVector3{x, ground, y0};
    if (!avoidObjects) return windows >= kDropWindows ? failed : result;
    if (windows == 0) {
      const float reach = 2.0f * size;
      // Crates are avoided whenever avoidObjects is set; they have no flag of their own as Vunks
      // and flames do.
      if ((avoidVunks && IsNearVunk(x, reach)) || (avoidFlames && IsNearFlame(x, reach)) || IsNearCrate(x, reach)) {
        newX = true;
        continue;
      }
    }
    uint32_t count = 0;
    CollisionMan* collisions = CollisionMan::GetInstance();
    CollidableEntity** near = collisions ? collisions->FindEntitiesInRadius(result, nullptr, count, 0, size) : nullptr;
    if (!near || count == 0) return windows >= kDropWindows ? failed : result;
    // Something stands at the spot: the same x for the rest of this window; after the first
    // window the search moves to the first such body when it is more than size away.
    if (windows >= kDropWindows) return failed;
    if (windows > 0 && std::fabs(near[0]->GetPosition().x - x) > size) x = near[0]->GetPosition().x;
  }
}

// --- Placement ---------------------------------------------------------------------------------------

XVector3 LandscapeMan::GetRandomPlacement(bool avoidObjects, uint32_t maxTries, bool* success, uint32_t minColumn,
                                          float size, uint32_t maxColumn) {
  XVector3 result{-1.0f, -1.0f, 0.0f};
  if (success) *success = true;
  BaseLandscape& land = m_Landscape;
  const float worldW = land.GetWorldWidth(), worldH = land.GetWorldHeight();
  const int32_t height = land.GetHeightInPixels();
  const int32_t bottom = height - 1;
  const float wppX = land.GetWorldPerPixelX(), wppY = land.GetWorldPerPixelY();
  // With both columns 0 the whole width is used, less 16 units at each side. Otherwise the columns
  // are pixels: 100 to 300 at 0.48 units per pixel gives x from 48 to 144.
  const bool ranged = minColumn != 0 || maxColumn != 0;
  const float lo = static_cast<float>(minColumn) * wppX;
  const float span = static_cast<float>(maxColumn) * wppX - lo;
  const bool closed = (land.GetFlags() & BaseLandscape::LandClosed) != 0;
  CollisionMan* collisions = CollisionMan::GetInstance();
  // There are maxTries + 1 attempts, so 0 still tries once. The 64-bit counter lets the loop end
  // even when maxTries is the largest 32-bit value.
  for (uint64_t attempt = 0; attempt <= maxTries; ++attempt) {
    const float x = ranged ? lo + span * ZelRandFloat("LandscapeMan::GetRandomPlacement -- randX 1")
                           : (worldW - 32.0f) * ZelRandFloat("LandscapeMan::GetRandomPlacement -- randX 2") + 16.0f;
    const float y = worldH * ZelRandFloat("LandscapeMan::GetRandomPlacement -- randY");
    enum { kAbove, kInside, kRoof } where;
    const bool solid = land.IsLandAt(x, y);
    // In the upper half of a closed land a solid point belongs to the roof, so the search goes
    // down through it to the floor; any other solid point is left upwards.
    if (closed && y > worldH / 2.0f)
      where = solid ? kRoof : kAbove;
    else
      where = solid ? kInside : kAbove;
    const int32_t px = land.GetPixelX(x);
    int32_t row = land.GetPixelY(y);
    int32_t stand = -1;
    if (where == kAbove) {
      // The first land row at or below the point (rows above the image count as free): the
      // land's column search passes empty chunks sixteen rows at a time.
      if (px < 0 || px >= land.GetWidthInPixels()) continue;
      row = std::max(row, 0);
      if (row >= height) continue;
      row = land.FindLandBelow(px, row, height);
      if (row < 0) continue;
      stand = row - 1;
    } else if (where == kInside) {
      while (row > 0 && land.IsLandAtPixel(px, row)) --row;
      // Reaching row 0 means there is no room above the land in this column, so the attempt is
      // dropped.
      if (row <= 0) continue;
      stand = row;
    } else {
      while (row < height && land.IsLandAtPixel(px, row)) ++row;
      while (row < height && !land.IsLandAtPixel(px, row)) ++row;
      // The first loop leaves the roof, the second crosses the open space; running off the image
      // means there is no floor below.
      if (row >= height) continue;
      stand = row - 1;
    }
    // Rows count down and world height counts up, hence the flip: with 640 rows at 0.48, row 539
    // stands at (639 - 539) x 0.48 = 48.
    const float standY = static_cast<float>(bottom - stand) * wppY;
    if (!land.IsAreaClear(x, standY + size, size / 2.0f, size / 2.0f)) continue;
    if (standY <= WaterLevel() + size) continue;
    if (avoidObjects && collisions) {
      uint32_t count = 0;
      const XVector3 point{x, standY, 0.0f};
      if (collisions->FindEntitiesInRadius(point, nullptr, count, 0, size) && count > 0) continue;
      if (collisions->IsBodyBelow(point, nullptr, 0, size)) continue;
    }
    result = XVector3{x, standY, 0.0f};
    return result;
  }
  if (success) *success = false;
  return result;
}

// --- Nearby objects -------------------------------------------------------------------------------------

bool LandscapeMan::IsNearVunk(float x, float distance) const {
  // Only Vunks in play count, at any height, and one exactly at the distance does not. Without a
  // manager nothing is near.
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks) return false;
  for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) {
    const Vunk* v = vunks->GetVunk(i);
    if (v && v->IsInPlay() && std::fabs(v->GetPosition().x - x) < distance) return true;
  }
  return false;
}

bool LandscapeMan::IsNearFlame(float x, float distance) const {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  if (!weapons) return false;
  for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i) {
    const Flame* f = weapons->GetFlame(i);
    if (f && f->IsBurning() && std::fabs(f->GetPosition().x - x) < distance) return true;
  }
  return false;
}

float LandscapeMan::GetLandscapeTop() const {
  const BaseLandscape& land = m_Landscape;
  return m_Top.Ask(land, 0, [&land] {
    const uint32_t across = land.GetChunksPerRow();
    // Whole empty chunk rows are passed over; the first row holding land is searched by pixel.
    for (uint32_t cy = 0; cy < land.GetChunkRows(); ++cy) {
      // Rows run from the top, so the first land pixel met is the highest. A chunk row that is not
      // marked empty but holds no land pixel passes on to the next, and a land with none at all
      // gives 0.
      bool any = false;
      for (uint32_t cx = 0; cx < across && !any; ++cx) any = land.GetChunkState(cy * across + cx) != BaseLandscape::ChunkEmpty;
      if (!any) continue;
      const int32_t first = static_cast<int32_t>(cy) * BaseLandscape::kChunkHeight;
      for (int32_t row = first; row < first + BaseLandscape::kChunkHeight && row < land.GetHeightInPixels(); ++row)
        for (int32_t column = 0; column < land.GetWidthInPixels(); ++column)
          if (land.IsLandAtPixel(column, row)) return land.GetPixelToLandY(row);
    }
    return 0.0f;
  });
}

bool LandscapeMan::IsNearCrate(float x, float distance) const {
  const CrateMan* crates = CrateMan::GetInstance();
  if (!crates) return false;
  for (uint32_t kind : kCrateKinds) {
    for (uint32_t i = 0; i < CrateMan::kPerKind; ++i) {
      const Crate* c = crates->GetCrate(kind, i);
      if (c && c->IsInUse() && std::fabs(c->GetPosition().x - x) < distance) return true;
    }
  }
  return false;
}

// --- The level border -------------------------------------------------------------------------------------

void LandscapeMan::SetLevelBorder(bool show) {
  if (!show) {
    m_LevelBorder.Reset();
    return;
  }
  IXResourceInstance* created = nullptr;
  // A failed creation returns before the member is touched, so a border already shown stays.
  if (GrmCreateInstance("LevelBorder", &created, kBorderSceneBin, 0) < 0 || !created) return;
  if (created->GetType() != kResourceTypeSpriteSet) {
    created->Release();
    return;
  }
  m_LevelBorder.Attach(static_cast<XSpriteSetInstance*>(created));
  XSpriteSetInstance* set = m_LevelBorder.Get();
  const int32_t width = Trunc(m_Landscape.GetWorldWidth());
  // The width is rounded up to whole 32-unit markers: 614 becomes 640, which is 20 markers.
  const int32_t c = (width + 31) / 32 * 32;
  const uint32_t n = static_cast<uint32_t>(c / 32);
  set->SetNumFrames(1);
  set->EditFrameCoords()[0] = XCoord2f{0.0f, 0.0f};
  set->EditFrameSizes()[0] = XVector2f{1.0f, 1.0f};
  // n markers, enabled, frame 0, white, unrotated (SetNumSprites), 32 x 16 each.
  set->SetNumSprites(n);
  if (n == 0) return;
  // The sizes set below are half extents, so raising the centre by 8 puts the markers' lower edge
  // on the world's top.
  const float y = static_cast<float>(Trunc(m_Landscape.GetWorldHeight())) + 8.0f;
  XCoord3f* positions = set->EditPositions();
  XVector2f* sizes = set->EditSizes();
  for (uint32_t k = 0; k < n; ++k) {
    // The surplus from rounding is split between both sides: for a width of 614 the centres run
    // from 3 to 611, covering -13 to 627.
    positions[k] = XCoord3f{static_cast<float>(width + 32 - c) / 2.0f + 32.0f * static_cast<float>(k), y, 0.0f};
    sizes[k] = XVector2f{16.0f, 8.0f};
  }
}
