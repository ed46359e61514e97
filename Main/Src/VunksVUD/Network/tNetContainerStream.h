// The network game's container stream: the data containers a mirror carries to the other
// players as the container stream's records, and a peer's block read back. Its classes are
// registered in the order every machine uses: GameData, TeamData, SchemeData, StringName,
// WeaponSchemeData, RankData, TrophyData, then LandRefData, which every game set-up references
// (so a GameData record begins with 00 and a TeamData record with 01). A block from another machine is read only within its length, must be
// exactly one record, and only of the class the caller expects; anything else is refused
// with a log line and no container.
#pragma once
#include <cstdint>

#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/NetStreamImpl.h"
#include "VunksVUD/Data/TeamData.h"
#include "XBase/ZelGuid.h"
#include "XBase/ZelPtr.h"

class tNetContainerStream {
 public:
  // Registers the eight classes (the engine's classes must be initialised).
  tNetContainerStream();
  tNetContainerStream(const tNetContainerStream&) = delete;
  tNetContainerStream& operator=(const tNetContainerStream&) = delete;

  // The container's record; null (length 0) when it cannot be streamed. Valid until the next
  // Write.
  const uint8_t* Write(XContainer* container, uint32_t& length);
  // A game set-up from a peer's block, or null.
  ZelPtr<GameData> ReadGameData(const uint8_t* block, uint32_t length);
  // A player's team from a peer's block, or null.
  ZelPtr<TeamData> ReadTeamData(const uint8_t* block, uint32_t length);
  // A container of the class with that id from the block, or null.
  ZelPtr<XContainer> Read(const uint8_t* block, uint32_t length, const _ZELGUID& expected);

  NetStreamImpl& GetStream() { return m_Stream; }

 private:
  NetStreamImpl m_Stream;
};
