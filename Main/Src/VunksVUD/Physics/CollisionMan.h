// The collision records of every body of a match (at most 320), kept so that the active
// ones (enabled and not deactivated) form one leading block that the collision step scans;
// the spatial queries of the game; gravity after the cards; and the collision step and
// response (CollisionManStep.cpp).
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "XMath/XValueTypes.h"

class BaseLandscape;
class CollidableEntity;

class CollisionMan : public BaseManager {
  ZEL_DECLARE_CLASS(CollisionMan, XEntityClass)

 public:
  static constexpr int32_t kMaxRecords = 320;
  static constexpr uint32_t kMaxSlots = 320;
  static constexpr uint32_t kMaxQueryResults = 150;
  static constexpr float kNormalGravity = -200.0f;
  // Record count, last active index and the records; then the paused byte.
  static constexpr uint32_t kBlockSize = 8 + kMaxRecords * CollisionRecord::kSnapshotSize;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // Sub-steps of a long move are never shorter than this (world units), and never more than
  // kMaxSubSteps, so a body with a zero half size or radius still steps a bounded number of
  // times.
  static constexpr float kMinSubStep = 0.05f;
  static constexpr uint32_t kMaxSubSteps = 256;

  CollisionMan();
  ~CollisionMan() override;

  // Null outside a match.
  static CollisionMan* GetInstance() { return s_Instance; }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // Refused (0 read, nothing changed) unless the counts are in range and the records agree
  // with the active partition they claim.
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  uint32_t GetDataSize() override;

  // --- Records ---------------------------------------------------------------------------
  // The index of the new record, or -1 when 320 exist.
  int32_t AddRecord(const CollisionRecord& record);
  // 0, or 0x80000008 when the index is not in use.
  ZelResult RemoveRecord(int32_t index);
  // Null for an index that is not in use.
  CollisionRecord* GetRecord(int32_t index) {
    return (index >= 0 && index < m_RecordCount) ? &m_Records[index] : nullptr;
  }
  const CollisionRecord* GetRecord(int32_t index) const {
    return (index >= 0 && index < m_RecordCount) ? &m_Records[index] : nullptr;
  }
  // Null for a slot above 319 or a free one.
  CollidableEntity* GetEntityBySlot(const CollisionRecord& record) const;
  CollidableEntity* GetEntityBySlot(uint32_t slot) const;
  void DeactivateRecord(int32_t index);
  void ActivateRecord(int32_t index);
  void SetRecordEnabled(int32_t index, bool enabled);
  // The lowest free slot, now owned by the body; -1 when all 320 are taken.
  int32_t TakeFreeSlot(CollidableEntity* body);
  // Gives back a slot taken for a record that could not be added.
  void ReleaseSlot(uint32_t slot) { FreeSlot(slot); }
  void SetIgnoredEntity(CollidableEntity* body);
  void ClearIgnoredEntity() { m_IgnoredSlot = -1; }
  int32_t GetIgnoredSlot() const { return m_IgnoredSlot; }
  int32_t GetRecordCount() const { return m_RecordCount; }
  int32_t GetLastActiveIndex() const { return m_LastActive; }
  uint32_t GetEntityCount() const { return m_EntityCount; }

  // --- Gravity -------------------------------------------------------------------------------
  // The normal gravity after the cards in play; while a hold is on, the value the cards gave
  // when the outermost hold began (a Debug build walks the cards anyway and stops on a
  // difference).
  XVector3 GetGravity() const {
    if (m_GravityHolds == 0) return CardGravity();
#ifndef NDEBUG
    CheckHeldGravity();
#endif
    return XVector3{0.0f, m_HeldGravity, 0.0f};
  }
  bool IsGravityReduced() const;
  // Holds the gravity over a stretch of physics steps in which no card is played and none
  // finishes (the computer player's test rounds of one update), so that each moving body's step
  // does not walk the played cards again. Holds nest.
  class GravityHold {
   public:
    explicit GravityHold(CollisionMan* man) : m_Man(man) {
      if (m_Man && m_Man->m_GravityHolds++ == 0) m_Man->m_HeldGravity = m_Man->CardGravity().y;
    }
    ~GravityHold() {
      if (m_Man) --m_Man->m_GravityHolds;
    }
    GravityHold(const GravityHold&) = delete;
    GravityHold& operator=(const GravityHold&) = delete;

   private:
    CollisionMan* m_Man;
  };

  // --- Queries -------------------------------------------------------------------------------
  bool TestSegment(const XVector3& from, XVector3& to, CollidableEntity* ignored, uint32_t excludeMask,
                   CollidableEntity** hitBody);
  float FindGround(const XVector3& point, CollidableEntity* ignored, uint32_t excludeMask, bool vunksAsCircles,
                   CollidableEntity** body, float searchDistance);
  // FindGround (Vunks as boxes) at three points of one height with one search distance: the
  // answers (and, when bodies is not null, the bodies) of three calls, from one pass over the
  // records.
  void FindGround3(const float (&xs)[3], float y, CollidableEntity* ignored, uint32_t excludeMask,
                   CollidableEntity** bodies, float searchDistance, float (&grounds)[3]);
  bool IsBodyBelow(const XVector3& point, CollidableEntity* ignored, uint32_t excludeMask, float halfWidth);
  bool FindBodyBelow(const XVector3& point, CollidableEntity* ignored, uint32_t type, float& y, float halfWidth);
  // The same query under the name the target markers use: the first active record of exactly that
  // type, owned by another entity, within halfWidth of the point's x and below it (y := its y);
  // false and y -999 when there is none.
  bool FindRecordBelow(const XVector3& point, CollidableEntity* ignored, uint32_t type, float& y, float halfWidth) {
    return FindBodyBelow(point, ignored, type, y, halfWidth);
  }
  // The shared result list (valid until the next query), or null when nothing lies within.
  CollidableEntity** FindEntitiesInRadius(const XVector3& point, CollidableEntity* ignored, uint32_t& count,
                                          uint32_t excludeMask, float radius);

  // --- Collision step and response (CollisionManStep.cpp) -------------------------------------
  bool StepCollide(CollidableEntity* body, CollidableEntity*& hitBody, XVector3& normal);
  void RespondToCollision(CollidableEntity* a, CollidableEntity* b, const XVector3& normal);
  bool SweepLand(const CollisionRecord& record, const XVector3& move, XVector3& contact, XVector3& position);
  // The same on a land the caller has already found.
  bool SweepLand(BaseLandscape& land, const CollisionRecord& record, const XVector3& move, XVector3& contact,
                 XVector3& position);
  static bool SpheresTouch(const CollisionRecord& a, const CollisionRecord& b);
  static bool BoxContact(const CollisionRecord& rec, const CollisionRecord& o, const XVector3& move,
                         XVector3& normal);
  static ZelResult ResolveBoxContact(const CollisionRecord& rec, const CollisionRecord& o, const XVector3& normal,
                                     XVector3& position);
  static void ClipToBox(const XVector3& low, const XVector3& high, XVector3& a, const XVector3& b,
                        XVector3& normal);

  // The land of the match, or null (the landscape manager's).
  static BaseLandscape* GetLand();
  // Whether a's record is the last active but one, b's the last active one, and c's enabled,
  // switched off and after them. Switching b off, c on, a off, then c off, a on and b on again
  // leaves every record where it was then (each switch moves a record across the end of the
  // active block; these six undo their own moves).
  bool AreAtActiveEdge(const CollidableEntity* a, const CollidableEntity* b, const CollidableEntity* c) const;
  // The same by the three records' indices (inline: the computer player's tests ask it after
  // every step of a test round).
  bool AreAtActiveEdge(int32_t a, int32_t b, int32_t c) const {
    if (m_LastActive < 1 || a != m_LastActive - 1 || b != m_LastActive || c <= m_LastActive || c >= m_RecordCount)
      return false;
    const CollisionRecord &ra = m_Records[a], &rb = m_Records[b], &rc = m_Records[c];
    return ra.IsActive() && rb.IsActive() && rc.IsEnabled() && rc.IsDeactivated();
  }

 private:
  // Whole-record moves that keep the owners' collision indices current.
  void Place(int32_t index, const CollisionRecord& record);
  void Swap(int32_t a, int32_t b);
  // Each returns the index the record has afterwards.
  int32_t MoveOutOfActive(int32_t index);
  int32_t MoveIntoActive(int32_t index);
  void FreeSlot(uint32_t slot);
  bool Skips(const CollisionRecord& r, int32_t ignoredSlot, uint32_t excludeMask) const;
  int32_t SlotOf(CollidableEntity* body) const;
  // The walk of the played cards behind GetGravity.
  XVector3 CardGravity() const;
  void CheckHeldGravity() const;

  // The manager of the match (the bodies ask for it every tick).
  static inline CollisionMan* s_Instance = nullptr;

  int32_t m_RecordCount;
  int32_t m_LastActive;
  CollisionRecord m_Records[kMaxRecords];
  CollidableEntity* m_QueryResults[kMaxQueryResults];
  CollidableEntity* m_Entities[kMaxSlots];
  uint32_t m_EntityCount;
  uint32_t m_FreeSlotHint;
  int32_t m_IgnoredSlot;
  // The open gravity holds and the gravity the outermost one found (not part of the snapshot:
  // a hold lasts within one update).
  uint32_t m_GravityHolds = 0;
  float m_HeldGravity = kNormalGravity;
};
