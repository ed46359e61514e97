#include "VunksVUD/Weapons/WeaponData.h"

#include <cmath>
#include <cstring>
#include <vector>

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

// The weapon's defaults, then its class's file when the parser has it: true when a file was
// parsed. index is the file's number (-1: none by that name); replaced is set when a value of
// the file could not be used and the default was kept (and logged).
bool LoadRecord(WeaponData& record, uint32_t classIndex, int32_t weaponId, int32_t& index, bool& replaced) {
  index = -1;
  replaced = false;
  record.SetDefaults(weaponId);
  ParserMan* parser = ParserMan::GetInstance();
  if (!parser || classIndex >= WeaponData::kNumClasses || record.Resources.sName.IsEmpty()) return false;
  XString fileName;
  fileName.Format("%s/%s.txt", kClassFolders[classIndex], record.Resources.sName.c_str());
  index = ParserMan::FindFileIndex(fileName.c_str());
  if (index < 0) return false;
  for (const WeaponData::Key& key : kKeys) {
    void* destination = key.field ? key.field(record) : nullptr;
    if (key.type == WeaponData::Key::kInt)
      parser->AddInt(key.name, static_cast<int32_t*>(destination), 1);
    else
      parser->AddFloat(key.name, static_cast<float*>(destination), 1);  // null: matched, not stored
  }
  if (!parser->ParseFile(index)) return false;
  WeaponData defaults;
  defaults.SetDefaults(weaponId);
  for (const WeaponData::Key& key : kKeys) {
    if (!IsUnusable(key, record)) continue;
    replaced = true;
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "WeaponData: %s: the value of \"%s\" cannot be used; the default is kept\n",
                fileName.c_str(), key.name);
    if (key.type == WeaponData::Key::kFloat)
      *static_cast<float*>(key.field(record)) = *static_cast<float*>(key.field(defaults));
    else
      *static_cast<int32_t*>(key.field(record)) = *static_cast<int32_t*>(key.field(defaults));
  }
  return true;
}

// A record as the last load made it, with what it was made from: the file's number and, when
// one was parsed, its bytes.
struct KeptRecord {
  bool valid = false;
  bool parsed = false;
  int32_t index = -1;
  std::vector<uint8_t> bytes;
  WeaponData record;

  // True when a load now would make the same record: the file is the one it was made from.
  bool Matches(const ParserMan& parser) const {
    if (!valid) return false;
    if (index < 0) return true;  // no file of the weapon's name: the defaults alone
    if (!parser.IsFileLoaded(index)) return !parsed;
    const uint32_t size = parser.GetFileSize(index);
    return parsed && size == bytes.size() && (size == 0 || std::memcmp(parser.GetFileData(index), bytes.data(), size) == 0);
  }
  void Keep(const ParserMan& parser, int32_t fileIndex, bool fileParsed, const WeaponData& made) {
    valid = true;
    parsed = fileParsed;
    index = fileIndex;
    const uint8_t* data = fileParsed ? parser.GetFileData(fileIndex) : nullptr;
    bytes.assign(data, data ? data + parser.GetFileSize(fileIndex) : data);
    record = made;
  }
};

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
  int32_t index = -1;
  bool replaced = false;
  return LoadRecord(*this, classIndex, weaponId, index, replaced);
}

uint32_t WeaponData::LoadAll(WeaponData (&records)[kNumClasses][kNumWeaponIds]) {
  // A record follows from its class, its weapon and its file's bytes, and a process plays match
  // after match with the same files: while a file is byte for byte the one a record was made
  // from, the record is copied instead of parsed again. A file with a value that could not be
  // used is parsed each time, so that its warnings are logged each time as before; so is every
  // record while the parser holds keys another reader registered, which the parse consumes.
  static KeptRecord kept[kNumClasses][kNumWeaponIds];
  const ParserMan* parser = ParserMan::GetInstance();
  uint32_t files = 0;
  for (uint32_t c = 0; c < kNumClasses; ++c)
    for (uint32_t w = 0; w < kNumWeaponIds; ++w) {
      KeptRecord& k = kept[c][w];
      const bool keepable = parser && parser->GetNumKeys() == 0;
      bool parsed;
      if (keepable && k.Matches(*parser)) {
        records[c][w] = k.record;
        parsed = k.parsed;
      } else {
        k.valid = false;
        int32_t index = -1;
        bool replaced = false;
        parsed = LoadRecord(records[c][w], c, static_cast<int32_t>(w), index, replaced);
        if (keepable && !replaced) k.Keep(*parser, index, parsed, records[c][w]);
      }
      if (parsed) ++files;
    }
  return files;
}
