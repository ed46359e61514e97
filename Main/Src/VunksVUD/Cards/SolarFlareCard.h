// The solar flare, played after a turn: a flare mesh fades in over the level, the crates,
// barrels, electromagnets, sentry guns and mines lying in the world go off one after another in
// a drawn order at drawn intervals, the flare fades out, and every other living Vunk takes 10
// pending damage. The card owns its hidden flare mesh (a child task) for the whole match; a
// card without the mesh still runs its effect.
//
// Snapshot block (97 bytes): step i32, next explosion time u32, saved zoom level i32, alpha
// f32, the card base's 80 bytes, the task's byte. The candidates are not in it: a restore
// into the fade-in or the explosions gathers them again from the restored world.
#pragma once
#include <cstdint>

#include "VunksVUD/Cards/BaseCard.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class CollidableEntity;

class SolarFlareCard : public BaseCard {
  ZEL_DECLARE_CLASS(SolarFlareCard, XEntityClass)

 public:
  static constexpr uint32_t kMaxCandidates = 64;
  static constexpr float kMaxAlpha = 0.6f;
  static constexpr float kFadeStep = 0.004f;
  static constexpr int32_t kBurn = 10;
  static constexpr int32_t kBlast = 1000;
  static constexpr uint32_t kMineDelay = 100;  // ms
  static constexpr uint32_t kSound = 163;      // "PlayingCardSolarFlare"
  static constexpr const char* kMeshName = "SolarFlareEffect";
  // The mesh is placed at the design point (240, 144) at this scale, in display units.
  static constexpr float kMeshScale = 0.6f;
  enum Step : int32_t { kStart, kFadeIn, kExplode, kFadeOut, kBurnVunks, kEnd };
  static constexpr uint32_t kOwnWords = 4;
  static constexpr uint32_t kDataSize = 4 * kOwnWords + BaseCard::kDataSize;

  SolarFlareCard();
  ~SolarFlareCard() override;

  // The card base's reset, the flare mesh made (once per card object), the effect reset.
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A step outside 0-5 or an alpha outside 0-0.6 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void PostRestoreSnapshot() override;
  uint32_t GetDataSize() override { return kDataSize; }
  bool ProcessEndOfTurn() override;

  // The list emptied and filled with what is in the world now, in the order crates (weapon,
  // utility, health, barrel, coin pools) live in the world, electromagnets, sentry guns and mines
  // in use; at most 64, the first in that order.
  void CollectEntities();
  // When its time has come, one drawn candidate goes off (one that has gone meanwhile is only
  // dropped) and leaves the list.
  void ExplodeAnEntity();
  // The entity appended: its index, -1 when the list is full.
  int32_t AddEntity(CollidableEntity* entity);
  void ClearEntities();
  void SetNextExplodeTime(uint32_t delayMs);
  // 400 to 1000 ms from now, drawn from the game-state generator.
  void SetRandomExplodeDelay();
  bool IsExplodeTimeReached() const;
  void PlayEffectAnim();
  void StopEffectAnim();
  // Clamped to 0-0.6: the mesh's colour (1, 1, 1, alpha), shown while alpha is above 0.00001.
  void SetEffectAlpha(float alpha);
  // One tick of the fades; true once the end is reached.
  bool FadeInStep();
  bool FadeOutStep();
  // The list emptied, steps, times and alpha zero, the mesh hidden.
  void Reset();

  int32_t GetStep() const { return m_Step; }
  uint32_t GetNextExplodeTime() const { return m_NextExplodeTime; }
  int32_t GetSavedZoom() const { return m_SavedZoom; }
  float GetEffectAlpha() const { return m_Alpha; }
  uint32_t GetNumCandidates() const { return m_NumCandidates; }
  CollidableEntity* GetCandidate(uint32_t i) const { return i < m_NumCandidates ? m_Candidates[i].Get() : nullptr; }
  BaseMesh* GetEffectMesh() const { return m_Effect.Get(); }

 private:
  void MakeEffectMesh();

  ZelPtr<CollidableEntity> m_Candidates[kMaxCandidates];
  uint32_t m_NumCandidates = 0;
  ZelPtr<BaseMesh> m_Effect;
  int32_t m_Step = kStart;
  uint32_t m_NextExplodeTime = 0;
  int32_t m_SavedZoom = 0;
  float m_Alpha = 0.0f;
};
