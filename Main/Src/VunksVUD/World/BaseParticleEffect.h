// The child task through which a world object plays one particle effect of the particle
// manager: up to 10 layers, each an emitter of the particle service made from the layer's
// definition and switched on once its delay has passed. The effect releases its emitters by
// itself once every layer has ended, unless its owner keeps them.
// Effects take part in the replay snapshots but not in the network and asynchronous ones.
//
// What the game sees of an effect (IsActive, and so the end of its armed state) runs on the
// game clock and is worked out from the layers' definitions alone: a layer switched on at game
// time t lives until t + its emission time ("LifeSpan") + the longest life of a particle
// ("InitialEnergy" plus its deviation), for ever when "LifeSpan" is -1, until the effect is
// stopped. The emitters themselves run on the particle service's clock and only draw: how many
// particles they hold, whether an emitter or a place in the custom-instance pool could be had,
// or whether there is a particle service at all never changes what the game sees, so a restored
// snapshot plays the same.
//
// Snapshot block (85 bytes): 10 layer start times u32 (game ms, 0 none pending), current time
// u32, position, direction and wind vector (3 x f32 each), flags u32, then the task's paused
// byte. The flags word holds the flags in its low 5 bits and, above them, the game time (ms)
// until which the layers switched on so far live (0 none, kEndForever until stopped).
#pragma once
#include <algorithm>
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "XSPx/XEmitterEntity.h"

struct EffectData;
class XParticleEmitter;

class BaseParticleEffect : public BaseEntity {
  ZEL_DECLARE_CLASS(BaseParticleEffect, XEntityClass)

 public:
  static constexpr uint32_t kLayers = 10;
  // Flags.
  static constexpr uint32_t kFlagEffectSet = 0x1;
  static constexpr uint32_t kFlagStarted = 0x2;   // the emitters exist
  static constexpr uint32_t kFlagArmed = 0x4;     // the layer starts are scheduled
  static constexpr uint32_t kFlagRelease = 0x8;   // release the emitters when finished
  static constexpr uint32_t kFlagOwner = 0x10;    // kept for the owner
  static constexpr uint32_t kFlagBits = 0x1F;
  // The game-clock end of the layers switched on, in the flags word above the flags.
  static constexpr uint32_t kEndShift = 5;
  static constexpr uint32_t kEndForever = 0xFFFFFFFFu >> kEndShift;  // also the latest end
  static constexpr uint32_t kBlockSize = 84;
  static constexpr uint32_t kDataSize = kBlockSize + 1;

  BaseParticleEffect();
  ~BaseParticleEffect() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // The effect of that name (none when the particle manager has no such effect).
  void SetEffect(const char* name);
  // Makes the layers' emitters (not emitting); with schedule the layer starts are armed.
  // Ignored without an effect, and when started unless restart. A layer without a definition,
  // or any layer while the custom-instance pool is full, gets no emitter.
  void Start(bool schedule, bool restart);
  void ArmLayerStarts();
  // Every emitter stops emitting (its particles live on); nothing pending.
  void DisarmLayerStarts();
  // kill: the emitters and their particles go at once; otherwise they stop emitting and go
  // when their particles have died. Ignored when not started unless force.
  void Stop(bool kill, bool force);
  // Any layer switched on whose life has not ended by the effect's current (game) time.
  bool IsActive() const;
  // The game time (ms) until which the layers switched on so far live: 0 none, kEndForever
  // until stopped.
  uint32_t GetEndTime() const { return m_Flags >> kEndShift; }
  // Reach the emitters at the next update.
  void SetPosition(const XVector3& position) { m_Position = position; }
  void SetDirection(const XVector3& direction) { m_Direction = direction; }
  // Passed to the emitters at once.
  void SetWindVector(const XVector3& wind);
  const XVector3& GetPosition() const { return m_Position; }
  const XVector3& GetDirection() const { return m_Direction; }
  const XVector3& GetWindVector() const { return m_WindVector; }

  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t flags) { m_Flags = flags; }
  uint32_t GetCurrentTime() const { return CurrentTime(); }
  // Owners set it before Start when the effect has not been ticked yet in this tick.
  void SetCurrentTime(uint32_t timeMs) {
    SetWalkIdle(false);
    m_CurrentTime = timeMs;
  }
  uint32_t GetLayerStartTime(uint32_t layer) const { return layer < kLayers ? m_StartTimes[layer] : 0; }
  XEmitterEntity* GetEmitter(uint32_t layer) const { return layer < kLayers ? m_Emitters[layer].Get() : nullptr; }
  const EffectData* GetEffectData() const { return m_Effect; }

 private:
  // The time of the effect's last update. Neither started nor armed, the effect is idle: the
  // logic pass leaves it out, and its time is that of the last pass that came to it.
  uint32_t CurrentTime() const { return WalkIdleTime(m_CurrentTime); }
  // Leaves the idle state with the time it stands at.
  void Wake();
  void KillEmitters();
  void PlaceEmitters();
  void SetEndTime(uint32_t end) { m_Flags = (m_Flags & kFlagBits) | (std::min(end, kEndForever) << kEndShift); }
  // The layer's definition of the particle manager, or null.
  XParticleEmitter* LayerDefinition(uint32_t layer) const;

  uint32_t m_StartTimes[kLayers];
  uint32_t m_CurrentTime;
  XVector3 m_Position;
  XVector3 m_Direction;
  XVector3 m_WindVector;  // only SetWindVector writes it
  uint32_t m_Flags;
  ZelPtr<XEmitterEntity> m_Emitters[kLayers];
  EffectData* m_Effect;  // the particle manager's, not owned
};
