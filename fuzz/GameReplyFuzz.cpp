// Feeds arbitrary replies to the parsers of the asynchronous games, each as the request channel
// calls it: the current-games list (with the known games and the new-turn flag it updates), the
// previous-games list, the start-game reply, the fetched turn and the game's meta data, one
// chosen by the first byte. The second byte is the variant (GameReplyParsers.h); the rest is
// the reply.
//
// After each parse every record stays within its bounds: counts within their rooms, every text
// ending inside its field and no longer than the list keeps, the flags 0 or 1, a kept turn equal
// to the reply's bytes and never above the largest turn, and a meta block whose GUIDs end inside
// their fields with zeros after them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "GameReplyParsers.h"
#include "OnlineFuzzSetup.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/TurnRequests.h"

namespace {

using OnlineFuzz::Check;
using OnlineFuzz::Terminated;

// A text field that ends inside its field and holds at most maxLength characters.
bool Bounded(const char* field, size_t size, size_t maxLength) {
  return Terminated(field, size) && std::strlen(field) <= maxLength;
}

bool Guid(const char* field) { return Bounded(field, kGameGuidBytes, kGameGuidBytes - 1); }
bool ShortText(const char* field) { return Bounded(field, kGameShortTextBytes, kGameShortTextBytes - 1); }
bool Name(const char* field) { return Bounded(field, kGameUserNameBytes, kGameUserNameBytes - 1); }

void CheckCurrentGames() {
  const CurrentGamesList& list = GamesReplies::EditCurrentGames();
  Check(list.count >= 0 && list.count <= kMaxListedGames);
  bool userToMove = false;
  for (int32_t i = 0; i < list.count; ++i) {
    const CurrentGameEntry& e = list.entries[i];
    Check(Guid(e.player1Guid) && Guid(e.player2Guid) && Guid(e.turnGuid) && Guid(e.furtherGuid));
    Check(ShortText(e.gameText) && ShortText(e.player1Text) && ShortText(e.player2Text));
    Check(Name(e.player1Name) && Name(e.player2Name));
    if (std::strcmp(e.turnGuid, kGameFuzzUserGuid) == 0) userToMove = true;
  }
  const KnownGamesList& known = GetKnownGames();
  Check(known.newTurn == 0 || known.newTurn == 1);
  Check(HasNewTurnInGamesList() == (known.newTurn == 1));
  // A list with no game on the user's turn clears the flag and the known games.
  if (!userToMove) Check(known.newTurn == 0 && known.ids[0] == 0);
}

void CheckPreviousGames() {
  const PreviousGamesList& list = GamesReplies::EditPreviousGames();
  Check(list.count >= 0 && list.count <= kMaxListedGames);
  for (int32_t i = 0; i < list.count; ++i) {
    const PreviousGameEntry& e = list.entries[i];
    Check(Guid(e.player1Guid) && Guid(e.player2Guid) && Name(e.userName));
  }
}

// The kept turn is the reply's bytes after the game number's separator, all but the last byte.
void CheckTurn(const uint8_t* reply, int32_t length) {
  const TurnDataRecord& record = TurnReplies::EditTurnData();
  Check(record.length >= 0 && record.length <= kMaxTurnBytes);
  if (record.length == 0) return;
  Check(record.gameNumber >= 0 && reply != nullptr);
  const uint8_t* separator = nullptr;
  for (int32_t i = 0; i < length && !separator; ++i)
    if (reply[i] == '^' || reply[i] == '|') separator = reply + i;
  Check(separator != nullptr);
  const int32_t after = static_cast<int32_t>(reply + length - separator) - 1;
  Check(record.length == after - 1);
  Check(std::memcmp(record.buffer, separator + 1, static_cast<size_t>(record.length)) == 0);
}

void CheckMeta(int32_t length) {
  const uint8_t* block = TurnReplies::EditMetaBlock();
  Check(std::memchr(block + kMetaPlayer1GuidOffset, 0, kMetaGuidBytes) != nullptr);
  Check(std::memchr(block + kMetaPlayer2GuidOffset, 0, kMetaGuidBytes) != nullptr);
  for (int32_t i = kMetaPlayer2GuidOffset + kMetaGuidBytes; i < kMetaBlockBytes; ++i) Check(block[i] == 0);
  int32_t code = 0;
  std::memcpy(&code, block + kMetaCodeOffset, sizeof code);
  Check(code >= 0);
  if (length == 0)
    for (int32_t i = 0; i < kMetaBlockBytes; ++i) Check(block[i] == 0);
}

// The channel's request of that type, begun as its request function begins it (never sent).
void BeginChannel(int32_t type, const char* endpoint, bool decipherReply) {
  Check(BeginChannelRequest(type, endpoint, kMethodPostForm, true, decipherReply, nullptr) != nullptr);
}

// The turn fetch's reply stretched with filler to a turn of 1,048,575 + (variant & 3) bytes
// after the game number's separator (and its final byte); the input as it is when it holds no
// separator or is already that long.
std::vector<uint8_t> LongTurn(const uint8_t* data, size_t size, uint8_t variant) {
  std::vector<uint8_t> reply(data, data + size);
  size_t separator = 0;
  while (separator < size && data[separator] != '^') ++separator;
  if (separator == size) return reply;
  const size_t wanted = separator + 1 + (kMaxTurnBytes - 1 + (variant & 3)) + 1;
  if (reply.size() < wanted) reply.resize(wanted, 'L');
  return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  OnlineFuzz::SetUp();
  const int32_t which = data[0] % kGameReplyParserCount;
  const uint8_t variant = data[1];
  std::vector<uint8_t> stretched;
  if (which == kTurnFetch && (variant & kLongTurn)) stretched = LongTurn(data + 2, size - 2, variant);
  OnlineFuzz::ReplyCopy reply(stretched.empty() ? data + 2 : stretched.data(),
                              stretched.empty() ? size - 2 : stretched.size());

  // Signed in, so that the fetched turn's acknowledgement can begin its request and the list
  // can tell the user's turns.
  ServerAccountRecord& account = GetChannelAccount();
  account.Valid = 1;
  std::strcpy(account.Guid, kGameFuzzUserGuid);
  if (variant & kEmptyFirst) {
    ResetGamesRequests();
    ResetTurnRequests();
  }

  switch (which) {
    case kCurrentGames:
      BeginChannel(kRequestCurrentGames, "/duzuz3/getGames.php", true);
      GamesReplies::CurrentGames(reply.Bytes(), reply.Length());
      CheckCurrentGames();
      if (reply.Length() == 0) Check(GamesReplies::EditCurrentGames().count == 0);
      break;
    case kPreviousGames:
      BeginChannel(kRequestPreviousGames, "/duzuz3/getGames.php", true);
      GamesReplies::PreviousGames(reply.Bytes(), reply.Length());
      CheckPreviousGames();
      break;
    case kStartGame: {
      BeginChannel(kRequestStartGame, "/duzuz3/startGame.php", true);
      GamesReplies::StartGame(reply.Bytes(), reply.Length());
      const StartGameRecord& r = GamesReplies::EditStartGame();
      Check(r.flag == 0 || r.flag == 1);
      break;
    }
    case kTurnFetch:
      BeginChannel(kRequestGetTurn, "/duzuz3/turnData.php", false);
      TurnReplies::GetTurn(reply.Bytes(), reply.Length());
      CheckTurn(reply.Bytes(), reply.Length());
      if (reply.Length() == 0) Check(TurnReplies::EditTurnData().length == 0);
      break;
    default:
      BeginChannel(kRequestGetMeta, "/duzuz3/turnData.php", true);
      TurnReplies::GetMeta(reply.Bytes(), reply.Length());
      CheckMeta(reply.Length());
      break;
  }
  ResetRequestChannel();
  return 0;
}
