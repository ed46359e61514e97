// Nora's virus: a gas cloud released at the held weapon. On its first update the user sneezes,
// throwing and poisoning every Vunk in front of it within the cloud's reach and height window;
// the cloud then drifts slowly on, poisoning every Vunk that comes into that reach, until the
// fuse ends. It deals no damage of its own and does not follow the held weapon.
//
// Snapshot block (189 bytes): phase u32, then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/DirectFireRound.h"

class NorasVirusRound : public DirectFireRound {
  ZEL_DECLARE_CLASS(NorasVirusRound, XEntityClass)

 public:
  enum ePhase : uint32_t {
    kPhaseIdle = 0,
    kPhaseSneezeDue = 1,
    kPhaseSneezed = 2,
    kPhaseCloud = 3,
    kPhaseFuseEnded = 4,
    kPhaseFinishing = 5,
  };
  static constexpr uint32_t kBlockSize = 4;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;
  // The height window of the sneeze, from the user's y.
  static constexpr float kBelowReach = 10.0f, kAboveReach = 25.0f;
  // The kinds a sneeze looks at (of which only Vunks are affected).
  static constexpr uint32_t kSneezeTypes = 2 | 4 | 64 | 128 | 512;

  NorasVirusRound();
  ~NorasVirusRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A phase above 5 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void FuseExpired(uint32_t now) override;

  // The strong sneeze throws as well as poisons, and sends the cloud drifting.
  void Sneeze(bool strong);

  uint32_t GetPhase() const { return m_Phase; }
  BaseParticleEffect* GetGasCloud() const { return m_GasCloud.Get(); }

 private:
  void StopCloud();

  uint32_t m_Phase;
  ZelPtr<BaseParticleEffect> m_GasCloud;
};
