// The script of tutorial 1: the Bazooka, the Fire Punch, the Shotgun, the Mine, the Grenade
// and the Air Strike, each against a target creature brought in at its place. Creature 0 is
// the player's, creature 1 the target of every lesson, creature 2 the second Shotgun target.
#pragma once
#include "VunksVUD/TurnLogic/TutorialScript.h"

class Tutorial1 : public TutorialScript {
  ZEL_DECLARE_CLASS(Tutorial1, XEntityClass)

 public:
  static constexpr uint32_t kNumPoints = 13;
  // The lesson's places in landscape pixels: the player's start, the targets of the Bazooka, the
  // Fire Punch, the two of the Shotgun, the Mine, the Grenade and the Air Strike, then the crates
  // of the Fire Punch, the Shotgun, the Mine, the Grenade and the Air Strike.
  static constexpr Pixel kPlaces[kNumPoints] = {
      {504, 350},  {251, 140}, {822, 228}, {887, 400},  {1031, 515}, {1430, 650}, {1860, 530},
      {2230, 955}, {728, 180}, {780, 530}, {1405, 530}, {1270, 505}, {1286, 710}};
  // Within this distance of the Fire Punch target's place on either axis, the player would
  // stand in its way: the target comes in this much higher.
  static constexpr float kFirePunchNear = 20.0f, kFirePunchRaise = 40.0f;

  void Initialize() override;
  void PostRestoreSnapshot() override;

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
  void Step37();
  void Step38();
  void Step39();
  void Step40();
  void Step41();
  void Step42();
  void Step43();
  void Step44();
  void Step45();
  void Step46();
  void Step47();
  // A lesson's target pinned at 10 health (and the second Shotgun target) and, in a pick
  // step, the weapon crate at 100.
  void PinTargets(bool both, bool crate);
  // The pick step of a lesson: the pins, then true once its weapon has ammunition.
  bool LessonPick(int32_t weapon, bool both);
  // The exit of a lesson's pick: the pop-up, ammunition, focus, respawn place and arrow.
  void AfterLessonPick(int32_t weapon, uint32_t respawn, uint32_t target);
};
