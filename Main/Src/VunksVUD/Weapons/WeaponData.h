// The parameter record of one weapon for one Vunk class: launch powers and aim limits, the
// physics of its round, the explosions of its round and sub-rounds, fuse, fires, shot counts
// and its meshes and animations. Each record starts from the weapon's built-in defaults (the
// same for all four classes); the weapon's text file for the class, "Weapons/<class>/<weapon
// name>.txt", then overrides the keys it holds. The weapon manager owns the 4 x 48 records
// and loads them when it initialises; after that they are read-only.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XString.h"

struct WeaponData {
  static constexpr uint32_t kNumClasses = 4;  // Soldier, Scout, Scientist, Heavy
  static constexpr uint32_t kNumKeys = 50;
  static constexpr int32_t kNoDamageCap = 2147483647;

  struct WeaponResourcesData_t {
    XString sName;  // the weapon's name, also its file name; empty: no file
    XString sHeldMesh;
    XString sRoundMesh;
    XString sSubroundMesh;
    XString sDrawAnim;  // animation names; empty: none
    XString sAimAnim;
    XString sHoldAnim;
    XString sFireAnim;
  };
  // The explosion and body of a round, or of a sub-round (keys "Round ..." and "Subround ...").
  struct RoundData_t {
    float fOuterRadiusDamage = 0;
    float fInnerRadiusDamage = 0;
    float fMaxDamage = 0;
    float fMinDamage = 0;
    float fOuterRadiusPush = 0;
    float fInnerRadiusPush = 0;
    float fMaxPush = 0;
    float fMinPush = 0;
    float fRadiusLandscapeCut = 0;  // 0 or less: no hole
    int32_t iImpactMode = 0;        // 1 detonates on contact; 0 bounces; -1 does not fly
    float fFuseTime = 0;            // seconds; 0 no fuse
    float fCollisionRadius = 0;
    float fMass = 0;
    float fRestitution = 0;
    int32_t iOrientationMode = 0;  // 0 upright, 1 kept, 2 rolling, 3 nose along the velocity
    int32_t iNumFires = 0;
    uint8_t bFireLifespan = 0;  // flame kind (0 means 3); no file key sets it
  };

  uint32_t uWeaponId = 0;
  WeaponResourcesData_t Resources;
  int32_t iFireSpeech = 0;     // speech id at the first round of a shot; -1 none
  uint8_t bClassHeldMesh = 0;  // 1: the held mesh name gets the firer's class suffix
  float fMinShotPower = 0;     // launch speeds at zero and full power
  float fMaxShotPower = 0;
  float fMinAimAngle = 0;  // degrees
  float fMaxAimAngle = 0;
  float fInitialAimAngle = 0;
  float fRecoil = 0;       // degrees
  float fPowerUpTime = 0;  // seconds; 0.00001 or less: no power bar
  float fFireDelay = 0;    // seconds from the end of aiming to the launch
  float fRoundDelay = 0;   // seconds between the rounds of a shot
  uint8_t bPlayerFuse = 0;
  int32_t iNumShotsPerTurn = 0;
  int32_t iNumRoundsPerShot = 0;
  float fShotInterval = 0;  // seconds
  float fRoundDropOffset = 0;
  int32_t iDamageDelay = 0;  // repeat interval of continuous damage (uzi, blow torch)
  float fWindFactor = 0;
  float fAirResistance = 0;
  float fGravityFactor = 0;
  float fFriction = 0;
  float fAffectedByMagnets = 0;
  float fMaxRange = 0;     // reach of direct-fire weapons
  float fSpreadAngle = 0;  // degrees
  int32_t iCameraAutoZoomLevel = 0;
  RoundData_t Round;
  int32_t iNumSubrounds = 0;
  float fSubroundMinInitialSpeed = 0;
  float fSubroundMaxInitialSpeed = 0;
  RoundData_t Subround;
  int32_t iMaxDamageCap = 0;  // damage cap of one explosion per entity
  uint8_t bSkipAmmoUse = 0;   // 1: the last shot does not charge the ammunition

  // A file key: its text, how its value is read, and where it is stored in a record (null for
  // the two fire-lifespan keys, which are recognised and never stored).
  struct Key {
    enum Type : uint8_t { kFloat, kInt, kIgnored };
    const char* name;
    Type type;
    void* (*field)(WeaponData& record);
  };
  // The 50 keys in registration order (the conventional line order of the files).
  static const Key* GetKeys();
  static const Key* FindKey(const char* name);
  // The class folders "Weapons/Soldier" ... "Weapons/Heavy".
  static const char* GetClassFolder(uint32_t classIndex);

  // The built-in defaults of the weapon (every field; the same for every class).
  void SetDefaults(int32_t weaponId);
  // The defaults, then the class's file of the weapon when the data-file parser has it: true
  // when a file was parsed. A file value that is not a finite number, a shot or round count
  // below 1 or a negative "Power Up Time" is replaced by the default and logged.
  bool Load(uint32_t classIndex, int32_t weaponId);
  // Every record, class 0 to 3 and within a class weapon 0 to 47; the number of files read.
  static uint32_t LoadAll(WeaponData (&records)[kNumClasses][kNumWeaponIds]);
};
