// Game counters of a team, one record per kind of match.
#pragma once
#include "VunksVUD/Data/DataFields.h"

// Holds six unsigned counters that start at zero and are reached through plain accessors. The
// setters store what they are given and do not compare counters with one another, so keeping wins
// within games played is up to the caller.
class RankData : public XContainer {
  ZEL_DECLARE_CLASS(RankData, XContainerClass)

 public:
  uint32_t GetRankPoints() const { return m_RankPoints; }
  void SetRankPoints(uint32_t value) { m_RankPoints = value; }
  uint32_t GetGamesPlayed() const { return m_GamesPlayed; }
  void SetGamesPlayed(uint32_t value) { m_GamesPlayed = value; }
  uint32_t GetGamesWon() const { return m_GamesWon; }
  void SetGamesWon(uint32_t value) { m_GamesWon = value; }
  uint32_t GetGamesDrawn() const { return m_GamesDrawn; }
  void SetGamesDrawn(uint32_t value) { m_GamesDrawn = value; }
  uint32_t GetVunksKilled() const { return m_VunksKilled; }
  void SetVunksKilled(uint32_t value) { m_VunksKilled = value; }
  uint32_t GetVunksLost() const { return m_VunksLost; }
  void SetVunksLost(uint32_t value) { m_VunksLost = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  // Listed in the order of the records in InitClass; a counter added here is not visited by
  // archives and streams until it is described there.
  uint32_t m_RankPoints = 0;
  uint32_t m_GamesPlayed = 0;
  uint32_t m_GamesWon = 0;
  uint32_t m_GamesDrawn = 0;
  uint32_t m_VunksKilled = 0;
  uint32_t m_VunksLost = 0;
};
