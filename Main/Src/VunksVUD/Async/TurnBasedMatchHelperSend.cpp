// Ending a local turn of an asynchronous match and sending it: the local record filled from the
// world and the match, written into the turn state tree, packed into the turn blob and handed
// to the online service manager with the match summary and, at the end of the match, its
// result; the send's result as the turn logic polls it; the end of the match on the service;
// and the check values by which the two devices tell that they still play the same game.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "Landscape/BaseLandscape.h"
#include "TurnBasedMatchHelper.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/TurnRequests.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"

namespace {

std::atomic<uint32_t> s_Uncarried{0};

// The service manager's turn-data request is still queued or in flight: the turn itself, or
// the acknowledgement that follows a turn the service kept.
bool IsTurnSendRunning(const ServerMan& server) {
  for (uint32_t i = 0; i < server.GetQueuedCount(); ++i)
    if (server.GetQueuedRecord(server.GetHeadIndex() + i).operation == ServerMan::kOpSendTurnData) return true;
  const int32_t state = GetChannelState();
  const int32_t type = GetChannelRequestType();
  return (state == kChannelSent || state == kChannelReceived || state == kChannelFailed) &&
         (type == kRequestSendTurn || type == kRequestAckSentTurn);
}

// A turn that cannot be carried is not sent: the log says why and the player is told.
void RefuseToCarry(const char* reason) {
  ZelLogPrint(kZelLogUnit, kZelLogError, "TurnBasedMatchHelper: the turn is not sent: %s\n", reason);
  s_Uncarried.fetch_add(1, std::memory_order_relaxed);
  TurnBasedMatchHelper::ShowMatchMessage(TurnBasedMatchHelper::kMatchDataErrorTextKey);
}

// The text field's bytes up to its terminator (or its whole size), the rest of the place zero.
void CopyField(uint8_t* place, uint32_t placeSize, const char* field, uint32_t fieldSize) {
  const uint32_t n = std::min(placeSize, fieldSize);
  std::memcpy(place, field, n);
}

void PutWord(uint8_t* at, uint32_t value) {
  for (uint32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t LandChangeTotal() {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  const BaseLandscape* land = lands ? lands->GetLandscape() : nullptr;
  return land ? static_cast<uint32_t>(land->GetLandscapeChanges().size() + land->GetAsyncLandscapeChanges().size()) : 0;
}

}  // namespace

uint32_t TurnBasedMatchHelper::GetUncarriedTurnCount() { return s_Uncarried.load(std::memory_order_relaxed); }

uint32_t TurnBasedMatchHelper::GetSendTurnNumber() const {
  const AsyncTurnRecord& record = m_Records->localRecord;
  if (record.turnsPlayed != 0) return record.turnsPlayed + 2;
  return record.endState.teams[1].placementDone ? 2 : 1;
}

// ---- The match summary ------------------------------------------------------------------------------

void TurnBasedMatchHelper::BuildMatchSummary(const AsyncTurnRecord& record, const uint32_t (&killed)[2],
                                             const uint32_t (&lost)[2], uint8_t (&summary)[kSummaryBytes]) {
  std::memset(summary, 0, sizeof summary);
  for (uint32_t t = 0; t < 2; ++t) {
    const AsyncTeamBlock& block = record.setup.teamBlocks[t];
    uint8_t* entry = summary + t * kSummaryTeamBytes;
    CopyField(entry + 0, 32, block.teamName, sizeof block.teamName);
    CopyField(entry + 32, 16, block.hat, sizeof block.hat);
    CopyField(entry + 48, 16, block.glasses, sizeof block.glasses);
    CopyField(entry + 64, 16, block.moustache, sizeof block.moustache);
    CopyField(entry + 80, 16, block.graveStone, sizeof block.graveStone);
    CopyField(entry + 96, 16, block.skinColour, sizeof block.skinColour);
    std::memcpy(entry + 112, block.vunkClasses, 4);
    CopyField(entry + 116, 38, block.teamNameId, sizeof block.teamNameId);
    PutWord(entry + 156, killed[t]);
    PutWord(entry + 160, lost[t]);
  }
}

// ---- Whose GUID -------------------------------------------------------------------------------------

void TurnBasedMatchHelper::GetPlayerGuid(int32_t matchId, uint32_t team, char (&out)[kGuidBytes]) const {
  AsyncMatchView view = GetMatchView();
  view.matchId = matchId;
  if (const CurrentGameEntry* entry = MatchRules::FindEntry(view)) {
    const char* guid = team == 0 ? entry->player1Guid : entry->player2Guid;
    std::memset(out, 0, sizeof out);
    std::memcpy(out, guid, std::min<size_t>(AsyncTurnRecord::kGuidLength, sizeof entry->player1Guid));
    out[AsyncTurnRecord::kGuidLength] = 0;
    return;
  }
  const ServerMan* server = ServerMan::GetInstance();
  if (team == 0 && server && view.started && view.started->gameId == matchId) {
    std::memset(out, 0, sizeof out);
    std::snprintf(out, sizeof out, "%.36s", server->GetUserGuid());
  }
}

// ---- The end of a local turn ------------------------------------------------------------------------

void TurnBasedMatchHelper::EndTurn(bool matchOver) {
  // From here on the result is this turn's own: nothing an earlier request left.
  m_SendAwaited = false;
  m_SendStatus = kSendFailed;
  if (!m_IsActive) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "TurnBasedMatchHelper: no match is played, so no turn is sent\n");
    return;
  }
  SaveAsyncTurnState(ServerMan::kAsyncTurnSending);
  const int32_t localTeam = GetLocalTeamIndex();
  CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  PlayerMan* players = PlayerMan::GetInstance();
  TeamLogic* teams = TeamLogic::GetInstance();
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  ServerMan* server = ServerMan::GetInstance();
  const bool ready = game && players && teams && logic && VunkMan::GetInstance() && WeaponMan::GetInstance() &&
                     CrateMan::GetInstance() && server && m_Tree && (localTeam == 0 || localTeam == 1);
  if (!ready) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning,
                "TurnBasedMatchHelper: the match or its managers are missing, so no turn is sent "
                "(game data %d, players %d, teams %d, turn logic %d, Vunks %d, weapons %d, crates %d, "
                "service %d, tree %d, local team %d)\n",
                game != nullptr, players != nullptr, teams != nullptr, logic != nullptr, VunkMan::GetInstance() != nullptr,
                WeaponMan::GetInstance() != nullptr, CrateMan::GetInstance() != nullptr, server != nullptr,
                m_Tree != nullptr, localTeam);
  } else {
    SendLocalTurn(matchOver, static_cast<uint32_t>(localTeam));
  }
  if (common && m_Records->localRecord.turnsPlayed == 1) common->LogVunkClasses("Async");
}

void TurnBasedMatchHelper::SendLocalTurn(bool matchOver, uint32_t localTeam) {
  AsyncTurnRecord& local = m_Records->localRecord;
  const AsyncTurnRecord& received = m_Records->receivedRecord;
  const GameData* game = CommonGameData::GetInstance()->GetGameData();
  PlayerMan* players = PlayerMan::GetInstance();
  TeamLogic* teams = TeamLogic::GetInstance();
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  ServerMan* server = ServerMan::GetInstance();

  CaptureLevelState(local.endState);
  // The header.
  local.setup.seed = game->GetRandomSeed();
  local.gameType = received.gameType;
  local.dataVersion = AsyncTurnRecord::kDataVersion;
  local.udlc = 0;
  local.deviceType = CommonGameData::GetDeviceType();
  std::memcpy(local.playerGuids, received.playerGuids, sizeof local.playerGuids);
  // The hands and the turn's card plays.
  CardsMan* cards = CardsMan::GetInstance();
  for (uint32_t t = 0; t < AsyncTurnRecord::kTeams; ++t) {
    const int32_t* hand = cards ? cards->GetHand(t) : nullptr;
    for (uint32_t i = 0; i < AsyncTurnRecord::kHandSize; ++i) local.hands[t][i] = hand ? hand[i] : -1;
    local.hasHand[t] = cards && cards->HasHand(t) ? 1 : 0;
  }
  static_assert(CardsMan::kMaxTurnCards == AsyncTurnRecord::kCardPlays, "three card plays a turn");
  static_assert(CardsMan::kMaxRemovedCards == AsyncTurnRecord::kCardPlays, "three scrapped cards a turn");
  static_assert(CardsMan::kParameterSize == AsyncTurnRecord::kCardDataBytes, "64 bytes of card data");
  if (cards) {
    const CardsMan::PlayedCardEntry* plays = cards->CopyTurnCardList();
    const uint8_t* data = cards->CopyTurnCardParameters();
    const CardsMan::RemovedCardEntry* removed = cards->CopyRemovedCardList();
    for (uint32_t i = 0; i < AsyncTurnRecord::kCardPlays; ++i) {
      local.cardPlays[i] = {plays[i].card, static_cast<uint32_t>(plays[i].team), plays[i].phase};
      std::memcpy(local.cardPlayData[i], data + i * AsyncTurnRecord::kCardDataBytes, AsyncTurnRecord::kCardDataBytes);
      local.cardPlayValues[i] = {removed[i].card, static_cast<uint32_t>(removed[i].team)};
    }
  } else {
    for (uint32_t i = 0; i < AsyncTurnRecord::kCardPlays; ++i) {
      local.cardPlays[i] = {-1, 0, 0};
      std::memset(local.cardPlayData[i], 0, AsyncTurnRecord::kCardDataBytes);
      local.cardPlayValues[i] = {-1, 0};
    }
  }
  local.turnRestarted = logic->WasTurnRestarted() ? 1 : 0;
  std::memcpy(local.setup.teamBlocks, received.setup.teamBlocks, sizeof local.setup.teamBlocks);
  // The turn's pad input.
  uint32_t padCount = 0;
  const tNetDataGramPadState* pads = players->GetRecordedPads(padCount);
  padCount = std::min(padCount, AsyncTurnRecord::kMaxPads);
  if (pads) std::copy_n(pads, padCount, local.padBuffer);
  std::fill(local.padBuffer + padCount, local.padBuffer + AsyncTurnRecord::kMaxPads, tNetDataGramPadState());
  local.padCount = padCount;
  ZelLogDebugLine("Input Buffer count = %u\n", padCount);
  local.turnsPlayed = logic->GetTurnNumber();
  const uint32_t turnNumber = GetSendTurnNumber();
  std::memcpy(local.setup.themeName, received.setup.themeName, sizeof local.setup.themeName);
  // The local team's statistics, and both teams' full counts for the summary.
  uint32_t killed[2] = {}, lost[2] = {};
  for (uint32_t t = 0; t < 2; ++t) {
    if (const uint32_t* record = TurnLogic::RoundRecord(t)) {
      killed[t] = record[TurnLogic::kRoundVunksKilled];
      lost[t] = record[TurnLogic::kRoundVunksLost];
      if (t == localTeam) {
        AsyncTeamBlock& block = local.setup.teamBlocks[t];
        block.roundsPlayed = static_cast<int8_t>(record[TurnLogic::kRoundsPlayed] & 0xFF);
        block.roundsWon = static_cast<int8_t>(record[TurnLogic::kRoundsWon] & 0xFF);
        block.roundsDrawn = static_cast<int8_t>(record[TurnLogic::kRoundsDrawn] & 0xFF);
        block.vunksKilled = static_cast<int8_t>(killed[t] & 0xFF);
        block.vunksLost = static_cast<int8_t>(lost[t] & 0xFF);
      }
    }
  }
  BuildMatchSummary(local, killed, lost, m_MatchSummary);
  // The check values taken when the turn ended go with it.
  local.stateCheck = m_KeptCheck;

  // The land may hold more changes than a level state carries: such a turn would rebuild
  // another land on the other device.
  if (LandChangeTotal() > AsyncLevelState::kMaxLandChanges) {
    RefuseToCarry("the land has more changes than a turn holds");
    return;
  }
  WriteStateTree(local, server->GetUserGuid(), *m_Tree);
  const bool built = m_Blob.Build(*m_Tree);
  // Every send writes a fresh tree.
  m_Tree = std::make_unique<DataStructTree>();
  if (!built) {
    ZelLogText(kZelLogUnit, kZelLogError, "TurnBasedMatchHelper: the turn could not be packed, so it is not sent\n");
    return;
  }
  if (m_Blob.GetLength() > static_cast<uint32_t>(kMaxTurnBytes)) {
    RefuseToCarry("its blob is larger than the web service takes");
    return;
  }

  // Who leads, or who won.
  int32_t winning = -1;
  char winner[kGuidBytes] = {};
  bool named = false;
  if (!matchOver) {
    winning = teams->IsHealthLeader(localTeam) ? static_cast<int32_t>(localTeam) : static_cast<int32_t>(1 - localTeam);
  } else if (teams->GetLivingGroups() == 1 && (teams->GetWinningTeam() == 0 || teams->GetWinningTeam() == 1)) {
    winning = teams->GetWinningTeam();
    GetPlayerGuid(m_MatchId, static_cast<uint32_t>(winning), winner);
    // A match no longer listed names its winner by the record's players.
    if (winner[0] == 0) std::snprintf(winner, sizeof winner, "%.36s", local.playerGuids[winning]);
    if (winner[0] == 0) {
      ZelLogText(kZelLogUnit, kZelLogError,
                 "TurnBasedMatchHelper: the winner's player is unknown, so the last turn is not sent\n");
      return;
    }
    named = true;
  }
  if (!server->SendTurnData(m_MatchId, m_Blob.GetData(), winning, static_cast<int32_t>(turnNumber))) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "TurnBasedMatchHelper: the online service manager did not take the turn\n");
    return;
  }
  m_SendStatus = kSendPending;
  m_SendAwaited = true;
  if (!server->SendTurnMeta(m_MatchId, m_MatchSummary, static_cast<int32_t>(kSummaryBytes)))
    ZelLogText(kZelLogUnit, kZelLogWarning, "TurnBasedMatchHelper: the match summary was not taken\n");
  if (matchOver && !server->EndGame(m_MatchId, named ? winner : nullptr))
    ZelLogText(kZelLogUnit, kZelLogWarning, "TurnBasedMatchHelper: the end of the game was not taken\n");
}

uint32_t TurnBasedMatchHelper::GetSendResult() {
  if (!m_SendAwaited) return m_SendStatus;
  const ServerMan* server = ServerMan::GetInstance();
  if (server && IsTurnSendRunning(*server)) return kSendPending;
  // The summary goes out only after a turn the service kept, and reports into the same words:
  // once it is under way or done, the turn itself was sent, whatever the summary meets.
  const int32_t result = !server                                      ? kChannelHttpFailed
                         : GetChannelRequestType() == kRequestSendMeta ? kChannelSucceeded
                                                                       : server->GetTurnDataResult();
  // The manager's result: 1 kept by the service, 2 refused by it, 3 the request itself failed.
  switch (result) {
    case kChannelRunning: return kSendPending;
    case kChannelSucceeded: m_SendStatus = kSendDone; break;
    case kChannelRefused: m_SendStatus = kSendFailed; break;
    default: m_SendStatus = kSendNotDelivered; break;
  }
  m_SendAwaited = false;
  if (m_SendStatus == kSendDone) m_LastTurnUnsent = false;
  return m_SendStatus;
}

// ---- The end of the match ---------------------------------------------------------------------------

void TurnBasedMatchHelper::FinishMatch() {
  if (const CurrentGameEntry* entry = MatchRules::FindEntry(GetMatchView()); entry && entry->numberB != 0) {
    const bool friendly = m_Records->receivedRecord.gameType == 1;
    Analytics* analytics = Analytics::GetInstance();
    analytics->LogEventDetails("Async", friendly ? "Friendly Games" : "Ranked Games", "Finished", false);
    char turns[16];
    std::snprintf(turns, sizeof turns, "%d", entry->numberD);
    analytics->LogEventDetails("Async", friendly ? "Friendly Turns" : "Ranked Turns", turns, false);
  }
  if (!m_IsActive) return;
  if (ServerMan* server = ServerMan::GetInstance(); !server || !server->CompleteGame(m_MatchId))
    ZelLogText(kZelLogUnit, kZelLogWarning, "TurnBasedMatchHelper: the game's completion was not taken\n");
}

// ---- The check that both devices play the same game ----------------------------------------------

AsyncStateCheck TurnBasedMatchHelper::TakeStateCheck() {
  AsyncStateCheck check{};
  if (!m_ScratchState) m_ScratchState.reset(new AsyncLevelState());
  AsyncLevelState& block = *m_ScratchState;
  std::memset(static_cast<void*>(&block), 0, sizeof block);
  CaptureLevelState(block);
  // The first turn after the placement is captured with the placement fields of the turn each
  // device received: they are no part of the world both devices play.
  ClearPlacementFields(block);
  DataStructTree tree;
  WriteLevelStateKeys(block, "EC", tree);
  std::string text;
  if (tree.WriteText(&text) == 0)
    check.state = DataSnapshot::Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  LandscapeMan* lands = LandscapeMan::GetInstance();
  const BaseLandscape* land = lands ? lands->GetLandscape() : nullptr;
  check.land = land ? DataSnapshot::Crc32(reinterpret_cast<const uint8_t*>(land->GetMask()), land->GetMaskSize()) : 0;
  check.present = 1;
  return check;
}

void TurnBasedMatchHelper::CheckTurnState(uint32_t turnsPlayed, bool localTurn, bool rebuilding) {
  m_KeptCheck = AsyncStateCheck{};
  // The placement turns hold each device's own placement: nothing to compare there.
  if (turnsPlayed == 0 || rebuilding) return;
  if (localTurn) {
    m_KeptCheck = TakeStateCheck();
    NoteTakenCheck(m_KeptCheck, turnsPlayed);
    return;
  }
  const AsyncTurnRecord& received = m_Records->receivedRecord;
  if (m_StateCompared || m_ReceivedTurnState == kReceivedNone || !received.stateCheck.present ||
      received.turnsPlayed == 0)
    return;
  m_StateCompared = true;
  const AsyncStateCheck here = TakeStateCheck();
  NoteTakenCheck(here, turnsPlayed);
  if (here.state == received.stateCheck.state && here.land == received.stateCheck.land) return;
  ++m_Desyncs;
  ZelLogPrint(kZelLogUnit, kZelLogError, "Async desync after turn %u: state %08X here, %08X sent\n",
              received.turnsPlayed, here.state, received.stateCheck.state);
  ZelLogPrint(kZelLogUnit, kZelLogError, "Async desync after turn %u: land %08X here, %08X sent\n",
              received.turnsPlayed, here.land, received.stateCheck.land);
}
