#include "VunksVUD/Weapons/WeaponData.h"

#include <cmath>
#include <cstring>

#include "VunksVUD/Framework/ParserMan.h"
#include "XBase/XLog.h"

namespace {

#define WD_FLOAT(text, member) \
  {text, WeaponData::Key::kFloat, [](WeaponData& d) -> void* { return &d.member; }}
#define WD_INT(text, member) \
  {text, WeaponData::Key::kInt, [](WeaponData& d) -> void* { return &d.member; }}
#define WD_IGNORED(text) {text, WeaponData::Key::kIgnored, nullptr}

const WeaponData::Key kKeys[WeaponData::kNumKeys] = {
    WD_FLOAT("Min Shot Power", fMinShotPower),
    WD_FLOAT("Max Shot Power", fMaxShotPower),
    WD_FLOAT("Min Aim Angle", fMinAimAngle),
    WD_FLOAT("Max Aim Angle", fMaxAimAngle),
    WD_FLOAT("Initial Aim Angle", fInitialAimAngle),
    WD_FLOAT("Recoil", fRecoil),
    WD_FLOAT("Power Up Time", fPowerUpTime),
    WD_FLOAT("Wind Factor", fWindFactor),
    WD_FLOAT("Air Resistance", fAirResistance),
    WD_FLOAT("Gravity Factor", fGravityFactor),
    WD_FLOAT("Friction", fFriction),
    WD_FLOAT("Affected by magnets", fAffectedByMagnets),
    WD_FLOAT("Max Range", fMaxRange),
    WD_FLOAT("Spread Angle", fSpreadAngle),
    WD_INT("Camera auto zoom level", iCameraAutoZoomLevel),
    WD_INT("Round Num Fires", Round.iNumFires),
    WD_IGNORED("Round Fire Lifespan"),
    WD_FLOAT("Round Fuse Time", Round.fFuseTime),
    WD_FLOAT("Round Restitution", Round.fRestitution),
    WD_FLOAT("Round Radius LandscapeCut", Round.fRadiusLandscapeCut),
    WD_FLOAT("Round Inner Radius Damage", Round.fInnerRadiusDamage),
    WD_FLOAT("Round Outer Radius Damage", Round.fOuterRadiusDamage),
    WD_FLOAT("Round Min Damage", Round.fMinDamage),
    WD_FLOAT("Round Max Damage", Round.fMaxDamage),
    WD_FLOAT("Round Inner Radius Push", Round.fInnerRadiusPush),
    WD_FLOAT("Round Outer Radius Push", Round.fOuterRadiusPush),
    WD_FLOAT("Round Min Push", Round.fMinPush),
    WD_FLOAT("Round Max Push", Round.fMaxPush),
    WD_FLOAT("Round Drop Offset", fRoundDropOffset),
    WD_INT("Num Subrounds", iNumSubrounds),
    WD_FLOAT("Subround Min Initial Speed", fSubroundMinInitialSpeed),
    WD_FLOAT("Subround Max Initial Speed", fSubroundMaxInitialSpeed),
    WD_INT("Subround Num Fires", Subround.iNumFires),
    WD_IGNORED("Subround Fire Lifespan"),
    WD_FLOAT("Subround Fuse Time", Subround.fFuseTime),
    WD_FLOAT("Subround Restitution", Subround.fRestitution),
    WD_FLOAT("Subround Radius LandscapeCut", Subround.fRadiusLandscapeCut),
    WD_FLOAT("Subround Inner Radius Damage", Subround.fInnerRadiusDamage),
    WD_FLOAT("Subround Outer Radius Damage", Subround.fOuterRadiusDamage),
    WD_FLOAT("Subround Min Damage", Subround.fMinDamage),
    WD_FLOAT("Subround Max Damage", Subround.fMaxDamage),
    WD_FLOAT("Subround Inner Radius Push", Subround.fInnerRadiusPush),
    WD_FLOAT("Subround Outer Radius Push", Subround.fOuterRadiusPush),
    WD_FLOAT("Subround Min Push", Subround.fMinPush),
    WD_FLOAT("Subround Max Push", Subround.fMaxPush),
    WD_INT("NumShotsPerTurn", iNumShotsPerTurn),
    WD_INT("NumRoundsPerShot", iNumRoundsPerShot),
    WD_FLOAT("RoundDelay", fRoundDelay),
    WD_INT("DamageDelay", iDamageDelay),
    WD_INT("MaxDamageCap", iMaxDamageCap),
};

#undef WD_FLOAT
#undef WD_INT
#undef WD_IGNORED

constexpr const char* kClassFolders[WeaponData::kNumClasses] = {"Weapons/Soldier", "Weapons/Scout",
                                                                "Weapons/Scientist", "Weapons/Heavy"};

// A value the file gave that the weapon cannot use: not a finite number, fewer than one shot
// or round, or a negative charging time.
bool IsUnusable(const WeaponData::Key& key, WeaponData& record) {
  if (key.type == WeaponData::Key::kFloat) {
    const float v = *static_cast<float*>(key.field(record));
    return !std::isfinite(v) || (std::strcmp(key.name, "Power Up Time") == 0 && v < 0.0f);
  }
  if (key.type == WeaponData::Key::kInt) {
    const int32_t v = *static_cast<int32_t*>(key.field(record));
    const bool count = std::strcmp(key.name, "NumShotsPerTurn") == 0 || std::strcmp(key.name, "NumRoundsPerShot") == 0;
    return count && v < 1;
  }
  return false;
}

}  // namespace

const WeaponData::Key* WeaponData::GetKeys() { return kKeys; }

const WeaponData::Key* WeaponData::FindKey(const char* name) {
  if (!name) return nullptr;
  for (const Key& key : kKeys)
    if (std::strcmp(key.name, name) == 0) return &key;
  return nullptr;
}

const char* WeaponData::GetClassFolder(uint32_t classIndex) {
  return classIndex < kNumClasses ? kClassFolders[classIndex] : "";
}

bool WeaponData::Load(uint32_t classIndex, int32_t weaponId) {
  SetDefaults(weaponId);
  ParserMan* parser = ParserMan::GetInstance();
  if (!parser || classIndex >= kNumClasses || Resources.sName.IsEmpty()) return false;
  XString fileName;
  fileName.Format("%s/%s.txt", kClassFolders[classIndex], Resources.sName.c_str());
  const int32_t index = ParserMan::FindFileIndex(fileName.c_str());
  if (index < 0) return false;
  for (const Key& key : kKeys) {
    void* destination = key.field ? key.field(*this) : nullptr;
    if (key.type == Key::kInt)
      parser->AddInt(key.name, static_cast<int32_t*>(destination), 1);
    else
      parser->AddFloat(key.name, static_cast<float*>(destination), 1);  // null: matched, not stored
  }
  if (!parser->ParseFile(index)) return false;
  WeaponData defaults;
  defaults.SetDefaults(weaponId);
  for (const Key& key : kKeys) {
    if (!IsUnusable(key, *this)) continue;
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "WeaponData: %s: the value of \"%s\" cannot be used; the default is kept\n",
                fileName.c_str(), key.name);
    if (key.type == Key::kFloat)
      *static_cast<float*>(key.field(*this)) = *static_cast<float*>(key.field(defaults));
    else
      *static_cast<int32_t*>(key.field(*this)) = *static_cast<int32_t*>(key.field(defaults));
  }
  return true;
}

uint32_t WeaponData::LoadAll(WeaponData (&records)[kNumClasses][kNumWeaponIds]) {
  uint32_t files = 0;
  for (uint32_t c = 0; c < kNumClasses; ++c)
    for (uint32_t w = 0; w < kNumWeaponIds; ++w)
      if (records[c][w].Load(c, static_cast<int32_t>(w))) ++files;
  return files;
}
