// The collision step of CollisionMan: after a body has moved, look back along its move
// against the land and the boxes of the active bodies, place it at the first contact outside
// the obstacle with the contact normal, and the response that changes its velocity.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/PhysicsMatch.h"

namespace {

// Upper bound on the push out of the land. Each step moves by the surface normal scaled to one
// land pixel per axis.
constexpr int32_t kPushOutSteps = 31;
// The cards' land-friction choices.
constexpr uint16_t kLandSlippy = 1, kLandSticky = 2;

float Dot(const XVector3& a, const XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Dot2(const XVector3& a, const XVector3& b) { return a.x * b.x + a.y * b.y; }
XVector3 Sub(const XVector3& a, const XVector3& b) { return XVector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
XVector3 Add(const XVector3& a, const XVector3& b) { return XVector3{a.x + b.x, a.y + b.y, a.z + b.z}; }
XVector3 Scale(const XVector3& a, float k) { return XVector3{a.x * k, a.y * k, a.z * k}; }

// Sub-steps of a move of the given length at the given step size, with a floor under the
// step and a cap on the count, so a zero or tiny half size cannot run away.
uint32_t SubSteps(float length, float step) {
  // A length of 10 at a step of 3 gives ceil(3.33) = 4 sub-steps, so no stride is longer than the
  // step unless the cap applies.
  const float s = std::max(step, CollisionMan::kMinSubStep);
  const float n = std::ceil(length / s);
  // Written as a negated test so that NaN as well as a zero length gives 0 sub-steps.
  if (!(n > 0.0f)) return 0;
  // The cap is compared as a float before the cast, because converting a float too large for
  // uint32_t is undefined.
  return n >= static_cast<float>(CollisionMan::kMaxSubSteps) ? CollisionMan::kMaxSubSteps : static_cast<uint32_t>(n);
}

struct GrownBox {
  XVector3 low, high;
};
// Growing the obstacle by the body's half sizes turns box against box into point against box. Half
// widths 2 and 3 around x = 10 give 5 to 15, and the body's centre inside that range means overlap
// in x. Only x and y are grown.
GrownBox Grow(const CollisionRecord& rec, const CollisionRecord& o) {
  const float ex = rec.halfWidth + o.halfWidth, ey = rec.halfHeight + o.halfHeight;
  return GrownBox{XVector3{o.worldPos.x - ex, o.worldPos.y - ey, o.worldPos.z},
                  XVector3{o.worldPos.x + ex, o.worldPos.y + ey, o.worldPos.z}};
}

// The body as a creature of the match, or null.
const ICreatureBody* AsCreature(const CollidableEntity* body) { return ICreatureBody::Of(body); }

// A null creature reads the row of class 0.
float ClassParam(uint32_t param, const ICreatureBody* creature) {
  return IPhysicsMatch::Get().GetClassParam(param, creature ? creature->GetClassIndex() : 0);
}

}  // namespace

const ICreatureBody* ICreatureBody::Of(const CollidableEntity* body) {
  if (!body) return nullptr;
  // A class's creature side lies at the same distance from its body side in every object of
  // the class. A class is known by its type record: another record of the same class only
  // misses the kept answer.
  struct Kept {
    const std::type_info* type = nullptr;
    bool creature = false;
    std::ptrdiff_t offset = 0;
  };
  // Two entries per thread, replaced in turn, so a pair of classes that keep meeting do not push
  // each other out.
  thread_local Kept kept[2];
  thread_local uint32_t next = 0;
  const std::type_info* type = &typeid(*body);
  const char* bytes = reinterpret_cast<const char*>(body);
  for (const Kept& k : kept)
    if (k.type == type) return k.creature ? reinterpret_cast<const ICreatureBody*>(bytes + k.offset) : nullptr;
  // The slow path. A failed cast is kept too, so bodies that are no creature also skip the cast
  // next time.
  const ICreatureBody* creature = dynamic_cast<const ICreatureBody*>(body);
  Kept& k = kept[next];
  next = (next + 1) % 2;
  k.type = type;
  k.creature = creature != nullptr;
  k.offset = creature ? reinterpret_cast<const char*>(creature) - bytes : 0;
  return creature;
}

// Compares squares, which needs no square root. Circles that just touch count as touching, and z
// takes part in the distance.
bool CollisionMan::SpheresTouch(const CollisionRecord& a, const CollisionRecord& b) {
  const XVector3 d = Sub(a.worldPos, b.worldPos);
  const float reach = a.radius + b.radius;
  return Dot(d, d) <= reach * reach;
}

// Moves a along the line towards b until it lies on the box edge, and returns the outward normal
// of the last side clipped. With a box of -5 to 5, b at (0, 0) and a at (20, 8), the top clip
// gives (12.5, 5) and the right clip gives (5, 2), so the normal is (1, 0). If a is already
// inside, it stays and the normal is zero, which callers use as the sign that nothing was clipped.
void CollisionMan::ClipToBox(const XVector3& low, const XVector3& high, XVector3& a, const XVector3& b,
                             XVector3& normal) {
  auto outcode = [&](const XVector3& p) {
    uint32_t code = 0;
    if (p.y > high.y) code |= 8;
    if (p.y < low.y) code |= 4;
    if (p.x > high.x) code |= 2;
    if (p.x < low.x) code |= 1;
    return code;
  };
  uint32_t code = outcode(a);
  normal = XVector3{0.0f, 0.0f, 0.0f};
  // With b inside the box two clips are enough, one per axis. The fixed bound ends the loop for
  // other input as well.
  for (int i = 0; i < 3 && code; ++i) {
    if (code & 0xC) {
      const bool top = (code & 8) != 0;
      const float edge = top ? high.y : low.y;
      const float dy = b.y - a.y;
      // A line parallel to this edge has no crossing to compute, so only y is snapped.
      if (dy != 0.0f) a.x += (b.x - a.x) * (edge - a.y) / dy;
      a.y = edge;
      normal = XVector3{0.0f, top ? 1.0f : -1.0f, 0.0f};
    } else {
      const bool right = (code & 2) != 0;
      const float edge = right ? high.x : low.x;
      const float dx = b.x - a.x;
      if (dx != 0.0f) a.y += (b.y - a.y) * (edge - a.x) / dx;
      a.x = edge;
      normal = XVector3{right ? 1.0f : -1.0f, 0.0f, 0.0f};
    }
    code = outcode(a);
  }
}

// Tests the body's present place and, on overlap, finds the side it came in through by clipping a
// point further back on its path. The comparisons are strict, so a body that ResolveBoxContact has
// put exactly on an edge is no longer in contact.
bool CollisionMan::BoxContact(const CollisionRecord& rec, const CollisionRecord& o, const XVector3& move,
                              XVector3& normal) {
  const GrownBox box = Grow(rec, o);
  const XVector3& p = rec.worldPos;
  if (!(p.x > box.low.x && p.x < box.high.x && p.y > box.low.y && p.y < box.high.y)) return false;
  XVector3 back = Sub(p, Scale(move, 2.0f));
  const float m2 = Dot(move, move);
  // Two moves back can still be inside the box when the move is short. The look-back then becomes
  // the sum of the radii along the same direction. A move of almost zero has no direction, so the
  // point stays inside, the normal comes out zero and ResolveBoxContact fails.
  if (back.x >= box.low.x && back.x <= box.high.x && back.y >= box.low.y && back.y <= box.high.y && m2 > 1e-10f) {
    const float length = std::sqrt(m2);
    back = Sub(p, Scale(move, (rec.radius + o.radius) / length));
  }
  ClipToBox(box.low, box.high, back, p, normal);
  return true;
}

ZelResult CollisionMan::ResolveBoxContact(const CollisionRecord& rec, const CollisionRecord& o,
                                          const XVector3& normal, XVector3& position) {
  const GrownBox box = Grow(rec, o);
  const XVector3& p = rec.worldPos;
  // Twice the summed radii is at least the grown box's diagonal, so a unit normal carries the
  // target past the far side from anywhere inside. Clipping back towards p then lands on the edge:
  // from (1, 2) with the top at 5 and an upward normal, the result is (1, 5).
  const float r2 = 2.0f * (rec.radius + o.radius);
  XVector3 target = Add(p, Scale(normal, r2));
  XVector3 clipNormal;
  ClipToBox(box.low, box.high, target, p, clipNormal);
  // A zero clip normal means the target never left the box, as happens with a zero contact normal.
  if (Dot(clipNormal, clipNormal) > 1e-10f) {
    position = XVector3{target.x, target.y, p.z + r2 * normal.z};
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}

bool CollisionMan::SweepLand(const CollisionRecord& record, const XVector3& move, XVector3& contact,
                             XVector3& position) {
  BaseLandscape* land = GetLand();
  return land && SweepLand(*land, record, move, contact, position);
}

// Contact is written only on a hit, and position only by the stepped search. StepCollide passes
// the record's own worldPos as position, so after the single end test it keeps the end of the
// move.
bool CollisionMan::SweepLand(BaseLandscape& land, const CollisionRecord& record, const XVector3& move,
                             XVector3& contact, XVector3& position) {
  float cx = 0.0f, cy = 0.0f;
  const bool vunk = record.type == CollisionRecord::kTypeVunk || record.type == CollisionRecord::kTypePhantomVunk;
  const float m2 = Dot(move, move);
  // Only these two types are stepped, and only when the move is longer than their radius.
  // Everything else is tested at the end of its move alone.
  if (vunk && m2 > record.radius * record.radius) {
    const uint32_t n = SubSteps(std::sqrt(m2), record.radius);
    // The record already stands at the end of the move, so the walk begins one whole move earlier.
    XVector3 p = Sub(record.worldPos, move);
    const float fn = static_cast<float>(n);
    for (uint32_t i = 0; i < n; ++i) {
      p.x += move.x / fn;
      p.y += move.y / fn;
      if (!land.IsAreaClear(p.x, p.y, record.halfWidth, record.halfHeight, &cx, &cy)) {
        contact = XVector3{cx, cy, 0.0f};
        position = p;
        return true;
      }
      p.z += move.z / fn;
    }
    return false;
  }
  if (!land.IsAreaClear(record.worldPos.x, record.worldPos.y, record.halfWidth, record.halfHeight, &cx, &cy)) {
    contact = XVector3{cx, cy, 0.0f};
    return true;
  }
  return false;
}

// Expects the body and its record to be moved already. Throughout, move is kept equal to
// rec.worldPos minus start, because the final position is built from move. A true result with a
// null hitBody means the land, and a false result leaves the body's position alone.
bool CollisionMan::StepCollide(CollidableEntity* body, CollidableEntity*& hitBody, XVector3& normal) {
  if (m_RecordCount <= 0 || !body) return false;
  CollisionRecord* recPtr = GetRecord(body->GetCollisionIndex());
  if (!recPtr || !recPtr->IsEnabled()) return false;
  CollisionRecord& rec = *recPtr;

  XVector3 move = Sub(body->GetPosition(), body->GetPreviousPosition());
  const XVector3 start = Sub(rec.worldPos, move);
  bool hit = false;
  const CollisionRecord* hitRecord = nullptr;
  bool reverted = false;

  // The land.
  if (rec.flags & CollisionRecord::kCollideLand) {
    XVector3 contact{0.0f, 0.0f, 0.0f};
    BaseLandscape* land = GetLand();
    if (land && SweepLand(*land, rec, move, contact, rec.worldPos)) {
      // A stepped search may have stopped early, so the move is shortened to the part really
      // travelled.
      move = Sub(rec.worldPos, start);
      const float m2 = Dot(move, move);
      XVector3 dir = move;
      if (m2 > 1e-10f) dir = Scale(move, 1.0f / std::sqrt(m2));
      bool ok = true;
      if (body->GetPhysicsFlags() & CollidableEntity::kFlagUpright) {
        normal = XVector3{0.0f, 1.0f, 0.0f};
      } else {
        bool stuck = false;
        normal = land->GetSurfaceNormal(contact.x, contact.y, dir.x, dir.y, &stuck);
        ok = !stuck;
      }
      if (ok) {
        ok = false;
        const XVector3 stepXY{normal.x * land->GetWorldPerPixelX(), normal.y * land->GetWorldPerPixelY(), 0.0f};
        // The push must stay shorter than the move itself. For a move of 3 pixels and an upward
        // normal, pushes of 1 and 2 pixels are tried and the third ends the search. A zero move
        // allows no push at all and goes back to the start.
        const float moveXY2 = Dot2(move, move);
        XVector3 p = rec.worldPos;
        XVector3 push{0.0f, 0.0f, 0.0f};
        for (int32_t i = 0; i < kPushOutSteps; ++i) {
          p.x += stepXY.x;
          p.y += stepXY.y;
          push.x += stepXY.x;
          push.y += stepXY.y;
          if (Dot2(push, push) >= moveXY2) break;
          if (land->IsAreaClear(p.x, p.y, rec.halfWidth, rec.halfHeight)) {
            ok = true;
            break;
          }
        }
        if (ok) {
          rec.worldPos.x = p.x;
          rec.worldPos.y = p.y;
          move = Sub(rec.worldPos, start);
          hit = true;
        }
      }
      if (!ok) {
        // Nowhere free within the move: the body ends the tick where it started.
        rec.worldPos = start;
        move = XVector3{0.0f, 0.0f, 0.0f};
        hitBody = nullptr;
        hit = true;
        reverted = true;
      }
    }
  }

  // The other bodies.
  if (!reverted && (rec.flags & CollisionRecord::kCollideBodies)) {
    // A move longer than the larger half size is walked in strides based on the smaller one.
    // Shorter moves are tested at their end only.
    const float larger = std::max(rec.halfWidth, rec.halfHeight);
    const float smaller = std::min(rec.halfWidth, rec.halfHeight);
    bool isLong = false;
    XVector3 mid{}, dir{};
    float length = 0.0f, sweepRadius = 0.0f;
    // Must run again whenever move changes, since the reach test and the choice between walking
    // and a single test depend on it.
    auto measure = [&]() {
      const float m2 = Dot(move, move);
      isLong = m2 > larger * larger;
      if (isLong) {
        mid = Add(start, Scale(move, 0.5f));
        length = std::sqrt(m2);
        dir = Scale(move, 1.0f / length);
        // One circle around the middle of the path covers all of it: a move of 10 with a radius of
        // 2 gives 7.
        sweepRadius = length * 0.5f + rec.radius;
      }
    };
    measure();
    bool failed = false;
    // Nothing in the loop changes the body's type, flags or slot, the ignored slot or the
    // active block: read once.
    const uint32_t recType = rec.type, recFlags = rec.flags, recSlot = rec.slot;
    // A negative ignored slot is replaced by the body's own slot, which is skipped anyway.
    const uint32_t ignoredSlot = m_IgnoredSlot >= 0 ? static_cast<uint32_t>(m_IgnoredSlot) : recSlot;
    const int32_t lastActive = m_LastActive;
    // Made once, outside the loop: the contact with one other body.
    auto resolve = [&](const CollisionRecord& o, bool& contact) {
      XVector3 resolved;
      if (ResolveBoxContact(rec, o, normal, resolved) != ZEL_OK) {
        // No free place beside it: the body stays where it started the tick.
        rec.worldPos = start;
        move = XVector3{0.0f, 0.0f, 0.0f};
        hitRecord = &o;
        hit = true;
        failed = true;
        return;
      }
      rec.worldPos = resolved;
      move = Sub(resolved, start);
      hit = true;
      contact = true;
      measure();
    };
    for (int32_t i = 0; i <= lastActive && !failed; ++i) {
      const CollisionRecord& o = m_Records[i];
      // Out of reach first: most bodies are far away. (The body's own record has its slot.)
      if (isLong) {
        const XVector3 toMid = Sub(o.worldPos, mid);
        const float reach = o.radius + sweepRadius;
        if (!(Dot(toMid, toMid) <= reach * reach)) continue;
      } else if (!SpheresTouch(rec, o)) {
        continue;
      }
      // Both sides must agree: each body's type bit has to be set in the other's flags.
      if (!(o.type & recFlags) || !(recType & o.flags)) continue;
      if (o.slot == recSlot || o.slot == ignoredSlot) continue;
      bool contact = false;
      if (isLong) {
        // Walks the path again from the start to find the first overlap. BoxContact gets the whole
        // move, not the stride, so that its look-back reaches well behind the body. Without a
        // contact the strides add up to the end of the move again.
        rec.worldPos = start;
        const uint32_t n = SubSteps(length, smaller);
        if (n > 0) {
          const float d = length / static_cast<float>(n);
          const XVector3 stride = Scale(dir, d);
          for (uint32_t k = 0; k < n; ++k) {
            rec.worldPos = Add(rec.worldPos, stride);
            if (SpheresTouch(rec, o) && BoxContact(rec, o, move, normal)) {
              resolve(o, contact);
              break;
            }
          }
        }
      } else if (BoxContact(rec, o, move, normal)) {
        resolve(o, contact);
      }
      if (failed) break;
      // hit may already be set by the land, so contact tells whether this body was the one
      // touched. A later contact replaces an earlier one, which keeps hitRecord and normal in
      // step. Once the move has shrunk to nothing there is no path left to test.
      if (hit) {
        if (contact) hitRecord = &o;
        if (Dot(move, move) <= 1e-10f) break;
      }
    }
  }

  if (!reverted) {
    if (!hit) return false;
    if (hitRecord) {
      hitBody = GetEntityBySlot(*hitRecord);
      // A Vunk is never pushed back by a mine; the mine's hook still runs.
      if (hitBody && rec.type == CollisionRecord::kTypeVunk && hitRecord->type == CollisionRecord::kTypeMine)
        return true;
    } else {
      hitBody = nullptr;
    }
  }
  // The record's position includes the offset, so the body is placed by adding the move to its
  // previous position instead of copying worldPos.
  const XVector3& prev = body->GetPreviousPosition();
  body->SetPosition(true, prev.x + move.x, prev.y + move.y);
  return true;
}

// Sets the velocity after a contact with unit normal n. A null b is the land. A moving b met by a
// dynamic a shares the impulse by mass and returns early. Otherwise b acts as a fixed surface and
// only a changes.
void CollisionMan::RespondToCollision(CollidableEntity* a, CollidableEntity* b, const XVector3& n) {
  if (!a) return;
  const XVector3 va = a->GetVelocity();
  float e, fs;
  bool mineCase = false;
  const ICreatureBody* mineVunk = nullptr;
  if (!b) {
    const IPhysicsMatch& match = IPhysicsMatch::Get();
    const float landRestitution = match.GetLandscapeRestitution();
    e = a->m_Restitution * landRestitution;
    fs = match.GetLandscapeFriction();
    const uint16_t choice = match.GetCardLandFriction();
    if (choice == kLandSticky) {
      e = a->m_Restitution * (landRestitution * 0.1f);
      fs = 1.0f;
    } else if (choice == kLandSlippy) {
      // The -1 is clamped to -0.2 below for a creature whose own friction is at most 0.8, so its
      // sliding speed is multiplied by 1.2 before the speed limit.
      if (AsCreature(a)) fs = -1.0f;
    }
  } else {
    const uint32_t aType = a->GetCollisionType(), bType = b->GetCollisionType();
    if (aType == CollisionRecord::kTypeMine && bType == CollisionRecord::kTypeVunk) {
      mineCase = true;
      mineVunk = AsCreature(b);
    }
    // Matches StepCollide, which does not move a Vunk out of a mine either.
    if (aType == CollisionRecord::kTypeVunk && bType == CollisionRecord::kTypeMine) return;
    if (!b->IsAtRest() && (a->GetPhysicsFlags() & CollidableEntity::kFlagDynamic)) {
      const float massSum = a->m_Mass + b->m_Mass;
      // Two massless bodies would divide by zero below, so both keep their velocities.
      if (massSum == 0.0f) return;
      const XVector3 vb = b->GetVelocity();
      // An elastic exchange along n. With masses of 1 and normal speeds of -4 and 0, k is -4, so a
      // ends at 0 and b at -4. The factor afterwards scales the whole velocity, tangential part
      // included.
      const float k = 2.0f * (Dot(va, n) - Dot(vb, n)) / massSum;
      XVector3 va2 = Sub(va, Scale(n, k * b->m_Mass));
      XVector3 vb2 = Add(vb, Scale(n, k * a->m_Mass));
      const ICreatureBody* vunkA = aType == CollisionRecord::kTypeVunk ? AsCreature(a) : nullptr;
      const ICreatureBody* vunkB = bType == CollisionRecord::kTypeVunk ? AsCreature(b) : nullptr;
      const bool blasted = vunkA && vunkB && (vunkA->GetStateWord() & ICreatureBody::kStateBlasted) &&
                           (vunkB->GetStateWord() & ICreatureBody::kStateBlasted);
      const float factor = blasted ? 0.7f : a->m_Restitution * b->m_Restitution;
      va2 = Scale(va2, factor);
      vb2 = Scale(vb2, factor);
      a->SetVelocity(va2.x, va2.y, va2.z);
      b->SetVelocity(vb2.x, vb2.y, vb2.z);
      return;
    }
    e = a->m_Restitution * b->m_Restitution;
    fs = b->m_Friction;
    // Cancels b's restitution, leaving the mine's own. The exact comparison works because
    // ClipToBox writes exactly 1 for a top side.
    if (mineCase && n.y == 1.0f && b->m_Restitution != 0.0f) e = e / b->m_Restitution;
  }

  // Bounce and slide: the tangential part keeps 1 - f, the normal part is reflected times e.
  const float vn = Dot(va, n);
  const float f = std::clamp(fs + a->m_Friction, -0.2f, 1.0f);
  // With va (3, -4), n (0, 1), f 0.25 and e 0.5, vn is -4 and the result is (2.25, 2).
  XVector3 v = Sub(Scale(Sub(va, Scale(n, vn)), 1.0f - f), Scale(n, e * vn));

  if (const ICreatureBody* vunk = AsCreature(a)) {
    if (vunk->IsBackFlipping()) v.x *= ClassParam(ICreatureBody::kBackFlipHorizontalCoef, vunk);
    if (vunk->GetStateWord() & ICreatureBody::kStateAirborne)
      v = Scale(v, ClassParam(ICreatureBody::kFallingBounceCoef, vunk));
  }
  // Uses the class of the Vunk that was hit, while the factors above use the class of a.
  if (mineCase) v = Scale(v, ClassParam(ICreatureBody::kVunkCushionMineCoef, mineVunk));

  // A bounce never leaves a body faster than 99 % of its impact speed.
  const double s0 = std::sqrt(static_cast<double>(va.x) * va.x + static_cast<double>(va.y) * va.y +
                              static_cast<double>(va.z) * va.z);
  a->SetVelocity(v.x, v.y, v.z);
  // Reads the velocity back, so the limit applies to what the body really holds after the set.
  const XVector3 now = a->GetVelocity();
  const double s1 = std::sqrt(static_cast<double>(now.x) * now.x + static_cast<double>(now.y) * now.y +
                              static_cast<double>(now.z) * now.z);
  // An impact at 10 that leaves at 12 is scaled by 9.9 / 12 = 0.825. The zero test guards the
  // division.
  if (s1 != 0.0 && s1 >= 0.99 * s0) {
    const double k = 0.99 * s0 / s1;
    a->SetVelocity(static_cast<float>(now.x * k), static_cast<float>(now.y * k), static_cast<float>(now.z * k));
  }
}
