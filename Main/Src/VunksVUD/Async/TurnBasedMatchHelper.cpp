#include "VunksVUD/Async/TurnBasedMatchHelper.h"

#include <cstdio>

#include "VunksVUD/Async/MatchFolders.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"

ZEL_CLASS_RECORD(TurnBasedMatchHelper, "TurnBasedMatchHelper", CLSID_TurnBasedMatchHelper, &g_VunksVUDUnit, 0);
XEntityClass TurnBasedMatchHelper::s_Class(&s_TurnBasedMatchHelper_Record, BaseEntity::StaticClass(),
                                           &ZelFactory<TurnBasedMatchHelper>);

namespace {

// The user folder name of the signed-in user, as the online service manager derives it; false
// without a manager (then the match folders leave the user level out).
constexpr uint32_t kUserFolderBytes = 37;
bool UserFolderName(char (&name)[kUserFolderBytes]) {
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return false;
  server->MakeUserFolderName(name, sizeof name);
  return true;
}

}  // namespace

std::unique_ptr<TurnBasedMatchHelper::TurnRecords> TurnBasedMatchHelper::NewTurnRecords() {
  // Value-initialised: every field 0, the pad entries constructed.
  return std::unique_ptr<TurnRecords>(new TurnRecords());
}

TurnBasedMatchHelper::TurnBasedMatchHelper() : m_Records(NewTurnRecords()) {
  s_Instance = this;
  IAsyncMatch::SetInstance(this);
}

TurnBasedMatchHelper::~TurnBasedMatchHelper() {
  if (s_Instance == this) s_Instance = nullptr;
}

void TurnBasedMatchHelper::Initialize() {
  m_MatchId = -1;
  m_IsActive = true;
  m_Tree = std::make_unique<DataStructTree>();
}

void TurnBasedMatchHelper::CleanUp() {
  m_Blob.Free();
  m_Tree.reset();
}

// ---- Whose match, whose team, whose move ---------------------------------------------------------

AsyncMatchView TurnBasedMatchHelper::GetMatchView() const {
  AsyncMatchView view;
  view.matchId = m_MatchId;
  const ServerMan* server = ServerMan::GetInstance();
  if (!server) return view;
  server->GetCurrentGames(&view.games);
  server->GetStartedGame(&view.started);
  view.isLocalGuid = [server](const char* guid) { return server->IsLocalGuid(guid); };
  return view;
}

int32_t TurnBasedMatchHelper::GetLocalTeamIndex() const { return MatchRules::GetLocalTeamIndex(GetMatchView()); }

bool TurnBasedMatchHelper::IsTeamLocal(uint32_t team) const { return MatchRules::IsTeamLocal(GetMatchView(), team); }

bool TurnBasedMatchHelper::IsLocalTeamTurn() const {
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* current = vunks ? vunks->GetCurrentVunk() : nullptr;
  const int32_t team = current ? static_cast<int32_t>(current->GetTeam()) : -1;
  return MatchRules::IsLocalTeamTurn(GetMatchView(), m_IsActive, team);
}

int32_t TurnBasedMatchHelper::GetTurnOwner() const { return MatchRules::GetTurnOwner(GetMatchView()); }

XString TurnBasedMatchHelper::GetRankedMatchId() const {
  XString id;
  id.Format("%d", m_MatchId);
  return id;
}

// ---- The match's folder ---------------------------------------------------------------------------

XString TurnBasedMatchHelper::MakeSnapshotFolder() {
  if (!m_IsActive) return XString();
  char user[kUserFolderBytes] = {};
  return MatchFolders::MakeSnapshotFolder(UserFolderName(user) ? user : nullptr, m_MatchId);
}

bool TurnBasedMatchHelper::HasSnapshotFolder(uint32_t matchId) const {
  if (!m_IsActive) return false;
  char user[kUserFolderBytes] = {};
  return MatchFolders::HasSnapshotFolder(UserFolderName(user) ? user : nullptr, matchId);
}

// ---- The received turn ----------------------------------------------------------------------------

void TurnBasedMatchHelper::BeginReceivedTurn() {
  m_Playback.Reset();
  m_ReceivedTurnState = kReceivedUnchecked;
}

bool TurnBasedMatchHelper::GetReceivedHand(uint32_t team, int32_t (&hand)[AsyncTurnRecord::kHandSize]) const {
  const AsyncTurnRecord& record = m_Records->receivedRecord;
  if (!IsReceivedTurnAccepted() || team >= AsyncTurnRecord::kTeams || !record.hasHand[team]) return false;
  std::memcpy(hand, record.hands[team], sizeof hand);
  return true;
}

// ---- The hand-over of a turn ----------------------------------------------------------------------

namespace {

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

}  // namespace

uint32_t TurnBasedMatchHelper::GetSendTurnNumber() const {
  const AsyncTurnRecord& record = m_Records->localRecord;
  if (record.turnsPlayed != 0) return record.turnsPlayed + 2;
  return record.endState.teams[1].placementDone ? 2 : 1;
}

void TurnBasedMatchHelper::SendTurn(bool matchOver) {
  ++m_Sends;
  m_LastSendMatchOver = matchOver;
  m_SendStatus = kSendPending;
  m_SendAwaited = false;
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  // From here on the answer is this send's own: a turn that does not go out has failed.
  m_SendStatus = kSendFailed;
  if (!m_IsActive || !m_Tree) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "TurnBasedMatchHelper: no match is played, so no turn is sent\n");
    return;
  }
  WriteStateTree(m_Records->localRecord, server->GetUserGuid(), *m_Tree);
  const bool built = m_Blob.Build(*m_Tree);
  // Every send writes a fresh tree.
  m_Tree = std::make_unique<DataStructTree>();
  if (!built) {
    ZelLogText(kZelLogUnit, kZelLogError, "TurnBasedMatchHelper: the turn could not be packed, so it is not sent\n");
    return;
  }
  // The team that leads is not worked out yet: the local team while the match goes on, none
  // once it has ended.
  const int32_t winning = matchOver ? -1 : GetLocalTeamIndex();
  if (!server->SendTurnData(m_MatchId, m_Blob.GetData(), winning, static_cast<int32_t>(GetSendTurnNumber()))) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "TurnBasedMatchHelper: the online service manager did not take the turn\n");
    return;
  }
  m_SendStatus = kSendPending;
  m_SendAwaited = true;
}

uint32_t TurnBasedMatchHelper::GetSendStatus() {
  if (!m_SendAwaited) return m_SendStatus;
  const ServerMan* server = ServerMan::GetInstance();
  if (server && IsTurnSendRunning(*server)) return kSendPending;
  m_SendAwaited = false;
  // The manager's result: 1 kept by the service, 2 refused by it, 3 no answer from it.
  switch (server ? server->GetTurnDataResult() : kChannelHttpFailed) {
    case kChannelSucceeded: m_SendStatus = kSendDone; break;
    case kChannelRefused: m_SendStatus = kSendOther; break;
    default: m_SendStatus = kSendFailed; break;
  }
  return m_SendStatus;
}
