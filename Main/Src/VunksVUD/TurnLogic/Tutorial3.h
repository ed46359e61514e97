// The script of tutorial 3: the four creature classes as targets (Scout, Scientist, Soldier,
// Heavy) and the cards. Each lesson gives the player a hand of one or two cards to play on the
// choose-a-card screen of the card phase, then a weapon or utility for its target; a coin
// crate and a barrel come with the last lesson. The player starts and comes back with 2
// health; the jet pack starts with 50 fuel. Creature 0 is the player's, 1 to 4 the targets.
#pragma once
#include "VunksVUD/TurnLogic/TutorialScript.h"

class Tutorial3 : public TutorialScript {
  ZEL_DECLARE_CLASS(Tutorial3, XEntityClass)

 public:
  static constexpr uint32_t kNumPoints = 12;
  // The player's start, the Scout, the Scientist, the Soldier, the Heavy, the crates of the
  // Baseball Bat, the Old Woman, the Jet Pack, Nora's Virus, the Teleport and the coins, and the
  // barrel, in landscape pixels.
  static constexpr Pixel kPlaces[kNumPoints] = {{74, 18},    {488, 130},  {718, 1035}, {1885, 620},
                                                {1524, 14},  {434, 130},  {1032, 896}, {1274, 970},
                                                {1748, 598}, {2446, 420}, {2068, 43},  {1462, 69}};
  static constexpr float kJetPackFuel = 50.0f;
  // The cards of the lessons.
  static constexpr int32_t kLowGravityCard = 19, kAdrenalineBoostCard = 24, kSlippyModeCard = 16, kBioFuelCard = 7,
                           kSolarFlareCard = 35;
  static constexpr uint32_t kCoinCrateContents = 5;

  void Initialize() override;
  void PostRestoreSnapshot() override;
  bool GetJetPackFuelOverride(float& fuel) override {
    fuel = kJetPackFuel;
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
  void Step34();
  void Step35();
  void Step36();
  // This script's kill: the prompt hidden on every update while the target lies dead.
  bool TargetKill(uint32_t vunk);
  // A target brought in for its lesson with its hand of cards.
  void BringInTarget(uint32_t vunk, std::initializer_list<int32_t> hand);
};
