// The concrete donkey: a heavy statue dropped from high above a chosen point that smashes its
// way down through the land. Each landing cuts a crater, damages and throws what is around it
// and bounces it straight up; after 25 landings, or 50 ticks at rest, it explodes, as it does
// after 50 ticks lying on a body that keeps it from resting (a Vunk it pins and keeps
// throwing against itself). Impulses never move it. The golden donkey is bigger and lighter,
// cuts wider craters, is steered sideways by the pad during its fall and is followed by the
// camera.
//
// Snapshot block (64 bytes): land hits u32, rest ticks u32, bray time u32 (game ms, 0 none),
// the pad record (44 bytes), golden u8 and 3 fill bytes, push f32; then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Weapons/Round.h"
#include "XBase/ZelPtr.h"

class BaseParticleEffect;
class BaseSound;

class ConcreteDonkeyRound : public Round {
  ZEL_DECLARE_CLASS(ConcreteDonkeyRound, XEntityClass)

 public:
  static constexpr uint32_t kLandings = 25;
  static constexpr uint32_t kRestTicks = 50;
  // Slower than this with a body below it within its crater's radius, the donkey lies on that body.
  static constexpr float kLyingSpeed = 30.0f;
  static constexpr float kRadius = 22.0f, kGoldenRadius = 50.0f;
  // The golden push: its step a tick of held direction (the float just below 0.2), its bound,
  // and the speed it never takes the donkey to.
  static constexpr float kPushStep = 0.19999999f, kMaxPush = 2.0f, kPushSpeedLimit = 90.0f;
  static constexpr uint32_t kPadLeft = 0x20, kPadRight = 0x40, kPadStick = 0x02;
  static constexpr uint32_t kBlockSize = 64;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;

  ConcreteDonkeyRound();
  ~ConcreteDonkeyRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  // Blasts cannot move the donkey.
  void ApplyImpulse(const XVector3& change) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;

  // The held weapon chooses the variant before every launch.
  void SetGolden(bool on) { m_Golden = on ? 1 : 0; }
  bool IsGolden() const { return m_Golden != 0; }
  // What the computer player rates the weapon by.
  float GetDamageRadius() const { return kRadius; }
  // Damages every body within the crater's radius and throws the Vunks not already thrown.
  void DamageObjectsInRange();

  uint32_t GetLandHits() const { return m_LandHits; }
  uint32_t GetRestTicks() const { return m_RestTicks; }
  uint32_t GetLyingTicks() const { return m_LyingTicks; }
  uint32_t GetBrayTime() const { return m_BrayTime; }
  float GetPush() const { return m_Push; }

 private:
  float CraterRadius() const { return m_Golden ? kGoldenRadius : kRadius; }
  // Slower than kLyingSpeed with another body below it within the crater's radius.
  bool LiesOnBody();
  void Steer();
  void StartImpactEffect();
  // The camera lock and the move controls of a golden flight, released once it is over.
  void ReleaseView();

  // --- The snapshot block ---
  uint32_t m_LandHits;
  uint32_t m_RestTicks;
  uint32_t m_BrayTime;
  PadState m_Pad;
  uint8_t m_Golden;
  float m_Push;
  // --- Not saved ---
  // Ticks lying on a body without being at rest, with no tick between that was neither; 0 at
  // every launch and restore.
  uint32_t m_LyingTicks = 0;
  ZelPtr<BaseParticleEffect> m_Impacts[2];
  ZelPtr<BaseSound> m_Bray;
  ZelPtr<BaseSound> m_Sounds[4];
  uint8_t m_HoldsView;
  uint32_t m_Now;  // the time of the update in progress, game ms
};
