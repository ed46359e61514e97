// The Boggy B: an air-support weapon. Placed, a helicopter is shown as a screen-space overlay
// beside the placed point while the target marker wobbles around it on its own; fired, the
// round is launched at the target, the helicopter plays its firing clip and 0.18 s into it the
// round explodes where it then is. The helicopter eases every tick a tenth of the way towards
// a point beside the projection of the marker, on the side facing the screen centre. A placed
// Boggy B that was not fired leaves with the turn.
//
// Snapshot block (245 bytes): saved zoom level u32, stage u32 (0 idle, 1-5 placing and
// hovering, 6-8 firing), detonate-on-finish u8 and 3 padding bytes, the pad record (44 bytes:
// the PadState fields, then two zero bytes), then the ProjectileRound block.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Weapons/ProjectileRound.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class BaseSound;

class BoggyBRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(BoggyBRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 56;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;
  static constexpr uint32_t kLastStage = 8;
  static constexpr uint32_t kFiringStage = 6;
  static constexpr int32_t kHelicopterSceneBin = 18;
  // Seconds into the firing clip at which the round explodes.
  static constexpr float kFireDelay = 0.18f;
  static constexpr float kEase = 0.1f;
  static constexpr float kHelicopterScale = 0.5f;
  // The data version from which the round detonates before it finishes.
  static constexpr uint32_t kDetonateFirstVersion = 20;

  BoggyBRound();
  ~BoggyBRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A stage outside 0..8 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  // The held weapon fires: the helicopter releases the round at the target.
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;
  // A placed Boggy B leaves with the turn.
  void EndTurn() override;

  // Places the helicopter beside the point; false, and nothing changed, while one is placed.
  bool Place(const XVector3& position);
  // The helicopter eases towards the side of the point's projection that faces the screen
  // centre.
  void UpdateScreenPosition(const XVector3& world);

  uint32_t GetStage() const { return m_Stage; }
  uint32_t GetSavedZoom() const { return m_SavedZoom; }
  bool WillDetonateOnFinish() const { return m_DetonateOnFinish != 0; }
  const XVector3& GetScreenPosition() const { return m_ScreenPosition; }
  void SetScreenPosition(const XVector3& p) { m_ScreenPosition = p; }
  BaseMesh* GetHelicopter() const { return m_Helicopter.Get(); }
  BaseSound* GetHelicopterSound() const { return m_HelicopterSound.Get(); }

 private:
  uint32_t m_SavedZoom;
  uint32_t m_Stage;
  uint8_t m_DetonateOnFinish;
  PadState m_Pad;
  ZelPtr<BaseMesh> m_Helicopter;
  ZelPtr<BaseSound> m_HelicopterSound;
  XVector3 m_ScreenPosition;
  uint8_t m_DetonateOnFinishOld;
};
