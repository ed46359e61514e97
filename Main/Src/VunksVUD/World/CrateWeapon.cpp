/*
 * Adds a single value, the weapon look, to the crate base. Both setup methods put it back to
 * undecided, and UpdateLockState settles it from the cards' answer. ReplayLooks and
 * PostRestoreSnapshot then show the stored look without asking the cards again.
 */
#include "VunksVUD/World/CrateWeapon.h"

#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(CrateWeapon, "CrateWeapon", CLSID_CrateWeapon, &g_VunksVUDUnit, 0);
XEntityClass CrateWeapon::s_Class(&s_CrateWeapon_Record, Crate::StaticClass(), &ZelFactory<CrateWeapon>);

void CrateWeapon::Initialize() {
  Crate::Initialize();
  m_WeaponLook = kLookUndecided;
}

void CrateWeapon::InitType(int32_t contents, uint32_t amount) {
  Crate::InitType(contents, amount);
  m_WeaponLook = kLookUndecided;
}

void CrateWeapon::UpdateLockState() {
  Crate::UpdateLockState();
  // Without a card manager the answer stays all ones, which is not 14, so the crate shows its ammo
  // look.
  uint32_t answer = 0xFFFFFFFFu;
  if (CardsMan* cards = CardsMan::GetInstance()) answer = cards->ApplyWeaponCrateMod(answer);
  if (answer == kSheepLook)
    ShowLook(m_WeaponLook, 1, "SetSheep");
  else
    ShowLook(m_WeaponLook, 0, "SetAmmo");
}

void CrateWeapon::ReplayLooks() {
  Crate::ReplayLooks();
  // An undecided look (2) plays nothing here.
  if (m_WeaponLook <= 1) PlayAnimByName(m_WeaponLook == 0 ? "SetAmmo" : "SetSheep", false, 0.0f);
}

void CrateWeapon::PostRestoreSnapshot() {
  RestoreLook(m_WeaponLook, "SetAmmo", "SetSheep");
  Crate::PostRestoreSnapshot();
}

void CrateWeapon::CustomSnapshot() {}
void CrateWeapon::CustomRestore() {}
uint32_t CrateWeapon::GetDataSize() { return kDataSize; }

uint32_t CrateWeapon::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_WeaponLook);
  return w.Size() + Crate::SnapshotTo(w.Cursor());
}

uint32_t CrateWeapon::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, 4);
  const uint32_t look = r.U32();
  // Tested before the base reads its part, and the member is set only after the base has accepted,
  // so a refusal at either step keeps the old look.
  if (look > kLookUndecided) return 0;
  const uint32_t rest = Crate::RestoreFrom(in + 4);
  if (rest == 0) return 0;
  m_WeaponLook = look;
  return 4 + rest;
}
