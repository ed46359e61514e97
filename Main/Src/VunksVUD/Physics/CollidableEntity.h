// The base of every body that moves and collides in a match. Its 20 ms tick is the physics
// of the game: rest detection, gravity, wind, drag and magnet forces with a fixed 0.02 s
// step, then the collision step and response of CollisionMan and the collision hooks of
// both bodies. Subclasses set the tunables and register a collision record in Initialize.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "XBase/XString.h"
#include "XMath/XValueTypes.h"

class CollidableEntity : public BaseEntity {
  ZEL_DECLARE_CLASS(CollidableEntity, XEntityClass)

 public:
  // Physics flags (the low six bits belong to this class).
  static constexpr uint32_t kFlagAtRest = 0x01;
  static constexpr uint32_t kFlagDynamic = 0x04;
  static constexpr uint32_t kFlagBubbles = 0x08;
  static constexpr uint32_t kFlagUpright = 0x10;
  static constexpr uint32_t kFlagPhysics = 0x20;
  static constexpr uint32_t kOwnFlags = 0x3F;
  // Seconds per physics step.
  static constexpr float kStep = 0.02f;
  // Ticks in a row slower than the rest threshold before the body sleeps.
  static constexpr uint32_t kRestTicks = 7;
  static constexpr float kMaxAngle = 6.2831855f;
  // The class's own block (the members from the entity-id record to the physics flags) and
  // the whole block with the paused byte.
  static constexpr uint32_t kBlockSize = 132;
  static constexpr uint32_t kDataSize = kBlockSize + 1;

  CollidableEntity();
  ~CollidableEntity() override;

  // The match's wind (-1 to 1), which blows every body by its wind factor. The game logic
  // stands above the physics and installs this at start-up; without it there is no wind.
  using WindFn = float (*)();
  static void SetWindHook(WindFn fn) { s_Wind = fn; }
  // The force-update flag, raised while a received match state is applied to the game objects:
  // position and rotation sets then always count as changes and bodies neither sleep nor wake.
  static void SetForceUpdate(bool on) { s_ForceUpdate = on ? 1 : 0; }
  static bool IsForceUpdate() { return s_ForceUpdate != 0; }
  // The wind the hook gives (0 without one).
  static float GetWind() { return s_Wind ? s_Wind() : 0.0f; }
  // Holds the wind the bodies' force steps read over a stretch of steps in which it does not
  // change (the computer player's test rounds of one update: the wind changes only as a turn
  // begins), so that each step does not ask the hook again: they read what the hook gave when
  // the outermost hold began (a Debug build asks it anyway and stops on a difference). Holds
  // nest.
  class WindHold {
   public:
    WindHold() {
      if (s_WindHolds++ == 0) s_HeldWind = GetWind();
    }
    ~WindHold() { --s_WindHolds; }
    WindHold(const WindHold&) = delete;
    WindHold& operator=(const WindHold&) = delete;
  };

  // The physics step; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A collision index outside the manager's range is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  virtual void Deactivate();
  virtual void Activate();
  // other: null for the land. velocity: this body's velocity before the response.
  virtual void OnCollision(CollidableEntity* other, const XVector3& velocity);
  virtual void OnBelowKillHeight();
  virtual void ApplyImpulse(const XVector3& change);
  // The amount added (a negative amount heals). keepInvisible and noHurtFlag are for the
  // creatures: an invisible creature stays so, and the hit does not count as hurting the
  // creature whose turn it is; the base body ignores both.
  virtual int32_t AddPendingDamage(int32_t amount, bool keepInvisible = false, bool noHurtFlag = false);
  virtual void AddPendingDamageAndImpulse(int32_t amount, const XVector3& change);
  virtual int32_t ApplyPendingDamage();
  virtual void ResetPhysics();
  virtual void SetAtRest(bool rest);
  virtual void ApplyForces(uint32_t timeMs);

  const XVector3& GetPosition() const { return m_Position; }
  const XVector3& GetPreviousPosition() const { return m_PreviousPosition; }
  const XVector3& GetVelocity() const { return m_Velocity; }
  const XVector3& GetRotation() const { return m_Rotation; }
  void SetPosition(const XVector3& position, bool updateRecord);
  void SetPosition(bool updateRecord, float x, float y);
  void SetVelocity(float x, float y, float z);
  void SetVelocity(float x, float y) { SetVelocity(x, y, 0.0f); }
  void SetRotation(const XVector3& rotation, bool updateRecord, bool keepAsleep);
  void SetRotation(bool updateRecord, float x, float y, float angle);
  void SyncCollisionRecord();

  // Takes a free slot of the collision manager, adds a record made from the template and
  // keeps its index (-1 when the manager is full or absent).
  void RegisterCollision(const CollisionRecord& record);
  // 0, or 0x80000008 when index is not this body's record.
  ZelResult UnregisterCollision(int32_t index);
  int32_t GetCollisionIndex() const { return m_CollisionIndex; }
  void SetCollisionIndex(int32_t index) { m_CollisionIndex = index; }
  // Null when the body has no record.
  CollisionRecord* GetCollisionRecord() const;
  uint32_t GetCollisionType() const;
  void SetCollisionType(uint32_t type);
  uint32_t GetCollisionFlags() const;
  void SetCollisionFlags(uint32_t flags);
  void AddCollisionFlags(uint32_t flags);
  void RemoveCollisionFlags(uint32_t flags);
  void SetCollisionEnabled(bool enabled);
  bool IsCollisionEnabled() const;

  int32_t GetHealth() const { return m_Health; }
  int32_t GetPendingDamage() const { return m_PendingDamage; }
  uint32_t GetPhysicsFlags() const { return m_PhysicsFlags; }
  bool IsAtRest() const { return (m_PhysicsFlags & kFlagAtRest) != 0; }
  uint32_t GetRestCounter() const { return m_RestCounter; }
  const XString& GetName() const { return m_Name; }
  const EntityIdRecord& GetEntityIdRecord() const { return m_EntityId; }

 protected:
  // The physics step of a body that is at rest when its tick starts: it stays where it is,
  // forgets its last move and rest count, and leaves no body ignored for the next collider.
  void StepAtRest(CollisionMan* man) {
    m_RestCounter = 0;
    m_PreviousPosition = m_Position;
    if (man) man->ClearIgnoredEntity();
  }
  // The position (z 0) into the entity-id record, where id holders read it.
  void WriteIdPosition(float x, float y);
  // The bubble counter shared by every body.
  static uint32_t s_BubbleCounter;
  static inline WindFn s_Wind = nullptr;
  static inline uint8_t s_ForceUpdate = 0;
  static inline uint32_t s_WindHolds = 0;
  static inline float s_HeldWind = 0.0f;
  // The wind for a force step: the held one while a hold is on.
  static float StepWind();

 public:
  // Tunables and state that subclasses and their set-up code write directly.
  XString m_Name;
  EntityIdRecord m_EntityId;
  XVector3 m_Position;
  XVector3 m_PreviousPosition;
  XVector3 m_Velocity;
  uint32_t m_RestCounter;
  XVector3 m_Rotation;
  XVector3 m_Scale;
  float m_GravityFactor;
  float m_WindFactor;
  float m_Drag;
  float m_Mass;
  float m_Restitution;
  float m_MagnetFactor;
  float m_Friction;
  int32_t m_Health;
  int32_t m_PendingDamage;
  int32_t m_CollisionIndex;
  float m_KillHeight;
  uint32_t m_PhysicsFlags;
};
