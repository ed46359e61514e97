// The scheme table of CommonGameData: the built-in schemes of a fresh save, the cached
// schemes of the game modes, and the copies the game-style editor makes.
#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SchemeFile.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/Zelmo.h"
#include "XBase/XLog.h"

namespace {

// Loads, looks up and copies game schemes. The kBuiltIn table ties each built-in scheme file to
// its text keys; LoadModeScheme turns a file into a SchemeData, which then goes into the save's
// scheme table, into a member cached for one mode, or straight to the game. GetSchemeAmmo and the
// getters for turn delays and crate weights read the scheme the game holds at that moment and give
// zeros when it has none. The copying methods append to the save's table and return the new index.
constexpr const char* kSchemeFolder = "common:/Scripts/Schemes/";
constexpr const char* kTopSecret = "topsecret";  // the help of a scheme the player never picks

// The name and help keys of the schemes the game modes load.
constexpr const char* kSurvivalNameKey = "FEText.SurvivalScheme";
constexpr const char* kSurvivalAINameKey = "FEText.SurvivalAIScheme";
constexpr const char* kFullVunkageNameKey = "FEText.FullVunkageScheme";
constexpr const char* kClashvalesNameKey = "FEText.ClashvalesScheme";
constexpr const char* kClashvalesHelpKey = "FEText.ClashvalesInfo";

struct BuiltInScheme {
  const char* file;
  const char* nameKey;
  const char* help;
  const char* helpNet;
};
// Rows are appended to the save in this order, and saved scheme 0 is the fallback in
// AddSchemeCopy, CloneCurrentScheme and EnsureGameScheme, so Beginner should stay first. The row
// count must match kNumBuiltInSchemes, as a missing row would hold null strings that the strcmp
// searches read.
constexpr BuiltInScheme kBuiltIn[CommonGameData::kNumBuiltInSchemes] = {
    {"Beginner.sch", "FEText.Easy", "FEText.EasyInfo", "FEText.EasyInfoNet"},
    {"Intermediate.sch", "FEText.Normal", "FEText.NormalInfo", "FEText.NormalInfo"},
    {"Pro.sch", "FEText.Pro", "FEText.ProInfo", "FEText.ProInfo"},
    {"BnG.sch", "FEText.BnG", "FEText.BnGInfo", "FEText.BnGInfo"},
    {"CloseQuarters.sch", "FEText.CloseQuarters", "FEText.MeleeInfo", "FEText.MeleeInfoNet"},
    {"GunShow.sch", "FEText.GunShow", "FEText.GunShowInfo", "FEText.GunShowInfoNet"},
    {"DeathFromAbove.sch", "FEText.DeathFromAbove", "FEText.HeadsUpInfo", "FEText.HeadsUpInfo"},
    {"Lightside.sch", "FEText.Lightside", "FEText.LightsideInfo", "FEText.LightsideInfo"},
    {"Darkside.sch", "FEText.Darkside", "FEText.DarksideInfo", "FEText.DarksideInfo"},
    {"SuddenDeath.sch", "FEText.SuddenDeath", "FEText.SuddenDeathInfo", "FEText.SuddenDeathInfo"},
    {"CrateShower.sch", "FEText.CrateShower", "FEText.CrateShowerInfo", "FEText.CrateShowerInfo"},
    {"Forts.sch", "FEText.FortsScheme", "FEText.FortInfo", "FEText.FortInfo"},
    {"Forts_Pro.sch", "FEText.FortsProScheme", "FEText.FortsProInfo", "FEText.FortsProInfo"},
};

XString SchemePath(const char* file) {
  XString path(kSchemeFolder);
  path.Append(file);
  return path;
}

// Installs a new StringName instead of editing the present one, so a clone that still shares its
// source's name object does not rename the source. Translation is off because the text is a plain
// name, not a text key.
void SetName(SchemeData* scheme, const char* text) {
  ZelPtr<StringName> name = NewData<StringName>();
  if (!name) return;
  name->SetName(XString(text ? text : ""));
  name->SetTranslatable(false);
  scheme->SetSchemeName(name.Get());
}

void AppendScheme(SaveGameData* save, SchemeData* scheme) {
  ZelAppendMFCtr(save, DataFieldOffset(save, &save->m_Scheme), scheme);
}

}  // namespace

void CommonGameData::CollectSchemeTextKeys(std::vector<std::string>& keys) {
  for (const BuiltInScheme& b : kBuiltIn) {
    keys.emplace_back(b.nameKey);
    keys.emplace_back(b.help);
    keys.emplace_back(b.helpNet);
  }
  for (const char* key : {kSurvivalNameKey, kSurvivalAINameKey, kFullVunkageNameKey, kClashvalesNameKey,
                          kClashvalesHelpKey})
    keys.emplace_back(key);
}

SchemeData* CommonGameData::GetSavedScheme(uint32_t index) const {
  SaveGameData* save = m_SaveGameData.Get();
  return save ? DataElement<SchemeData>(save->m_Scheme, index) : nullptr;
}

// Gives null when the file does not load. The callers here put the result into a holder at once,
// so a new caller should do the same.
SchemeData* CommonGameData::LoadModeScheme(const char* file, const char* nameKey, const char* help,
                                           const char* helpNet) {
  SchemeData* scheme = LoadSchemeFile(SchemePath(file).c_str(), nameKey);
  if (scheme) {
    scheme->SetSchemeHelp(XString(help));
    scheme->SetSchemeHelpNet(XString(helpNet));
  }
  return scheme;
}

// A file that fails to load is skipped and the later schemes move down: without Pro.sch, BnG would
// get index 2 instead of 3 in an empty table. The table is not cleared first, so a second call
// would add the schemes again.
void CommonGameData::LoadBuiltInSchemes() {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  for (const BuiltInScheme& b : kBuiltIn) {
    ZelPtr<SchemeData> scheme(LoadModeScheme(b.file, b.nameKey, b.help, b.helpNet));
    if (scheme) AppendScheme(save, scheme.Get());
  }
}

void CommonGameData::AppendHiddenScheme(const char* file, const char* nameKey) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  ZelPtr<SchemeData> scheme(LoadModeScheme(file, nameKey, kTopSecret, kTopSecret));
  if (scheme) AppendScheme(save, scheme.Get());
}

// Each scheme is loaded once, and tried again on the next call if that failed. Only the player's
// scheme goes to the game, and it does so on every call, because another mode may have set its own
// in between; the AI one is for GetSurvivalComputerAmmo.
void CommonGameData::LoadSurvivalSchemes() {
  if (!m_SurvivalScheme)
    m_SurvivalScheme = LoadModeScheme("Survival.sch", kSurvivalNameKey, kTopSecret, kTopSecret);
  if (!m_SurvivalAIScheme)
    m_SurvivalAIScheme = LoadModeScheme("SurvivalAI.sch", kSurvivalAINameKey, kTopSecret, kTopSecret);
  if (GameData* game = m_GameData.Get()) game->SetScheme(m_SurvivalScheme.Get());
}

namespace {
// The scheme's record of weapon id i, null when it has none.
const WeaponSchemeData* SchemeWeapon(const SchemeData* scheme, uint32_t i) {
  return scheme && i < scheme->m_WeaponData.GetCount() ? DataElement<WeaponSchemeData>(scheme->m_WeaponData, i)
                                                       : nullptr;
}

const SchemeData* GameScheme(const GameData* game) { return game ? game->GetScheme() : nullptr; }

// The scheme's Ammo per weapon id (the u32 all-ones of the files is -1, unlimited); ids the
// scheme does not list have none.
void ReadSchemeAmmo(const SchemeData* scheme, int32_t (&ammo)[CommonGameData::kNumWeapons]) {
  for (uint32_t i = 0; i < CommonGameData::kNumWeapons; ++i) {
    const WeaponSchemeData* w = SchemeWeapon(scheme, i);
    ammo[i] = w ? static_cast<int32_t>(w->GetAmmo()) : 0;
  }
}

// The scheme's game type in which the concrete donkey never comes in a crate.
constexpr uint32_t kNoDonkeyGameType = 1;
}  // namespace

void CommonGameData::GetSchemeAmmo(int32_t (&ammo)[kNumWeapons]) const {
  ReadSchemeAmmo(GameScheme(m_GameData.Get()), ammo);
}

void CommonGameData::GetComputerChallengeAmmo(int32_t (&ammo)[kNumWeapons]) const {
  GetSchemeAmmo(ammo);
  for (uint32_t id : {kWeaponBunkerBuster, kWeaponSuperSheep, kWeaponArmageddon}) ammo[id] = 0;
}

void CommonGameData::GetSurvivalComputerAmmo(int32_t (&ammo)[kNumWeapons]) {
  // Loading on demand also makes the survival scheme the game's current one, because
  // LoadSurvivalSchemes does both.
  if (!m_SurvivalAIScheme) LoadSurvivalSchemes();
  ReadSchemeAmmo(m_SurvivalAIScheme.Get(), ammo);
}

void CommonGameData::GetSchemeTurnDelays(uint32_t (&delays)[kNumWeapons]) const {
  const SchemeData* scheme = GameScheme(m_GameData.Get());
  for (uint32_t i = 0; i < kNumWeapons; ++i) {
    const WeaponSchemeData* w = SchemeWeapon(scheme, i);
    delays[i] = w ? w->GetTurnDelay() : 0;
  }
}

void CommonGameData::GetCrateWeights(float (&weights)[kNumWeapons]) const {
  const SchemeData* scheme = GameScheme(m_GameData.Get());
  for (uint32_t i = 0; i < kNumWeapons; ++i) {
    const WeaponSchemeData* w = SchemeWeapon(scheme, i);
    weights[i] = w ? w->GetChanceInCrateWeight() : 0.0f;
  }
  for (uint32_t i = 0; i < kNumWeapons; ++i)
    if (IsBarredFromCrates(i)) weights[i] = 0.0f;
}

bool CommonGameData::IsBarredFromCrates(uint32_t weapon) const {
  // The land query is optional; while it is not set, the land counts as open. On closed land a
  // weapon needs the cavern flag, and the donkey rule below applies on open and closed land alike.
  if (s_MatchQueries.isLandClosed && s_MatchQueries.isLandClosed() &&
      !WeaponHasContextFlag(static_cast<int32_t>(weapon), kWeaponContextCavern))
    return true;
  const SchemeData* scheme = GameScheme(m_GameData.Get());
  return weapon == kWeaponConcreteDonkey && scheme && scheme->GetGameType() == kNoDonkeyGameType;
}

void CommonGameData::LoadFiringRangeScheme() {
  // The changes below are made once, right after the load, on a scheme read from the file and not
  // on the Beginner entry in the save's table. Later calls only hand the cached scheme to the game
  // again.
  if (!m_FiringRangeScheme) {
    m_FiringRangeScheme = LoadModeScheme("Beginner.sch", "FEText.Easy", "FEText.EasyInfo", "FEText.EasyInfoNet");
    if (SchemeData* scheme = m_FiringRangeScheme.Get()) {
      for (uint32_t i = 0; i < scheme->m_WeaponData.GetCount(); ++i) {
        WeaponSchemeData* w = DataElement<WeaponSchemeData>(scheme->m_WeaponData, i);
        if (!w) continue;
        w->SetAmmo(i == 43 ? 0 : 0xFFFFFFFFu);  // every weapon unlimited; no surrendering
        w->SetTurnDelay(0);
        w->SetChanceInCrateWeight(0.0f);
      }
      scheme->SetUtilityCrateChancePC(0);
    }
  }
  if (GameData* game = m_GameData.Get()) game->SetScheme(m_FiringRangeScheme.Get());
}

// Loads afresh on every call, since the key can differ from match to match. FEText.Pro picks
// Pro.sch; a null, empty or unknown key, such as FEText.SurvivalScheme, ends at Clashvales.sch.
void CommonGameData::LoadClashvaleScheme(const char* schemeKey) {
  const char* key = schemeKey ? schemeKey : "";
  const BuiltInScheme* chosen = nullptr;
  for (const BuiltInScheme& b : kBuiltIn)
    if (std::strcmp(b.nameKey, key) == 0) chosen = &b;
  // The key comes from the match record: only known keys pick a file.
  if (chosen)
    m_ClashvaleScheme = LoadModeScheme(chosen->file, chosen->nameKey, chosen->help, chosen->helpNet);
  else if (std::strcmp(key, kFullVunkageNameKey) == 0)
    m_ClashvaleScheme = LoadModeScheme("FullVunkage.sch", kFullVunkageNameKey, kTopSecret, kTopSecret);
  else
    m_ClashvaleScheme =
        LoadModeScheme("Clashvales.sch", kClashvalesNameKey, kClashvalesHelpKey, kClashvalesHelpKey);
  if (GameData* game = m_GameData.Get()) game->SetScheme(m_ClashvaleScheme.Get());
}

// Builds an editable scheme from the timing, round and crate settings of another and returns its
// index: with 15 schemes saved, the new one is 15. A source index past the end falls back to
// scheme 0; with no source at all, the new scheme keeps its default settings. Failure also gives
// 0.
uint32_t CommonGameData::AddSchemeCopy(const char* name, uint32_t sourceIndex) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return 0;
  SchemeData* source = GetSavedScheme(sourceIndex < save->m_Scheme.GetCount() ? sourceIndex : 0);
  ZelPtr<SchemeData> scheme = NewData<SchemeData>();
  if (!scheme) return 0;
  if (source) {
    scheme->SetHotSeatTime(source->GetHotSeatTime());
    scheme->SetRoundTime(source->GetRoundTime());
    scheme->SetTurnTime(source->GetTurnTime());
    scheme->SetRetreatTime(source->GetRetreatTime());
    scheme->SetMineDetonateTime(source->GetMineDetonateTime());
    scheme->SetRoundsToWin(source->GetRoundsToWin());
    scheme->SetCratesPerTurn(source->GetCratesPerTurn());
    scheme->SetWeaponCrateChancePC(source->GetWeaponCrateChancePC());
    scheme->SetUtilityCrateChancePC(source->GetUtilityCrateChancePC());
    scheme->SetHealthCrateChancePC(source->GetHealthCrateChancePC());
  }
  // The game type is not taken over, so a copy of a scheme with type 1 loses its ban on donkey
  // crates. CloneCurrentScheme does not reset it.
  scheme->SetGameType(0);
  scheme->SetReadOnly(false);
  scheme->SetLockedLevel(0);
  SetName(scheme.Get(), name);
  scheme->SetSchemeHelp(XString(kTopSecret));
  scheme->SetSchemeHelpNet(XString(kTopSecret));
  // One entry is added for each weapon id even when the source lists fewer, because lookups use
  // the position as the id. Ids the source lacks keep the values of a new entry.
  for (uint32_t i = 0; i < kNumWeaponIds; ++i) {
    ZelPtr<WeaponSchemeData> entry = NewData<WeaponSchemeData>();
    if (!entry) continue;
    if (WeaponSchemeData* from = source ? DataElement<WeaponSchemeData>(source->m_WeaponData, i) : nullptr) {
      entry->SetAmmo(from->GetAmmo());
      entry->SetTurnDelay(from->GetTurnDelay());
      entry->SetChanceInCrateWeight(from->GetChanceInCrateWeight());
    }
    ZelAppendMFCtr(scheme.Get(), DataFieldOffset(scheme.Get(), &scheme->m_WeaponData), entry.Get());
  }
  AppendScheme(save, scheme.Get());
  return save->m_Scheme.GetCount() - 1;
}

uint32_t CommonGameData::CloneCurrentScheme(const char* name) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save || save->m_Scheme.GetCount() == 0) return 0;
  if (save->GetCurrentSchemeIndex() >= save->m_Scheme.GetCount()) save->SetCurrentSchemeIndex(0);
  SchemeData* source = GetSavedScheme(save->GetCurrentSchemeIndex());
  if (!source) return 0;
  ZelPtr<SchemeData> scheme(static_cast<SchemeData*>(source->Clone()));
  if (!scheme) return 0;
  // A deep copy: the weapon entries are the copy's own, so editing it leaves the source alone.
  ZelRemoveMFCtr(scheme.Get(), DataFieldOffset(scheme.Get(), &scheme->m_WeaponData), 0,
                 scheme->m_WeaponData.GetCount());
  // Reads from the source, since the copy's own list has just been emptied. Null entries are left
  // out.
  for (uint32_t i = 0; i < source->m_WeaponData.GetCount(); ++i) {
    XContainer* from = source->m_WeaponData[i];
    ZelPtr<XContainer> copy(from ? from->Clone() : nullptr);
    if (copy) ZelAppendMFCtr(scheme.Get(), DataFieldOffset(scheme.Get(), &scheme->m_WeaponData), copy.Get());
  }
  scheme->SetReadOnly(false);
  scheme->SetLockedLevel(0);
  SetName(scheme.Get(), name);
  scheme->SetSchemeHelp(XString(kTopSecret));
  scheme->SetSchemeHelpNet(XString(kTopSecret));
  AppendScheme(save, scheme.Get());
  return save->m_Scheme.GetCount() - 1;
}

// Starts from the Beginner file and not from the saved entry, so changes made to the saved one do
// not carry over.
uint32_t CommonGameData::AddCustomScheme() {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return 0;
  ZelPtr<SchemeData> scheme(LoadSchemeFile(SchemePath("Beginner.sch").c_str(), "FEText.Easy"));
  if (!scheme) return 0;
  scheme->SetRetreatTime(5.0f);
  scheme->SetHotSeatTime(5.0f);
  scheme->SetTurnTime(45.0f);
  scheme->SetRoundsToWin(1);
  scheme->SetRoundTime(5.0f);
  scheme->SetMineDetonateTime(0xFFFFFFFFu);
  scheme->SetReadOnly(false);
  scheme->SetLockedLevel(0);
  scheme->SetSchemeHelp(XString("FEText.EasyInfo"));
  scheme->SetSchemeHelpNet(XString("FEText.EasyInfo"));
  SetName(scheme.Get(), "12345678901234567890");
  AppendScheme(save, scheme.Get());
  return save->m_Scheme.GetCount() - 1;
}

// Meant for a scheme with no weapon entries yet: it appends, so on a filled list the new positions
// would no longer equal the weapon ids. Ammo of 0xFFFFFFFF is unlimited.
void CommonGameData::AddDefaultWeaponEntries(SchemeData* scheme) {
  if (!scheme) return;
  for (uint32_t i = 0; i < kNumWeaponIds; ++i) {
    ZelPtr<WeaponSchemeData> entry = NewData<WeaponSchemeData>();
    if (!entry) continue;
    entry->SetAmmo(0xFFFFFFFFu);
    entry->SetTurnDelay(0);
    ZelAppendMFCtr(scheme, DataFieldOffset(scheme, &scheme->m_WeaponData), entry.Get());
  }
}

// cap changes the entry in the save's own table, so the lower values outlast this selection. A
// turn time of 60 becomes 45 and one of 30 stays; a single round is forced only on read-only
// schemes, so editable ones keep their number.
void CommonGameData::SelectScheme(uint32_t index, bool cap) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  save->SetCurrentSchemeIndex(index);
  SchemeData* scheme = GetSavedScheme(index);
  if (GameData* game = m_GameData.Get()) game->SetScheme(scheme);
  if (cap && scheme) {
    if (scheme->GetTurnTime() > 45.0f) scheme->SetTurnTime(45.0f);
    if (scheme->GetReadOnly()) scheme->SetRoundsToWin(1);
  }
}

// The first exact match wins, so of two schemes with the same name the later one cannot be picked
// this way. Without a match the selection stays as it was.
void CommonGameData::SelectSchemeByName(const char* name, bool cap) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save || !name) return;
  for (uint32_t i = 0; i < save->m_Scheme.GetCount(); ++i) {
    SchemeData* scheme = GetSavedScheme(i);
    StringName* n = scheme ? scheme->GetSchemeName() : nullptr;
    if (!n) continue;
    ZelLogDebugLine("%s \n", n->GetName().c_str());
    if (std::strcmp(n->GetName().c_str(), name) == 0) {
      SelectScheme(i, cap);
      return;
    }
  }
}

namespace {
// The table's entry whose file is "<name>.sch", or null.
const BuiltInScheme* FindBuiltInScheme(const char* name) {
  if (!name) return nullptr;
  const size_t n = std::strlen(name);
  // The name has to match right up to the extension: "Forts" finds Forts.sch, while Forts_Pro.sch
  // leaves "_Pro.sch" and fails. A name longer than the file name already fails in strncmp, so
  // b.file + n does not go past the end.
  for (const BuiltInScheme& b : kBuiltIn)
    if (std::strncmp(b.file, name, n) == 0 && std::strcmp(b.file + n, ".sch") == 0) return &b;
  return nullptr;
}
}  // namespace

bool CommonGameData::IsBuiltInSchemeName(const char* name) { return FindBuiltInScheme(name) != nullptr; }

const char* CommonGameData::BuiltInSchemeNameKey(const char* name) {
  const BuiltInScheme* b = FindBuiltInScheme(name);
  return b ? b->nameKey : nullptr;
}

// Gives the game a scheme loaded from the file and leaves the save's table and current index
// alone. On failure the game keeps the scheme it had.
bool CommonGameData::SelectBuiltInScheme(const char* name) {
  const BuiltInScheme* b = FindBuiltInScheme(name);
  GameData* game = m_GameData.Get();
  if (!b || !game) return false;
  ZelPtr<SchemeData> scheme(LoadModeScheme(b->file, b->nameKey, b->help, b->helpNet));
  if (!scheme) return false;
  game->SetScheme(scheme.Get());
  return true;
}

// Tries the game's own scheme, then saved scheme 0, then the Beginner file. The result is null
// only when there is no game or all three give nothing.
SchemeData* CommonGameData::EnsureGameScheme() {
  GameData* game = m_GameData.Get();
  if (!game) return nullptr;
  if (game->GetScheme()) return game->GetScheme();
  SchemeData* fallback = GetSavedScheme(0);
  // Holds a scheme loaded below until the game has it; once this goes out of scope, the returned
  // raw pointer depends on the game's hold.
  ZelPtr<SchemeData> made;
  if (!fallback) {
    made = LoadModeScheme("Beginner.sch", "FEText.Easy", "FEText.EasyInfo", "FEText.EasyInfoNet");
    fallback = made.Get();
  }
  game->SetScheme(fallback);
  return fallback;
}
