// The first byte of a GameReplyFuzz input: which reply parser of the asynchronous games reads
// the rest (taken modulo the count). The fuzz target and its seed program share it.
#pragma once
#include <cstdint>

enum GameReplyParser : uint8_t {
  kCurrentGames,
  kPreviousGames,
  kStartGame,
  kTurnFetch,
  kGameMeta,
  kGameReplyParserCount,
};

// The second byte's bits. kEmptyFirst: the records and the known games are cleared before the
// parse. kLongTurn (turn fetch only): the reply is stretched with filler bytes to a turn of
// 1,048,575 + (variant & 3) bytes, so the limit of the largest turn is crossed without inputs
// of a megabyte.
constexpr uint8_t kEmptyFirst = 0x80;
constexpr uint8_t kLongTurn = 0x40;

// The user the fuzz target signs in as (the seeds name it as the player to move).
constexpr const char* kGameFuzzUserGuid = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";
