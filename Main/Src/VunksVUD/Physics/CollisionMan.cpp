/*
 * Stores the collision records, moves them between the active front of one array and the inactive
 * rest, and answers the spatial queries from that front block. A record names its owner by a slot
 * in the entity table, and a body knows its record by index, so a move of a record must also tell
 * the owner its new index. A slot is taken before its record is added and goes back when the
 * record is removed. The queries ask the land first where it matters, then let the records shorten
 * what is left of the segment or drop.
 */
#include "VunksVUD/Physics/CollisionMan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(CollisionMan, "CollisionMan", CLSID_CollisionMan, &g_VunksVUDUnit, 0);
XEntityClass CollisionMan::s_Class(&s_CollisionMan_Record, BaseManager::StaticClass(), &ZelFactory<CollisionMan>);

namespace {

float Dot(const XVector3& a, const XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
XVector3 Sub(const XVector3& a, const XVector3& b) { return XVector3{a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

// The newest manager becomes the instance that GetInstance hands out, replacing an earlier one
// that may still exist.
CollisionMan::CollisionMan()
    : m_RecordCount(0), m_LastActive(-1), m_EntityCount(0), m_FreeSlotHint(0), m_IgnoredSlot(-1) {
  for (CollisionRecord& r : m_Records) r = CollisionRecord{};
  for (CollidableEntity*& e : m_QueryResults) e = nullptr;
  for (CollidableEntity*& e : m_Entities) e = nullptr;
  s_Instance = this;
}

CollisionMan::~CollisionMan() {
  // A manager that has already been replaced as the instance must not clear its successor's
  // registration.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t CollisionMan::LogicUpdate(uint32_t) {
  // Its logic update does nothing: the logic pass may leave it out.
  SetWalkIdle(true);
  return 20;
}

// Resetting the counts is enough to empty the manager: GetRecord, the moves and the queries go by
// m_RecordCount and m_LastActive, so the old contents of m_Records are out of reach until they are
// overwritten. The entity table is cleared by hand because TakeFreeSlot looks at the pointers
// themselves.
void CollisionMan::Initialize() {
  m_RecordCount = 0;
  m_LastActive = -1;
  m_FreeSlotHint = 0;
  m_IgnoredSlot = -1;
  m_EntityCount = 0;
  for (CollidableEntity*& e : m_Entities) e = nullptr;
}

void CollisionMan::CleanUp() {}

// --- Snapshot -------------------------------------------------------------------------------

uint32_t CollisionMan::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.I32(m_RecordCount);
  w.I32(m_LastActive);
  // All 320 records are written, used or not, so that the block has one fixed size whatever the
  // count is.
  for (const CollisionRecord& r : m_Records) {
    w.U32(r.slot);
    w.U32(r.type);
    w.U32(r.flags);
    for (const XVector3* v : {&r.worldPos, &r.offset}) {
      w.F32(v->x);
      w.F32(v->y);
      w.F32(v->z);
    }
    w.F32(r.radius);
    w.F32(r.halfWidth);
    w.F32(r.halfHeight);
    w.U8(r.state);
    // Fills the state byte up to four bytes, so a record takes 12 + 24 + 12 + 4 = 52 bytes.
    // RestoreFrom skips the same three.
    w.Zeros(3);
  }
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t CollisionMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kDataSize);
  const int32_t count = r.I32();
  const int32_t lastActive = r.I32();
  // An empty manager passes only as count 0 with last active -1, since lastActive must stay below
  // count.
  if (count < 0 || count > kMaxRecords || lastActive < -1 || lastActive >= count) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "CollisionMan: snapshot refused: %d records, last active %d\n", count,
                lastActive);
    return 0;
  }
  // Checked in full before anything changes: a record in use names a slot of the table, and
  // exactly the leading records are active.
  SnapshotReader check = r;
  for (int32_t i = 0; i < kMaxRecords; ++i) {
    const uint32_t slot = check.U32();
    // Jumps from behind the slot to the state byte, which begins the last four bytes of the
    // record. A change to the record layout in SnapshotTo has to keep the state there or change
    // this skip too.
    check.Skip(CollisionRecord::kSnapshotSize - 8);
    const uint8_t state = check.U8();
    check.Skip(3);
    // Records past the count are not judged, but their bytes have been read by now, so the check
    // reader still stands at the right place for the next record.
    if (i >= count) continue;
    const bool active = (state & CollisionRecord::kEnabled) && !(state & CollisionRecord::kDeactivated);
    // With count 5 and last active 2, records 0 to 2 must be enabled and not deactivated, and
    // records 3 and 4 must not be both. The queries rely on this split, because they stop at
    // m_LastActive.
    if (slot >= kMaxSlots || active != (i <= lastActive)) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "CollisionMan: snapshot refused: record %d (slot %u, state %u)\n", i,
                  slot, state);
      return 0;
    }
  }
  if (!check.Ok()) return 0;
  // The entity table, its count, the free slot hint and the ignored slot are not in the block and
  // keep their present values, so the restored slots are looked up in the table as it stands now.
  m_RecordCount = count;
  m_LastActive = lastActive;
  for (CollisionRecord& rec : m_Records) {
    rec.slot = r.U32();
    rec.type = r.U32();
    rec.flags = r.U32();
    for (XVector3* v : {&rec.worldPos, &rec.offset}) {
      v->x = r.F32();
      v->y = r.F32();
      v->z = r.F32();
    }
    rec.radius = r.F32();
    rec.halfWidth = r.F32();
    rec.halfHeight = r.F32();
    rec.state = r.U8();
    r.Skip(3);
  }
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

void CollisionMan::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  TaskObject::CompareSnapshot(blockA, blockB);
}

uint32_t CollisionMan::GetDataSize() { return kDataSize; }

// --- Records ----------------------------------------------------------------------------------

CollidableEntity* CollisionMan::GetEntityBySlot(uint32_t slot) const {
  // The range check also turns a slot of -1, passed as unsigned, into null.
  return slot < kMaxSlots ? m_Entities[slot] : nullptr;
}

CollidableEntity* CollisionMan::GetEntityBySlot(const CollisionRecord& record) const {
  return GetEntityBySlot(record.slot);
}

// Overwrites whatever lies at index, so the caller must already have moved or given up the record
// there. The source place keeps its old copy.
void CollisionMan::Place(int32_t index, const CollisionRecord& record) {
  m_Records[index] = record;
  if (CollidableEntity* owner = GetEntityBySlot(record)) owner->SetCollisionIndex(index);
}

void CollisionMan::Swap(int32_t a, int32_t b) {
  if (a == b) return;
  std::swap(m_Records[a], m_Records[b]);
  // The owners learn their new places in the order a, then b (a body with two records ends on
  // the second).
  if (CollidableEntity* owner = GetEntityBySlot(m_Records[a])) owner->SetCollisionIndex(a);
  if (CollidableEntity* owner = GetEntityBySlot(m_Records[b])) owner->SetCollisionIndex(b);
}

// Swaps the record with the last active one and shortens the block by one. With last active 4 and
// index 1, records 1 and 4 change places, last active becomes 3 and the result is 4. The caller
// sets the state byte; this only moves.
int32_t CollisionMan::MoveOutOfActive(int32_t index) {
  if (index > m_LastActive) return index;
  const int32_t to = m_LastActive;
  if (index < to) Swap(index, to);
  --m_LastActive;
  return to;
}

// The reverse of MoveOutOfActive: the record changes places with the first one behind the block,
// which then grows over it. With last active 3 and index 6, records 6 and 4 swap, last active
// becomes 4 and the result is 4.
int32_t CollisionMan::MoveIntoActive(int32_t index) {
  if (index <= m_LastActive) return index;
  const int32_t to = m_LastActive + 1;
  if (index > to) Swap(index, to);
  ++m_LastActive;
  return to;
}

int32_t CollisionMan::AddRecord(const CollisionRecord& record) {
  if (m_RecordCount >= kMaxRecords) return -1;
  CollisionRecord r = record;
  // The radius is that of the circle around the box, whatever the template says: half sizes 3 and
  // 4 give 5. Working in double keeps the squares from overflowing or losing digits before the
  // root.
  r.radius = static_cast<float>(std::sqrt(static_cast<double>(r.halfWidth) * r.halfWidth +
                                          static_cast<double>(r.halfHeight) * r.halfHeight));
  int32_t index;
  if (r.IsActive()) {
    // With 5 records and last active 2, the record at 3 moves to 5 and the new one goes in at 3.
    // The move has to come first, as Place would otherwise overwrite the only copy of record 3.
    index = m_LastActive + 1;
    // The first inactive record makes room at the end of the array.
    if (m_RecordCount > index) Place(m_RecordCount, m_Records[index]);
    Place(index, r);
    ++m_LastActive;
  } else {
    index = m_RecordCount;
    Place(index, r);
  }
  ++m_RecordCount;
  return index;
}

ZelResult CollisionMan::RemoveRecord(int32_t index) {
  if (m_RecordCount <= 0 || index < 0 || index >= m_RecordCount) return ZEL_E_FAIL;
  // The slot goes first, so the moves below never touch the leaving body's index.
  FreeSlot(m_Records[index].slot);
  const int32_t last = m_RecordCount - 1;
  // An inactive record leaves a hole behind the active block, which the last record can fill
  // without disturbing the block.
  if (index > m_LastActive) {
    if (index != last) Place(index, m_Records[last]);
  } else {
    // An active record leaves a hole that only another active record may fill, so two moves are
    // needed. With 6 records and last active 3, removing 1 moves 3 to 1 and then 5 to 3; last
    // active becomes 2 and the count 5. In the other order, record 3 would be lost before it was
    // copied.
    if (index != m_LastActive) Place(index, m_Records[m_LastActive]);
    if (m_LastActive != last) Place(m_LastActive, m_Records[last]);
    --m_LastActive;
  }
  m_Records[last] = CollisionRecord{};
  --m_RecordCount;
  return ZEL_OK;
}

// The record moves first and its state byte changes where it lands: the move then copies the
// record without first reading back a byte just written into it (the computer player's test
// shots switch their bodies on and off several times a step).
void CollisionMan::DeactivateRecord(int32_t index) {
  const CollisionRecord* r = GetRecord(index);
  if (!r || r->IsDeactivated()) return;
  // A disabled record already lies behind the active block, so only its state bit changes.
  const int32_t at = r->IsEnabled() ? MoveOutOfActive(index) : index;
  m_Records[at].state |= CollisionRecord::kDeactivated;
}

void CollisionMan::ActivateRecord(int32_t index) {
  const CollisionRecord* r = GetRecord(index);
  if (!r || !r->IsDeactivated()) return;
  // A record that is still disabled stays behind the block and merely loses its deactivated bit;
  // SetRecordEnabled moves it in later.
  const int32_t at = r->IsEnabled() ? MoveIntoActive(index) : index;
  m_Records[at].state &= static_cast<uint8_t>(~CollisionRecord::kDeactivated);
}

bool CollisionMan::AreAtActiveEdge(const CollidableEntity* a, const CollidableEntity* b,
                                   const CollidableEntity* c) const {
  if (!a || !b || !c) return false;
  return AreAtActiveEdge(a->GetCollisionIndex(), b->GetCollisionIndex(), c->GetCollisionIndex());
}

void CollisionMan::SetRecordEnabled(int32_t index, bool enabled) {
  CollisionRecord* r = GetRecord(index);
  if (!r || r->IsEnabled() == enabled) return;
  if (enabled)
    r->state |= CollisionRecord::kEnabled;
  else
    r->state &= static_cast<uint8_t>(~CollisionRecord::kEnabled);
  // A deactivated record is outside the block whether enabled or not, so there is nothing to move.
  // This has to be asked before the move, since r points at a place in the array and may show
  // another record after a swap.
  if (r->IsDeactivated()) return;
  if (enabled)
    MoveIntoActive(index);
  else
    MoveOutOfActive(index);
}

int32_t CollisionMan::TakeFreeSlot(CollidableEntity* body) {
  if (!body) return -1;
  // No slot below the hint is free: taking a slot sets the hint just past it, and FreeSlot lowers
  // it again. Starting here therefore still finds the lowest free slot.
  for (uint32_t slot = m_FreeSlotHint; slot < kMaxSlots; ++slot) {
    if (!m_Entities[slot]) {
      m_Entities[slot] = body;
      ++m_EntityCount;
      m_FreeSlotHint = slot + 1;
      return static_cast<int32_t>(slot);
    }
  }
  return -1;
}

void CollisionMan::FreeSlot(uint32_t slot) {
  // Freeing a slot that is already free does nothing, so the entity count cannot drop twice for
  // one body.
  if (slot >= kMaxSlots || !m_Entities[slot]) return;
  m_Entities[slot] = nullptr;
  --m_EntityCount;
  if (slot < m_FreeSlotHint) m_FreeSlotHint = slot;
}

// Finds the slot through the body's record, so a null body or one without a record in use gives
// -1, which the queries take as nobody to ignore.
int32_t CollisionMan::SlotOf(CollidableEntity* body) const {
  if (!body) return -1;
  const int32_t index = body->GetCollisionIndex();
  if (index < 0 || index >= m_RecordCount) return -1;
  return static_cast<int32_t>(m_Records[index].slot);
}

// Keeps the slot and not the record index, because the index changes as records move in and out of
// the active block while the slot stays. A null body clears the setting.
void CollisionMan::SetIgnoredEntity(CollidableEntity* body) { m_IgnoredSlot = SlotOf(body); }

bool CollisionMan::Skips(const CollisionRecord& r, int32_t ignoredSlot, uint32_t excludeMask) const {
  if (!r.IsEnabled() || r.IsDeactivated() || (r.type & excludeMask)) return true;
  // The sign test comes first so that -1 is never compared as a huge unsigned slot.
  return ignoredSlot >= 0 && r.slot == static_cast<uint32_t>(ignoredSlot);
}

// --- Gravity ------------------------------------------------------------------------------------

XVector3 CollisionMan::CardGravity() const {
  float g = kNormalGravity;
  return XVector3{0.0f, IPhysicsMatch::Get().ApplyCardGravity(g), 0.0f};
}

void CollisionMan::CheckHeldGravity() const {
  const float cards = CardGravity().y;
  // Compares the bits and not the values, so even the smallest rounding difference counts, and a
  // NaN equals itself.
  if (std::bit_cast<uint32_t>(cards) == std::bit_cast<uint32_t>(m_HeldGravity)) return;
  std::fprintf(stderr, "CollisionMan: the held gravity %g differs from the cards' %g\n", m_HeldGravity, cards);
  std::abort();
}

// The limit lies just above the normal -200, so normal gravity and anything stronger answer false,
// while a weaker pull such as -100 answers true.
bool CollisionMan::IsGravityReduced() const { return GetGravity().y > -199.99998f; }

BaseLandscape* CollisionMan::GetLand() { return IPhysicsMatch::Get().GetLand(); }

// --- Queries ------------------------------------------------------------------------------------
// Every query visits only the leading active block (0 to m_LastActive): the records past it are
// disabled or deactivated, which every query skips.

bool CollisionMan::TestSegment(const XVector3& from, XVector3& to, CollidableEntity* ignored, uint32_t excludeMask,
                               CollidableEntity** hitBody) {
  if (hitBody) *hitBody = nullptr;
  // Taken before the land can shorten the segment, because the direction for the quick test below
  // comes from the full segment.
  const XVector3 given = Sub(to, from);
  bool answer = false;
  // Bit 0 of the mask leaves out the land; the other bits leave out record types.
  if (!(excludeMask & 1u)) {
    if (BaseLandscape* land = GetLand()) {
      const XVector2f f{from.x, from.y};
      XVector2f t{to.x, to.y};
      answer = land->TraceLine(f, t);
      if (answer) {
        to.x = t.x;
        to.y = t.y;
      }
    }
  }
  // With every other bit set too, the bodies are not searched and the land's answer stands.
  if ((excludeMask | 1u) == 0xFFFFFFFFu) return answer;

  const float givenLength = std::sqrt(Dot(given, given));
  // A segment of no length gets a zero direction instead of a division by zero.
  const XVector3 u = givenLength > 0.0f ? XVector3{given.x / givenLength, given.y / givenLength, given.z / givenLength}
                                        : XVector3{0.0f, 0.0f, 0.0f};
  const int32_t ignoredSlot = SlotOf(ignored);
  for (int32_t i = 0; i <= m_LastActive; ++i) {
    const CollisionRecord& r = m_Records[i];
    if (Skips(r, ignoredSlot, excludeMask)) continue;
    const XVector3 c = Sub(r.worldPos, from);
    const float along = Dot(u, c);
    const float r2 = r.radius * r.radius;
    // The squared distance from the centre to the endless line through the segment, by Pythagoras.
    // With u (1, 0), c (3, 4) and radius 3, 25 - 9 = 16 is more than 9, so the circle cannot be
    // touched and the quadratic is spared.
    if (Dot(c, c) - along * along > r2) continue;
    // Built from the present end, which the land and earlier hits have pulled in. Each further hit
    // must lie on the remaining piece, so the last body to hit is the one kept.
    const XVector3 s = Sub(to, from);
    const float a = Dot(s, s);
    if (!(a > 0.0f)) continue;
    // Solves a*t*t + b*t + k = 0 for the points where the segment meets the circle, with t from 0
    // at the start to 1 at the end. From (0, 0) to (10, 0) with radius 1 around (5, 0): a is 100,
    // b is -100, k is 24 and disc is 400, so t is 0.4 or 0.6 and the hit lies at x 4.
    const float b = -2.0f * Dot(c, s);
    const float k = Dot(c, c) - r2;
    const float disc = b * b - 4.0f * a * k;
    float t;
    if (disc < -0.00001f) {
      continue;
    } else if (std::fabs(disc) < 0.00001f) {
      t = -b / (2.0f * a);
      if (t < 0.0f || t > 1.0f) continue;
    } else if (disc > 0.00001f) {
      const float root = std::sqrt(disc);
      const float t1 = (-b - root) / (2.0f * a);
      const float t2 = (-b + root) / (2.0f * a);
      // The entry point comes first. It is negative when the segment starts inside the circle, and
      // then the exit point t2 counts if the segment reaches it.
      if (t1 >= 0.0f && t1 <= 1.0f)
        t = t1;
      else if (t2 >= 0.0f && t2 <= 1.0f)
        t = t2;
      else
        continue;
    } else {
      continue;  // exactly on the tangent threshold: neither a touch nor a crossing
    }
    to = XVector3{from.x + t * s.x, from.y + t * s.y, from.z + t * s.z};
    // When only the land was hit, hitBody stays null though the answer is true; that is how a
    // caller tells the two apart.
    if (hitBody) *hitBody = GetEntityBySlot(r);
    answer = true;
  }
  return answer;
}

namespace {

// What one record does to a ground search down from height py, dx beside the record's centre,
// with d the distance still free below the point.
enum GroundStep { kGroundBeside, kGroundOn, kGroundEnds };
GroundStep StepGround(const CollisionRecord& r, bool circle, float dx, float py, float& d) {
  // The height of the best ground found so far; only a body that overlaps the span between it and
  // the point matters.
  const float ground = py - d;
  const float y = r.worldPos.y;
  float top, bottom;
  if (circle) {
    const float rad = r.halfHeight;
    if (!(std::fabs(dx) < rad && ground < y + rad && py > y - rad)) return kGroundBeside;
    // Half the height of the circle at this distance from its centre: radius 5 and dx 3 give 4.
    // Near the rim this is far less than the radius, so the overlap is tested again with the real
    // top and bottom.
    const float h = std::sqrt(rad * rad - dx * dx);
    top = y + h;
    bottom = y - h;
    if (ground > top || py < bottom) return kGroundBeside;
  } else {
    if (!(std::fabs(dx) < r.halfWidth && ground < y + r.halfHeight && py > y - r.halfHeight)) return kGroundBeside;
    top = y + r.halfHeight;
    bottom = y - r.halfHeight;
  }
  // The point is inside the body, so no free distance is left and the answer will be the point's
  // own height.
  if (py < top && ground < bottom) {
    d = 0.0f;
  } else if (py > top && ground != bottom) {
    // The body's top becomes the new ground. From height 100 with 50 free, a box with its centre
    // at 70 and half height 10 has its top at 80, so d falls to 20.
    d = py - top;
  } else {
    d = 0.0f;
    return kGroundEnds;
  }
  return kGroundOn;
}

// An unchanged d means that nothing was found, which is answered with -1. From height 100 with a
// search distance of 500, d 20 gives 80 and d 500 gives -1.
float GroundAnswer(float py, float d, float searchDistance) {
  return std::fabs(searchDistance - d) > 0.00001f ? py - d : -1.0f;
}

}  // namespace

float CollisionMan::FindGround(const XVector3& point, CollidableEntity* ignored, uint32_t excludeMask,
                               bool vunksAsCircles, CollidableEntity** body, float searchDistance) {
  if (body) *body = nullptr;
  float d = searchDistance;
  if (BaseLandscape* land = GetLand()) {
    const float height = land->GetGroundBelow(point.x, point.y, searchDistance);
    // Only a height above zero counts as land found; otherwise the full search distance stays open
    // for the bodies.
    if (height > 0.00001f) d = point.y - height;
  }
  const int32_t ignoredSlot = SlotOf(ignored);
  // One loop for each answer to whether Vunks count as circles, so the loop does not ask.
  auto scan = [&](auto asCircles) {
    for (int32_t i = 0; i <= m_LastActive; ++i) {
      const CollisionRecord& r = m_Records[i];
      // Beside the point first: most bodies are.
      const float dx = point.x - r.worldPos.x;
      const bool circle =
          asCircles && (r.type == CollisionRecord::kTypeVunk || r.type == CollisionRecord::kTypePhantomVunk);
      if (!(std::fabs(dx) < (circle ? r.halfHeight : r.halfWidth))) continue;
      if (Skips(r, ignoredSlot, excludeMask)) continue;
      // Shortens d in place, so later records are tested only against the drop that is still free.
      // The body reported is thus the last one that cut it, or null when the land alone answered.
      const GroundStep step = StepGround(r, circle, dx, point.y, d);
      if (step == kGroundBeside) continue;
      if (body) *body = GetEntityBySlot(r);
      if (step == kGroundEnds) return;
    }
  };
  if (vunksAsCircles)
    scan(std::true_type{});
  else
    scan(std::false_type{});
  return GroundAnswer(point.y, d, searchDistance);
}

void CollisionMan::FindGround3(const float (&xs)[3], float y, CollidableEntity* ignored, uint32_t excludeMask,
                               CollidableEntity** bodies, float searchDistance, float (&grounds)[3]) {
  float d[3] = {searchDistance, searchDistance, searchDistance};
  if (BaseLandscape* land = GetLand()) {
    float heights[3];
    land->GetGroundBelow3(xs, y, searchDistance, heights);
    for (uint32_t k = 0; k < 3; ++k)
      if (heights[k] > 0.00001f) d[k] = y - heights[k];
  }
  const int32_t ignoredSlot = SlotOf(ignored);
  // The last record each search met, and a bit for each search that goes on. The points are
  // read once: the records could lie anywhere, as far as the compiler knows.
  const CollisionRecord* met[3] = {nullptr, nullptr, nullptr};
  const float x0 = xs[0], x1 = xs[1], x2 = xs[2];
  const bool ordered = x0 <= x1 && x1 <= x2;
  uint32_t open = 7;
  for (int32_t i = 0; i <= m_LastActive && open; ++i) {
    const CollisionRecord& r = m_Records[i];
    const float rx = r.worldPos.x, hw = r.halfWidth;
    // Points in order keep their differences to the record in order (rounding keeps it): when
    // the outer ones lie at least hw beyond the record on one side, so do all three, and no
    // point is beside it (most records).
    if (ordered && (x0 - rx >= hw || x2 - rx <= -hw)) continue;
    // One bit for each open search whose point lies within the record's width. Points 8, 14 and 20
    // against a record at 10 with half width 5 differ by -2, 4 and 10, which sets bits 1 and 2.
    const uint32_t beside = open & ((std::fabs(x0 - rx) < hw ? 1u : 0u) | (std::fabs(x1 - rx) < hw ? 2u : 0u) |
                                    (std::fabs(x2 - rx) < hw ? 4u : 0u));
    if (!beside) continue;
    if (Skips(r, ignoredSlot, excludeMask)) continue;
    for (uint32_t k = 0; k < 3; ++k) {
      if (!(beside & (1u << k))) continue;
      const GroundStep step = StepGround(r, false, xs[k] - rx, y, d[k]);
      if (step == kGroundBeside) continue;
      met[k] = &r;
      // Closes this search alone; the loop over the records ends early once all three are closed.
      if (step == kGroundEnds) open &= ~(1u << k);
    }
  }
  for (uint32_t k = 0; k < 3; ++k) {
    if (bodies) bodies[k] = met[k] ? GetEntityBySlot(*met[k]) : nullptr;
    grounds[k] = GroundAnswer(y, d[k], searchDistance);
  }
}

// Compares centres only: the record's own width and height play no part, and halfWidth is half the
// strip around the point, edges included.
bool CollisionMan::IsBodyBelow(const XVector3& point, CollidableEntity* ignored, uint32_t excludeMask,
                               float halfWidth) {
  for (int32_t i = 0; i <= m_LastActive; ++i) {
    const CollisionRecord& r = m_Records[i];
    if (Skips(r, -1, excludeMask)) continue;
    if (ignored && GetEntityBySlot(r) == ignored) continue;
    if (r.worldPos.x >= point.x - halfWidth && r.worldPos.x <= point.x + halfWidth && r.worldPos.y < point.y)
      return true;
  }
  return false;
}

bool CollisionMan::FindBodyBelow(const XVector3& point, CollidableEntity* ignored, uint32_t type, float& y,
                                 float halfWidth) {
  for (int32_t i = 0; i <= m_LastActive; ++i) {
    const CollisionRecord& r = m_Records[i];
    // The type must match exactly here, unlike the bit masks of the other queries, so the exclude
    // mask passed on is empty.
    if (r.type != type || Skips(r, -1, 0)) continue;
    if (ignored && GetEntityBySlot(r) == ignored) continue;
    if (r.worldPos.x >= point.x - halfWidth && r.worldPos.x <= point.x + halfWidth && r.worldPos.y < point.y) {
      // The first match in array order wins, not the nearest. That order changes as records are
      // switched on and off.
      y = r.worldPos.y;
      return true;
    }
  }
  y = -999.0f;
  return false;
}

CollidableEntity** CollisionMan::FindEntitiesInRadius(const XVector3& point, CollidableEntity* ignored,
                                                      uint32_t& count, uint32_t excludeMask, float radius) {
  count = 0;
  // Stops at 150 bodies, the size of the shared list; further ones are left out without notice.
  for (int32_t i = 0; i <= m_LastActive && count < kMaxQueryResults; ++i) {
    const CollisionRecord& r = m_Records[i];
    if (Skips(r, -1, excludeMask)) continue;
    CollidableEntity* owner = GetEntityBySlot(r);
    if (!owner || owner == ignored) continue;
    const XVector3 d = Sub(r.worldPos, point);
    const float reach = r.radius + radius;
    // Two circles that just touch count as within: radii 3 and 10 reach 13, and an offset of (5,
    // 12) gives 169 against 169. A negative reach is refused first, since its square would look
    // like a valid one.
    if (reach < 0.0f || Dot(d, d) > reach * reach) continue;
    // A body with several records is listed once.
    if (std::find(m_QueryResults, m_QueryResults + count, owner) != m_QueryResults + count) continue;
    m_QueryResults[count++] = owner;
  }
  return count ? m_QueryResults : nullptr;
}
