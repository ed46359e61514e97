// The script of tutorial 2: a health crate, then the utilities Ninja Rope, Parachute, Jet Pack
// and Teleport, and the Prod against a target creature, on a closed land that stays
// destructible. The player starts and comes back with 1 health, may always skip its go, and
// its jet pack does not run out. Creature 0 is the player's, creature 1 the Prod target.
#pragma once
#include "VunksVUD/TurnLogic/TutorialScript.h"

class Tutorial2 : public TutorialScript {
  ZEL_DECLARE_CLASS(Tutorial2, XEntityClass)

 public:
  static constexpr uint32_t kNumPoints = 9;
  // The player's start, the Prod target, the health crate, the crates of the Ninja Rope, (an
  // unused place), the Parachute, the Jet Pack, the Teleport and the Prod, in landscape pixels.
  static constexpr Pixel kPlaces[kNumPoints] = {
      {1020, 517}, {1205, 105}, {1136, 543}, {1326, 622}, {1870, 385}, {2028, 394}, {2268, 949}, {354, 270}, {1052, 238}};
  static constexpr uint32_t kHealthCrateAmount = 25;

  void Initialize() override;
  void PostRestoreSnapshot() override;
  // Unlimited fuel: the creature takes a negative start fuel as 9999.99.
  bool GetJetPackFuelOverride(float& fuel) override {
    fuel = -1.0f;
    return true;
  }

 private:
  void Step01();
  void Step02();
  void Step03();
  void Step04();
  void Step05();
  void Step06();
  void Step07();
  void Step08();
  void Step09();
  void Step10();
  void Step11();
  void Step12();
  void Step13();
  void Step14();
  void Step15();
  void Step16();
  void Step17();
  void Step18();
  void Step19();
  void Step20();
  void Step21();
  void Step22();
  void Step23();
  void Step24();
  void Step25();
  void Step26();
  void Step27();
  void Step28();
  void Step29();
  void Step30();
  void Step31();
  void Step32();
  void Step33();
  // The pick of a utility lesson: the crate pinned, then true once the utility has ammunition.
  bool UtilityPick(int32_t utility);
  // The exit of a utility lesson's pick: the pop-up, the utility given (the one before taken
  // and nothing held), the focus, the respawn place, the arrow away, the next prompt and the
  // panel button's highlight.
  void AfterUtilityPick(int32_t previous, int32_t utility, uint32_t respawn);

  uint32_t m_HealthCrateAmount = 0;
};
