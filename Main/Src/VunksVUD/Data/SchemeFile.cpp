#include "VunksVUD/Data/SchemeFile.h"

#include <cstdlib>
#include <cstring>

#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/SmallTextFile.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/Zelmo.h"

namespace {

template <class T>
T* New() {
  return static_cast<T*>(ZelCreateInstance(*T::StaticClass()->GetClassId()));
}

// Integer fields by key, with their setters.
// Plain function setters: a table of member-function pointers trips the sanitizer build.
struct IntField {
  const char* key;
  void (*set)(SchemeData*, uint32_t);
};
constexpr IntField kIntFields[] = {
    {"MineDetonateTime", [](SchemeData* d, uint32_t v) { d->SetMineDetonateTime(v); }},
    {"HealthPerVunk", [](SchemeData* d, uint32_t v) { d->SetHealthPerVunk(v); }},
    {"RoundsToWin", [](SchemeData* d, uint32_t v) { d->SetRoundsToWin(v); }},
    {"TurnsToSuddenDeath", [](SchemeData* d, uint32_t v) { d->SetTurnsToSuddenDeath(v); }},
    {"CratesPerTurn", [](SchemeData* d, uint32_t v) { d->SetCratesPerTurn(v); }},
    {"WeaponCrateChancePC", [](SchemeData* d, uint32_t v) { d->SetWeaponCrateChancePC(v); }},
    {"UtilityCrateChancePC", [](SchemeData* d, uint32_t v) { d->SetUtilityCrateChancePC(v); }},
    {"HealthCrateChancePC", [](SchemeData* d, uint32_t v) { d->SetHealthCrateChancePC(v); }},
    {"HealthInCrates", [](SchemeData* d, uint32_t v) { d->SetHealthInCrates(v); }},
    {"GameType", [](SchemeData* d, uint32_t v) { d->SetGameType(v); }},
    {"LockedLevel", [](SchemeData* d, uint32_t v) { d->SetLockedLevel(v); }},
    {"MagnetsOnLand", [](SchemeData* d, uint32_t v) { d->SetMagnetsOnLand(v); }},
    {"SentryGunsOnLand", [](SchemeData* d, uint32_t v) { d->SetSentryGunsOnLand(v); }},
    {"NumberOfMines", [](SchemeData* d, uint32_t v) { d->SetNumberOfMines(v); }},
    {"NumberOfDrums", [](SchemeData* d, uint32_t v) { d->SetNumberOfDrums(v); }},
};
constexpr uint32_t kNumIntFields = sizeof kIntFields / sizeof kIntFields[0];

struct FloatField {
  const char* key;
  void (*set)(SchemeData*, float);
};
constexpr FloatField kFloatFields[] = {
    {"HotSeatTime", [](SchemeData* d, float v) { d->SetHotSeatTime(v); }},
    {"RoundTime", [](SchemeData* d, float v) { d->SetRoundTime(v); }},
    {"TurnTime", [](SchemeData* d, float v) { d->SetTurnTime(v); }},
    {"RetreatTime", [](SchemeData* d, float v) { d->SetRetreatTime(v); }},
};
constexpr uint32_t kNumFloatFields = sizeof kFloatFields / sizeof kFloatFields[0];

// Truncation toward zero of a file number into the unsigned field, as the C conversion does
// for values in range; out-of-range values give 0 rather than undefined behaviour.
uint32_t Truncate(float v) {
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<uint32_t>(static_cast<int32_t>(v));
}

}  // namespace

void ParseWeaponTriple(const char* value, float& ammo, float& delay, float& weight) {
  if (!value || !*value) return;
  const char* p = value + 1;  // the first character is skipped, whatever it is
  ammo = static_cast<float>(std::atof(p));
  const char* comma = std::strchr(p, ',');
  if (!comma) return;
  delay = static_cast<float>(std::atof(comma + 1));
  comma = std::strchr(comma + 1, ',');
  if (!comma) return;
  weight = static_cast<float>(std::atof(comma + 1));
}

WeaponSchemeData* MakeWeaponEntry(float ammo, float delay, float weight) {
  WeaponSchemeData* entry = New<WeaponSchemeData>();
  if (!entry) return nullptr;
  entry->SetAmmo(ammo > 254.0f ? 0xFFFFFFFFu : Truncate(ammo));
  entry->SetTurnDelay(Truncate(delay));
  entry->SetChanceInCrateWeight(weight);
  return entry;
}

void ParseSchemeText(SchemeData* scheme, const char* text, uint32_t length) {
  if (!scheme) return;
  ParserMan* parser = ParserMan::GetInstance();
  int32_t ints[kNumIntFields];
  float floats[kNumFloatFields];
  XString help, helpNet;
  XString weapons[kNumWeaponIds];
  // Values the file leaves out keep the scheme's own.
  if (parser && text && length > 0) {
    // Sentinels show which keys the file set.
    constexpr int32_t kUnset = INT32_MIN;
    for (uint32_t i = 0; i < kNumIntFields; ++i) {
      ints[i] = kUnset;
      parser->AddInt(kIntFields[i].key, &ints[i], 1);
    }
    for (uint32_t i = 0; i < kNumFloatFields; ++i) {
      floats[i] = -1.0e30f;
      parser->AddFloat(kFloatFields[i].key, &floats[i], 1);
    }
    XString unsetText("\x01");
    help = unsetText;
    helpNet = unsetText;
    parser->AddString("SchemeHelp", &help, 1);
    parser->AddString("SchemeHelpNet", &helpNet, 1);
    for (uint32_t w = 0; w < kNumWeaponIds; ++w) parser->AddString(kWeaponIdentifiers[w], &weapons[w], 1);
    parser->ParseBuffer(text, length);
    for (uint32_t i = 0; i < kNumIntFields; ++i)
      if (ints[i] != kUnset) kIntFields[i].set(scheme, static_cast<uint32_t>(ints[i]));
    for (uint32_t i = 0; i < kNumFloatFields; ++i)
      if (floats[i] != -1.0e30f) kFloatFields[i].set(scheme, floats[i]);
    if (help != unsetText) scheme->SetSchemeHelp(help);
    if (helpNet != unsetText) scheme->SetSchemeHelpNet(helpNet);
  }
  for (uint32_t w = 0; w < kNumWeaponIds; ++w) {
    float ammo = 0.0f, delay = 0.0f, weight = 1.0f;
    // The value after "Key = " opens with a delimiter ("[3, 0, 1.0]"), which is skipped.
    if (weapons[w].GetLength() > 0) ParseWeaponTriple(weapons[w].c_str(), ammo, delay, weight);
    ZelPtr<WeaponSchemeData> entry(MakeWeaponEntry(ammo, delay, weight));
    const uint32_t offset = DataFieldOffset(scheme, &scheme->m_WeaponData);
    if (scheme->m_WeaponData.GetCount() > w)
      ZelSetMFCtr(scheme, offset, entry.Get(), w);
    else
      ZelAppendMFCtr(scheme, offset, entry.Get());
  }
}

SchemeData* LoadSchemeFile(const char* path, const char* nameKey) {
  SchemeData* scheme = New<SchemeData>();
  if (!scheme) return nullptr;
  scheme->SetReadOnly(true);
  uint32_t length = 0;
  const char* text = ReadSmallTextFile(path, &length);
  ParseSchemeText(scheme, text, length);
  ReleaseSmallTextFile();
  if (scheme->GetMineDetonateTime() >= 255) scheme->SetMineDetonateTime(0xFFFFFFFFu);
  ZelPtr<StringName> name(New<StringName>());
  if (name) {
    name->SetName(XString(nameKey ? nameKey : ""));
    name->SetTranslatable(false);
    scheme->SetSchemeName(name.Get());
  }
  return scheme;
}
