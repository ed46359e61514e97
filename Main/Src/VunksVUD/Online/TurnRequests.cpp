/*
 * Sends a game's turns and their summaries to the web service and fetches them back, over the
 * single request channel. A sender opens a request through Begin, adds its parameters and the
 * account's GUID and sends it; the reply later reaches the TurnReplies handler of that type. The
 * handlers fill one shared turn record and one shared summary block, or mark the request refused.
 * A kept or fetched turn is acknowledged from inside its handler, so the exchange spans two
 * requests. The Get...Reply functions hand out the shared storage once the channel's status words
 * say it is ready.
 */
#include "VunksVUD/Online/TurnRequests.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "XBase/XLog.h"

namespace {

constexpr const char* kTurnDataPath = "/duzuz3/turnData.php";

// The position in this table is the index into TurnStatistics::values, so both must keep the same
// order. The first 24 keys are single statistics; from "w1id" on, each weapon slot has three keys,
// and slot n (from 0) starts at 24 + 3 * n.
constexpr const char* kStatisticKeys[kTurnStatisticCount] = {
    "unat", "drow", "exph", "codo", "drje", "drpa", "seki", "hecr", "mine", "coin", "purc", "retu",
    "wrcl", "toki", "frki", "dmgd", "fdmg", "wadm", "fidm", "podm", "wrcr", "crde", "wpid", "utid",
    "w1id", "w1dm", "w1ht", "w2id", "w2dm", "w2ht", "w3id", "w3dm", "w3ht", "w4id", "w4dm", "w4ht",
    "w5id", "w5dm", "w5ht", "w6id", "w6dm", "w6ht", "w7id", "w7dm", "w7ht", "w8id", "w8dm", "w8ht",
};
// The weapon slots' statistics begin here, three to a slot.
constexpr int32_t kFirstWeaponStatistic = 24;

TurnDataRecord g_TurnData;
uint8_t g_MetaBlock[kMetaBlockBytes] = {};

void Log(ZelLogKind level, const char* what) { ZelLogPrint(kZelLogUnit, level, "TurnRequests: %s\n", what); }

bool g_HandlersInstalled = false;

// Runs on the first request instead of at start-up. The acknowledgement types get no handler here.
void InstallHandlers() {
  if (g_HandlersInstalled) return;
  g_HandlersInstalled = true;
  SetChannelReplyHandler(kRequestSendTurn, &TurnReplies::SendTurn);
  SetChannelReplyHandler(kRequestGetTurn, &TurnReplies::GetTurn);
  SetChannelReplyHandler(kRequestSendMeta, &TurnReplies::SendMeta);
  SetChannelReplyHandler(kRequestGetMeta, &TurnReplies::GetMeta);
}

// The request is always enciphered; only the reply's deciphering varies. A null callback leaves
// the one the channel already holds in place, which the acknowledgements rely on.
DDHTTPRequest* Begin(int32_t type, int32_t method, bool decipherReply, const ZelPtr<FrontEndCallback>* callback) {
  InstallHandlers();
  return BeginChannelRequest(type, kTurnDataPath, method, true, decipherReply, callback);
}

const char* UserGuid() { return GetChannelAccount().Guid; }

// Ends the turn request in flight as refused.
void Refuse() { SetChannelResult(kChannelRefused); }

}  // namespace

const char* TurnStatisticKey(int32_t index) {
  return index >= 0 && index < kTurnStatisticCount ? kStatisticKeys[index] : "";
}

bool IsByteTurnStatistic(int32_t index) { return index == 2 || index == 3 || index == 4 || index == 5 || index == 11; }

TurnStatistics DefaultTurnStatistics() {
  TurnStatistics statistics;
  // Each weapon slot's first statistic defaults to the slot's own number: "w1id" at index 24
  // becomes 0, and "w8id" at index 45 becomes 7.
  for (int32_t slot = 0; slot < 8; ++slot) statistics.values[kFirstWeaponStatistic + 3 * slot] = slot;
  return statistics;
}

// ---- Requests ------------------------------------------------------------------------------------

void SendTurnData(int32_t gameId, const TurnStatistics& statistics, const uint8_t* blob, int32_t length,
                  int32_t dataVersion, int32_t winning, int32_t turnNumber) {
  // The refusal below does not pass through Begin, so the handlers are installed here as well; on
  // the normal path the second call returns at once.
  InstallHandlers();
  // A turn the service could never hand back is not sent.
  if (!blob || length < 1 || length > kMaxTurnBytes) {
    Log(kZelLogWarning, "a turn without bytes or above the largest turn is not sent");
    RefuseChannelRequest(kRequestSendTurn, nullptr);
    return;
  }
  DDHTTPRequest* request = Begin(kRequestSendTurn, kMethodPostData, true, nullptr);
  if (!request) return;
  request->AddProperty("game", gameId);
  request->AddProperty("type", "send");
  request->AddProperty("guid", UserGuid());
  for (int32_t i = 0; i < kTurnStatisticCount; ++i) {
    const int32_t value = statistics.values[i];
    // Byte statistics keep only their low eight bits: 300 is sent as 44 and -1 as 255.
    request->AddProperty(kStatisticKeys[i], IsByteTurnStatistic(i) ? static_cast<int32_t>(static_cast<uint8_t>(value)) : value);
  }
  request->AddProperty("version", dataVersion);
  request->AddProperty("winning", winning);
  request->AddProperty("turnno", turnNumber);
  // "coins" is left out when there is no game data or save. The unsigned count is capped before
  // the cast, so 3000000000 goes out as 2147483647 and not as a negative number.
  const CommonGameData* common = CommonGameData::GetInstance();
  if (const SaveGameData* save = common ? common->ReadSaveGameData() : nullptr)
    request->AddProperty("coins", static_cast<int32_t>(std::min<uint32_t>(save->GetCoins(), INT32_MAX)));
  AddSignInToken(request);
  request->SetSendData(blob, length);
  SendChannelRequest();
}

void SendTurnAck(int32_t gameId) {
  DDHTTPRequest* request = Begin(kRequestAckSentTurn, kMethodPostForm, true, nullptr);
  if (!request) return;
  request->AddProperty("game", gameId);
  request->AddProperty("ack", "send");
  request->AddProperty("guid", UserGuid());
  request->AddProperty("version", kGamesDataVersion);
  AddSignInToken(request);
  SendChannelRequest();
}

void SendGetTurnData(int32_t gameId, const ZelPtr<FrontEndCallback>& callback) {
  // The reply is the raw turn.
  DDHTTPRequest* request = Begin(kRequestGetTurn, kMethodPostForm, false, &callback);
  if (!request) return;
  request->AddProperty("guid", UserGuid());
  request->AddProperty("game", gameId);
  request->AddProperty("type", "get");
  AddSignInToken(request);
  SendChannelRequest();
}

void SendTurnGetAck(int32_t gameId) {
  // No callback is passed, so the one given to SendGetTurnData stays held and runs when this
  // acknowledgement ends, not when the turn arrives.
  DDHTTPRequest* request = Begin(kRequestAckReceivedTurn, kMethodPostForm, true, nullptr);
  if (!request) return;
  request->AddProperty("guid", UserGuid());
  request->AddProperty("game", gameId);
  request->AddProperty("ack", "get");
  AddSignInToken(request);
  SendChannelRequest();
}

void SendTurnMeta(int32_t gameId, const uint8_t* data, int32_t length) {
  const ChannelStatusWords& words = GetChannelStatusWords();
  // The summary is dropped silently while a turn request is in flight or after one ended with
  // result 2 or 3; results 0 and 1 let it through.
  if (words.turnDataState == kChannelSent || words.turnDataResult > kChannelSucceeded) return;
  DDHTTPRequest* request = Begin(kRequestSendMeta, kMethodPostData, true, nullptr);
  if (!request) return;
  request->AddProperty("game", gameId);
  request->AddProperty("type", "send_meta");
  request->AddProperty("guid", UserGuid());
  AddSignInToken(request);
  request->SetSendData(data, data ? std::max(length, 0) : 0);
  SendChannelRequest();
}

void SendGetTurnMeta(int32_t gameId, const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = Begin(kRequestGetMeta, kMethodPostForm, true, &callback);
  if (!request) return;
  request->AddProperty("game", gameId);
  request->AddProperty("type", "get_meta");
  request->AddProperty("guid", UserGuid());
  AddSignInToken(request);
  SendChannelRequest();
}

bool GetTurnDataReply(const TurnDataRecord** out) {
  const ChannelStatusWords& words = GetChannelStatusWords();
  // A failed request also ends in the done state, so the result must be checked too. The pointer
  // is to the shared record, which the next fetched reply overwrites.
  const bool ready = words.turnDataState == kChannelDone && words.turnDataResult == kChannelSucceeded;
  if (out) *out = ready ? &g_TurnData : nullptr;
  return ready;
}

int32_t GetTurnRequestResult() {
  const ChannelStatusWords& words = GetChannelStatusWords();
  // The words start at 0, so 0 is also the answer before any turn request.
  return words.turnDataState == kChannelSent ? kChannelRunning : words.turnDataResult;
}

bool GetTurnMetaReply(const uint8_t** out) {
  // Only the state is tested. GetMeta zeroes the block before parsing, so a refused reply shows
  // zeros and not an earlier game's summary.
  const bool ready = GetChannelStatusWords().metaData == kChannelDone;
  if (out) *out = ready ? g_MetaBlock : nullptr;
  return ready;
}

void ResetTurnRequests() {
  g_TurnData.gameNumber = 0;
  g_TurnData.length = 0;
  std::memset(g_TurnData.buffer, 0, sizeof g_TurnData.buffer);
  std::memset(g_MetaBlock, 0, sizeof g_MetaBlock);
}

// ---- The reply handlers --------------------------------------------------------------------------

namespace TurnReplies {

// "<game>^": a positive game is the turn the service kept, acknowledged at once (the channel
// stays busy); 0 or less is a refusal, and so is an empty reply, which says nothing was kept.
void SendTurn(const uint8_t* text, int32_t length) {
  const int32_t game = text && length > 0 ? ReplyReader(text, length).Number() : 0;
  if (game <= 0) {
    Refuse();
    return;
  }
  // Starting the acknowledgement closes the request that owns text, so nothing may read text after
  // this call.
  SendTurnAck(game);
}

// "<game>^<turn>" and a final byte. Only a whole turn is one: an empty reply, a negative game,
// no turn after the separator or a turn above the largest fail, and the record then holds none.
void GetTurn(const uint8_t* text, int32_t length) {
  TurnDataRecord& record = g_TurnData;
  // Cleared first, so that each refusal below leaves a record without a turn.
  record.length = 0;
  ReplyReader reader(text, text ? length : 0);
  bool separated = false;
  const int32_t game = reader.AtEnd() ? -1 : reader.Number(&separated);
  record.gameNumber = game;
  // The last byte is not part of the turn: "57^" with 100 turn bytes and the final byte leaves 101
  // after the cursor, giving 100. Without a separator the cursor stays put, so a bare "57" would
  // give 1; hence the test of separated.
  const int32_t turnLength = reader.Remaining() - 1;
  if (game < 0 || !separated || turnLength < 1) {
    Refuse();
    return;
  }
  if (turnLength > kMaxTurnBytes) {
    Log(kZelLogWarning, "a fetched turn above the largest turn is dropped");
    Refuse();
    return;
  }
  // Bytes past the new length may still hold an older, longer turn; readers must go by length.
  std::memcpy(record.buffer, reader.Here(), static_cast<size_t>(turnLength));
  record.length = turnLength;
  // The text goes with the request the acknowledgement replaces: everything is read by now.
  SendTurnGetAck(game);
}

// "0" when the summary was kept; an empty reply or a negative code fails.
void SendMeta(const uint8_t* text, int32_t length) {
  if (!text || length < 1 || ReplyReader(text, length).Number() < 0) Refuse();
}

// "code^friendly^turns^<guid 1>^<name 1>" zero "winner^<guid 2>^<name 2>" zero "L^<summary>":
// the summary (at most 336 bytes) and the numbers and GUIDs the result reads. An empty reply,
// a negative code or a reply cut short fails and leaves the block zero.
void GetMeta(const uint8_t* text, int32_t length) {
  // Fields are gathered in this local block and published by the last copy, so a reply that fails
  // halfway leaves nothing of itself behind.
  uint8_t block[kMetaBlockBytes] = {};
  std::memset(g_MetaBlock, 0, sizeof g_MetaBlock);
  ReplyReader reader(text, text ? length : 0);
  auto number = [&reader](int32_t& out) {
    bool separated = false;
    if (reader.AtEnd()) return false;
    out = reader.Number(&separated);
    return separated;
  };
  auto guid = [&reader](uint8_t* out) {
    // The field has room for one character more than is accepted, so an overlong GUID is noticed
    // and refused instead of being cut.
    char field[kMetaGuidBytes + 1] = {};
    if (reader.AtEnd() || !reader.Field(field, sizeof field)) return false;
    const size_t n = std::strlen(field);
    if (n > static_cast<size_t>(kMetaGuidBytes - 1)) return false;
    std::memcpy(out, field, n);
    return true;
  };
  // Names are not kept, but must be read to bring the cursor to the next field.
  auto name = [&reader] {
    char ignored[kGameUserNameBytes] = {};
    return !reader.AtEnd() && reader.FreeText(ignored, sizeof ignored);
  };
  int32_t code = -1, friendly = 0, turns = 0, winner = 0, blockLength = 0;
  // The order of these calls is the order of the reply's fields, as they share one cursor; the
  // first failure stops the chain.
  const bool read = number(code) && code >= 0 && number(friendly) && number(turns) &&
                    guid(block + kMetaPlayer1GuidOffset) && name() && number(winner) &&
                    guid(block + kMetaPlayer2GuidOffset) && name() && number(blockLength);
  if (!read) {
    Refuse();
    return;
  }
  // The stated length is not taken at its word: 400 with 350 bytes left keeps 336, 200 with 120
  // left keeps 120, and a negative one keeps none.
  const int32_t kept = std::min({std::max(blockLength, 0), reader.Remaining(), kMetaSummaryBytes});
  std::memcpy(block, reader.Here(), static_cast<size_t>(kept));
  std::memcpy(block + kMetaCodeOffset, &code, sizeof code);
  std::memcpy(block + kMetaFriendlyOffset, &friendly, sizeof friendly);
  std::memcpy(block + kMetaTurnsOffset, &turns, sizeof turns);
  std::memcpy(block + kMetaWinnerOffset, &winner, sizeof winner);
  std::memcpy(g_MetaBlock, block, sizeof block);
}

TurnDataRecord& EditTurnData() { return g_TurnData; }
uint8_t* EditMetaBlock() { return g_MetaBlock; }

}  // namespace TurnReplies
