// The consequences of one explosion: the manager keeps the explosions still "live" (each holds
// an activity of type 3 for 2 to 4 s, so the turn waits for it), cuts the hole in the land,
// damages and pushes every body in range (creatures are thrown with Vunk::Blast), starts the
// pooled generic "Explosion" effect for explosions that bring no effect of their own, and
// plays the explosion sound on request. One instance per match, behind the global pointer.
//
// Snapshot block (2577 bytes): the 80 live entries of 32 bytes (entity id u32, radius f32,
// x, y, z f32, source i32, activity id u32, end time u32), count u32, next effect u32, now
// u32, last sound time u32, then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/World/ExplosionData.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseParticleEffect;
class CollidableEntity;
class RandomSound;

class ExplosionMan : public BaseManager {
  ZEL_DECLARE_CLASS(ExplosionMan, XEntityClass)

 public:
  using ExplosionData = ::ExplosionData;
  using eExplosionSource = ::eExplosionSource;

  static constexpr uint32_t kMaxLive = 80;
  static constexpr uint32_t kEntrySize = 32;
  static constexpr uint32_t kBlockSize = kMaxLive * kEntrySize + 16;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // Lifetimes of a live explosion: 100 ms per unit of radius and 500 more, within these.
  static constexpr uint32_t kMinLifetime = 2000;
  static constexpr uint32_t kMaxLifetime = 4000;
  // The sound plays again only after more than this many ms.
  static constexpr uint32_t kSoundInterval = 100;
  // A largest damage of this much makes the backdrop react (event 2).
  static constexpr float kHeavyDamage = 60.0f;

  struct LiveExplosion {
    uint32_t entityId;  // the entry's own id, the owner of its activity
    float radius;
    float x, y, z;
    int32_t source;
    uint32_t activityId;
    uint32_t endTime;  // game ms
  };

  ExplosionMan();
  ~ExplosionMan() override;

  // Null outside a match.
  static ExplosionMan* GetInstance();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A count above 80 or a next-effect index outside the pool is refused (0 read, nothing
  // changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // One explosion, handled completely; ignore (the exploding body) is neither damaged nor
  // pushed. With 80 explosions live, the one due to expire first is expired to make room.
  void AddExplosion(const ExplosionData* record, CollidableEntity* ignore);
  // Damages and pushes every body in range; the largest damage dealt.
  float DamageAndPush(const ExplosionData* record, CollidableEntity* ignore);
  // The damage (no cap) and the push (no speed limit, no class factor) a body centred at
  // (x, y) would get; false outside the outer damage or push radius.
  static bool GetDamageAtPoint(float x, float y, const ExplosionData* record, float& damage);
  static bool GetPushAtPoint(float x, float y, const ExplosionData* record, XVector3& impulse);
  // Plays the explosion sound unless it started 100 ms ago or less.
  void PlayExplosionSound();

  uint32_t GetLiveCount() const { return m_Count; }
  const LiveExplosion& GetLive(uint32_t i) const { return m_Live[i < kMaxLive ? i : 0]; }
  uint32_t GetNextEffect() const { return m_NextEffect; }
  uint32_t GetLastSoundTime() const { return m_LastSoundTime; }
  BaseParticleEffect* GetEffect(uint32_t i) const { return i < kMaxLive ? m_Effects[i].Get() : nullptr; }
  RandomSound* GetSound() const { return m_Sound.Get(); }

 private:
  // Removes entry i's activity and moves the last entry into its place.
  void Expire(uint32_t i);
  void ClearEntry(uint32_t i);

  LiveExplosion m_Live[kMaxLive];
  uint32_t m_Count;
  uint32_t m_NextEffect;
  uint32_t m_Now;
  uint32_t m_LastSoundTime;
  EntityIdRecord m_Ids[kMaxLive];
  ZelPtr<BaseParticleEffect> m_Effects[kMaxLive];
  ZelPtr<RandomSound> m_Sound;
};
