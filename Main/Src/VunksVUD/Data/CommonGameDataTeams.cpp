// Team building of CommonGameData: new teams with random appearance, computer teams named
// after their controller, the teams of a local match and teams rebuilt from match records.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SmallTextFile.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Vunks/VunkNames.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XApp/TaskManager.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "XCtr/XContainerClass.h"

namespace {

// Creates a separate object for each rank and replaces what the team held, so no two ranks or
// teams share one.
void NewRanks(TeamData* team) {
  team->SetDeathMatchRank(NewData<RankData>().Get());
  team->SetTotalMatchRank(NewData<RankData>().Get());
  team->SetNetworkRank(NewData<RankData>().Get());
  team->SetNetworkFriendlyRank(NewData<RankData>().Get());
}

// A text field of a match record, which need not be terminated within its bytes.
XString RecordText(const char* field, size_t size) { return XString(field, static_cast<uint32_t>(strnlen(field, size))); }

// An item name from a remote record, which becomes resource and file names: kept only when
// the catalogue table of its kind (found by find) holds it, empty otherwise.
XString SafeRecordName(const char* field, size_t size, int32_t (*find)(const XString&)) {
  XString text = RecordText(field, size);
  return find(text) >= 0 ? text : XString();
}

// A member class from a save or a match record: 0-3, anything else (a class index the class
// table does not have) is taken as the Soldier and logged.
uint32_t CheckedClass(uint32_t classIndex) {
  if (classIndex < 4) return classIndex;
  // Callers widen signed values first, so a class of -1 arrives as 4294967295, fails the test
  // above and becomes 0; the cast here makes the log show -1 again.
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "CommonGameData: member class %d is not 0-3; it is a Soldier\n",
              static_cast<int32_t>(classIndex));
  return 0;
}

void LogIndex(uint32_t index) {
  // The fixed text, the longest int of 11 characters, the newline and the terminator take 35
  // bytes, so the line is never cut.
  char line[64];
  std::snprintf(line, sizeof line, "PopulateNewTeam Index %d\n", static_cast<int>(index));
  ZelLogText(kZelLogUnit, kZelLogInfo, line);
}

// Marks the scheduler's phase as the logic phase: the teams' draws are game state.
void MarkLogicPhase() { g_TaskUpdatePhase = kTaskPhaseScheduled; }

// The member class names, by class number.
constexpr const char* kClassNames[kNumClasses] = {"Soldier", "Scout", "Scientist", "Heavy"};
// Four teams of four.
constexpr uint32_t kMaxMatchVunks = 16;

// Fields of a team file that are stored, and those that are accepted and dropped.
constexpr const char* kTeamFileFields[] = {
    "TeamName", "TeamNameId", "GraveStone", "sSpeechBank", "sSpeechBankPackage", "VictoryDance",
    "Fort", "SkinColour", "Hat", "Glasses", "Moustache", "Control", "PlayerID", "VunksHealth",
    "CurrentChallenge", "CurrentWarZone", "AlliedGroup", "Helmet", "CurrentTutorial", "NumVunks"};
constexpr const char* kTeamFileIgnoredFields[] = {"ArtilleryMode", "DefaultTeam", "Affiliation"};

}  // namespace

// Has to run before ParseBuffer. The parser is given the team as the destination of the fields, so
// the team must stay alive until parsing is done.
void RegisterTeamFileKeys(TeamData* team) {
  ParserMan* parser = ParserMan::GetInstance();
  XContainerClass* cls = static_cast<XContainerClass*>(TeamData::StaticClass());
  if (!parser || !cls) return;
  // Names are looked up in the class at run time; one that the class lacks is passed over without
  // a message.
  for (const char* name : kTeamFileFields)
    if (const XFieldDescriptor* field = cls->FindFieldByName(name)) parser->AddProperty(field, team);
  // No destination: the line is matched and its value dropped.
  for (const char* name : kTeamFileIgnoredFields)
    if (const XFieldDescriptor* field = cls->FindFieldByName(name)) parser->AddProperty(field, nullptr);
}

// Works in two stages. The parser writes plain fields straight into the team, while member names
// and class words go to local arrays, which are then localised or turned into class numbers. Null
// is returned only when the team cannot be created.
TeamData* LoadTeamFile(const char* path) {
  TeamData* team = static_cast<TeamData*>(ZelCreateInstance(*TeamData::StaticClass()->GetClassId()));
  if (!team) return nullptr;
  NewRanks(team);
  XString names[4], classes[4];
  uint32_t length = 0;
  // Team file names come from the challenge tables and other players: never outside their storage.
  const char* text = ReadSmallTextFileConfined(path, &length);
  if (ParserMan* parser = ParserMan::GetInstance()) {
    RegisterTeamFileKeys(team);
    parser->AddString("VunkNames", names, 4);
    parser->AddString("VunkClasses", classes, 4);
    parser->ParseBuffer(text, length);
  }
  // Stands outside the parser test so that the buffer is also released when there is no parser. It
  // must stay after ParseBuffer, which reads from it.
  ReleaseSmallTextFile();
  const XString id = team->GetTeamNameId();
  team->SetTeamName(id.GetLength() > 0 ? TextMan::Localise(id.c_str()) : XString());
  // The member count can come from the file, but the local arrays hold four entries, so a count of
  // 9 still fills only four.
  const uint32_t n = team->GetNumVunks() < 4 ? team->GetNumVunks() : 4;
  // Has to be read before Edit changes the size. Only entries beyond the old count are set to
  // Soldier: with none before and four members, all four are; with four before, none is.
  const uint32_t hadClasses = team->m_VunkClasses.GetCount();
  XString* memberNames = team->m_VunkNames.Edit(n);
  uint32_t* memberClasses = team->m_VunkClasses.Edit(n);
  for (uint32_t l = hadClasses; l < n; ++l) memberClasses[l] = kSoldier;
  for (uint32_t l = 0; l < n; ++l) {
    memberNames[l] = names[l].GetLength() > 0 ? TextMan::Localise(names[l].c_str()) : XString();
    // The comparison is exact, capitals included. A missing or unknown word matches nothing and
    // leaves the class already in the entry.
    for (uint32_t c = 0; c < kNumClasses; ++c)
      if (std::strcmp(classes[l].c_str(), kClassNames[c]) == 0) memberClasses[l] = c;
  }
  return team;
}

// Reports one event for each human member in the match. Nothing is sent without a label or without
// a provider in s_HumanVunkClasses.
void CommonGameData::LogVunkClasses(const char* label) {
  if (!label || !*label || !s_HumanVunkClasses) return;
  uint32_t classes[kMaxMatchVunks];
  // The provider is told the capacity, but its returned count is limited too, so the loop cannot
  // run past the array.
  const uint32_t n = std::min(s_HumanVunkClasses(classes, kMaxMatchVunks), kMaxMatchVunks);
  Analytics* analytics = Analytics::GetInstance();
  for (uint32_t i = 0; i < n; ++i)
    if (classes[i] < kNumClasses) analytics->LogEventDetails("Vunk Classes", label, kClassNames[classes[i]], false);
}

namespace {
// The team-name key of each controller: 0 the player, 1-5 the computer's levels.
constexpr uint32_t kNumControllers = 6;
// The numbers in the keys do not follow the controller numbers: controller 1 uses "Team.Name.6"
// and controller 4 uses "Team.Name.4". Always go through the table, and keep its order.
constexpr const char* kControllerTeamKeys[kNumControllers] = {"Team.Name.0", "Team.Name.6", "Team.Name.5",
                                                              "Team.Name.7", "Team.Name.4", "Team.Name.8"};
}  // namespace

// Any controller outside the table gets the player's key, so 6 returns "Team.Name.0".
const char* CommonGameData::GetControllerTeamNameKey(uint32_t controller) {
  return controller < kNumControllers ? kControllerTeamKeys[controller] : kControllerTeamKeys[0];
}

// Gathers the text keys that team building can ask for. It has to be kept in step with MakeTeam: a
// new key pattern used there must be added here as well.
void CommonGameData::CollectTeamTextKeys(std::vector<std::string>& keys) {
  for (const char* key : kControllerTeamKeys) keys.emplace_back(key);
  // A named team (MakeTeam with a text index) takes the name and member keys of that index;
  // the built-in teams are numbered 0 to kNumNamedTeams - 1.
  CollectNamedTeamTextKeys(keys, 0, kNumNamedTeams);
  keys.emplace_back(kRandomVunkNamesKey);
}

// Covers the indexes from first up to, but not including, first + count. Each adds its name key
// followed by its member keys, built with the same formats MakeTeam uses. The keys are appended,
// so what the list already held stays.
void CommonGameData::CollectNamedTeamTextKeys(std::vector<std::string>& keys, uint32_t first, uint32_t count) {
  for (uint32_t n = first; n < first + count; ++n) {
    XString key;
    key.Format(kTeamNameKeyFormat, static_cast<int>(n));
    keys.emplace_back(key.c_str());
    for (uint32_t j = 0; j < kMembersPerNamedTeam; ++j) {
      key.Format(kVunkNameKeyFormat, static_cast<int>(n), static_cast<int>(j));
      keys.emplace_back(key.c_str());
    }
  }
}

// Gives a team its ranks, looks, members and default values, but no name, controller or allied
// group; those are left to the callers. The random path makes its draws in a fixed order, and
// since they are game state, adding, removing or moving one changes every later result.
void CommonGameData::PopulateNewTeam(TeamData* team, uint32_t index, bool random) {
  if (!team) return;
  // Has to precede the first draw, so that the draws below count as part of the logic phase.
  MarkLogicPhase();
  NewRanks(team);
  team->SetHat(XString());
  team->SetGlasses(XString());
  team->SetMoustache(XString());
  team->SetSkinColour(GetSkinName(0));
  team->SetAffiliation(0);
  if (random) {
    // ZelRandRange(n) gives 0 to n - 1. Row 0 of the accessory tables is "no accessory", so the
    // accessory of the drawn kind is one of rows 1 to count - 1, as the speech bank leaves out
    // the general bank 0; every gravestone row is a stone, the last one included. One draw each.
    const uint32_t k = ZelRandRange(3, "CommonGameData::PopulateNewTeam -- uRandomAccessory");
    // With 10 hats the range is 9, so the draw gives 0 to 8 and the added one makes it row 1 to 9,
    // never the empty row 0. Only one accessory is set; the other two keep the empty names from
    // above.
    if (k == 0)
      team->SetHat(GetHatName(ZelRandRange(GetHatCount() - 1) + 1));
    else if (k == 1)
      team->SetGlasses(GetGlassesName(ZelRandRange(GetGlassesCount() - 1) + 1));
    else if (k == 2)
      team->SetMoustache(GetMoustacheName(ZelRandRange(GetMoustacheCount() - 1) + 1));
    team->SetsSpeechBank(GetSpeechBankName(ZelRandRange(GetSpeechBankCount() - 1) + 1));
    team->SetVictoryDance(GetVictoryDanceName(ZelRandRange(GetVictoryDanceCount())));
    team->SetFort(GetFortName(ZelRandRange(GetFortCount())));
    team->SetGraveStone(GetGravestoneName(ZelRandRange(GetGravestoneCount())));
  } else {
    // The plain team starts at row 1 here and at row 0 for the other items, because speech bank 0
    // is the general one.
    team->SetsSpeechBank(GetSpeechBankName(1));
    team->SetGraveStone(GetGravestoneName(0));
    team->SetVictoryDance(GetVictoryDanceName(0));
    team->SetFort(GetFortName(0));
  }
  team->SetDefaultTeam(false);
  LogIndex(index);
  team->SetsSpeechBankPackage(XString());
  team->SetPlayerID(index);
  team->SetCurrentChallenge(0);
  team->SetCurrentTutorial(0);
  team->SetNumVunks(4);
  team->SetVunksHealth(100);
  XString* names = team->m_VunkNames.Edit(4);
  // Names are drawn for the plain team too, so random = false does not make this method free of
  // draws.
  for (uint32_t j = 0; j < 4; ++j) names[j] = GetRandomVunkName();
  uint32_t* classes = team->m_VunkClasses.Edit(4);
  // Gives one member of each class: Soldier, Scout, Scientist and Heavy in that order.
  for (uint32_t j = 0; j < 4; ++j) classes[j] = j;
}

// Builds the team in layers, later ones winning: random values first, then names, classes and
// speech bank of a saved team with the same name ID, then the texts of textIndex if one is given.
// The raw pointer may be null; the callers wrap it in a ZelPtr and test it.
TeamData* CommonGameData::MakeTeam(uint32_t controller, uint32_t index, int32_t textIndex) {
  TeamData* team = static_cast<TeamData*>(ZelCreateInstance(*TeamData::StaticClass()->GetClassId()));
  if (!team) return nullptr;
  PopulateNewTeam(team, index, true);
  team->SetControl(controller);
  const char* key = GetControllerTeamNameKey(controller);
  if (const ZelPtr<TeamData> saved = FindSaveTeamByNameId(key)) {
    XString* names = team->m_VunkNames.Edit(4);
    uint32_t* classes = team->m_VunkClasses.Edit(4);
    for (uint32_t j = 0; j < 4; ++j) {
      // A saved team with fewer than four entries replaces only those it has; the remaining
      // members keep the random name and default class.
      if (j < saved->m_VunkNames.GetCount()) names[j] = saved->m_VunkNames[j];
      if (j < saved->m_VunkClasses.GetCount()) classes[j] = CheckedClass(saved->m_VunkClasses[j]);
    }
    team->SetsSpeechBank(saved->GetsSpeechBank());
  }
  // A negative textIndex means the team is not one of the numbered ones, and it is then named
  // after its controller.
  if (textIndex >= 0) {
    const uint32_t n = static_cast<uint32_t>(textIndex);
    XString nameKey;
    nameKey.Format(kTeamNameKeyFormat, textIndex);
    team->SetTeamName(TextMan::Localise(nameKey.c_str()));
    team->SetTeamNameId(nameKey);
    XString* names = team->m_VunkNames.Edit(kMembersPerNamedTeam);
    for (uint32_t j = 0; j < kMembersPerNamedTeam; ++j) {
      XString k;
      k.Format(kVunkNameKeyFormat, textIndex, static_cast<int>(j));
      names[j] = TextMan::Localise(k.c_str());
    }
    static const uint32_t kRow1[] = {51, 52, 53, 54}, kRow2[] = {55, 56, 59, 60}, kRow3[] = {61, 62, 63, 64},
                          kRow4[] = {37, 38, 39, 40}, kRow5[] = {33, 34}, kRow6[] = {1, 2, 3, 4, 7, 8, 15, 16};
    // Each band of team indexes has its own helmet row, and each mask is the row length minus one.
    // A draw of 13 for team 1 gives 13 & 3 = 1, helmet 52. A row of another length needs a
    // matching mask and a power-of-two size. Indexes above 22 make no draw and set no helmet.
    if (n <= 2)
      team->SetHelmet(kRow1[ZelRand("CommonGameData::MakeTeam -- pTeam->SetHelmet 1") & 3]);
    else if (n <= 5)
      team->SetHelmet(kRow2[ZelRand("CommonGameData::MakeTeam -- pTeam->SetHelmet 2") & 3]);
    else if (n <= 8)
      team->SetHelmet(kRow3[ZelRand("CommonGameData::MakeTeam -- pTeam->SetHelmet 3") & 3]);
    else if (n <= 11)
      team->SetHelmet(kRow4[ZelRand("CommonGameData::MakeTeam -- pTeam->SetHelmet 4") & 3]);
    else if (n <= 14)
      team->SetHelmet(kRow5[ZelRand("CommonGameData::MakeTeam -- pTeam->SetHelmet 5") & 1]);
    else if (n <= 22)
      team->SetHelmet(kRow6[ZelRand("CommonGameData::MakeTeam -- pTeam->SetHelmet 6") & 7]);
  } else {
    team->SetTeamName(TextMan::Localise(key));
    // Keeps the untranslated key as the ID, so the team can be recognised in any language;
    // FindSaveTeamByNameId searches by this same key.
    team->SetTeamNameId(XString(key));
  }
  return team;
}

// Device types above 3 always play four members. The others play three when the "bLowGFX" setting
// is on, and also when there is no settings store to ask.
uint32_t CommonGameData::MembersPerTeam() const {
  if (GetDeviceType() > 3) return 4;
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  const bool low = store ? store->GetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX") : true;
  return low ? 3 : 4;
}

// Replaces the game's teams, humans first and then computers, using saved teams as long as there
// are any left. The scheme must already be in the game, because its artillery mode is read once
// here and given to every team.
void CommonGameData::SetupTeams(uint32_t humans, uint32_t computers, uint32_t controller) {
  GameData* game = m_GameData.Get();
  if (!game) return;
  SetRandomTheme();
  if (LandRefData* land = game->GetLandRef()) {
    land->SetLandscapeType(kLandRefType_ElectRand);
    land->SetLandscapeFile(XString());
  }
  game->SetLogicType(kLogicTypeTurn);
  game->SetLevelCode(0);
  ClearGameTeams();
  const uint32_t members = MembersPerTeam();
  SaveGameData* save = m_SaveGameData.Get();
  const uint32_t saved = save ? save->m_Team.GetCount() : 0;
  std::vector<bool> used(saved, false);
  uint32_t usedCount = 0;
  SchemeData* scheme = game->GetScheme();
  const bool artillery = scheme && scheme->GetArtilleryMode();
  uint32_t t = 0;
  uint32_t totalMembers = 0;
  auto makeOne = [&](bool human, const char* tag) {
    uint32_t control = human ? 0 : controller;
    // ZelRandRange(5) gives 0 to 4, so the added one makes it a computer level from 1 to 5. The
    // draw is made for every such team, even if a saved team is cloned for it.
    if (!human && controller >= 6) control = ZelRandRange(5, "CommonGameData::SetupTeams -- NewControl") + 1;
    ZelPtr<TeamData> team;
    if (usedCount < saved) {
      uint32_t pick;
      // Draws again until it hits a team not used yet. The loop ends because usedCount < saved
      // guarantees that one is free. With two saved teams, the third team asked for comes from
      // MakeTeam instead.
      do pick = ZelRandRange(saved, tag);
      while (used[pick]);
      used[pick] = true;
      ++usedCount;
      XContainer* source = save->m_Team[pick];
      team = ZelPtr<TeamData>(source ? DataCast<TeamData>(source->Clone()) : nullptr);
      if (!team) {
        // A saved team that cannot be cloned stays marked as used and also uses up its number, so
        // the next team's group leaves a gap.
        ++t;
        return;
      }
    } else {
      team = ZelPtr<TeamData>(MakeTeam(control, t));
      if (!team) return;
    }
    // Set on the clone whatever the save held, which is how a saved team can be played by the
    // computer.
    team->SetControl(control);
    team->SetNumVunks(members);
    // Every team gets a group of its own, so none are allied.
    team->SetAlliedGroup(t + 1);
    team->SetArtilleryMode(artillery);
    ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), team.Get());
    totalMembers += members;
    ++t;
  };
  for (uint32_t i = 0; i < humans; ++i) makeOne(true, "CommonGameData::SetupTeams -- uIndex 1");
  for (uint32_t i = 0; i < computers; ++i) makeOne(false, "CommonGameData::SetupTeams -- uIndex 2");
  // Selects the last team asked for: one human and one computer give index 1. At least one team
  // must be requested, as the subtraction is unsigned.
  game->SetCurrentTeam(humans + computers - 1);
  game->SetNumVunks(totalMembers);
}

// Answers false when there is no game or no scheme, so teams can also be built before a game
// exists.
bool CommonGameData::GameSchemeArtillery() const {
  const GameData* game = m_GameData.Get();
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  return scheme && scheme->GetArtilleryMode();
}

// Makes a team that belongs to no list yet; the callers add it to the save. It has no name at this
// point, and the result is null when it could not be created.
ZelPtr<TeamData> CommonGameData::NewSaveTeam(bool random) {
  ZelPtr<TeamData> team = NewData<TeamData>();
  if (!team) return team;
  PopulateNewTeam(team.Get(), 0, random);
  team->SetControl(0);
  NewRanks(team.Get());
  team->SetCurrentChallenge(0);
  team->SetCurrentTutorial(0);
  team->SetVunksHealth(100);
  team->SetArtilleryMode(GameSchemeArtillery());
  return team;
}

// Puts the new team at the front, so the index of every team already in the save goes up by one;
// indexes held elsewhere then point at a different team. The returned 0 is the position of the new
// team.
uint32_t CommonGameData::AddNewTeam(bool random) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return 0;
  ZelPtr<TeamData> team = NewSaveTeam(random);
  if (!team) return 0;
  XContainer* ref = team.Get();
  ZelInsertMFCtr(save, DataFieldOffset(save, &save->m_Team), &ref, 0, 1);
  return 0;
}

// Appends instead of inserting, so the indexes of existing teams stay valid. With three teams in
// the save the new one gets index 3, which is returned.
uint32_t CommonGameData::AddPlaceholderTeam() {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return 0;
  ZelPtr<TeamData> team = NewSaveTeam(true);
  if (!team) return 0;
  const XString placeholder("12345678901234567890");
  team->SetTeamName(placeholder);
  team->SetTeamNameId(placeholder);
  XString* names = team->m_VunkNames.Edit(4);
  for (uint32_t j = 0; j < 4; ++j) names[j] = placeholder;
  ZelAppendMFCtr(save, DataFieldOffset(save, &save->m_Team), team.Get());
  return save->m_Team.GetCount() - 1;
}

// Rebuilds a team from its match record. Free texts are read within their field size, while item
// names must be found in their catalogue table or they become empty. Health, member count and
// controller are fixed here and not taken from the record.
TeamData* CommonGameData::MakeClashvalesTeams(uint32_t slot, const AsyncTeamBlock& r) {
  MarkLogicPhase();
  TeamData* team = static_cast<TeamData*>(ZelCreateInstance(*TeamData::StaticClass()->GetClassId()));
  if (!team) return nullptr;
  NewRanks(team);
  team->SetTeamName(RecordText(r.teamName, sizeof r.teamName));
  team->SetTeamNameId(RecordText(r.teamNameId, sizeof r.teamNameId));
  team->SetHat(SafeRecordName(r.hat, sizeof r.hat, &FindHatIndex));
  team->SetGlasses(SafeRecordName(r.glasses, sizeof r.glasses, &FindGlassesIndex));
  team->SetMoustache(SafeRecordName(r.moustache, sizeof r.moustache, &FindMoustacheIndex));
  team->SetSkinColour(SafeRecordName(r.skinColour, sizeof r.skinColour, &FindSkinIndex));
  team->SetsSpeechBank(SafeRecordName(r.speechBank, sizeof r.speechBank, &FindSpeechBankIndex));
  team->SetGraveStone(SafeRecordName(r.graveStone, sizeof r.graveStone, &FindGravestoneIndex));
  team->SetVictoryDance(SafeRecordName(r.victoryDance, sizeof r.victoryDance, &FindVictoryDanceIndex));
  // The fort is drawn here and not read from the record, so the result depends on the generator's
  // state and on the order in which the teams are built.
  team->SetFort(GetFortName(ZelRandRange(GetFortCount(), "CommonGameData::MakeClashvalesTeams -- SetFort")));
  team->SetsSpeechBankPackage(XString());
  team->SetControl(0);
  team->SetDefaultTeam(false);
  team->SetPlayerID(slot);
  team->SetCurrentChallenge(0);
  team->SetCurrentTutorial(0);
  team->SetNumVunks(4);
  team->SetVunksHealth(100);
  team->SetAlliedGroup(static_cast<uint32_t>(static_cast<int32_t>(r.allianceGroup)));
  team->SetArtilleryMode(GameSchemeArtillery());
  team->SetAffiliation(r.country);
  XString* names = team->m_VunkNames.Edit(4);
  uint32_t* classes = team->m_VunkClasses.Edit(4);
  for (uint32_t j = 0; j < 4; ++j) {
    names[j] = RecordText(r.vunkNames[j], sizeof r.vunkNames[j]);
    // Goes through CheckedClass, so a negative or too large class in the record becomes a Soldier.
    classes[j] = CheckedClass(static_cast<uint32_t>(static_cast<int32_t>(r.vunkClasses[j])));
  }
  // Only local teams have slots below 4, so the figures of remote teams are not kept; the test
  // also keeps slot within the four rows used here.
  if (slot < 4) {
    const int8_t extras[5] = {r.roundsPlayed, r.roundsWon, r.roundsDrawn, r.vunksKilled, r.vunksLost};
    for (uint32_t k = 0; k < 5; ++k) m_MatchTeamExtras[slot][k] = extras[k];
  }
  LogIndex(slot);
  return team;
}
