/*
 * Grows a cluster of gas clouds one puff at a time, then fades it out. LogicUpdate drives it all:
 * the first tick places cloud 0 along the weapon's aim, later ticks hang new clouds on random
 * earlier ones, and once the puffs are spent the sprites fade until none is visible and the round
 * finishes. Points, drifts and sprites share one index, with m_CloudCount as the end of the valid
 * part. A simulated round computes the same points but leaves out sprites, poison and activities.
 * The cloud data travels in the snapshot, the sprite data does not.
 */
#include "VunksVUD/Weapons/GasPumpRound.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(GasPumpRound, "GasPumpRound", CLSID_GasPumpRound, &g_VunksVUDUnit, 0);
XEntityClass GasPumpRound::s_Class(&s_GasPumpRound_Record, DirectFireRound::StaticClass(), &ZelFactory<GasPumpRound>);

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint8_t kDefaultBin = 255;
// The first eight clouds start small and grow slowly; the others start at 4.
constexpr float kFirstSizes[8] = {2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f};
constexpr float kLaterSize = 4.0f;
// A new cloud's colour: r, g, b, and alpha 0 (it fades in).
constexpr uint32_t kCloudColour = 28u | (155u << 8) | (42u << 16);
constexpr uint32_t kCloudFrames = 4;

uint8_t Byte(uint32_t colour, uint32_t i) { return static_cast<uint8_t>(colour >> (8 * i)); }
// Replaces byte i and keeps the other three: WithByte(0xAABBCCDD, 3, 0) gives 0x00BBCCDD. Values
// of v above 255 lose their high bits, so callers must keep the result of their arithmetic in 0 to
// 255.
uint32_t WithByte(uint32_t colour, uint32_t i, uint32_t v) {
  return (colour & ~(0xFFu << (8 * i))) | ((v & 0xFFu) << (8 * i));
}
// A sprite's colour as one word, red lowest, and back.
uint32_t Pack(const XColor4ub& c) {
  return c.r | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
         (static_cast<uint32_t>(c.a) << 24);
}
XColor4ub Unpack(uint32_t colour) { return {Byte(colour, 0), Byte(colour, 1), Byte(colour, 2), Byte(colour, 3)}; }

// A position record's point: the first 12 of its 16 bytes, as a body writes its own.
void WritePoint(EntityIdRecord& record, const XVector3& p) {
  std::memcpy(record.data, &p.x, 4);
  std::memcpy(record.data + 4, &p.y, 4);
  std::memcpy(record.data + 8, &p.z, 4);
}

void WriteVector(SnapshotWriter& w, const XVector3& v) {
  w.F32(v.x);
  w.F32(v.y);
  w.F32(v.z);
}
XVector3 ReadVector(SnapshotReader& r) {
  // Declarators are evaluated left to right, so the three reads follow the order WriteVector
  // wrote. As arguments of one function call their order would not be fixed.
  const float x = r.F32(), y = r.F32(), z = r.F32();
  return XVector3{x, y, z};
}

}  // namespace

GasPumpRound::GasPumpRound()
    : m_PuffsLeft(0),
      m_PuffCountdown(0),
      m_CloudCount(0),
      m_Spread(1.0f),
      m_Points{},
      m_Drifts{},
      m_Activities{ActivityMan::kNoActivity, ActivityMan::kNoActivity},
      m_BoxMin{0.0f, 0.0f, 0.0f},
      m_BoxMax{0.0f, 0.0f, 0.0f} {
  // The second record needs its own registration, since it serves as the owner of the second
  // activity beside the round's m_EntityId.
  EntityIdTable::Register(&m_SecondRecord);
}

GasPumpRound::~GasPumpRound() = default;

void GasPumpRound::Initialize() {
  DirectFireRound::Initialize();
  SetWeapon(kWeaponGasPump);
  IXResourceInstance* created = nullptr;
  if (GrmCreateInstance("GasCloud", &created, kDefaultBin, 0) >= 0 && created) {
    // The resource is kept only if it really is a sprite set. Otherwise m_Clouds stays null, which
    // every user of it checks; the round then still places points and poisons, and ends at its
    // first fade tick.
    if (created->GetType() == kResourceTypeSpriteSet) m_Clouds = static_cast<XSpriteSetInstance*>(created);
    // Gives back the reference from the create call; from here on m_Clouds alone keeps the sprite
    // set for this round.
    created->Release();
  }
  if (XSpriteSetInstance* clouds = m_Clouds.Get()) {
    clouds->SetNumSprites(kMaxClouds);
    clouds->SetVisible(false);
  }
  m_PuffsLeft = static_cast<int32_t>(kMaxClouds);
  m_CloudCount = 0;
  m_Activities[0] = m_Activities[1] = ActivityMan::kNoActivity;
}

void GasPumpRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                              bool isSubround) {
  DirectFireRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  // Spread, countdown and box are not reset here, because a cloud count of 0 sends the next active
  // tick to FirstCloud, which sets all three.
  m_PuffsLeft = static_cast<int32_t>(kMaxClouds);
  m_CloudCount = 0;
  if (XSpriteSetInstance* clouds = m_Clouds.Get(); clouds && clouds->GetNumSprites() > 0) {
    XVector2f* sizes = clouds->EditSizes();
    // Sprites of an earlier flight shrink to nothing, so they can't show when FirstCloud makes the
    // whole set visible. AddCloud gives each sprite its size again when its turn comes.
    for (uint32_t i = 0; i < clouds->GetNumSprites(); ++i) sizes[i] = XVector2f{0.0f, 0.0f};
  }
}

void GasPumpRound::OnCollision(CollidableEntity*, const XVector3&) {}

// Each slot is emptied after its id is returned, so a second call finds nothing left to remove. A
// simulated round was given no activities and passes through unchanged.
void GasPumpRound::RemoveActivities() {
  // Whatever ids the manager gave (a refused one too) go back once.
  ActivityMan* activities = ActivityMan::GetInstance();
  for (int32_t& id : m_Activities) {
    if (id != ActivityMan::kNoActivity && activities) activities->RemoveActivity(id);
    id = ActivityMan::kNoActivity;
  }
}

void GasPumpRound::Done() {
  Finish();
  RemoveActivities();
}

// --- The tick ---------------------------------------------------------------------------------

uint32_t GasPumpRound::LogicUpdate(uint32_t timeMs) {
  DirectFireRound::LogicUpdate(timeMs);
  if (!IsActive()) return 20;
  const bool simulated = HasFlag(kSimulated);
  if (m_CloudCount == 0) {
    FirstCloud();
  } else if (m_PuffsLeft > 0) {
    // The camera frames the two activity owners, and so the whole cloud.
    WritePoint(m_EntityId, m_BoxMin);
    WritePoint(m_SecondRecord, m_BoxMax);
    // A countdown at 0 or below is due (a restored one too), so the puffing always ends.
    if (--m_PuffCountdown <= 0) {
      m_PuffCountdown = 1;
      // A puff is spent whether or not SeekCloud finds room, so a walled-in pump ends with fewer
      // clouds instead of trying for ever. The first cloud costs no puff: with 200 puffs the list
      // can be full before the last one, hence the test on the count.
      --m_PuffsLeft;
      if (m_CloudCount < kMaxClouds) SeekCloud();
    }
  } else if (simulated) {
    // A trial has no sprites to wait for, so it ends on the first tick after its last puff.
    Done();
  } else {
    FadeClouds();
  }
  if (!simulated) GrowClouds();
  return 20;
}

void GasPumpRound::FirstCloud() {
  const bool simulated = HasFlag(kSimulated);
  if (!simulated) {
    if (XSpriteSetInstance* clouds = m_Clouds.Get()) clouds->SetVisible(true);
    // ResetRound leaves the activity slots alone, so this test keeps a round that still holds its
    // pair from adding a second one.
    if (m_Activities[0] == ActivityMan::kNoActivity)
      if (ActivityMan* activities = ActivityMan::GetInstance()) {
        m_Activities[0] = activities->AddActivity("Gas pump: " __FILE__, ActivityMan::kTypeOwned, &m_EntityId);
        m_Activities[1] = activities->AddActivity("Gas pump: " __FILE__, ActivityMan::kTypeOwned, &m_SecondRecord);
      }
  }
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  const float aim = held ? held->GetAimAngle() * kPi / 180.0f : 0.0f;
  // The angle is measured from pointing left, with x taken as minus the cosine. Aim 0 facing left
  // gives d = 0 and a cloud 4 units to the left; facing right gives d = pi and 4 units to the
  // right. An aim of 30 degrees to the right gives 150 degrees, about 3.5 right and 5 up. Without
  // a weapon the shot goes level to the left.
  float d = held && held->GetFacing() == Weapon::kFacingRight ? kPi - aim : aim;
  const BaseLandscape* land = CollisionMan::GetLand();
  // The aim, then 6 degrees either side, then 12, ... up to 90.
  float e = kTryStep;
  bool placed = false;
  for (uint32_t t = 0; t < kFirstCloudTries && !placed; ++t) {
    float s = 0.0f, c = 0.0f;
    XMath::SinCos(s, c, d);
    const XVector3 p{m_Position.x - 4.0f * c, m_Position.y + 3.0f + 4.0f * s, m_Position.z};
    if (!land || !land->IsLandAt(p.x, p.y)) {
      m_Points[0] = p;
      m_Drifts[0] = XVector3{-2.0f * c, 2.0f * s, 0.0f};
      m_CloudCount = 1;
      AddCloud(0);
      placed = true;
    } else {
      d += e;
      // The step changes sign and grows by kTryStep each time: +1, -2, +3, -4 steps, which puts d
      // at +1, -1, +2, -2 steps from the aim. The 30th and last try stands at +15 steps, or 90
      // degrees.
      e = -e > 0.0f ? kTryStep - e : -e - kTryStep;
    }
  }
  if (!placed) {
    // With land on every try the cloud sits on the round itself with no drift, so later clouds
    // spread from it by the random part alone. Cloud 0 must exist in any case, or the next tick
    // would come here again.
    m_Points[0] = m_Position;
    m_Drifts[0] = XVector3{0.0f, 0.0f, 0.0f};
    AddCloud(0);
    m_CloudCount = 1;
  }
  // The box starts as a single point; SeekCloud only ever widens it.
  m_BoxMin = m_BoxMax = m_Points[0];
  m_Spread = 1.0f;
  m_PuffCountdown = 1;
}

bool GasPumpRound::SeekCloud() {
  // An empty list would make the modulo below divide by zero, and a full one would write past the
  // arrays.
  if (m_CloudCount == 0 || m_CloudCount >= kMaxClouds) return false;
  const BaseLandscape* land = CollisionMan::GetLand();
  for (uint32_t t = 0; t < kCloudTries; ++t) {
    const uint32_t parent = ZelRand("GasPumpRound::LogicUpdate - uCloudFrom 1") % m_CloudCount;
    const float rx = ZelRandFloat("GasPumpRound::LogicUpdate - vDelta 2");
    const float ry = ZelRandFloat("GasPumpRound::LogicUpdate -- vDelta 3");
    const XVector3& drift = m_Drifts[parent];
    // A random push of up to about 1 on each axis is added to the parent's drift. The first drift
    // has length 2, so at full spread the clouds mostly follow the aim, and as m_Spread falls the
    // random part takes over.
    const XVector3 v{2.0f * rx - 1.0f + drift.x * m_Spread, 2.0f * ry - 1.0f + drift.y * m_Spread, drift.z * m_Spread};
    const float v2 = v.x * v.x + v.y * v.y + v.z * v.z;
    if (!(v2 > 1e-10f)) continue;  // no direction: a rejected try
    // The reciprocal square root as the drag has it: the table estimate and one Newton step.
    float r = XMath::InvSqrtEstimate(v2);
    // One step of r * (3 - r * r * v2) / 2 sharpens the estimate. For v2 = 4 an estimate of 0.49
    // becomes 0.4997, against the exact 0.5. The scaled vector then has a length close to
    // kCloudStep.
    r = (3.0f - r * r * v2) * r * 0.5f;
    const XVector3& from = m_Points[parent];
    const XVector3 p{from.x + kCloudStep * v.x * r, from.y + kCloudStep * v.y * r, from.z + kCloudStep * v.z * r};
    bool crowded = false;
    for (uint32_t i = 0; i < m_CloudCount && !crowded; ++i) {
      const float dx = p.x - m_Points[i].x, dy = p.y - m_Points[i].y, dz = p.z - m_Points[i].z;
      // Both sides are squared, so no root is needed. The parent is tested too, but at 4 units it
      // is well outside the gap of 3.
      crowded = dx * dx + dy * dy + dz * dz < kCloudGap2;
    }
    if (crowded || (land && land->IsLandAt(p.x, p.y))) continue;
    m_BoxMin = XVector3{p.x < m_BoxMin.x ? p.x : m_BoxMin.x, p.y < m_BoxMin.y ? p.y : m_BoxMin.y,
                        p.z < m_BoxMin.z ? p.z : m_BoxMin.z};
    m_BoxMax = XVector3{p.x > m_BoxMax.x ? p.x : m_BoxMax.x, p.y > m_BoxMax.y ? p.y : m_BoxMax.y,
                        p.z > m_BoxMax.z ? p.z : m_BoxMax.z};
    const uint32_t i = m_CloudCount;
    m_Points[i] = p;
    // Each generation inherits nine tenths of its parent's drift: 2, 1.8, 1.62 and so on. Clouds
    // far down a chain therefore wander more than those near the nozzle.
    m_Drifts[i] = XVector3{drift.x * kDriftKeep, drift.y * kDriftKeep, drift.z * kDriftKeep};
    AddCloud(i);
    ++m_CloudCount;
    return true;
  }
  // Reached only when all tries failed. The loss adds up over the flight, 1, 0.7, 0.49, and only
  // FirstCloud sets the weight back to 1.
  m_Spread *= kSpreadShrink;
  return false;
}

// The caller must have stored m_Points[i] first. The count is not read here, so it may be raised
// before or after the call.
void GasPumpRound::AddCloud(uint32_t i) {
  if (i >= kMaxClouds) return;
  const XVector3& p = m_Points[i];
  // A computer player's trial neither shows clouds nor poisons anybody.
  if (HasFlag(kSimulated)) return;
  if (XSpriteSetInstance* clouds = m_Clouds.Get(); clouds && i < clouds->GetNumSprites()) {
    // All sprite fields are set afresh, because the sprite may still carry the values of an
    // earlier flight.
    clouds->EditPositions()[i] = XCoord3f{p.x, p.y, p.z};
    const float size = i < 8 ? kFirstSizes[i] : kLaterSize;
    clouds->EditSizes()[i] = XVector2f{size, size};
    clouds->EditColors()[i] = Unpack(kCloudColour);
    clouds->EditFrameNumbers()[i] = static_cast<uint8_t>(ZelLocalRand() % kCloudFrames);  // cosmetic
    clouds->EditEnables()[i] = 1;
  }
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions) return;
  const Vunk* firer = CurrentVunk();
  uint32_t count = 0;
  CollidableEntity** near = collisions->FindEntitiesInRadius(p, this, count, ~CollisionRecord::kTypeVunk, kPoisonReach);
  for (uint32_t k = 0; k < count; ++k)
    if (Vunk* vunk = dynamic_cast<Vunk*>(near[k]))
      if (vunk != firer) vunk->SetPoisoned();
}

void GasPumpRound::FadeClouds() {
  XSpriteSetInstance* clouds = m_Clouds.Get();
  bool visible = false;
  // Limited by the sprites the set really has. With no set n is 0, nothing counts as visible, and
  // the round is done at once.
  const uint32_t n = clouds ? std::min(m_CloudCount, clouds->GetNumSprites()) : 0;
  XColor4ub* colours = n ? clouds->EditColors() : nullptr;
  const XVector2f* sizes = n ? clouds->GetSizes() : nullptr;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t colour = Pack(colours[i]);
    const uint32_t alpha = Byte(colour, 3);
    // Drawing the line at 6 keeps the subtraction of 5 below from wrapping: alpha 6 becomes 1, and
    // the next tick sets it to 0.
    if (alpha < kGoneAlpha) {
      colours[i] = Unpack(WithByte(colour, 3, 0));
      continue;
    }
    visible = true;
    // A late cloud still growing keeps its alpha until it is full width.
    if (sizes[i].x > kFullWidth || i <= 7) colours[i] = Unpack(WithByte(colour, 3, alpha - 5));
  }
  if (!visible) Done();
}

// Runs after the fade in the same tick. Once puffing is over it no longer raises alpha, so the two
// don't work against each other.
void GasPumpRound::GrowClouds() {
  XSpriteSetInstance* clouds = m_Clouds.Get();
  if (!clouds) return;
  const bool puffing = m_PuffsLeft > 0;
  const uint32_t n = std::min(m_CloudCount, clouds->GetNumSprites());
  XVector2f* sizes = n ? clouds->EditSizes() : nullptr;
  XColor4ub* colours = n ? clouds->EditColors() : nullptr;
  for (uint32_t i = 0; i < n; ++i) {
    const XColor4ub c = colours[i];
    uint32_t r = c.r, g = c.g, b = c.b, a = c.a;
    float grow;
    if (sizes[i].x < kFullWidth) {
      grow = i <= 7 ? 0.015f : 0.05f;
      // The limit of 244 keeps the sum at 254 or less, so it can't spill out of its byte when the
      // colour is packed again.
      if (puffing && a <= 244) a += 10;
    } else if (!puffing) {
      grow = 0.1f;
      if (r < 207) ++r;
      if (g < 255) ++g;
      if (b > 0) --b;
    } else {
      grow = 0.01f;
      if (a > 150) --a;
      if (r < 105) ++r;
      if (g < 235) ++g;
      if (b > 25) --b;
    }
    sizes[i].x += grow;
    sizes[i].y += grow;
    colours[i] = Unpack(r | (g << 8) | (b << 16) | (a << 24));
  }
}

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t GasPumpRound::SnapshotTo(uint8_t* out) {
  // The order of these writes is the format that RestoreFrom reads back, and their total must
  // equal kBlockSize. The Round block follows directly, without one for DirectFireRound.
  SnapshotWriter w(out);
  w.I32(m_PuffsLeft);
  w.I32(m_PuffCountdown);
  w.U32(m_CloudCount);
  w.F32(m_Spread);
  for (const XVector3& p : m_Points) WriteVector(w, p);
  for (const XVector3& d : m_Drifts) WriteVector(w, d);
  w.U32(m_SecondRecord.id);
  for (uint8_t b : m_SecondRecord.data) w.U8(b);
  w.I32(m_Activities[0]);
  w.I32(m_Activities[1]);
  WriteVector(w, m_BoxMin);
  WriteVector(w, m_BoxMax);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t GasPumpRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const int32_t puffs = r.I32(), countdown = r.I32();
  const uint32_t count = r.U32();
  const float spread = r.F32();
  // The count bounds the loops over the point arrays, so a larger one is turned away before
  // anything is stored.
  if (!r.Ok() || count > kMaxClouds) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "GasPumpRound: snapshot refused: %u clouds\n", count);
    return 0;
  }
  XVector3 points[kMaxClouds], drifts[kMaxClouds];
  for (XVector3& p : points) p = ReadVector(r);
  for (XVector3& d : drifts) d = ReadVector(r);
  r.U32();  // the second record's id: its registration, which a restore never changes
  uint8_t data[sizeof(m_SecondRecord.data)];
  for (uint8_t& b : data) b = r.U8();
  const int32_t first = r.I32(), second = r.I32();
  const XVector3 low = ReadVector(r), high = ReadVector(r);
  if (!r.Ok()) return 0;
  // Everything was read into locals so far, and the members are assigned only after the base has
  // accepted its block. A refusal thus leaves this class's state as it was.
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_PuffsLeft = puffs;
  m_PuffCountdown = countdown;
  m_CloudCount = count;
  m_Spread = spread;
  std::memcpy(m_Points, points, sizeof points);
  std::memcpy(m_Drifts, drifts, sizeof drifts);
  std::memcpy(m_SecondRecord.data, data, sizeof data);
  m_Activities[0] = first;
  m_Activities[1] = second;
  m_BoxMin = low;
  m_BoxMax = high;
  return kBlockSize + base;
}

void GasPumpRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // Only the Round part is compared; the cloud block in front of it is stepped over.
  Round::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

void GasPumpRound::PostRestoreSnapshot() {
  DirectFireRound::PostRestoreSnapshot();
  // Sizes, colours and positions of the sprites are not in the block, so the set is hidden here.
  // FirstCloud makes it visible again.
  if (XSpriteSetInstance* clouds = m_Clouds.Get()) clouds->SetVisible(false);
}

void GasPumpRound::CustomSnapshot() {}
void GasPumpRound::CustomRestore() {}
uint32_t GasPumpRound::GetDataSize() { return kDataSize; }
