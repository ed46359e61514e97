// The per-class parameters of the creatures: 56 numbers for each of the four classes (0
// Soldier, 1 Scout, 2 Scientist, 3 Heavy), read once from "VunkClass.txt" when the match
// manager is initialised and read-only for the match; with the jump and back-flip launch
// vectors made from them. One instance per match, behind the global pointer.
//
// The file: one "Key = value" line per value, each key four times (Soldier, Scout, Scientist,
// Heavy in the order of that key's lines; keys in any order). Slopes are degrees in the file
// and tangents in the table. A key or class the file does not give stays 0 and is logged.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "XMath/XValueTypes.h"

class VunkClassMan : public BaseManager {
  ZEL_DECLARE_CLASS(VunkClassMan, XEntityClass)

 public:
  static constexpr uint32_t kNumClasses = 4;
  static constexpr uint32_t kNumParams = 56;
  // Entry of the data-file table.
  static constexpr int32_t kClassFile = 203;

  // Rows of the table.
  enum Param : uint32_t {
    kCollisionWidth = 0,
    kCollisionHeight = 1,
    kCollisionOffsetY = 2,
    kBlowTourchCutOutRadius = 3,
    kBlowTourchDuration = 4,
    kPneumaticDrillHoleRadius = 5,
    kVunkMass = 6,
    kVunkScale = 7,
    kVunkWeaponOffset = 8,
    kVunkUtilityOffset = 9,
    kWalkSpeed = 10,
    kJumpX = 11,
    kJumpY = 12,
    kBackflipX = 13,
    kBackflipY = 14,
    kAftertouchX = 15,
    kAftertouchCapX = 16,
    kBackflipAftertouchX = 17,
    kBackflipAftertouchCapX = 18,
    kMinFallDamageHeight = 19,
    kMaxFallDamageHeight = 20,
    kMaxFallDamageAmount = 21,
    kMaxWalkableSlope = 22,
    kSlideDeceleration = 23,
    kUphillSlideDeceleration = 24,
    kMaxSlideableSlope = 25,
    kVunkRestitution = 26,
    kVunkJumpingRestitution = 27,
    kSlideBlastedRange = 28,
    kSlideBlastedSpeedCoef = 29,
    kSlideSlidingRange = 30,
    kSlideSlidingSpeedCoef = 31,
    kSlideFallingRange = 32,
    kSlideFallingSpeedCoef = 33,
    kSlideHitVunkCoef = 34,
    kSlideVertAngleImmunity = 35,
    kBackFlipHorizontalCoef = 36,
    kFallingBounceCoef = 37,
    kGraveMass = 38,
    kGraveRestitution = 39,
    kFallTestX = 40,
    kFallTestY = 41,
    kBlastToSlideAngle = 42,
    kVunkCushionMineCoef = 43,
    kActionTimeConsumption = 44,
    kJetPackInitialFuel = 45,
    kJetPackBurnRate = 46,
    kJetPackManoeuverScaleX = 47,
    kJetPackManoeuverScaleY = 48,
    kParachuteMoveScale = 49,
    kParachuteFallScale = 50,
    kDamageScale = 51,
    kHealthIncreasePerTurn = 52,
    kElectromagnetHealthScale = 53,
    kSentryGunHealthScale = 54,
    kWeaponPushScalar = 55,
  };

  VunkClassMan();
  ~VunkClassMan() override;

  // Null outside a match.
  static VunkClassMan* GetInstance();
  // The key of a row in the file ("" outside the table).
  static const char* GetParamKey(uint32_t param);
  // The class's name: "Soldier", "Scout", "Scientist", "Heavy" ("" outside 0-3).
  static const char* GetClassName(uint32_t classIndex);

  // Loads the table from the data file; true whatever the file held.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void CleanUp() override;

  // The table from text in the file's form (the data file itself when text is null).
  void Load(const char* text, uint32_t size);

  // Row param, column classIndex. A class outside 0-3 (4 means not yet assigned) reads the
  // Soldier column; a row outside the table is 0.
  float GetClassParam(uint32_t param, uint32_t classIndex) const;
  // Row param for the class of the current creature (the computer player's trial copy
  // included); 0 without a class manager or a current creature.
  static float GetCurrentVunkClassParam(uint32_t param);
  // The launch vectors (x, y, 0) of a class (the Soldier's outside 0-3).
  const XVector3& GetJump(uint32_t classIndex) const { return m_Jump[Column(classIndex)]; }
  const XVector3& GetBackflip(uint32_t classIndex) const { return m_Backflip[Column(classIndex)]; }
  // Replaces one value (tests and tools; nothing in a match changes the table).
  void SetClassParam(uint32_t param, uint32_t classIndex, float value);

 private:
  static uint32_t Column(uint32_t classIndex) { return classIndex < kNumClasses ? classIndex : 0; }

  float m_Params[kNumParams][kNumClasses];
  XVector3 m_Jump[kNumClasses];
  XVector3 m_Backflip[kNumClasses];
};
