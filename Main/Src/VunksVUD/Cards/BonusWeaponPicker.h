// The weapon picker of the bonus-weapon card, which lies above the match: the game installs it
// at start-up (a screen of the front end), the card tests install a scripted one. With none
// installed no picker opens and the card ends without a grant.
#pragma once
#include <cstdint>
#include <memory>

// The weapon the player confirmed, -1 until then. The card and the picker both hold it, so a
// picker that outlives its card (a match torn down under it) writes it harmlessly.
struct BonusWeaponResult {
  int32_t weapon = -1;
};
using BonusWeaponResultPtr = std::shared_ptr<BonusWeaponResult>;

class IBonusWeaponPicker {
 public:
  virtual ~IBonusWeaponPicker() = default;
  // Opens the picker for the team; a confirmed weapon goes into result before it closes.
  virtual void Open(uint32_t team, const BonusWeaponResultPtr& result) = 0;
  virtual bool IsOpen() const = 0;

  // The installed picker, null for none; the caller keeps it alive while it is installed.
  static IBonusWeaponPicker* Get() { return s_Picker; }
  static void Install(IBonusWeaponPicker* picker) { s_Picker = picker; }

 private:
  static inline IBonusWeaponPicker* s_Picker = nullptr;
};
