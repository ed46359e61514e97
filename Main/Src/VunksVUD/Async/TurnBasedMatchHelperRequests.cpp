// The match requests: a new ranked or friendly match asked of the web service, a listed match
// opened (started, accepted, joined or played on), the three ways a match is set up on this
// device (new, joined from its first turn, resumed from its last), the per-tick step that sends
// a waiting start-game request, and the refresh of the current-games list that prunes the match
// folders. Every exchange goes through the online service manager with a callback on the match
// object; all of it runs on the logic thread.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "VunksVUD/Async/MatchFolders.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"

XString asyncStyleName;
uint8_t asyncCardsOn = 1;

namespace {

using Self = TurnBasedMatchHelper;

// The game flow's states and requests that hold the requests back: a game being built, played
// or left, and a game or the quit asked for.
constexpr uint32_t kFlowWaitGame = 4, kFlowInGame = 5, kFlowExiting = 7;
constexpr uint32_t kFlowRequestGame = 2, kFlowRequestQuit = 5;
// A refresh needs at least this login state (the sign-in's cloud sync).
constexpr uint32_t kRefreshLoginState = 5;
// The longest opponent GUID kept.
constexpr size_t kMaxOpponentChars = 39;
// The game types of the web service's games.
constexpr int32_t kRankedGame = 0, kFriendlyGame = 1;
// A game id the service gives for a user who plays too many games.
constexpr int32_t kTooManyGamesId = -2;
constexpr uint32_t kMatchTeams = 2;
constexpr const char* kThemeDrawTag = "TurnBasedMatchHelper::StartNewMatch -- pThemeInfo";

bool IsGameUnderWay() {
  const UiHooks& hooks = GetUiHooks();
  const uint32_t state = hooks.getGameFlowState();
  const uint32_t request = hooks.getGameFlowRequest();
  return state == kFlowWaitGame || state == kFlowInGame || state == kFlowExiting || request == kFlowRequestGame ||
         request == kFlowRequestQuit;
}

// A request's callback runs whatever its end: 2 and 3 are its failures.
bool RequestFailed(ServerMan& server) {
  const uint32_t result = server.GetLastRequestResult();
  return result == kChannelRefused || result == kChannelHttpFailed;
}

ZelPtr<FrontEndCallback> Callback(void (Self::*fn)(), Self* helper) {
  return GenericCallback::ZeroParam<Self>::Make(fn, helper);
}

void LogUsage(const char* action, const char* label) {
  if (Analytics* analytics = Analytics::GetInstance()) analytics->LogEventDetails("Async", action, label, false);
}

// A game type's usage-event name; null for a type that has none.
const char* GameTypeEvent(int64_t type) {
  if (type == kFriendlyGame) return "Friendly Games";
  if (type == kRankedGame) return "Ranked Games";
  return nullptr;
}

void ClearRecord(AsyncTurnRecord& record) { std::memset(static_cast<void*>(&record), 0, sizeof record); }

// Copies at most the field's bytes of text into it, the rest zero (a text as long as the field
// keeps no terminator, as the record's other fixed texts).
template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (text) std::memcpy(field, text, strnlen(text, N));
}

void StartTheGame() {
  GetUiHooks().requestGameFlowTransition(kFlowRequestGame);
  if (CommonGameData* common = CommonGameData::GetInstance()) common->SetUIReturnScreen(kAsyncScreen);
}

}  // namespace

// ---- The requests ---------------------------------------------------------------------------------

void TurnBasedMatchHelper::RequestRankedMatch() {
  m_MatchId = 0;
  m_RequestedGameType = kRankedGame;
  m_PendingOp = kPendingStart;
  m_LastRequestMessage = nullptr;
}

void TurnBasedMatchHelper::RequestFriendlyMatch(const char* guidOrNull) {
  m_MatchId = 0;
  m_Opponent.AssignText("");
  if (guidOrNull) m_Opponent.AppendN(guidOrNull, static_cast<uint32_t>(kMaxOpponentChars));
  m_RequestedGameType = kFriendlyGame;
  m_PendingOp = kPendingStart;
  m_LastRequestMessage = nullptr;
}

void TurnBasedMatchHelper::OpenMatch(int32_t gameId) {
  m_MatchId = gameId;
  m_LastRequestMessage = nullptr;
  m_PendingOp = kPendingSent;
  ServerMan* server = ServerMan::GetInstance();
  // A request that could not even be queued ends the chain here.
  if (!server || !server->RequestCurrentGames(Callback(&Self::OnGamesListForOpen, this))) AbortRequest();
}

ServerMan* TurnBasedMatchHelper::ChainReply() {
  if (!IsChainRunning()) return nullptr;
  ServerMan* server = ServerMan::GetInstance();
  if (!server || RequestFailed(*server)) {
    AbortRequest();
    return nullptr;
  }
  return server;
}

void TurnBasedMatchHelper::AbortRequest() {
  m_PendingOp = kPendingNone;
  if (ServerMan* server = ServerMan::GetInstance()) {
    server->RemoveCallbacksFor(this);
    server->CancelCurrentRequest();
  }
}

void TurnBasedMatchHelper::ShowRequestMessage(const char* key, bool enableBack) {
  m_LastRequestMessage = key;
  if (!enableBack) {
    ShowMatchMessage(key);
    return;
  }
  const FrontendMan* frontEnd = FrontendMan::GetInstance();
  BaseScreen* screen = frontEnd ? frontEnd->GetCurrentScreen() : nullptr;
  if (!screen) return;
  // The pop-up lives on the screen, so its button's call cannot outlive it.
  ZelPtr<FrontEndCallback> ok = GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::EnableBackButton, screen);
  ZelPtr<FrontEndCallback> none;
  FrontendMan::PopUpNotification(screen, nullptr, key, "FEText.Ok", ok, nullptr, none, nullptr, nullptr, nullptr, true);
}

// ---- The tick and the refresh -----------------------------------------------------------------------

void TurnBasedMatchHelper::Update() {
  if (!m_IsActive) return;
  ServerMan* server = ServerMan::GetInstance();
  if (server && server->WasNotificationReceived() && !IsGameUnderWay()) {
    UpdateGames(true);
    return;
  }
  if (m_PendingOp == kPendingNone || !server || server->IsBusy()) return;
  if (m_PendingOp != kPendingStart) return;
  if (m_RequestedGameType == kFriendlyGame) {
    server->StartFriendlyGame(0, m_Opponent.c_str(), Callback(&Self::OnStartGameReply, this));
    LogUsage("Friendly Games", "Started");
  } else {
    server->StartRankedGame(0, Callback(&Self::OnStartGameReply, this));
    LogUsage("Ranked Games", "Started");
  }
  m_PendingOp = kPendingSent;
}

void TurnBasedMatchHelper::UpdateGames(bool refresh) {
  if (IsGameUnderWay() || !m_IsActive || !CommonGameData::IsSaveLoaded()) return;
  ServerMan* server = ServerMan::GetInstance();
  if (!server || !server->IsAccountValid() || server->GetLoginState() < kRefreshLoginState) return;
  if (refresh)
    server->RequestCurrentGames(Callback(&Self::OnGamesListForPrune, this));
  else
    PruneSnapshotFolders();
}

void TurnBasedMatchHelper::OnGamesListForPrune() {
  ServerMan* server = ServerMan::GetInstance();
  // A failed list says nothing of which matches are over.
  if (!server || RequestFailed(*server)) return;
  PruneSnapshotFolders();
}

void TurnBasedMatchHelper::PruneSnapshotFolders() {
  ServerMan* server = ServerMan::GetInstance();
  if (!server || !m_IsActive) return;
  char user[kUserFolderNameBytes] = {};
  server->MakeUserFolderName(user, sizeof user);
  const CurrentGamesList* games = nullptr;
  if (!server->GetCurrentGames(&games) || !games) return;
  MatchFolders::PruneSnapshotFolders(user[0] ? user : nullptr, games);
}

// ---- The chain's callbacks --------------------------------------------------------------------------

void TurnBasedMatchHelper::OnStartGameReply() {
  ServerMan* server = ChainReply();
  if (!server) return;
  const StartGameRecord* reply = nullptr;
  if (server->GetStartedGame(&reply) && reply) {
    // Only a positive id names a game: 0 would start a match the service cannot know.
    if (reply->gameId <= 0) {
      const bool tooMany = reply->gameId == kTooManyGamesId;
      ShowRequestMessage(tooMany ? kTooManyGamesTextKey : kUnableToStartTextKey, !tooMany);
      m_MatchId = -1;
      AbortRequest();
      return;
    }
    m_MatchId = reply->gameId;
    if (reply->flag) {
      // A waiting game was joined: its first turn is read before the match is set up.
      if (!server->RequestCurrentGames(Callback(&Self::RequestJoinTurnData, this))) AbortRequest();
      return;
    }
  }
  if (!server->RequestCurrentGames(Callback(&Self::StartNewMatch, this))) AbortRequest();
}

void TurnBasedMatchHelper::RequestJoinTurnData() {
  ServerMan* server = ChainReply();
  if (server && !server->RequestTurnData(m_MatchId, Callback(&Self::StartJoinedMatch, this))) AbortRequest();
}

void TurnBasedMatchHelper::OnGamesListForOpen() {
  ServerMan* server = ChainReply();
  if (!server) return;
  const CurrentGamesList* games = nullptr;
  if (server->GetCurrentGames(&games) && games) {
    const int32_t count = std::clamp<int32_t>(games->count, 0, kMaxListedGames);
    for (int32_t i = 0; i < count; ++i) {
      const CurrentGameEntry& entry = games->entries[i];
      if (entry.gameId != m_MatchId) continue;
      // The user's seconds since their last move; an entry the user does not play is no one's
      // to take up here.
      const char* moved = nullptr;
      if (server->IsLocalGuid(entry.player1Guid))
        moved = entry.player1Text;
      else if (server->IsLocalGuid(entry.player2Guid))
        moved = entry.player2Text;
      else
        continue;
      m_RequestedGameType = entry.numberA;
      // The user has moved in it: it is played on from its turn data.
      if (moved[0] != '\0' && moved[0] != '0') continue;
      // A match with no turn yet is started by its creator. An invitee sees an invitation at turn
      // 0 before the creator has played: a match started there could never be sent (the creator
      // is to move), so the invitee asks to confirm it, which the service refuses until then.
      if (entry.numberD == 0 && moved == entry.player1Text) {
        StartNewMatch();
        return;
      }
      bool asked = false;
      if (entry.numberA == kFriendlyGame) {
        server->ConfirmGame(entry.gameId, Callback(&Self::OnConfirmGameReply, this));
        asked = true;
      } else if (entry.numberA == kRankedGame) {
        server->StartRankedGame(0, Callback(&Self::RequestJoinTurnData, this));
        asked = true;
      }
      if (!asked) AbortRequest();
      return;
    }
  }
  if (!server->RequestTurnData(m_MatchId, Callback(&Self::ResumeMatch, this))) AbortRequest();
}

void TurnBasedMatchHelper::OnConfirmGameReply() {
  ServerMan* server = ChainReply();
  if (!server) return;
  const StartGameRecord* reply = nullptr;
  const bool answered = server->GetStartedGame(&reply) && reply;
  if (!answered || (reply->gameId <= 0 && !HasSnapshotFolder(static_cast<uint32_t>(m_MatchId)))) {
    ShowRequestMessage(kSnapshotMissingTextKey, false);
    AbortRequest();
    return;
  }
  RequestJoinTurnData();
}

// ---- Setting the match up ---------------------------------------------------------------------------

void TurnBasedMatchHelper::StartNewMatch() {
  if (!m_IsActive) return;
  if (m_MatchId == 0) {
    ServerMan* server = ServerMan::GetInstance();
    const StartGameRecord* reply = nullptr;
    if (!server || !server->GetStartedGame(&reply) || !reply) {
      AbortRequest();
      return;
    }
    if (reply->gameId <= 0) {
      ShowRequestMessage(kUnableToStartTextKey, true);
      m_MatchId = -1;
      AbortRequest();
      return;
    }
    m_MatchId = reply->gameId;
  }
  m_InAsyncMatch = true;
  AsyncTurnRecord& received = m_Records->receivedRecord;
  AsyncTurnRecord& local = m_Records->localRecord;
  ClearRecord(local);
  ClearRecord(received);
  const XString folder = MakeSnapshotFolder();
  SaveData::DeleteSeedFile(folder.c_str(), true);

  received.dataVersion = kCurrentDataVersion;
  uint32_t seed = static_cast<uint32_t>(ZelGetTimeMs64()) & ~7u;
  // The variant: a draw from the clock too, so that the game-state generator is not touched.
  const double variant = static_cast<double>(static_cast<uint32_t>(ZelGetTimeMs64()) % 100000u) / 100000.0;
  if (variant > 0.875)
    seed |= 4u;
  else if (variant > 0.75)
    seed |= 2u;
  else if (variant > 0.375)
    seed |= 1u;
  received.setup.seed = seed;

  const IThemeList* themes = IThemeList::GetInstance();
  const uint32_t theme = ZelRandRange(themes ? themes->GetNumThemes() : 0, kThemeDrawTag);
  CopyField(received.setup.themeName, themes ? themes->GetThemeName(theme) : "");

  CopyField(received.setup.schemeName, asyncStyleName.c_str());
  std::memcpy(local.setup.schemeName, received.setup.schemeName, sizeof local.setup.schemeName);
  received.setup.cardsEnabled = local.setup.cardsEnabled = asyncCardsOn;
  asyncCardsOn = 1;

  FillLocalTeamBlock();
  received.gameType = static_cast<uint32_t>(m_RequestedGameType);
  if (CommonGameData* common = CommonGameData::GetInstance()) common->SetupClashvaleGame(kMatchTeams, received.setup);
  StartTheGame();
  m_PendingOp = kPendingNone;
}

void TurnBasedMatchHelper::StartJoinedMatch() {
  if (!IsChainRunning()) return;
  AsyncTurnRecord& received = m_Records->receivedRecord;
  AsyncTurnRecord& local = m_Records->localRecord;
  ClearRecord(local);
  ClearRecord(received);
  ServerMan* server = ServerMan::GetInstance();
  if (!server || RequestFailed(*server) || !ReadReceivedTurn()) {
    AbortRequest();
    return;
  }
  m_InAsyncMatch = true;
  const XString folder = MakeSnapshotFolder();
  SaveData::DeleteSeedFile(folder.c_str(), true);
  FillLocalTeamBlock();
  std::memcpy(local.setup.schemeName, received.setup.schemeName, sizeof local.setup.schemeName);
  local.setup.cardsEnabled = received.setup.cardsEnabled;
  asyncCardsOn = received.setup.cardsEnabled;
  if (CommonGameData* common = CommonGameData::GetInstance()) common->SetupClashvaleGame(kMatchTeams, received.setup);
  StartTheGame();
  m_PendingOp = kPendingNone;
}

void TurnBasedMatchHelper::ResumeMatch() {
  if (!m_IsActive || !ChainReply()) return;
  if (!ReadReceivedTurn()) {
    AbortRequest();
    return;
  }
  const AsyncTurnRecord& received = m_Records->receivedRecord;
  ClearRecord(m_Records->localRecord);
  m_InAsyncMatch = true;
  SaveData::SetSeedFallback(received.setup.seed);
  CommonGameData* common = CommonGameData::GetInstance();
  if (common) {
    common->SetupClashvaleGame(kMatchTeams, received.setup);
    // The turn logic rebuilds a match that has turns from its received level state.
    common->SetResumeFlag(received.turnsPlayed != 0 ? 1 : 0);
  }
  if (GetTurnOwner() == 1 && received.turnsPlayed == 0) {
    if (const char* type = GameTypeEvent(received.gameType)) LogUsage(type, "Matched Game Begun");
  }
  StartTheGame();
  m_PendingOp = kPendingNone;
}
