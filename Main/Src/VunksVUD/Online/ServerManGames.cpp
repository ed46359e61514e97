// ServerMan's operations of the asynchronous games: the games lists, the turns and their meta
// data, the end of a game (operations 1 to 4, 8, 9, 11, 17 and 19), the starts that bypass the
// ring, and the records' getters.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/TurnRequests.h"
#include "XBase/XLog.h"

namespace {

using Record = ServerMan::QueuedOperation;

// The tag a turn blob begins with, "ALL " read as a little-endian u32.
constexpr uint32_t kTurnBlobTag = 0x204C4C41;
// Byte offset of the size within a blob's header. The field is a u32, so it fills bytes 12 to 15
// and a complete header takes at least 16 bytes.
constexpr int32_t kTurnBlobSizeOffset = 12;

template <typename T>
T* Pointer(int64_t value) {
  // Undoes Value(): a record keeps addresses as int64_t, and the step through intptr_t makes the
  // integer pointer-sized before the cast.
  return reinterpret_cast<T*>(static_cast<intptr_t>(value));
}
int64_t Value(const void* pointer) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(pointer)); }

// Copies the bytes instead of casting the pointer, so the blob needs no alignment. The value comes
// out in the machine's own byte order, which has to be little-endian for kTurnBlobTag to match.
uint32_t ReadU32(const uint8_t* bytes) {
  uint32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The blob's total size from its header.
int32_t BlobSize(const uint8_t* blob) { return static_cast<int32_t>(ReadU32(blob + kTurnBlobSizeOffset)); }

// The functions from here to SendRequestGameMeta share one signature so that they fit the
// SendFunction table, which is why some leave the server argument unnamed.
void SendCurrentGames(ServerMan&, const Record& op) { SendGetCurrentGames(op.callback); }
void SendPreviousGames(ServerMan&, const Record& op) { SendGetPreviousGames(op.callback); }
void SendRequestTurnData(ServerMan&, const Record& op) {
  // The game id was widened from int32_t when the operation was made, so narrowing it back loses
  // nothing.
  SendGetTurnData(static_cast<int32_t>(op.first), op.callback);
}

// The record holds the game, the blob and "winning,turnno".
void SendSendTurnData(ServerMan&, const Record& op) {
  const uint8_t* blob = Pointer<const uint8_t>(op.second);
  int winning = 0, turnNumber = 0;
  // Both numbers must parse or nothing is sent: "1,12" gives winning 1 and turn number 12. The
  // format has to stay in step with the one ServerMan::SendTurnData writes.
  if (!blob || std::sscanf(op.text.c_str(), "%d,%d", &winning, &turnNumber) != 2) return;
  ::SendTurnData(static_cast<int32_t>(op.first), DefaultTurnStatistics(), blob, BlobSize(blob), kGamesDataVersion,
                 winning, turnNumber);
}

void SendEndGameOperation(ServerMan&, const Record& op) {
  const int32_t game = static_cast<int32_t>(op.first);
  // The text carries the winner, and an empty one selects the request that names none.
  if (op.text.empty())
    ::SendEndGame(game);
  else
    ::SendEndGameWinner(game, op.text.c_str());
}
void SendCompleteGame(ServerMan&, const Record& op) { SendEndGameComplete(static_cast<int32_t>(op.first)); }
void SendRetireFromGame(ServerMan&, const Record& op) { SendEndGameRetire(static_cast<int32_t>(op.first)); }

// The record holds the game, the data and its length as text.
void SendSendTurnMeta(ServerMan&, const Record& op) {
  int length = 0;
  if (std::sscanf(op.text.c_str(), "%d", &length) != 1) return;
  ::SendTurnMeta(static_cast<int32_t>(op.first), Pointer<const uint8_t>(op.second), length);
}

// With ServerMan's own callback, which applies the game's result.
void SendRequestGameMeta(ServerMan& server, const Record& op) {
  const int32_t game = static_cast<int32_t>(op.first);
  ::SendGetTurnMeta(game, server.MakeGameMetaCallback(game));
}

}  // namespace

// Sets only the entries for the games operations and leaves the others as they were. The table
// must reach the highest index used here, and a new games operation needs its entry added.
void ServerMan::FillGamesOperations(SendFunction* table) {
  table[kOpCurrentGames] = &SendCurrentGames;
  table[kOpPreviousGames] = &SendPreviousGames;
  table[kOpRequestTurnData] = &SendRequestTurnData;
  table[kOpSendTurnData] = &SendSendTurnData;
  table[kOpEndGame] = &SendEndGameOperation;
  table[kOpCompleteGame] = &SendCompleteGame;
  table[kOpRetireFromGame] = &SendRetireFromGame;
  table[kOpSendTurnMeta] = &SendSendTurnMeta;
  table[kOpRequestGameMeta] = &SendRequestGameMeta;
}

// ---- Operations 1 to 4, 8, 9, 11, 17 and 19 --------------------------------------------------------

bool ServerMan::RequestCurrentGames(const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpCurrentGames, 0, 0, nullptr, callback);
}

bool ServerMan::RequestPreviousGames(const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpPreviousGames, 0, 0, nullptr, callback);
}

bool ServerMan::RequestTurnData(int32_t gameId, const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpRequestTurnData, gameId, 0, nullptr, callback);
}

// The blob must have 16 readable bytes, because its tag and size are read before the size is
// checked. The record receives the blob's address and no length; SendSendTurnData takes the size
// from the header again when the operation is sent.
bool ServerMan::SendTurnData(int32_t gameId, const uint8_t* blob, int32_t winning, int32_t turnNumber) {
  if (!blob || ReadU32(blob) != kTurnBlobTag) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ServerMan: a turn that is not a turn blob is not sent\n");
    return false;
  }
  const int32_t size = BlobSize(blob);
  // The size must cover at least the header up to and including the size field, 12 + 4 = 16 bytes.
  // A stored value with its top bit set turns negative in BlobSize and fails here too.
  if (size < kTurnBlobSizeOffset + 4 || size > kMaxTurnBytes) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ServerMan: a turn blob of %d bytes is not sent\n", size);
    return false;
  }
  // Reached only by a blob that passed both checks. Without a current match this step is skipped
  // and the turn still goes on.
  if (IAsyncMatch* match = GetAsyncMatch()) match->SetSentBlobSize(static_cast<uint32_t>(size));
  // Two int32_t values take at most 11 characters each, so with the comma and the terminator 24
  // bytes are enough.
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "%d,%d", winning, turnNumber);
  return SendOrQueue(kOpSendTurnData, gameId, Value(blob), numbers, ZelPtr<FrontEndCallback>());
}

bool ServerMan::EndGame(int32_t gameId, const char* winner) {
  return SendOrQueue(kOpEndGame, gameId, 0, winner ? winner : "", ZelPtr<FrontEndCallback>());
}

bool ServerMan::CompleteGame(int32_t gameId) {
  return SendOrQueue(kOpCompleteGame, gameId, 0, nullptr, ZelPtr<FrontEndCallback>());
}

bool ServerMan::RetireFromGame(int32_t gameId) {
  const bool retired = SendOrQueue(kOpRetireFromGame, gameId, 0, nullptr, ZelPtr<FrontEndCallback>());
  // The game's result follows the retirement, whether it went now or waits in the ring.
  const bool asked = RequestGameMeta(gameId);
  // Both calls have already run, so a failed retirement does not hold back the request for the
  // result. False therefore means that at least one of the two failed, not that neither was
  // accepted.
  return retired && asked;
}

// The length travels as text beside the data's address, and SendSendTurnMeta parses it back, so 40
// becomes "40" and then 40 again.
bool ServerMan::SendTurnMeta(int32_t gameId, const uint8_t* data, int32_t length) {
  char number[16];
  std::snprintf(number, sizeof number, "%d", length);
  return SendOrQueue(kOpSendTurnMeta, gameId, Value(data), number, ZelPtr<FrontEndCallback>());
}

// Passes an empty callback because SendRequestGameMeta ignores the record's own and has the server
// make one for this game.
bool ServerMan::RequestGameMeta(int32_t gameId) {
  return SendOrQueue(kOpRequestGameMeta, gameId, 0, nullptr, ZelPtr<FrontEndCallback>());
}

// ---- The starts ------------------------------------------------------------------------------------

void ServerMan::StartRankedGame(int32_t theme, const ZelPtr<FrontEndCallback>& callback) {
  ::SendStartRankedGame(theme, callback);
}

// A null or empty opponent starts a friendly game without a named one. Nothing is returned, so the
// caller learns of the outcome only through the callback.
void ServerMan::StartFriendlyGame(int32_t theme, const char* opponent, const ZelPtr<FrontEndCallback>& callback) {
  if (opponent && opponent[0] != '\0')
    ::SendStartFriendlyGameWith(theme, opponent, callback);
  else
    ::SendStartFriendlyGame(theme, callback);
}

void ServerMan::ConfirmGame(int32_t gameId, const ZelPtr<FrontEndCallback>& callback) {
  ::SendConfirmGame(gameId, callback);
}

// ---- The records -----------------------------------------------------------------------------------

bool ServerMan::GetCurrentGames(const CurrentGamesList** out) const { return ::GetCurrentGamesReply(out); }
// Like the other getters here, it reads no member of ServerMan: the reply is held outside the
// class, and the result tells whether out may be used.
bool ServerMan::GetPreviousGames(const PreviousGamesList** out) const { return ::GetPreviousGamesReply(out); }
bool ServerMan::GetStartedGame(const StartGameRecord** out) const { return ::GetStartGameReply(out); }
bool ServerMan::GetTurnData(const TurnDataRecord** out) const { return ::GetTurnDataReply(out); }
int32_t ServerMan::GetTurnDataResult() const { return ::GetTurnRequestResult(); }
