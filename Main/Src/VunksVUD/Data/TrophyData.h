// The player's statistics: counters, per-challenge and per-war-zone times, online counters
// and the ranking table.
#pragma once
#include "VunksVUD/Data/DataFields.h"

// Holds the statistics as plain values behind simple getters and setters, with the lists as public
// array fields. The setters store what they are given: they neither add, clamp nor compare, so a
// caller that counts has to read the old value, add to it and write it back. InitClass describes
// the same members to the engine, so a member added, removed or retyped here needs the matching
// change there.
class TrophyData : public XContainer {
  ZEL_DECLARE_CLASS(TrophyData, XContainerClass)

 public:
  uint8_t GetuTotalKills() const { return m_uTotalKills; }
  // The counter is one byte wide, so the caller has to watch the range: 255 is the highest value
  // it holds, and 256 passed in arrives as 0.
  void SetuTotalKills(uint8_t value) { m_uTotalKills = value; }
  uint8_t GetuKillThisTurn() const { return m_uKillThisTurn; }
  // This has the same one-byte range. Nothing in the class returns it to 0, so code that counts by
  // turn has to do that through this setter.
  void SetuKillThisTurn(uint8_t value) { m_uKillThisTurn = value; }
  uint32_t GetuChallengesCompleted() const { return m_uChallengesCompleted; }
  void SetuChallengesCompleted(uint32_t value) { m_uChallengesCompleted = value; }
  uint32_t GetuWarzonesCompleted() const { return m_uWarzonesCompleted; }
  void SetuWarzonesCompleted(uint32_t value) { m_uWarzonesCompleted = value; }
  uint32_t GetuTotalDamageDealt() const { return m_uTotalDamageDealt; }
  void SetuTotalDamageDealt(uint32_t value) { m_uTotalDamageDealt = value; }
  uint32_t GetuTotalDamageReceived() const { return m_uTotalDamageReceived; }
  void SetuTotalDamageReceived(uint32_t value) { m_uTotalDamageReceived = value; }
  uint32_t GetuTotalNonGrenadesUsed() const { return m_uTotalNonGrenadesUsed; }
  void SetuTotalNonGrenadesUsed(uint32_t value) { m_uTotalNonGrenadesUsed = value; }
  uint32_t GetuTotalNonProdUsed() const { return m_uTotalNonProdUsed; }
  void SetuTotalNonProdUsed(uint32_t value) { m_uTotalNonProdUsed = value; }
  uint32_t GetuTotalNonBazookaUsed() const { return m_uTotalNonBazookaUsed; }
  void SetuTotalNonBazookaUsed(uint32_t value) { m_uTotalNonBazookaUsed = value; }
  uint32_t GetuTotalWaterKills() const { return m_uTotalWaterKills; }
  void SetuTotalWaterKills(uint32_t value) { m_uTotalWaterKills = value; }
  uint32_t GetuSheepDeployed() const { return m_uSheepDeployed; }
  void SetuSheepDeployed(uint32_t value) { m_uSheepDeployed = value; }
  uint32_t GetuFireWeaponsUsed() const { return m_uFireWeaponsUsed; }
  void SetuFireWeaponsUsed(uint32_t value) { m_uFireWeaponsUsed = value; }
  uint32_t GetuNinjaRopesUsed() const { return m_uNinjaRopesUsed; }
  void SetuNinjaRopesUsed(uint32_t value) { m_uNinjaRopesUsed = value; }
  uint32_t GetuCashSpent() const { return m_uCashSpent; }
  void SetuCashSpent(uint32_t value) { m_uCashSpent = value; }
  uint32_t GetuWeaponUtilitiesUsedLo() const { return m_uWeaponUtilitiesUsedLo; }
  // Low and high word are set by separate calls, so a 64-bit value has to be split first. For
  // example 0x100000002 is stored as 2 here and 1 in the high word.
  void SetuWeaponUtilitiesUsedLo(uint32_t value) { m_uWeaponUtilitiesUsedLo = value; }
  uint32_t GetuWeaponUtilitiesUsedHi() const { return m_uWeaponUtilitiesUsedHi; }
  void SetuWeaponUtilitiesUsedHi(uint32_t value) { m_uWeaponUtilitiesUsedHi = value; }

  // Array fields. They change only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<int32_t> m_ChallengeTimes;  // time per challenge
  XMField<int32_t> m_WarZoneTimes;    // time per war zone
  // The four online arrays are independent fields; nothing in the class gives them a common
  // length, so an index valid in one has to be checked against the others.
  XMField<int32_t> m_OnlineGamesPlayed;
  XMField<int32_t> m_OnlineGamesWon;
  XMField<int32_t> m_OnlineKills;
  XMField<int32_t> m_OnlineDamage;
  // The five ranking arrays likewise each have a length of their own, and code that adds or
  // removes an entry has to treat them together if it reads them by a common index.
  XMField<XString> m_RankingTableNPID;  // ranking table: player ids
  XMField<uint32_t> m_RankingTableSize;
  XMField<uint32_t> m_RankingTablePosition;
  XMField<uint16_t> m_RankingTableSlot;
  XMField<uint16_t> m_RankingTableRefreshGames;  // games until a ranking refresh

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint8_t m_uTotalKills = 0;
  uint8_t m_uKillThisTurn = 0;
  uint32_t m_uChallengesCompleted = 0;
  uint32_t m_uWarzonesCompleted = 0;
  uint32_t m_uTotalDamageDealt = 0;
  uint32_t m_uTotalDamageReceived = 0;
  uint32_t m_uTotalNonGrenadesUsed = 0;
  uint32_t m_uTotalNonProdUsed = 0;
  uint32_t m_uTotalNonBazookaUsed = 0;
  uint32_t m_uTotalWaterKills = 0;  // kills by drowning
  uint32_t m_uSheepDeployed = 0;
  uint32_t m_uFireWeaponsUsed = 0;
  uint32_t m_uNinjaRopesUsed = 0;
  uint32_t m_uCashSpent = 0;
  // To join the words, widen the high one to 64 bits before shifting it left by 32; shifting a
  // 32-bit value by 32 is undefined in C++.
  uint32_t m_uWeaponUtilitiesUsedLo = 0;  // low word of the weapons-and-utilities-used record
  uint32_t m_uWeaponUtilitiesUsedHi = 0;  // high word of the same record
};
