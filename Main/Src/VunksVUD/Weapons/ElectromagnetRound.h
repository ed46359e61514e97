// The electromagnet: a magnet put on the land by a Vunk or by the level. A red one pulls and a
// blue one pushes every body that feels magnets within 80 units, for five turns after it was
// placed or recharged (the weapon manager sums the field, GetMagnetForce). It falls where it
// is put, looks damaged at 25 health or less and explodes as a round when destroyed. The
// weapon manager pools twelve.
//
// Snapshot block (205 bytes): magnet time u32, magnet turn u32, polarity i32, charge f32,
// reinforced u8 and 3 padding bytes, then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/Round.h"

class ElectromagnetRound : public Round {
  ZEL_DECLARE_CLASS(ElectromagnetRound, XEntityClass)

 public:
  static constexpr int32_t kRed = 0;   // attracts
  static constexpr int32_t kBlue = 1;  // repels
  // Turns a magnet stays on after it was placed or recharged.
  static constexpr uint32_t kTurnsOn = 5;
  // At this health or less the magnet shows its damaged mesh.
  static constexpr int32_t kDamagedHealth = 25;
  // Speed (units per second) into the land along the contact normal that sounds a landing.
  static constexpr float kDropSoundSpeed = 100.0f;
  static constexpr uint32_t kBlockSize = 20;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;

  ElectromagnetRound();
  ~ElectromagnetRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A polarity other than blue is taken as red.
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  int32_t ApplyPendingDamage() override;
  // Places the magnet with the weapon manager's magnet polarity.
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;
  void HitWater(float waterLevel) override;

  // Switches the magnet on again for five turns (a lightning strike hit it).
  void Recharge();
  // The asynchronous-match restore: a placement with the given polarity, placement turn,
  // charge and health; the class only decides whether it is reinforced.
  void Restore(uint32_t time, const XVector3& position, int32_t classIndex, int32_t polarity, uint32_t turn,
               float charge, int32_t health);
  // Out-of-range polarities are taken as red.
  void SetPolarity(int32_t polarity);
  void SetCharge(float charge) { m_Charge = charge; }
  void SetReinforced(bool on);
  void SetPlaceTurn(uint32_t turn) { m_MagnetTurn = turn; }
  void TogglePolarity();
  void StopFlightSound();

  uint32_t GetMagnetTime() const { return m_MagnetTime; }
  uint32_t GetMagnetTurn() const { return m_MagnetTurn; }
  int32_t GetPolarity() const { return m_Polarity; }
  float GetCharge() const { return m_Charge; }
  bool IsReinforced() const { return m_Reinforced != 0; }
  bool IsOn() const { return m_Charge > 0.00001f; }
  // The mesh its polarity and health call for.
  const char* GetMeshNameForState() const;
  BaseParticleEffect* GetPolarityEffect() const;
  BaseParticleEffect* GetIdolEffect() const { return m_Idol.Get(); }
  BaseSound* GetDropSound() const { return m_DropSound.Get(); }

 private:
  // The placement shared by a launch and a restore: polarity, health scale of the class.
  void Place(uint32_t now, const XVector3& start, int32_t classIndex, int32_t polarity, float healthScale);
  void SwitchOff();
  void ShowMesh();

  // --- The snapshot block ---
  uint32_t m_MagnetTime;
  uint32_t m_MagnetTurn;
  int32_t m_Polarity;
  float m_Charge;
  uint8_t m_Reinforced;
  // --- Not saved ---
  ZelPtr<BaseParticleEffect> m_Attract;
  ZelPtr<BaseParticleEffect> m_Repel;
  ZelPtr<BaseParticleEffect> m_Idol;
  ZelPtr<BaseSound> m_DropSound;
};
