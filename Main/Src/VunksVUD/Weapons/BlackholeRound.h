// The black hole grenade's round: thrown and bouncing like a grenade, it opens where it comes
// to rest. Open, it hangs in the air and every tick draws every entity within its reach
// straight towards its centre at the pull speed, shrinking what it has captured as it comes
// closer, and takes out of the game whatever reaches its core. It holds an activity only while
// it pulls something, grows at the end of every turn and collapses after some turns. The
// weapon manager pools four; the turn logic grows them, the ninja rope reads them and an
// applied asynchronous turn puts them back (Relaunch).
//
// Snapshot block (205 bytes): launch time u32, launch turn u32, size factor f32, hole flags
// u32, then the ProjectileRound block. The capture table and the processed byte are not in it.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"
#include "XBase/ZelPtr.h"

class BaseParticleEffect;
class BaseSound;

class BlackholeRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(BlackholeRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 16;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;
  // Hole flags.
  static constexpr uint32_t kHoleOpen = 0x2;
  static constexpr uint32_t kCaptures = 10;
  // Above this speed a pull counts as pulling.
  static constexpr float kPullingSpeed = 0.05f;
  // What the pull leaves out: the target markers.
  static constexpr uint32_t kPullExclusion = 0x800;
  // The collision bit a pulled body keeps.
  static constexpr uint32_t kKeptCollisionFlags = 0x2000;
  // Classification of an entity in reach.
  static constexpr int32_t kPullByRope = -1, kPull = 0, kSkip = 1;

  BlackholeRound();
  ~BlackholeRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A size factor that is not finite is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  // Nothing moves a black hole, explosions included.
  void ApplyImpulse(const XVector3& change) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;
  void HitWater(float waterLevel) override;
  void Detonate() override;

  // --- What the turn logic, the rope and the asynchronous turns call ------------------------------
  // The end-of-turn step of an open hole: size (elapsed turns + 1) x the growth per turn; past
  // the turns it lives it is finished and holds an activity again until the turn logic has
  // shown it. Processed this turn afterwards.
  void GrowForTurn();
  uint8_t IsProcessedThisTurn() const { return m_Processed; }
  void SetProcessedThisTurn(uint8_t processed) { m_Processed = processed; }
  // The turn logic has shown it: its activity ends.
  void ReleaseActivity() { RemoveActivity(); }
  // Puts a stored hole back after the pooled round was activated: launched at the position,
  // opening again when it comes to rest, growing from the launch turn. A size factor that is
  // not finite counts as 1.
  void Relaunch(uint32_t now, const XVector3& position, int32_t classIndex, uint32_t launchTurn, float sizeFactor);
  // Whether a roping Vunk at the point is drawn to the hole.
  bool IsInReach(const XVector3& point) const;
  float GetStrength() const { return m_Size; }
  bool IsOpen() const { return (m_HoleFlags & kHoleOpen) != 0; }
  uint32_t GetLaunchTime() const { return m_LaunchTime; }
  uint32_t GetLaunchTurn() const { return m_LaunchTurn; }
  uint32_t GetHoleFlags() const { return m_HoleFlags; }
  // The reach now: the detection radius times the size factor.
  float GetReach() const;
  // > 0 left alone, 0 pulled, -1 pulled through the rope.
  int32_t ClassifyEntity(CollidableEntity* entity) const;
  // The captured entity's entry (-1 when it has none).
  int32_t FindCapture(const CollidableEntity* entity) const;
  BaseParticleEffect* GetHoleEffect() const { return m_HoleEffect.Get(); }
  BaseParticleEffect* GetEndEffect() const { return m_EndEffect.Get(); }
  BaseSound* GetHoleSound() const { return m_HoleSound.Get(); }
  // Opens the hole where the round stands (at rest); the update calls it.
  void OpenHole();

 private:
  struct Capture {
    CollidableEntity* entity = nullptr;  // not owned
    XVector3 scale{1.0f, 1.0f, 1.0f};
  };
  void Pull();
  void Swallow(CollidableEntity* entity);
  // Closes the hole; sounds only when the hole was a real one.
  void Collapse(bool simulated);
  void ReleaseCaptures();

  uint32_t m_LaunchTime;
  uint32_t m_LaunchTurn;
  float m_Size;
  uint32_t m_HoleFlags;
  ZelPtr<BaseParticleEffect> m_HoleEffect;
  ZelPtr<BaseParticleEffect> m_EndEffect;
  ZelPtr<BaseSound> m_HoleSound;
  Capture m_Captures[kCaptures];
  uint8_t m_Processed;
};
