// A save graph with every kind of field set to something other than its default: two teams
// with rank records, two schemes with weapon entries, statistics, cards and options.
#pragma once
#include <vector>

#include "DataContainerSupport.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"

namespace DataTest {

// A text with one number in it.
inline XString Numbered(const char* format, uint32_t n) {
  // The format must hold exactly one %u, because n is its only argument.
  XString s;
  s.Format(format, n);
  return s;
}

// Sizes the array through one Edit call, then copies the values in order; an empty vector gives a
// count of zero and copies nothing. When the values come as a named vector, its element type must
// be exactly the field's, since T is deduced from both arguments: a field of uint16_t needs a
// vector of uint16_t.
template <class T>
void Fill(XMField<T>& field, const std::vector<T>& values) {
  T* elements = field.Edit(static_cast<uint32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) elements[i] = values[i];
}

// The field is named by its byte offset within owner, so it has to be a member of that same
// object. Callers pass temporaries such as MakeTeam(n), which drop their reference at the end of
// the statement, so the graph relies on the field holding a reference of its own.
inline void Append(XContainer* owner, XMField<XContainer*>& field, XContainer* element) {
  ZelAppendMFCtr(owner, DataFieldOffset(owner, &field), element);
}

// Gives the six fields six consecutive numbers, so two fields read in each other's place show up
// as a difference. Base 110 gives 110 points, 111 games played and 112 won.
inline ZelPtr<RankData> MakeRank(uint32_t base) {
  auto r = Make<RankData>();
  r->SetRankPoints(base);
  r->SetGamesPlayed(base + 1);
  r->SetGamesWon(base + 2);
  r->SetGamesDrawn(base + 3);
  r->SetVunksKilled(base + 4);
  r->SetVunksLost(base + 5);
  return r;
}

// Sets every field of team t from the number n.
inline void FillTeam(TeamData* t, uint32_t n) {
  t->SetTeamName(Numbered("Team %u", n));
  t->SetTeamNameId(Numbered("Team.Name.%u", n));
  Fill<XString>(t->m_VunkNames, {XString("Ada"), XString("Bert"), XString("Cleo"), Numbered("Dex%u", n)});
  Fill<uint32_t>(t->m_VunkClasses, {kSoldier, kScout, kScientist, kHeavy});
  // The bases lie 100 apart between the rank kinds and 10 apart between teams, so no number
  // repeats among the ranks of teams 0 to 9. Team 10 would start at 200, which is already the
  // total-match base of team 0.
  t->SetDeathMatchRank(MakeRank(10 * n + 100));
  t->SetTotalMatchRank(MakeRank(10 * n + 200));
  t->SetNetworkRank(MakeRank(10 * n + 300));
  t->SetNetworkFriendlyRank(MakeRank(10 * n + 400));
  t->SetGraveStone(XString("Cross"));
  t->SetsSpeechBank(XString("Pirate"));
  t->SetsSpeechBankPackage(XString("SpeechPack2"));
  t->SetControl(kCPUCharacter3);
  t->SetPlayerID(n + 7);
  t->SetVunksHealth(150);
  t->SetArtilleryMode(true);
  t->SetCurrentChallenge(5);
  // Needs more than 32 bits: for n = 0, a path that cut it to 32 bits would give back 3.
  t->SetChallengesCompleted(0x100000003ull + n);
  t->SetCurrentWarZone(2);
  // Bits are set at both ends of the 64-bit value, so losing either half changes it.
  t->SetWarZoneCompleted(0xF000000000000001ull);
  t->SetVictoryDance(XString("Moonwalk"));
  t->SetFort(XString("Castle"));
  t->SetAlliedGroup(2);
  t->SetHelmet(3);
  t->SetSkinColour(XString("Pink"));
  t->SetHat(XString("Fez"));
  t->SetGlasses(XString("Monocle"));
  t->SetMoustache(XString("Walrus"));
  t->SetCurrentTutorial(1);
  t->SetAffiliation(kAffiliation_Light);
  t->SetNumVunks(4);
  t->SetDefaultTeam(true);
}

inline ZelPtr<TeamData> MakeTeam(uint32_t n) {
  auto t = Make<TeamData>();
  FillTeam(t, n);
  return t;
}

// Adds 50 containers to a graph: the scheme, its name record and 48 weapon entries. Only the name,
// the turn delays and the round time depend on n; the rest is the same in every scheme.
inline ZelPtr<SchemeData> MakeScheme(uint32_t n) {
  auto s = Make<SchemeData>();
  // The name record is needed even where a test does not look at it, since the container stream
  // refuses to write a scheme without one.
  auto name = Make<StringName>();
  name->SetName(Numbered("Scheme.Name.%u", n));
  name->SetTranslatable(true);
  s->SetSchemeName(name);
  for (uint32_t id = 0; id < 48; ++id) {
    auto w = Make<WeaponSchemeData>();
    // Entry 0 has the largest 32-bit value; the others take the last decimal digit of their id, so
    // 10, 20, 30 and 40 hold zero.
    w->SetAmmo(id == 0 ? 0xFFFFFFFFu : id % 10);
    w->SetTurnDelay(id % 3 + n);
    // Multiples of a quarter are exact in a float (id 47 gives 11.75), so they can be compared
    // without a tolerance after a round trip.
    w->SetChanceInCrateWeight(0.25f * static_cast<float>(id));
    Append(s, s->m_WeaponData, w);
  }
  s->SetSchemeHelp(XString("Scheme.Help"));
  s->SetSchemeHelpNet(XString("Scheme.Help.Net"));
  s->SetHotSeatTime(5.0f);
  s->SetRoundTime(600.0f + static_cast<float>(n));
  s->SetTurnTime(45.5f);
  s->SetRetreatTime(3.0f);
  s->SetMineDetonateTime(3);
  s->SetHealthPerVunk(200);
  s->SetRoundsToWin(2);
  s->SetTurnsToSuddenDeath(12);
  s->SetReadOnly(true);
  s->SetCratesPerTurn(3);
  s->SetWeaponCrateChancePC(40);
  s->SetUtilityCrateChancePC(30);
  s->SetHealthCrateChancePC(20);
  s->SetHealthInCrates(50);
  s->SetGameType(1);
  s->SetLockedLevel(9);
  s->SetArtilleryMode(true);
  s->SetDudMines(false);
  s->SetDestructibleLand(false);
  s->SetFallDamage(false);
  s->SetRandomWeapons(true);
  s->SetMagnetsOnLand(1);
  s->SetSentryGunsOnLand(2);
  s->SetNumberOfMines(8);
  s->SetNumberOfDrums(0);
  return s;
}

inline ZelPtr<TrophyData> MakeTrophies() {
  auto t = Make<TrophyData>();
  t->SetuTotalKills(200);
  t->SetuKillThisTurn(3);
  t->SetuChallengesCompleted(11);
  t->SetuWarzonesCompleted(4);
  t->SetuTotalDamageDealt(123456);
  t->SetuTotalDamageReceived(65432);
  t->SetuTotalNonGrenadesUsed(1);
  t->SetuTotalNonProdUsed(2);
  t->SetuTotalNonBazookaUsed(3);
  t->SetuTotalWaterKills(4);
  t->SetuSheepDeployed(5);
  t->SetuFireWeaponsUsed(6);
  t->SetuNinjaRopesUsed(7);
  t->SetuCashSpent(8);
  t->SetuWeaponUtilitiesUsedLo(0xDEADBEEF);
  t->SetuWeaponUtilitiesUsedHi(0x0000FFFF);
  std::vector<int32_t> times(33);
  // One negative entry, then 1000 to 32000 in steps of 1000, so a lost sign or a shifted index is
  // visible.
  for (int32_t i = 0; i < 33; ++i) times[i] = i == 0 ? -1 : i * 1000;
  Fill(t->m_ChallengeTimes, times);
  Fill(t->m_WarZoneTimes, std::vector<int32_t>(33, 77));
  Fill<int32_t>(t->m_OnlineGamesPlayed, {1, 2, 3, 4});
  Fill<int32_t>(t->m_OnlineGamesWon, {0, 1, 0, 1});
  Fill<int32_t>(t->m_OnlineKills, {9, 8, 7, 6});
  Fill<int32_t>(t->m_OnlineDamage, {-5, 500, 5000, 50000});
  // The empty text sits between filled ones: it must keep its own place, or p3 would slide into
  // slot 1.
  Fill<XString>(t->m_RankingTableNPID, {XString("p1"), XString(""), XString("p3"), XString("p4")});
  Fill<uint32_t>(t->m_RankingTableSize, {10, 20, 30, 40});
  Fill<uint32_t>(t->m_RankingTablePosition, {1, 2, 3, 0xFFFFFFFF});
  // 65535 uses all 16 bits and would come back as -1 from a signed read.
  Fill<uint16_t>(t->m_RankingTableSlot, {0, 1, 2, 65535});
  Fill<uint16_t>(t->m_RankingTableRefreshGames, {5, 5, 5, 5});
  return t;
}

// Builds the full graph of 112 containers: the save, two teams of 5 (each with four ranks), two
// schemes of 50 and the statistics record. The tests change single fields of a new copy, so each
// call builds new records and shares none with an earlier one.
inline ZelPtr<SaveGameData> MakeSave() {
  auto save = Make<SaveGameData>();
  for (uint32_t n = 0; n < 2; ++n) Append(save, save->m_Team, MakeTeam(n));
  for (uint32_t n = 0; n < 2; ++n) Append(save, save->m_Scheme, MakeScheme(n));
  // A save without this record cannot be written to the container stream, which treats a null
  // reference as a failure.
  save->SetCurrentTrophyData(MakeTrophies());
  save->SetCurrentSchemeIndex(1);
  save->SetCurrentTeamIndex(1);
  std::vector<uint16_t> deck(47);
  // Runs from 0 to 138 in steps of 3, so each entry is different and differs from its index,
  // except the first.
  for (uint16_t i = 0; i < 47; ++i) deck[i] = static_cast<uint16_t>(i * 3);
  Fill(save->m_PlayersDeck, deck);
  std::vector<uint8_t> crates(36);
  for (uint8_t i = 0; i < 36; ++i) crates[i] = i % 2;
  Fill(save->m_CoinCrateCollected, crates);
  save->SetSfxVolume(0.75f);
  save->SetMusicVolume(0.125f);
  save->SetnChallengesCompleted(12);
  save->SetnUnlockToDo(2);
  save->SetnLockFlags1(0x80000001);
  save->SetnLockFlags2(0x00010000);
  save->SetnLockFlags3(0xFFFFFFFF);
  save->SetCoins(1234);
  save->SetLanguageId(3);
  save->SetbHudEnabled(false);
  save->SetbVibrate(true);
  save->SetbMusic(false);
  save->SetbSFX(false);
  save->SetbShowHints(false);
  return save;
}

}  // namespace DataTest
