// A weapon crate (kind 0): the crate base and its weapon look, which the cards may turn into a
// sheep. Its block puts the weapon look (u32: 0 "SetAmmo", 1 "SetSheep", 2 not decided) before
// the crate's: 189 bytes.
#pragma once
#include "VunksVUD/World/Crate.h"

class CrateWeapon : public Crate {
  ZEL_DECLARE_CLASS(CrateWeapon, XEntityClass)

 public:
  static constexpr uint32_t kDataSize = 4 + Crate::kDataSize;
  // The card answer that shows the sheep.
  static constexpr uint32_t kSheepLook = 14;

  CrateWeapon() : Crate(kWeapon), m_WeaponLook(kLookUndecided) {}

  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A weapon look above 2 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void InitType(int32_t contents, uint32_t amount) override;
  void UpdateLockState() override;
  void ReplayLooks() override;

  uint32_t GetWeaponLook() const { return m_WeaponLook; }

 private:
  uint32_t m_WeaponLook;
};
