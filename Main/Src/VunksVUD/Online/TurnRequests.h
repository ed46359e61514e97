// The turns of the user's asynchronous games on the web service: sending a finished turn with
// its statistics, fetching the opponent's turn, and sending or fetching a game's meta data (the
// match summary and the result), all on the request channel, each followed where the service
// wants one by its acknowledgement. The turn is the match helper's blob and the summary the
// match's: here both are opaque bytes, kept within their records.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

// The largest turn the client sends or keeps (a turn that changed much land, with its pad
// entries, passes the older 65,536 bytes).
constexpr int32_t kMaxTurnBytes = 1048576;

struct TurnDataRecord {
  int32_t gameNumber = 0;
  uint8_t buffer[kMaxTurnBytes] = {};
  int32_t length = 0;  // 0 after a failed fetch
};

// The game's meta data: the 336-byte summary, then the result's numbers and the players' GUIDs.
constexpr int32_t kMetaBlockBytes = 508;
constexpr int32_t kMetaSummaryBytes = 336;
constexpr int32_t kMetaCodeOffset = 336;
constexpr int32_t kMetaFriendlyOffset = 340;
constexpr int32_t kMetaTurnsOffset = 344;
constexpr int32_t kMetaWinnerOffset = 348;
constexpr int32_t kMetaPlayer1GuidOffset = 352;
constexpr int32_t kMetaPlayer2GuidOffset = 389;
constexpr int32_t kMetaGuidBytes = 37;
// The summary's two halves of 168 bytes, player 1's first; what the game's result reads of a
// half: the team's name id (38 bytes, to its zero byte or its end) and the Vunks it killed and
// lost (u32 each).
constexpr int32_t kSummaryHalfBytes = 168;
constexpr int32_t kSummaryTeamNameIdOffset = 116;
constexpr int32_t kSummaryTeamNameIdBytes = 38;
constexpr int32_t kSummaryVunksKilledOffset = 156;
constexpr int32_t kSummaryVunksLostOffset = 160;

// The statistics of a turn, in the order the service reads them.
constexpr int32_t kTurnStatisticCount = 48;
struct TurnStatistics {
  int32_t values[kTurnStatisticCount] = {};
};
// The keys of the statistics in order, and whether each is sent as an unsigned byte.
const char* TurnStatisticKey(int32_t index);
bool IsByteTurnStatistic(int32_t index);
// Every statistic 0 but the weapon slots' ids "w1id" ... "w8id", 0 to 7.
TurnStatistics DefaultTurnStatistics();

// Channel requests (types 11 to 14, 27 and 30). They start at once: the caller sees to it that
// the link is free. The caller keeps blob and data alive until the request has ended.
void SendTurnData(int32_t gameId, const TurnStatistics& statistics, const uint8_t* blob, int32_t length,
                  int32_t dataVersion, int32_t winning, int32_t turnNumber);
void SendTurnAck(int32_t gameId);
void SendGetTurnData(int32_t gameId, const ZelPtr<FrontEndCallback>& callback);
void SendTurnGetAck(int32_t gameId);
// Only while no turn request runs and the last one did not fail; otherwise nothing.
void SendTurnMeta(int32_t gameId, const uint8_t* data, int32_t length);
void SendGetTurnMeta(int32_t gameId, const ZelPtr<FrontEndCallback>& callback);

// The fetched turn once the turn requests have ended and succeeded.
bool GetTurnDataReply(const TurnDataRecord** out);
// 0 while a turn request runs, else its result (1 success, 2 refused, 3 the request failed).
int32_t GetTurnRequestResult();
// The meta block once its request has ended.
bool GetTurnMetaReply(const uint8_t** out);

// Back to the start (program exit and tests).
void ResetTurnRequests();

// The reply handlers (exposed for the tests and the fuzz target); they take the reply (null and
// 0 when empty).
namespace TurnReplies {
void SendTurn(const uint8_t* text, int32_t length);
void GetTurn(const uint8_t* text, int32_t length);
void SendMeta(const uint8_t* text, int32_t length);
void GetMeta(const uint8_t* text, int32_t length);
TurnDataRecord& EditTurnData();
uint8_t* EditMetaBlock();
}  // namespace TurnReplies
