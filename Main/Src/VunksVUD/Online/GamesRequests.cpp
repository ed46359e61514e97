/*
 * Builds the requests that list, start and end games on the web channel, and parses their replies
 * into one file-wide record per kind. A send function begins a request, adds its fields and sends
 * it; the handlers installed before the first request fill the records when replies arrive. The
 * reply getters hand out a record only while the channel's status word for it says done. Each
 * current-games reply is also compared with the ids remembered from the one before, which raises
 * the new-turn flag.
 */
#include "VunksVUD/Online/GamesRequests.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "XBase/XLog.h"

namespace {

// Both list requests use this path and are told apart by their "type" field.
constexpr const char* kGetGamesPath = "/duzuz3/getGames.php";
constexpr const char* kStartGamePath = "/duzuz3/startGame.php";
constexpr const char* kEndGamePath = "/duzuz3/endGame.php";
// The revision of the previous-games reply the client reads.
constexpr int32_t kPreviousGamesRevision = 2;

// One copy of each reply. The getters return pointers into these, so a later reply or a reset
// changes what a held pointer shows.
CurrentGamesList g_CurrentGames;
PreviousGamesList g_PreviousGames;
StartGameRecord g_StartGame;
// Carried from one current-games reply to the next; the ids end at the first 0.
KnownGamesList g_KnownGames;
// While null, the end of a game logs nothing.
PlayedCardsSource g_PlayedCards = nullptr;

bool g_HandlersInstalled = false;

// Called on the way into each request, so no separate setup call is needed; the flag makes repeats
// cheap. ResetGamesRequests leaves the flag and the handlers in place.
void InstallHandlers() {
  if (g_HandlersInstalled) return;
  g_HandlersInstalled = true;
  SetChannelReplyHandler(kRequestCurrentGames, &GamesReplies::CurrentGames);
  SetChannelReplyHandler(kRequestPreviousGames, &GamesReplies::PreviousGames);
  SetChannelReplyHandler(kRequestStartGame, &GamesReplies::StartGame);
  SetChannelReplyHandler(kRequestEndGame, &GamesReplies::EndGame);
}

// A form POST, enciphered both ways.
DDHTTPRequest* Begin(int32_t type, const char* endpoint, const ZelPtr<FrontEndCallback>* callback) {
  InstallHandlers();
  return BeginChannelRequest(type, endpoint, kMethodPostForm, true, true, callback);
}

const char* UserGuid() { return GetChannelAccount().Guid; }

// The four starts: the request still in flight is abandoned with its caller told; signed out
// nothing is sent and the request ends with result 2. Null when nothing is to be sent.
DDHTTPRequest* BeginStart(const ZelPtr<FrontEndCallback>& callback) {
  // Comes before the sign-in check, so even a start that is then refused ends the request in
  // flight.
  AbandonChannelRequest();
  InstallHandlers();
  if (!GetChannelAccount().Valid) {
    RefuseChannelRequest(kRequestStartGame, &callback);
    return nullptr;
  }
  DDHTTPRequest* request = Begin(kRequestStartGame, kStartGamePath, &callback);
  if (request) request->AddProperty("guid", UserGuid());
  return request;
}

// Passes no callback, so the caller is not told how the request ended.
void SendEnd(int32_t type, int32_t gameId, const char* winner, const char* flagName) {
  DDHTTPRequest* request = Begin(type, kEndGamePath, nullptr);
  if (!request) return;
  request->AddProperty("game", gameId);
  // A null winner omits the field, while an empty string still sends it.
  if (winner) request->AddProperty("winner", winner);
  if (flagName) request->AddProperty(flagName, 1);
  request->AddProperty("guid", UserGuid());
  AddSignInToken(request);
  SendChannelRequest();
}

// ---- Reading a list ------------------------------------------------------------------------------

// The field readers of an entry: each false when the list ends there (the text ran out, a
// separator is missing, a field is longer than its record keeps).
bool ReadNumber(ReplyReader& reader, int32_t& out) {
  // The value counts only when a separator follows it: "42^7" gives 42, then fails at the 7. On
  // failure out keeps its old value.
  if (reader.AtEnd()) return false;
  bool separated = false;
  const int32_t value = reader.Number(&separated);
  if (!separated) return false;
  out = value;
  return true;
}

bool ReadByte(ReplyReader& reader, uint8_t& out) {
  int32_t value = 0;
  if (!ReadNumber(reader, value)) return false;
  // Keeps the low eight bits, so 300 is stored as 44.
  out = static_cast<uint8_t>(value);
  return true;
}

// A text field of at most maxLength characters into out (maxLength + 1 bytes).
bool ReadText(ReplyReader& reader, char* out, int32_t maxLength) {
  // Large enough as long as maxLength does not exceed kGameUserNameBytes.
  char field[kGameUserNameBytes + 2] = {};
  // The size passed leaves room for one character more than allowed plus the zero byte. With a
  // limit of 10 that is 12 bytes, so an 11-character field shows up as too long and is refused by
  // the length test instead of being cut to fit.
  if (reader.AtEnd() || !reader.Field(field, maxLength + 2)) return false;
  const size_t length = std::strlen(field);
  if (length > static_cast<size_t>(maxLength)) return false;
  std::memcpy(out, field, length + 1);
  return true;
}

// The limit is one less than the record's array, because ReadText also writes the zero byte.
bool ReadGuid(ReplyReader& reader, char* out) { return ReadText(reader, out, kGameGuidBytes - 1); }
bool ReadShortText(ReplyReader& reader, char* out) { return ReadText(reader, out, kGameShortTextBytes - 1); }

// A user name up to its zero byte (separators included), 124 characters kept; false when the
// text ends before the zero byte.
bool ReadName(ReplyReader& reader, char* out) {
  if (reader.AtEnd()) return false;
  return reader.FreeText(out, kGameUserNameBytes);
}

// More lenient than ReadNumber: a field without digits gives 0 and a value out of range becomes
// the nearest 64-bit limit, and neither ends the list.
bool ReadInt64(ReplyReader& reader, int64_t& out) {
  char field[32] = {};
  if (reader.AtEnd() || !reader.Field(field, sizeof field)) return false;
  errno = 0;
  const long long value = std::strtoll(field, nullptr, 10);
  out = static_cast<int64_t>(value);
  return true;
}

// Skips by building a new reader further on. The clamp keeps it inside the text: -5 moves nothing,
// and 500 with 120 bytes left moves 120.
void Advance(ReplyReader& reader, int32_t bytes) {
  bytes = std::clamp(bytes, 0, reader.Remaining());
  reader = ReplyReader(reader.Here() + bytes, reader.Remaining() - bytes);
}

// The block length and the block: min(L, 336) bytes kept in block (zero-filled first) and the
// whole block skipped, then on past the entry's closing "^". A length beyond the text that is
// left stops the copy and the skip at the end of the text, where the entry then ends.
bool ReadBlock(ReplyReader& reader, uint8_t* block) {
  std::memset(block, 0, kGameBlockBytes);
  int32_t length = 0;
  if (!ReadNumber(reader, length)) return false;
  // A negative length counts as 0. A length of 400 with 1000 bytes left copies 336 and skips 400;
  // a length of 5000 with 200 left copies and skips 200.
  const int32_t present = std::clamp(length, 0, reader.Remaining());
  std::memcpy(block, reader.Here(), static_cast<size_t>(std::min(present, kGameBlockBytes)));
  Advance(reader, present);
  const uint8_t* here = reader.Here();
  const int32_t left = reader.Remaining();
  // Searched for only after the block is skipped by its length, since the block's own bytes may
  // include "^". Bytes between the block and the separator are dropped.
  const uint8_t* close = static_cast<const uint8_t*>(std::memchr(here, '^', static_cast<size_t>(left)));
  Advance(reader, close ? static_cast<int32_t>(close - here) + 1 : left);
  // A block cut short by the end of the text still completes its entry, with the rest of the block
  // zero.
  return true;
}

// The && chain runs left to right, so the order of the calls is the order of the fields in the
// reply. Moving, adding or dropping one shifts every field after it. The first reader that fails
// stops the chain and the entry is not counted.
bool ReadCurrentEntry(ReplyReader& reader, CurrentGameEntry& e) {
  return ReadNumber(reader, e.gameId) && ReadNumber(reader, e.numberA) && ReadNumber(reader, e.numberB) &&
         ReadNumber(reader, e.numberC) && ReadGuid(reader, e.player1Guid) && ReadGuid(reader, e.player2Guid) &&
         ReadNumber(reader, e.numberD) && ReadGuid(reader, e.turnGuid) && ReadShortText(reader, e.gameText) &&
         ReadShortText(reader, e.player1Text) && ReadShortText(reader, e.player2Text) &&
         ReadGuid(reader, e.furtherGuid) && ReadName(reader, e.player1Name) && ReadName(reader, e.player2Name) &&
         ReadNumber(reader, e.numberE) && ReadByte(reader, e.player1Avatar[0]) &&
         ReadByte(reader, e.player1Avatar[1]) && ReadByte(reader, e.player1Avatar[2]) &&
         ReadByte(reader, e.player2Avatar[0]) && ReadByte(reader, e.player2Avatar[1]) &&
         ReadByte(reader, e.player2Avatar[2]) && ReadNumber(reader, e.player1Number) &&
         ReadNumber(reader, e.player2Number) && ReadBlock(reader, e.block);
}

// Works like ReadCurrentEntry and depends on call order in the same way, but the entry carries one
// user name and avatar instead of two.
bool ReadPreviousEntry(ReplyReader& reader, PreviousGameEntry& e) {
  return ReadNumber(reader, e.gameId) && ReadNumber(reader, e.numberA) && ReadNumber(reader, e.turns) &&
         ReadInt64(reader, e.number64) && ReadGuid(reader, e.player1Guid) && ReadGuid(reader, e.player2Guid) &&
         ReadName(reader, e.userName) && ReadByte(reader, e.avatar[0]) && ReadByte(reader, e.avatar[1]) &&
         ReadByte(reader, e.avatar[2]) && ReadNumber(reader, e.numberB) && ReadBlock(reader, e.block);
}

// Entries while text is left, at most 30; the count covers the complete ones.
template <typename List, typename Entry>
void ReadList(List& list, const uint8_t* text, int32_t length, bool (*read)(ReplyReader&, Entry&)) {
  // Cleared first, so a null, empty or unreadable reply leaves an empty list and not the previous
  // one.
  list.count = 0;
  ReplyReader reader(text, text ? length : 0);
  while (list.count < kMaxListedGames && !reader.AtEnd()) {
    Entry& entry = list.entries[list.count];
    // Slots are reused between replies; without this, fields of an older game would remain.
    entry = Entry{};
    // Three complete entries and a fourth that fails give a count of 3. The fourth slot may hold
    // partial data, so readers must stop at count.
    if (!read(reader, entry)) return;
    ++list.count;
  }
}

}  // namespace

// ---- Requests ------------------------------------------------------------------------------------

void SendGetCurrentGames(const ZelPtr<FrontEndCallback>& callback) {
  // Null means no request was begun, and then nothing is sent.
  DDHTTPRequest* request = Begin(kRequestCurrentGames, kGetGamesPath, &callback);
  if (!request) return;
  request->AddProperty("guid", UserGuid());
  request->AddProperty("type", "current");
  request->AddProperty("version", kGamesDataVersion);
  AddSignInToken(request);
  SendChannelRequest();
}

void SendGetPreviousGames(const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = Begin(kRequestPreviousGames, kGetGamesPath, &callback);
  if (!request) return;
  request->AddProperty("guid", UserGuid());
  request->AddProperty("type", "previous");
  request->AddProperty("version", kGamesDataVersion);
  request->AddProperty("revision", kPreviousGamesRevision);
  AddSignInToken(request);
  SendChannelRequest();
}

void SendStartRankedGame(int32_t theme, const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = BeginStart(callback);
  if (!request) return;
  request->AddProperty("type", "ranked");
  request->AddProperty("theme", theme);
  request->AddProperty("version", kGamesDataVersion);
  AddSignInToken(request);
  SendChannelRequest();
}

void SendStartFriendlyGameWith(int32_t theme, const char* opponentGuid, const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = BeginStart(callback);
  if (!request) return;
  request->AddProperty("p1", UserGuid());
  // A null opponent is sent as an empty "p2", so the field is present either way.
  request->AddProperty("p2", opponentGuid ? opponentGuid : "");
  request->AddProperty("type", "friendly");
  request->AddProperty("theme", theme);
  request->AddProperty("version", kGamesDataVersion);
  AddSignInToken(request);
  SendChannelRequest();
}

void SendStartFriendlyGame(int32_t theme, const ZelPtr<FrontEndCallback>& callback) {
  // Differs from SendStartFriendlyGameWith in sending neither "p1" nor "p2".
  DDHTTPRequest* request = BeginStart(callback);
  if (!request) return;
  request->AddProperty("type", "friendly");
  request->AddProperty("theme", theme);
  request->AddProperty("version", kGamesDataVersion);
  AddSignInToken(request);
  SendChannelRequest();
}

void SendConfirmGame(int32_t gameId, const ZelPtr<FrontEndCallback>& callback) {
  // A confirmation travels as a start request: it abandons the request in flight, and its reply
  // lands in the start-game record.
  DDHTTPRequest* request = BeginStart(callback);
  if (!request) return;
  request->AddProperty("type", "conf_game");
  request->AddProperty("theme", 0);
  request->AddProperty("version", kGamesDataVersion);
  request->AddProperty("gameid", gameId);
  AddSignInToken(request);
  SendChannelRequest();
}

void SendEndGameWinner(int32_t gameId, const char* winnerGuid) {
  // Null becomes an empty string here because SendEnd would otherwise leave out the "winner"
  // field.
  SendEnd(kRequestEndGame, gameId, winnerGuid ? winnerGuid : "", nullptr);
}
void SendEndGame(int32_t gameId) { SendEnd(kRequestEndGame, gameId, nullptr, nullptr); }
void SendEndGameComplete(int32_t gameId) { SendEnd(kRequestCompleteGame, gameId, nullptr, "complete"); }
void SendEndGameRetire(int32_t gameId) { SendEnd(kRequestRetire, gameId, nullptr, "retire"); }

// out may be null when only the state is wanted. When the reply is not ready *out is set to null,
// so a caller does not go on reading an earlier list.
bool GetCurrentGamesReply(const CurrentGamesList** out) {
  const bool ready = GetChannelStatusWords().currentGames == kChannelDone;
  if (out) *out = ready ? &g_CurrentGames : nullptr;
  return ready;
}

bool GetPreviousGamesReply(const PreviousGamesList** out) {
  const bool ready = GetChannelStatusWords().previousGames == kChannelDone;
  if (out) *out = ready ? &g_PreviousGames : nullptr;
  return ready;
}

bool GetStartGameReply(const StartGameRecord** out) {
  const bool ready = GetChannelStatusWords().startGame == kChannelDone;
  if (out) *out = ready ? &g_StartGame : nullptr;
  return ready;
}

bool HasNewTurnInGamesList() { return g_KnownGames.newTurn != 0; }
void ClearNewTurnFlag() { g_KnownGames.newTurn = 0; }
const KnownGamesList& GetKnownGames() { return g_KnownGames; }
// With no ids remembered, the next list that has a game on the user's turn raises the flag again.
void ClearKnownGames() { g_KnownGames = KnownGamesList{}; }

void SetPlayedCardsSource(PlayedCardsSource source) { g_PlayedCards = source; }

void ResetGamesRequests() {
  g_CurrentGames = CurrentGamesList{};
  g_PreviousGames = PreviousGamesList{};
  g_StartGame = StartGameRecord{};
  g_KnownGames = KnownGamesList{};
}

// ---- The reply parsers ---------------------------------------------------------------------------

namespace GamesReplies {

// Entries of 25 fields, each ended by "^"; the names end at their zero byte. An empty reply is
// an empty list, which (as any list read) updates the known games.
void CurrentGames(const uint8_t* text, int32_t length) {
  ReadList(g_CurrentGames, text, length, &ReadCurrentEntry);
  // Must follow the read, as it works on the freshly filled list.
  DetectNewTurn(g_CurrentGames);
}

void PreviousGames(const uint8_t* text, int32_t length) {
  ReadList(g_PreviousGames, text, length, &ReadPreviousEntry);
}

// "id^second^flag"; written even when the id is negative (the match helper shows its message).
void StartGame(const uint8_t* text, int32_t length) {
  // Filled locally and assigned whole, so fields missing from a short reply take their defaults,
  // not the values of an earlier start.
  StartGameRecord record;
  ReplyReader reader(text, text ? length : 0);
  bool more = true;
  record.gameId = reader.Number(&more);
  if (more) record.secondNumber = reader.Number(&more);
  // "57^3^1" gives id 57, second number 3 and flag 1; a third field of 2 gives flag 0.
  if (more) record.flag = reader.Number() == 1 ? 1 : 0;
  g_StartGame = record;
}

// The reply is not read: the end of a game logs how many cards its match played, or "Disabled"
// for a match without cards.
void EndGame(const uint8_t*, int32_t) {
  const CommonGameData* common = CommonGameData::GetInstance();
  if (!g_PlayedCards || !common) return;
  const GameData* game = common->GetGameData();
  // Stays "Disabled" when there is no game data as well as when the match had no cards.
  char label[16] = "Disabled";
  if (game && game->GetCardsGameType() != kCardsGameType_None)
    std::snprintf(label, sizeof label, "%u", static_cast<unsigned>(g_PlayedCards()));
  if (Analytics* analytics = Analytics::GetInstance())
    analytics->LogEventDetails("Cards", "Number of Cards Played per game", label, false);
}

// Gathers the ids of the games on the user's turn, raises the flag if one of them was not
// remembered, then remembers exactly this set. With 12 and 15 known and 12 and 18 now waiting, 18
// raises the flag and the known ids become 12 and 18.
void DetectNewTurn(const CurrentGamesList& list) {
  int32_t collected[kMaxListedGames] = {};
  int32_t count = 0;
  const int32_t entries = std::clamp(list.count, 0, kMaxListedGames);
  for (int32_t i = 0; i < entries && count < kMaxListedGames; ++i)
    if (IsUserGuid(list.entries[i].turnGuid)) collected[count++] = list.entries[i].gameId;
  for (int32_t i = 0; i < count; ++i) {
    bool known = false;
    // An id of 0 ends the known list, so the ids have to stay packed from the front.
    for (int32_t k = 0; k < kMaxListedGames && g_KnownGames.ids[k] != 0; ++k)
      if (g_KnownGames.ids[k] == collected[i]) {
        known = true;
        break;
      }
    if (!known) {
      g_KnownGames.newTurn = 1;
      break;
    }
  }
  // Replaced only after the comparison. A game whose turn has passed to the opponent drops out
  // here, so its id counts as new when the turn comes back.
  std::memset(g_KnownGames.ids, 0, sizeof g_KnownGames.ids);
  std::memcpy(g_KnownGames.ids, collected, sizeof(int32_t) * static_cast<size_t>(count));
  // With no turn waiting the flag drops by itself. While a turn waits, a reply with nothing new
  // leaves the flag as it was, so it stays up until ClearNewTurnFlag or a clear of the known
  // games.
  if (count == 0) g_KnownGames.newTurn = 0;
}

// These three give write access to the records whatever the channel status says, unlike the reply
// getters.
CurrentGamesList& EditCurrentGames() { return g_CurrentGames; }
PreviousGamesList& EditPreviousGames() { return g_PreviousGames; }
StartGameRecord& EditStartGame() { return g_StartGame; }

}  // namespace GamesReplies
