// The game data containers: class records, fields in order with their kinds and defaults,
// enumerations, and the reference accessors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "DataContainerSupport.h"
#include "Support/MemorySink.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/GameFeedbackData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Data/XDirectionalPatch.h"
#include "VunksVUD/Data/XLiquidPatch.h"
#include "VunksVUD/Data/XWaterBack.h"
#include "VunksVUD/Data/XWaterFront.h"
#include "XBase/XTextStream.h"

using namespace DataTest;

namespace {

// One field as the game's data formats fix it: name, kind, default and whether archives hold
// it only from class version 2 on. Kinds: bool u8 i16 u32 u64 f32 str, enum:<type>,
// ref:<class>, iref:<class> (a reference to an engine object that is not a container), and
// arrays u8[] u16[] u32[] i32[] str[] ref[]:<class>.
struct ExpectedField {
  const char* name;
  const char* kind;
  const char* value;  // the default as text; "" for strings, "null" and "[]" for the rest
  // The two flags are positional in aggregate initialization, so a row that needs the second must
  // spell out this one first: Task of XCustomDraw ends in false, true, while VunkClasses of
  // TeamData stops after a single true.
  bool fromVersion2 = false;
  bool runTimeOnly = false;  // copied with the object, never written to archives
};

// One row of the expectation table. An entry's position in fields is the index the field must have
// among the class's own fields, so swapping two rows fails the test just as a missing row does.
struct ExpectedClass {
  ZelClass* cls;
  const char* name;
  const _ZELGUID* id;
  std::vector<ExpectedField> fields;  // the class's own, after those of its base
  // Rows that leave this out expect a class derived directly from XContainer. The scene containers
  // pass XShape as the fifth value, and the test then looks for their own fields behind those of
  // XShape.
  ZelClass* base = XContainer::StaticClass();
};

// The table is built when called, so the class records are fetched while the test runs and not
// during static initialization. Kinds and defaults are compared as text with what Describe
// returns, so a new row has to use its exact spelling, such as "ref[]:TeamData" or "[]".
std::vector<ExpectedClass> Classes() {
  return {
      {StringName::StaticClass(),
       "StringName",
       &CLSID_StringName,
       {{"Name", "str", ""}, {"Translatable", "bool", "false"}}},
      {RankData::StaticClass(),
       "RankData",
       &CLSID_RankData,
       {{"RankPoints", "u32", "0"},
        {"GamesPlayed", "u32", "0"},
        {"GamesWon", "u32", "0"},
        {"GamesDrawn", "u32", "0"},
        {"VunksKilled", "u32", "0"},
        {"VunksLost", "u32", "0"}}},
      {TeamData::StaticClass(),
       "TeamData",
       &CLSID_TeamData,
       {{"TeamName", "str", ""},
        {"TeamNameId", "str", ""},
        {"VunkNames", "str[]", "[]"},
        {"VunkClasses", "u32[]", "[]", true},
        {"DeathMatchRank", "ref:RankData", "null"},
        {"TotalMatchRank", "ref:RankData", "null"},
        {"NetworkRank", "ref:RankData", "null"},
        {"NetworkFriendlyRank", "ref:RankData", "null"},
        {"GraveStone", "str", "", true},
        {"sSpeechBank", "str", ""},
        {"sSpeechBankPackage", "str", ""},
        {"Control", "u32", "0"},
        {"PlayerID", "u32", "0"},
        {"VunksHealth", "u32", "0"},
        {"ArtilleryMode", "bool", "false"},
        {"CurrentChallenge", "u32", "0"},
        {"ChallengesCompleted", "u64", "0"},
        {"CurrentWarZone", "u32", "0"},
        {"WarZoneCompleted", "u64", "0"},
        {"VictoryDance", "str", ""},
        {"Fort", "str", "", true},
        {"AlliedGroup", "u32", "0"},
        {"Helmet", "u32", "0"},
        {"SkinColour", "str", "", true},
        {"Hat", "str", ""},
        {"Glasses", "str", ""},
        {"Moustache", "str", ""},
        {"CurrentTutorial", "u32", "0"},
        {"Affiliation", "u8", "0"},
        {"NumVunks", "u32", "0"},
        {"DefaultTeam", "bool", "false"}}},
      {WeaponSchemeData::StaticClass(),
       "WeaponSchemeData",
       &CLSID_WeaponSchemeData,
       {{"Ammo", "u32", "0"}, {"TurnDelay", "u32", "0"}, {"ChanceInCrateWeight", "f32", "0"}}},
      {SchemeData::StaticClass(),
       "SchemeData",
       &CLSID_SchemeData,
       {{"SchemeName", "ref:StringName", "null"},
        {"WeaponData", "ref[]:WeaponSchemeData", "[]"},
        {"SchemeHelp", "str", ""},
        {"SchemeHelpNet", "str", ""},
        {"HotSeatTime", "f32", "0"},
        {"RoundTime", "f32", "0"},
        {"TurnTime", "f32", "0"},
        {"RetreatTime", "f32", "0"},
        {"MineDetonateTime", "u32", "0"},
        {"HealthPerVunk", "u32", "100"},
        {"RoundsToWin", "u32", "0"},
        {"TurnsToSuddenDeath", "u32", "30"},
        {"ReadOnly", "bool", "false"},
        {"CratesPerTurn", "u32", "1"},
        {"WeaponCrateChancePC", "u32", "25"},
        {"UtilityCrateChancePC", "u32", "25"},
        {"HealthCrateChancePC", "u32", "25"},
        {"HealthInCrates", "u32", "25"},
        {"GameType", "u32", "0"},
        {"LockedLevel", "u32", "0"},
        {"ArtilleryMode", "bool", "false"},
        {"DudMines", "bool", "true"},
        {"DestructibleLand", "bool", "true"},
        {"FallDamage", "bool", "true"},
        {"RandomWeapons", "bool", "false"},
        {"MagnetsOnLand", "u32", "0"},
        {"SentryGunsOnLand", "u32", "0"},
        {"NumberOfMines", "u32", "4"},
        {"NumberOfDrums", "u32", "4"}}},
      {TrophyData::StaticClass(),
       "TrophyData",
       &CLSID_TrophyData,
       {{"uTotalKills", "u8", "0"},
        {"uKillThisTurn", "u8", "0"},
        {"uChallengesCompleted", "u32", "0"},
        {"uWarzonesCompleted", "u32", "0"},
        {"uTotalDamageDealt", "u32", "0"},
        {"uTotalDamageReceived", "u32", "0"},
        {"uTotalNonGrenadesUsed", "u32", "0"},
        {"uTotalNonProdUsed", "u32", "0"},
        {"uTotalNonBazookaUsed", "u32", "0"},
        {"uTotalWaterKills", "u32", "0"},
        {"uSheepDeployed", "u32", "0"},
        {"uFireWeaponsUsed", "u32", "0"},
        {"uNinjaRopesUsed", "u32", "0"},
        {"uCashSpent", "u32", "0"},
        {"uWeaponUtilitiesUsedLo", "u32", "0"},
        {"uWeaponUtilitiesUsedHi", "u32", "0"},
        {"ChallengeTimes", "i32[]", "[]"},
        {"WarZoneTimes", "i32[]", "[]"},
        {"OnlineGamesPlayed", "i32[]", "[]"},
        {"OnlineGamesWon", "i32[]", "[]"},
        {"OnlineKills", "i32[]", "[]"},
        {"OnlineDamage", "i32[]", "[]"},
        {"RankingTableNPID", "str[]", "[]"},
        {"RankingTableSize", "u32[]", "[]"},
        {"RankingTablePosition", "u32[]", "[]"},
        {"RankingTableSlot", "u16[]", "[]"},
        {"RankingTableRefreshGames", "u16[]", "[]"}}},
      {SaveGameData::StaticClass(),
       "SaveGameData",
       &CLSID_SaveGameData,
       {{"Team", "ref[]:TeamData", "[]"},
        {"Scheme", "ref[]:SchemeData", "[]"},
        {"CurrentTrophyData", "ref:TrophyData", "null"},
        {"CurrentSchemeIndex", "u32", "0"},
        {"CurrentTeamIndex", "u32", "0"},
        {"PlayersDeck", "u16[]", "[]"},
        {"CoinCrateCollected", "u8[]", "[]", true},
        {"SfxVolume", "f32", "0"},
        {"MusicVolume", "f32", "0"},
        {"nChallengesCompleted", "u32", "0"},
        {"nUnlockToDo", "u32", "0"},
        {"nLockFlags1", "u32", "1"},
        {"nLockFlags2", "u32", "0"},
        {"nLockFlags3", "u32", "0"},
        {"Coins", "u32", "0"},
        {"LanguageId", "u32", "0"},
        {"bHudEnabled", "bool", "true"},
        {"bVibrate", "bool", "false"},
        {"bMusic", "bool", "true"},
        {"bSFX", "bool", "true"},
        {"bShowHints", "bool", "true"}}},
      {LandRefData::StaticClass(),
       "LandRefData",
       &CLSID_LandRefData,
       {{"Title", "ref:StringName", "null"},
        {"LandscapeType", "enum:LandRefType", "0"},
        {"LandscapeSeed", "u32", "0"},
        {"LandscapeFile", "str", ""},
        {"NumLandscapeObjects", "u8", "4"},
        {"NumMines", "u8", "0"},
        {"NumBarrels", "u8", "0"},
        {"NumGuns", "u8", "0"},
        {"NumMagnets", "u8", "0"},
        {"DisableFringes", "u8", "0"},
        {"CavernLandscape", "u8", "0"},
        {"DisableDecals", "u8", "0"},
        {"WaterLevel", "i16", "65"},
        {"FortX", "i16", "9999"},
        {"FortY", "i16", "9999"}}},
      {GameData::StaticClass(),
       "GameData",
       &CLSID_GameData,
       {{"Team", "ref[]:TeamData", "[]"},
        {"NumVunks", "u32", "0"},
        {"RandomSeed", "u32", "0"},
        {"Scheme", "ref:SchemeData", "null"},
        {"ThemeName", "str", ""},
        {"Difficulty", "enum:GameDifficultyEnum", "0"},
        {"CurrentTeam", "u32", "0"},
        {"CheatMask", "enum:CheatEnum", "0"},
        {"RandLandUpdateHack", "u32", "0"},
        {"RandLandSeed", "u32", "0"},
        {"UIScreen", "enum:UIReturnScreen", "0"},
        {"LevelCode", "u32", "0"},
        {"LandRef", "ref:LandRefData", "null"},
        {"LogicType", "enum:LogicType", "0"},
        {"CurrentChallenge", "u32", "0"},
        {"CurrentWarZone", "u32", "0"},
        {"WarzoneGame", "bool", "false"},
        {"CardsGameType", "enum:CardsGameType", "0"}}},
      {GameFeedbackData::StaticClass(),
       "GameFeedbackData",
       &CLSID_GameFeedbackData,
       {{"UIScreen", "enum:UIReturnScreen", "0"}, {"ShowChallengeMessage", "bool", "false"}}},
      // The scene containers take their first fields from XShape.
      {XWaterFront::StaticClass(), "XWaterFront", &CLSID_XWaterFront, {}, XShape::StaticClass()},
      {XWaterBack::StaticClass(), "XWaterBack", &CLSID_XWaterBack, {}, XShape::StaticClass()},
      {XCustomDraw::StaticClass(),
       "XCustomDraw",
       &CLSID_XCustomDraw,
       {{"Task", "iref:TaskObject", "null", false, true}, {"UserId", "u32", "0"}},
       XShape::StaticClass()},
      {XLiquidPatch::StaticClass(),
       "XLiquidPatch",
       &CLSID_XLiquidPatch,
       {{"XSize", "u32", "0"},
        {"YSize", "u32", "0"},
        {"Flipped", "bool", "false"},
        {"VerticesA", "u8[]", "[]"},
        {"VerticesB", "u8[]", "[]"},
        {"Indices", "u16[]", "[]"},
        {"UseStencil", "bool", "false"}},
       XShape::StaticClass()},
      {XDirectionalPatch::StaticClass(),
       "XDirectionalPatch",
       &CLSID_XDirectionalPatch,
       {{"VerticesLeft", "u8[]", "[]"}, {"VerticesRight", "u8[]", "[]"}},
       XShape::StaticClass()},
  };
}

// Yields null when the descriptor is not a D, which lets Describe use the cast itself as the
// condition of each branch. An object of a class derived from D matches too.
template <class D>
const D* As(const XFieldDescriptor* d) {
  return dynamic_cast<const D*>(d);
}

// These overloads take exact types. A uint8_t or uint32_t argument would convert equally well to
// several of them and be ambiguous, which is why Describe widens integers to uint64_t or int64_t
// before the call.
std::string Text(uint64_t v) { return std::to_string(v); }
std::string Text(int64_t v) { return std::to_string(v); }
// The %g format drops trailing zeros, so 0.0f becomes "0" as the table writes it, not "0.000000".
// It keeps six significant digits, so a default needing more would be compared in rounded form.
std::string Text(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}
std::string Text(bool v) { return v ? "true" : "false"; }

// The field's kind as the table writes it, its value in a new object and its descriptor
// default ("-" where the descriptor keeps none), or "?" kind for an unexpected descriptor.
struct Seen {
  // The "-" survives for arrays and unknown descriptors, because Describe assigns no default
  // there; the test takes it as the sign to skip the comparison of defaults.
  std::string kind, value, descriptorDefault = "-";
};

// The name of the class or enumeration a field refers to, as it stands after the colon in the
// table. A missing record or name gives "(none)", so the mismatch shows up as readable text and no
// null pointer reaches std::string.
std::string SubTypeName(const XFieldDescriptor* d) {
  const XSubTypeRecord* sub = d->GetRecord()->subType;
  return sub && sub->name ? sub->name : "(none)";
}

// Finds the descriptor's type by trying one cast after another, then reads the value from the
// fresh object and the default from the descriptor. The two are kept apart because they are
// separate sources that can disagree: one is what creation leaves in the member, the other what
// the class record declares. The first matching branch wins, so a descriptor class derived from
// another one in this chain would have to be tested before it.
Seen Describe(const XFieldDescriptor* d, XContainer* fresh) {
  Seen s;
  if (auto* x = As<XSFBoolDescriptor>(d)) {
    s = {"bool", Text(x->GetValue(fresh)), Text(x->GetDefault())};
  } else if (auto* x = As<XSFUint8Descriptor>(d)) {
    s = {"u8", Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFInt16Descriptor>(d)) {
    // Goes through the signed overload, so a negative value would keep its sign in the text.
    s = {"i16", Text(int64_t{x->GetValue(fresh)}), Text(int64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFUint32Descriptor>(d)) {
    s = {"u32", Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFUint64Descriptor>(d)) {
    s = {"u64", Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFFloat32Descriptor>(d)) {
    s = {"f32", Text(x->GetValue(fresh)), Text(x->GetDefault())};
  } else if (auto* x = As<XSFEnumDescriptor>(d)) {
    // The braces refuse a narrowing conversion, so this line compiles only while the enumeration
    // value is read as an unsigned number. The text is that number and not the member's name,
    // hence the "0" in the table.
    s = {"enum:" + SubTypeName(d), Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFStringDescriptor>(d)) {
    s = {"str", x->GetValue(fresh).c_str(), x->GetDefault().c_str()};
  } else if (auto* x = As<XSFCtrDescriptor>(d)) {
    // References are reduced to set or null, without looking into the container. The table expects
    // "null" for all of them, so a new object that already created a child container would fail.
    s = {"ref:" + SubTypeName(d), x->GetValue(fresh) ? "set" : "null", x->GetDefault() ? "set" : "null"};
  } else if (auto* x = As<XSFInterfaceDescriptor>(d)) {
    s = {"iref:" + SubTypeName(d), x->GetValue(fresh) ? "set" : "null", x->GetDefault() ? "set" : "null"};
  } else if (auto* x = As<XMFDescriptor>(d)) {
    // GetFieldData reports the element count through its second argument, and the returned data
    // pointer is not needed here. A new array that already held three elements would read "[3]"
    // and fail against "[]".
    uint32_t count = 0;
    x->GetFieldData(fresh, &count);
    s.value = count ? "[" + std::to_string(count) + "]" : "[]";
    // XMFDescriptor has already matched as the common array type, so these casts only settle the
    // element type. An array type without a line here leaves kind empty and ends up as "?".
    if (As<XMFUint8Descriptor>(d)) s.kind = "u8[]";
    if (As<XMFUint16Descriptor>(d)) s.kind = "u16[]";
    if (As<XMFUint32Descriptor>(d)) s.kind = "u32[]";
    if (As<XMFInt32Descriptor>(d)) s.kind = "i32[]";
    if (As<XMFStringDescriptor>(d)) s.kind = "str[]";
    if (As<XMFCtrDescriptor>(d)) s.kind = "ref[]:" + SubTypeName(d);
    if (s.kind.empty()) s.kind = "?";
  } else {
    // No table row uses this kind, so a descriptor type that Describe doesn't know fails the
    // comparison of kinds and does not pass unnoticed.
    s.kind = "?";
  }
  return s;
}

// True when the field has a "Schema" attribute group whose "FromVersion" is exactly the text "2".
// A missing group, attribute or value counts as false, and so would a "3". The value is tested for
// null first because std::string can't be built from a null pointer.
bool HasSchemaFromVersion2(const XFieldDescriptor* d) {
  const XBase::AttributeGroup* g = d->FindAttributeGroup("Schema");
  if (!g) return false;
  const XBase::Attribute* a = XBase::FindAttribute(g, "FromVersion");
  return a && a->value && std::string(a->value) == "2";
}

}  // namespace

// Checks each table row in two stages, first the class record and then its fields one by one. A
// failed ASSERT leaves the whole test function, so the classes after it go unchecked in that run,
// while a failed EXPECT lets the loop go on.
TEST(DataContainers, ClassRecordsFieldsAndDefaultsMatchTheFormats) {
  for (const ExpectedClass& c : Classes()) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.cls, nullptr);
    auto* cls = dynamic_cast<XContainerClass*>(c.cls);
    ASSERT_NE(cls, nullptr) << "not a container class";
    EXPECT_STREQ(cls->GetName(), c.name);
    // Compares the ids themselves, not their addresses, whereas the base class below is compared
    // by the identity of its record.
    EXPECT_EQ(*cls->GetClassId(), *c.id);
    EXPECT_EQ(XBase::GetMemberVersion(cls), 2);
    EXPECT_EQ(cls->GetBaseClass(), c.base);
    EXPECT_TRUE(cls->IsInitialized());
    EXPECT_TRUE(cls->IsRegistered());

    // Created by class id, every member at its default.
    ZelIUnknown* made = ZelCreateInstance(*c.id);
    ASSERT_NE(made, nullptr);
    // Holding the object in a ZelPtr frees it at the end of the iteration, also when one of the
    // later ASSERT lines returns early.
    ZelPtr<XContainer> fresh(static_cast<XContainer*>(made));
    EXPECT_EQ(fresh->GetClass(), c.cls);

    // Number of fields that come before the class's own in the full list. Own field i is then
    // expected at inherited + i: UserId of XCustomDraw, its second field, is at inherited + 1.
    const uint32_t inherited = static_cast<XContainerClass*>(c.base)->GetTotalFieldCount();
    // These two counts are ASSERTs because the loop below indexes the descriptors by the table's
    // size. With a wrong count it would ask for fields that don't exist or compare shifted pairs.
    ASSERT_EQ(cls->GetFieldCount(), c.fields.size());
    ASSERT_EQ(cls->GetTotalFieldCount(), inherited + c.fields.size()) << "own fields follow the base's";
    for (uint32_t i = 0; i < c.fields.size(); ++i) {
      const ExpectedField& f = c.fields[i];
      const XFieldDescriptor* d = cls->GetFieldDescriptor(inherited + i);
      SCOPED_TRACE(f.name);
      ASSERT_NE(d, nullptr);
      EXPECT_STREQ(d->GetName(), f.name);
      // GetIndex counts within the declaring class, so it is compared with i and not with
      // inherited + i.
      EXPECT_EQ(d->GetIndex(), i);
      // Looking up the name must lead to this same descriptor; a base class field of the same name
      // that was found first would show here.
      EXPECT_EQ(cls->FindFieldByName(f.name), d);
      const Seen seen = Describe(d, fresh);
      EXPECT_EQ(seen.kind, f.kind);
      EXPECT_EQ(seen.value, f.value) << "value of a new object";
      // Arrays carry no descriptor default, so for them the value of the new object is the only
      // thing compared.
      if (seen.descriptorDefault != "-") {
        EXPECT_EQ(seen.descriptorDefault, f.value) << "descriptor default";
      }
      EXPECT_EQ(HasSchemaFromVersion2(d), f.fromVersion2);
      // The mask is turned into a bool before the comparison, since the flag's own bit need not
      // equal 1.
      EXPECT_EQ((d->GetFlags() & kXFieldNotStreamed) != 0, f.runTimeOnly);
      EXPECT_EQ(d->FindAttributeGroup("Obsolete"), nullptr);
    }
  }
}

// Compares each record's name list with the expected one as a whole, so an extra, missing or
// swapped member fails, then ties the positions to the C++ constants.
TEST(DataContainers, EnumerationRecordsNameTheirMembersInValueOrder) {
  struct Case {
    const XSubTypeRecord* record;
    const char* name;
    std::vector<std::string> members;
  };
  const Case cases[] = {
      {&g_TeamControlEnum,
       "TeamControl",
       {"kUser", "kCPUCharacter1", "kCPUCharacter2", "kCPUCharacter3", "kCPUCharacter4", "kCPUCharacter5",
        "kTeamController_Num"}},
      {&g_AffiliationEnum,
       "Affiliation",
       {"kAffiliation_None", "kAffiliation_Dark", "kAffiliation_Light", "kAffiliation_Num"}},
      {&g_eVunkClassEnum, "eVunkClass", {"kSoldier", "kScout", "kScientist", "kHeavy", "kNumClasses"}},
      {&g_LandRefTypeEnum,
       "LandRefType",
       {"kLandRefType_ElectRand", "kLandRefType_QuickRand", "kLandRefType_FixedRand",
        "kLandRefType_ImageFile", "kLandRefType_ImageMask", "kLandRefType_Fortified"}},
      {&g_GameDifficultyEnum,
       "GameDifficultyEnum",
       {"kGamePro", "kGameIntermediate", "kGameBeginner", "kNumGameDifficulties"}},
      {&g_CheatEnum,
       "CheatEnum",
       {"kNoCheats", "kCheatLandscape001", "kCheatLandscape002", "kCheatLandscape003", "kCheatLandscape004",
        "kCheatLandscape005", "kCheatLandscape006", "kCheatLandscape007", "kCheatLandscape008",
        "kCheatLandscape009", "kCheatLandscape010", "kCheatLandscape011", "kCheatLandscape012",
        "kCheatChallengeSoak", "kNumCheatsPlusOne"}},
      {&g_UIReturnScreenEnum,
       "UIReturnScreen",
       {"kSplashScreen", "kMainMenu", "kQuickGame", "kPlayGame", "kWifi", "kChallenge", "kTutorialReturn",
        "kPlayerReview", "kUpsellScreen", "kSurvival", "kWarZone", "kAsyncScreen", "kNextChallenge"}},
      {&g_LogicTypeEnum,
       "LogicType",
       {"kLogicTypeTurn", "kLogicTypeTutorial", "kLogicTypeChallenge", "kLogicTypeFireingRange",
        "kLogicTypeSurvival", "kLogicTypeWarZone"}},
      {&g_CardsGameTypeEnum,
       "CardsGameType",
       {"kCardsGameType_None", "kCardsGameType_Random", "kCardsGameType_PlayerCards"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.record->name, c.name);
    std::vector<std::string> members;
    // The name list ends with a null entry and has no separate count. The test of n itself covers
    // a record without any list, which then compares as empty.
    for (const char* const* n = c.record->valueNames; n && *n; ++n) members.push_back(*n);
    EXPECT_EQ(members, c.members);
  }
  // The C++ values are the positions.
  EXPECT_EQ(kTeamController_Num, 6u);
  // A member's value is its zero-based place in the list, so the fifth name, kNumClasses, is 4. In
  // the cheat list kNoCheats takes 0, the twelve landscapes 1 to 12 and kCheatChallengeSoak 13,
  // which leaves 14 for kNumCheatsPlusOne. A member added in the middle of the C++ enumeration
  // shifts these numbers and fails here.
  EXPECT_EQ(kNumClasses, 4u);
  EXPECT_EQ(kLandRefType_Fortified, 5u);
  EXPECT_EQ(kCheatLandscape012, 12u);
  EXPECT_EQ(kNumCheatsPlusOne, 14u);
  EXPECT_EQ(kNextChallenge, 12u);
  EXPECT_EQ(kLogicTypeWarZone, 5u);
  EXPECT_EQ(kCardsGameType_PlayerCards, 2u);
}

TEST(DataContainers, EnumerationFieldsPrintMemberNames) {
  auto game = Make<GameData>();
  // A value other than the default 0, so the text printed must come from this object's field.
  game->SetLogicType(kLogicTypeSurvival);
  XContainerClass* cls = game->GetContainerClass();
  // The stream keeps writing to the sink through a pointer, so the sink is declared first and
  // therefore destroyed last.
  VunksTest::MemorySink sink;
  XTextStream out(&sink);
  cls->FindFieldByName("LogicType")->WriteFieldText(out, game);
  // Looks for part of the name, which leaves the surrounding format free, but a plain number such
  // as "4" would not pass.
  EXPECT_THAT(std::string(sink.text), ::testing::HasSubstr("Survival"));
}

TEST(DataContainers, ReferenceSettersCountReferences) {
  auto team = Make<TeamData>();
  RankData* rank = static_cast<RankData*>(ZelCreateInstance(CLSID_RankData));
  // This reference and the one the setter takes make up the 2 expected below, so creation itself
  // contributes none. Without it the team would be the sole owner from the start.
  rank->AddRef();  // the test's own reference
  team->SetDeathMatchRank(rank);
  EXPECT_EQ(rank->GetRefCount(), 2u);

  // Setting the record a field already holds keeps it alive.
  rank->Release();  // the team's is the only reference left
  // The count is 1 at this point. A setter that released the old record before adding a reference
  // to the new one would bring it to 0 and destroy the record it is about to store.
  team->SetDeathMatchRank(team->GetDeathMatchRank());
  ASSERT_EQ(team->GetDeathMatchRank(), rank);
  // Equal pointers alone would not show that the record is still alive, so it is written through
  // one pointer and read back through the field.
  rank->SetGamesWon(7);
  EXPECT_EQ(team->GetDeathMatchRank()->GetGamesWon(), 7u);

  // Replacing and clearing release the old record.
  const uint32_t liveBefore = RankData::StaticClass()->GetInstanceCount();
  // This drops the last reference, so rank points to a destroyed object from here on and must not
  // be used again.
  team->SetDeathMatchRank(nullptr);
  EXPECT_EQ(RankData::StaticClass()->GetInstanceCount(), liveBefore - 1);
  EXPECT_EQ(team->GetDeathMatchRank(), nullptr);
}

// Counts are compared with a baseline taken at the start, so instances that other code keeps alive
// don't disturb the result.
TEST(DataContainers, DestroyingAGraphReleasesEveryRecord) {
  const uint32_t teams = TeamData::StaticClass()->GetInstanceCount();
  const uint32_t ranks = RankData::StaticClass()->GetInstanceCount();
  {
    // The inner block sets the lifetime: when it ends, save lets go of its teams, and these in
    // turn of their ranks, before the final counts are read.
    auto save = Make<SaveGameData>();
    for (int i = 0; i < 2; ++i) {
      auto team = Make<TeamData>();
      // The temporary pointer from Make lets go at the end of this statement, and team at the end
      // of the iteration. After that the record is held by the team's field and the team by the
      // array.
      team->SetTotalMatchRank(Make<RankData>());
      // The append works on an untyped array field found by its offset in the container, which
      // DataFieldOffset derives from the object and the address of its member.
      ZelAppendMFCtr(save, DataFieldOffset(save, &save->m_Team), team);
    }
    EXPECT_EQ(TeamData::StaticClass()->GetInstanceCount(), teams + 2);
    EXPECT_EQ(RankData::StaticClass()->GetInstanceCount(), ranks + 2);
    EXPECT_EQ(DataElement<TeamData>(save->m_Team, 1)->GetTotalMatchRank()->GetClass(),
              RankData::StaticClass());
    // Two teams were added, so index 2 is one past the end and must give null. The next check uses
    // index 0, which does exist, so there the null comes from the class mismatch.
    EXPECT_EQ(DataElement<TeamData>(save->m_Team, 2), nullptr);
    EXPECT_EQ(DataElement<SchemeData>(save->m_Team, 0), nullptr) << "element of another class";
  }
  EXPECT_EQ(TeamData::StaticClass()->GetInstanceCount(), teams);
  EXPECT_EQ(RankData::StaticClass()->GetInstanceCount(), ranks);
}

TEST(DataContainers, CloneCopiesEveryFieldAndSharesRecords) {
  auto land = Make<LandRefData>();
  auto title = Make<StringName>();
  title->SetName(XString("Land.Title.3"));
  // The values set here differ from the defaults, for example FortX 140 against 9999 and NumMines
  // 9 against 0, so a copy that merely left a field at its default would be found.
  land->SetTitle(title);
  land->SetLandscapeType(kLandRefType_ImageFile);
  land->SetLandscapeFile(XString("Beach"));
  land->SetWaterLevel(-12);
  land->SetFortX(140);
  land->SetNumMines(9);
  ZelPtr<XContainer> copy(land->Clone());
  ASSERT_NE(copy.Get(), nullptr);
  // Differences follows references and compares contents, so it would also accept a separate but
  // equal title. That is why the sharing is checked by pointer afterwards.
  EXPECT_THAT(Differences(land, copy), ::testing::IsEmpty());
  auto* c = static_cast<LandRefData*>(copy.Get());
  EXPECT_EQ(c->GetTitle(), title.Get()) << "a shallow copy shares the title";
  EXPECT_EQ(c->GetWaterLevel(), -12);
  EXPECT_EQ(c->GetLandscapeType(), kLandRefType_ImageFile);
  // The comparison finds a changed field by its path.
  c->SetFortY(3);
  // FortY is now 3 in the copy and still 9999 in the original. The path starts empty at the top
  // level, so the entry is the bare field name, and ElementsAre demands that it is the only one.
  EXPECT_THAT(Differences(land, copy), ::testing::ElementsAre("FortY"));
}

TEST(DataContainers, ReferenceFieldsRefuseContainersOfAnotherClass) {
  // Through the descriptor (copies, editors): the setter thunk checks the class.
  auto team = Make<TeamData>();
  auto name = Make<StringName>();
  // The lookup returns the general descriptor type. The static_cast relies on DeathMatchRank being
  // a container reference, as the class table above requires.
  auto* d = static_cast<XSFCtrDescriptor*>(team->GetContainerClass()->FindFieldByName("DeathMatchRank"));
  d->SetValue(team, name);
  // The field was null before the call, so null here means that the StringName was not stored.
  EXPECT_EQ(team->GetDeathMatchRank(), nullptr);

  // From data: a stream may put any container into the field; the getter does not hand it
  // out as a RankData.
  GraphTapeOut out;
  auto source = Make<TeamData>();
  source->SetDeathMatchRank(Make<RankData>());
  // Results below zero mean failure, so the checks accept any value from 0 up.
  ASSERT_GE(source->Write(&out), 0);
  for (TapeItem& item : out.tape)
    if (item.kind == "obj" && item.name == "DeathMatchRank") {
      const auto* id = reinterpret_cast<const uint8_t*>(&CLSID_StringName);
      // GraphTapeOut stores the class id as raw bytes and GraphTapeIn copies them back to choose
      // the class it creates. Overwriting them makes the reader create a StringName in this field.
      item.bytes.assign(id, id + sizeof(_ZELGUID));
    }
  // The StringName's own fields replace the RankData's on the tape.
  Tape patched;
  for (size_t i = 0; i < out.tape.size(); ++i) {
    patched.push_back(out.tape[i]);
    if (out.tape[i].kind == "obj" && out.tape[i].name == "DeathMatchRank") {
      // Write is called directly and not through WriteObject, so this tape holds the StringName's
      // contents without an "obj" item of its own. That item was already copied to patched, with
      // the changed id.
      GraphTapeOut inner;
      ASSERT_GE(Make<StringName>()->Write(&inner), 0);
      patched.insert(patched.end(), inner.tape.begin(), inner.tape.end());
      // Drops ten items after the "obj" item: with that one at index 20, items 21 to 30 go and,
      // after the loop's own ++i, copying resumes at 31. The 6 has to follow the number of
      // RankData fields. A leftover counter would be at the front when TotalMatchRank is read, and
      // ReadObject fails if the front item is not an "obj" of the expected name.
      i += 4 + 6;  // the RankData's tag, three header bytes and six counters
    }
  }
  GraphTapeIn in(patched);
  auto read = Make<TeamData>();
  // Reading is expected to succeed although the class is wrong: the mismatch is no stream error
  // and shows only in the getter's null.
  ASSERT_GE(read->Read(&in), 0);
  EXPECT_EQ(read->GetDeathMatchRank(), nullptr);
}
