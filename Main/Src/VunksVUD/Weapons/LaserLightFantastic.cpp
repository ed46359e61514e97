/*
 * Moves a row of beam sprites across the level at water height. Initialize makes the sprite set,
 * draws a random position and speed for each beam and runs one tick, so the sprites have places
 * before the first regular update. LogicUpdate then advances the arrays and copies them to the
 * sprites, and it keeps advancing them when there is no sprite set.
 */
#include "VunksVUD/Weapons/LaserLightFantastic.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XRandom.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(LaserLightFantastic, "LaserLightFantastic", CLSID_LaserLightFantastic, &g_VunksVUDUnit, 0);
XEntityClass LaserLightFantastic::s_Class(&s_LaserLightFantastic_Record, BaseEntity::StaticClass(),
                                          &ZelFactory<LaserLightFantastic>);

namespace {

constexpr uint8_t kDefaultBin = 255;
constexpr XVector2f kBeamSize{60.0f, 1.0f};
constexpr XColor4ub kBeamColour{96, 64, 64, 255};

float LevelWidth() {
  LandscapeMan* land = LandscapeMan::GetInstance();
  return land ? land->GetLandscape()->GetWorldWidth() : 0.0f;
}

}  // namespace

// m_Reserved is deliberately left out: it keeps the allocator's fill.
LaserLightFantastic::LaserLightFantastic() : m_Positions{}, m_Speeds{} {}
LaserLightFantastic::~LaserLightFantastic() = default;

void LaserLightFantastic::Initialize() {
  BaseEntity::Initialize();
  IXResourceInstance* created = nullptr;
  if (GrmCreateInstance("Laser", &created, kDefaultBin, 0) >= 0 && created) {
    // The type is checked before the cast, so a resource of another kind under this name leaves
    // m_Sprites empty.
    if (created->GetType() == kResourceTypeSpriteSet) m_Sprites = static_cast<XSpriteSetInstance*>(created);
    created->Release();
  }
  if (XSpriteSetInstance* sprites = m_Sprites.Get()) sprites->SetNumSprites(kBeams);
  const float w = LevelWidth();
  for (uint32_t i = 0; i < kBeams; ++i) {
    // The draws do not depend on the sprites having loaded, so the random generator advances
    // equally with or without graphics. A draw of 0.5 gives a position at half the level width,
    // and for the speed 60.
    m_Positions[i] = ZelRandFloat("LaserLightFantastic::Initialize -- m_LaserPositions[i]") * w;
    m_Speeds[i] = ZelRandFloat("LaserLightFantastic::Initialize -- m_LaserSpeeds[i]") * 100.0f + 10.0f;
  }
  if (XSpriteSetInstance* sprites = m_Sprites.Get()) {
    uint8_t* enables = sprites->EditEnables();
    XVector2f* sizes = sprites->EditSizes();
    XColor4ub* colours = sprites->EditColors();
    for (uint32_t i = 0; i < kBeams; ++i) {
      enables[i] = 1;
      sizes[i] = kBeamSize;
      colours[i] = kBeamColour;
    }
  }
  LogicUpdate(0);
}

uint32_t LaserLightFantastic::LogicUpdate(uint32_t) {
  const float w = LevelWidth();
  const WaterMan* water = WaterMan::GetInstance();
  const float y = water ? water->GetWaterLevel() : 0.0f;
  XCoord3f* at = m_Sprites ? m_Sprites->EditPositions() : nullptr;
  for (uint32_t i = 0; i < kBeams; ++i) {
    // Speeds are distances per call; the time argument is ignored.
    m_Positions[i] += m_Speeds[i];
    // The beam's own speed is part of the restart offset, so the next tick puts it at -60 whatever
    // its speed. At speed 50 and width 1000, a beam reaching 1061 goes to -110, then to -60.
    if (m_Positions[i] > w + kRestartGap) m_Positions[i] = -(m_Speeds[i] + kRestartGap);
    if (at) at[i] = XCoord3f{m_Positions[i], y, 0.0f};
  }
  return 20;
}

uint32_t LaserLightFantastic::SnapshotTo(uint8_t* out) {
  out[0] = m_Reserved;
  return 1 + BaseEntity::SnapshotTo(out + 1);
}

uint32_t LaserLightFantastic::RestoreFrom(const uint8_t* in) {
  const uint32_t base = BaseEntity::RestoreFrom(in + 1);
  // The reserved byte is taken over only after the base block has been accepted.
  if (base == 0) return 0;
  m_Reserved = in[0];
  return 1 + base;
}
