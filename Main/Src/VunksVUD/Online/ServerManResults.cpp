// The result of a finished asynchronous game (ServerMan's own callback of operation 19): the
// local player's team records, the coins and the rating report of a ranked game, and the list
// of games already applied, so that a result the service delivers again (a second pending
// entry, a retirement followed by one) is applied once.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/TurnRequests.h"
#include "XBase/XLog.h"

namespace {

// The sender of the channel's successful replies.
constexpr const char* kChannelSender = "Serverman";

// The winner number of the meta block: no winner, player 1, player 2.
constexpr int32_t kNoWinner = 0, kPlayer1Won = 1, kPlayer2Won = 2;

// The coin results of a ranked game.
constexpr uint32_t kResultDefeat = 0, kResultDraw = 1, kResultVictory = 2;

void Log(ZelLogKind kind, const char* text) { ZelLogText(kZelLogUnit, kind, text); }

int32_t ReadI32(const uint8_t* bytes) {
  int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}
uint32_t ReadU32(const uint8_t* bytes) {
  uint32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// A GUID of the block, to its zero byte (the field always holds one).
std::string BlockGuid(const uint8_t* block, int32_t offset) {
  const char* text = reinterpret_cast<const char*>(block + offset);
  size_t n = 0;
  while (n < static_cast<size_t>(kMetaGuidBytes) && text[n] != '\0') ++n;
  return std::string(text, n);
}

uint32_t SaturatingAdd(uint32_t a, uint32_t b) {
  return a > std::numeric_limits<uint32_t>::max() - b ? std::numeric_limits<uint32_t>::max() : a + b;
}

// One played game in a team's record: played, the Vunks killed and lost, and won.
void Count(RankData& record, uint32_t killed, uint32_t lost, bool won) {
  record.SetGamesPlayed(SaturatingAdd(record.GetGamesPlayed(), 1));
  record.SetVunksKilled(SaturatingAdd(record.GetVunksKilled(), killed));
  record.SetVunksLost(SaturatingAdd(record.GetVunksLost(), lost));
  if (won) record.SetGamesWon(SaturatingAdd(record.GetGamesWon(), 1));
}

// ServerMan's callback of the meta request: the result goes to the manager only when the
// request succeeded (a failed one leaves the block of an earlier game, or none), and only while
// the manager that sent it still exists.
class GameMetaCallback final : public FrontEndCallback {
 public:
  GameMetaCallback(ServerMan* receiver, int32_t gameId) : m_Receiver(receiver), m_GameId(gameId) {}
  void execute() override {
    if (ServerMan::GetInstance() != m_Receiver) return;
    if (GetSenderName() != kChannelSender) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "ServerMan: the result of game %d could not be fetched\n",
                  static_cast<int>(m_GameId));
      return;
    }
    m_Receiver->OnGameMetaReceived(m_GameId);
  }
  bool IsReceiver(const void* object) const override { return object == m_Receiver; }

 private:
  ServerMan* m_Receiver;
  int32_t m_GameId;
};

}  // namespace

ZelPtr<FrontEndCallback> ServerMan::MakeGameMetaCallback(int32_t gameId) {
  FrontEndCallback* made = new GameMetaCallback(this, gameId);
  if (!made) Log(kZelLogError, "ServerMan: no callback block: a game's result is not applied\n");
  return ZelPtr<FrontEndCallback>(made);
}

// ---- The games already applied -------------------------------------------------------------------

std::string ServerMan::AppliedResultsKey() const {
  return std::string(GetUserGuid()) + "_AppliedGameResults";
}

std::vector<int32_t> ServerMan::GetAppliedGameResults() const {
  std::vector<int32_t> ids;
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store || GetUserGuid()[0] == '\0') return ids;
  const XString text = store->GetDataBuffer(SaveDictionaryStore::kSettingsDictionary, AppliedResultsKey().c_str());
  // Ids separated by ","; anything else in the value is skipped.
  const char* p = text.c_str();
  while (*p != '\0') {
    char* end = nullptr;
    const long id = std::strtol(p, &end, 10);
    if (end != p && id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max())
      ids.push_back(static_cast<int32_t>(id));
    p = end != p ? end : p + 1;
    while (*p == ',') ++p;
  }
  return ids;
}

bool ServerMan::IsGameResultApplied(int32_t gameId) const {
  for (int32_t id : GetAppliedGameResults())
    if (id == gameId) return true;
  return false;
}

void ServerMan::MarkGameResultApplied(int32_t gameId) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store || GetUserGuid()[0] == '\0') return;
  std::vector<int32_t> ids = GetAppliedGameResults();
  ids.push_back(gameId);
  const size_t first = ids.size() > kAppliedResultsKept ? ids.size() - kAppliedResultsKept : 0;
  std::string text;
  for (size_t i = first; i < ids.size(); ++i) {
    if (!text.empty()) text += ',';
    text += std::to_string(ids[i]);
  }
  store->SetString(SaveDictionaryStore::kSettingsDictionary, AppliedResultsKey().c_str(), text.c_str(), false);
  (void)store->Save();
}

// ---- The result ------------------------------------------------------------------------------------

void ServerMan::OnGameMetaReceived(int32_t gameId) {
  const uint8_t* block = nullptr;
  if (!GetTurnMetaReply(&block) || !block) return;
  const int32_t code = ReadI32(block + kMetaCodeOffset);
  if (code < 0) return;
  if (IsGameResultApplied(gameId)) {
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "ServerMan: the result of game %d is already applied\n",
                static_cast<int>(gameId));
    return;
  }
  // The local half by player 1's GUID; a result that names neither player as the user is not
  // the user's (a reply cut short leaves both GUIDs empty).
  const std::string guid1 = BlockGuid(block, kMetaPlayer1GuidOffset);
  const std::string guid2 = BlockGuid(block, kMetaPlayer2GuidOffset);
  const int32_t local = IsLocalGuid(guid1.c_str()) ? 0 : IsLocalGuid(guid2.c_str()) ? 1 : -1;
  if (local < 0) {
    Log(kZelLogWarning, "ServerMan: a game's result names neither player as the user\n");
    return;
  }
  const int32_t winner = ReadI32(block + kMetaWinnerOffset);
  if (winner != kNoWinner && winner != kPlayer1Won && winner != kPlayer2Won) {
    Log(kZelLogWarning, "ServerMan: a game's result with an unknown winner is not applied\n");
    return;
  }

  const uint8_t* half = block + local * kSummaryHalfBytes;
  char nameId[kSummaryTeamNameIdBytes + 1] = {};
  std::memcpy(nameId, half + kSummaryTeamNameIdOffset, kSummaryTeamNameIdBytes);
  CommonGameData* common = CommonGameData::GetInstance();
  // A half without a name id names no team (a saved team with an empty id is not the user's).
  const ZelPtr<TeamData> team =
      common && nameId[0] != '\0' ? common->FindSaveTeamByNameId(nameId) : ZelPtr<TeamData>();
  if (!team) {
    Log(kZelLogWarning, "ServerMan: no saved team matches a game's result\n");
    return;
  }

  const bool ranked = ReadI32(block + kMetaFriendlyOffset) == 0;
  const bool won = winner == local + 1;
  const uint32_t killed = ReadU32(half + kSummaryVunksKilledOffset);
  const uint32_t lost = ReadU32(half + kSummaryVunksLostOffset);
  if (RankData* kind = ranked ? team->GetNetworkRank() : team->GetNetworkFriendlyRank())
    Count(*kind, killed, lost, won);
  else
    Log(kZelLogWarning, "ServerMan: the team has no record of its network games\n");
  if (RankData* total = team->GetTotalMatchRank())
    Count(*total, killed, lost, won);
  else
    Log(kZelLogWarning, "ServerMan: the team has no record of all its matches\n");

  AppliedGameResult applied;
  applied.gameId = gameId;
  applied.ranked = ranked;
  applied.outcome = won ? kResultVictory : winner == kNoWinner ? kResultDraw : kResultDefeat;
  if (ranked) {
    applied.coins = CoinRewards::AwardMatchResultCoins(static_cast<uint32_t>(applied.outcome));
    LeaderboardsMan::StartRatingUpdateForPlayers(won, gameId, guid1.c_str(), guid2.c_str());
  }
  MarkGameResultApplied(gameId);
  m_LastAppliedResult = applied;
  ++m_AppliedResultCount;
  AutoSaveMan::RequestAutoSave();
}
