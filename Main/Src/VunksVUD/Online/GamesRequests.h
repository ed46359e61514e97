// The user's asynchronous games on the web service: the lists of current and previous games,
// starting or confirming a game and ending one (all on the request channel). ServerMan sends
// them as its operations; the match helper and the online screens read the records. A fresh
// list of current games also updates the known-games list, whose new-turn flag the main menu
// shows. Every reply is read with the bounded reply reader and cut to its record's fields.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

constexpr int32_t kGameGuidBytes = 37;        // 36 characters and a zero
constexpr int32_t kGameShortTextBytes = 21;   // at most 20 characters
constexpr int32_t kGameUserNameBytes = 125;   // at most 124 characters
constexpr int32_t kGameBlockBytes = 336;      // the game's match summary
constexpr int32_t kMaxListedGames = 30;
// The data version of the asynchronous games, sent as "version".
constexpr int32_t kGamesDataVersion = 20;

struct CurrentGameEntry {
  int32_t gameId = 0;
  int32_t numberA = 0;               // the game's type: 0 ranked, 1 friendly
  int32_t numberB = 0;               // 0 once the game is in its final turn
  int32_t numberC = 0;
  char player1Guid[kGameGuidBytes] = {};  // team 0
  char player2Guid[kGameGuidBytes] = {};  // team 1; empty while the game waits for a player
  int32_t numberD = 0;               // the turns sent
  char turnGuid[kGameGuidBytes] = {};     // the player to move
  char gameText[kGameShortTextBytes] = {};
  char player1Text[kGameShortTextBytes] = {};
  char player2Text[kGameShortTextBytes] = {};
  char furtherGuid[kGameGuidBytes] = {};  // the leading player
  char player1Name[kGameUserNameBytes] = {};
  char player2Name[kGameUserNameBytes] = {};
  int32_t numberE = 0;               // seconds to the game's deadline
  uint8_t player1Avatar[3] = {};
  uint8_t player2Avatar[3] = {};
  int32_t player1Number = 0;
  int32_t player2Number = 0;
  uint8_t block[kGameBlockBytes] = {};    // min(L, 336) bytes of the reply's block, the rest zero
};

struct CurrentGamesList {
  int32_t count = 0;  // 0 to 30
  CurrentGameEntry entries[kMaxListedGames];
};

struct PreviousGameEntry {
  int32_t gameId = 0;
  int32_t numberA = 0;               // the game's type
  int32_t turns = 0;
  int64_t number64 = 0;              // the end time, seconds since 1970
  char player1Guid[kGameGuidBytes] = {};  // the winner (empty for a draw)
  char player2Guid[kGameGuidBytes] = {};  // the opponent
  char userName[kGameUserNameBytes] = {}; // the opponent's name
  uint8_t avatar[3] = {};
  int32_t numberB = 0;
  uint8_t block[kGameBlockBytes] = {};
};

struct PreviousGamesList {
  int32_t count = 0;
  PreviousGameEntry entries[kMaxListedGames];
};

// The reply to a start: the game id (negative: no game; -2: the user plays too many games), the
// second number, and the flag (1 when the user joined a waiting game as player 2).
struct StartGameRecord {
  int32_t gameId = 0;
  int32_t secondNumber = 0;
  uint8_t flag = 0;
};

// The game ids on the user's turn at the last fetch (0 ends the list) and the new-turn flag.
struct KnownGamesList {
  int32_t ids[kMaxListedGames] = {};
  uint8_t newTurn = 0;
};

// Channel requests (types 0, 1, 10, 9, 20 and 22). They start at once: the caller sees to it
// that the link is free (ServerMan's operations do).
void SendGetCurrentGames(const ZelPtr<FrontEndCallback>& callback);
void SendGetPreviousGames(const ZelPtr<FrontEndCallback>& callback);
// The starts take the callback first; signed out they send nothing and end with result 2.
void SendStartRankedGame(int32_t theme, const ZelPtr<FrontEndCallback>& callback);
void SendStartFriendlyGameWith(int32_t theme, const char* opponentGuid, const ZelPtr<FrontEndCallback>& callback);
void SendStartFriendlyGame(int32_t theme, const ZelPtr<FrontEndCallback>& callback);
void SendConfirmGame(int32_t gameId, const ZelPtr<FrontEndCallback>& callback);
void SendEndGameWinner(int32_t gameId, const char* winnerGuid);
void SendEndGame(int32_t gameId);
void SendEndGameComplete(int32_t gameId);
void SendEndGameRetire(int32_t gameId);

// The records once their status word is 4 (else null and false).
bool GetCurrentGamesReply(const CurrentGamesList** out);
bool GetPreviousGamesReply(const PreviousGamesList** out);
bool GetStartGameReply(const StartGameRecord** out);

// The new-turn flag: since it was last cleared, a game came to the user's turn that was not on
// the user's turn at the previous fetch.
bool HasNewTurnInGamesList();
void ClearNewTurnFlag();
const KnownGamesList& GetKnownGames();
// Clears the known-games list and the new-turn flag (signing in and out).
void ClearKnownGames();

// The number of cards played in the match, while a cards manager exists (it installs the source
// and removes it; null for none). The end-game reply logs it as a usage event.
using PlayedCardsSource = uint32_t (*)();
void SetPlayedCardsSource(PlayedCardsSource source);

// Back to the start (program exit and tests): every record and the known games cleared.
void ResetGamesRequests();

// The reply parsers (exposed for the tests and the fuzz target); they take the reply (null and
// 0 when empty).
namespace GamesReplies {
void CurrentGames(const uint8_t* text, int32_t length);
void PreviousGames(const uint8_t* text, int32_t length);
void StartGame(const uint8_t* text, int32_t length);
void EndGame(const uint8_t* text, int32_t length);
// The new-turn rule over a list, as the current-games handler applies it.
void DetectNewTurn(const CurrentGamesList& list);
CurrentGamesList& EditCurrentGames();
PreviousGamesList& EditPreviousGames();
StartGameRecord& EditStartGame();
}  // namespace GamesReplies
