/*
 * Builds the match object around two turn records that live as long as it does, and answers who
 * plays which team and whose move it is. Each such question gathers a new view of the online
 * service manager's lists and hands it to MatchRules, so no answer is cached here. Folder requests
 * go to MatchFolders in the same way, with the user level added when a manager exists. A received
 * turn starts unchecked, and its hands are given out only after AcceptReceivedTurn.
 */
#include "VunksVUD/Async/TurnBasedMatchHelper.h"

#include <cstdio>

#include "VunksVUD/Async/MatchFolders.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"

ZEL_CLASS_RECORD(TurnBasedMatchHelper, "TurnBasedMatchHelper", CLSID_TurnBasedMatchHelper, &g_VunksVUDUnit, 0);
XEntityClass TurnBasedMatchHelper::s_Class(&s_TurnBasedMatchHelper_Record, BaseEntity::StaticClass(),
                                           &ZelFactory<TurnBasedMatchHelper>);

namespace {

// The user folder name of the signed-in user, as the online service manager derives it; false
// without a manager (then the match folders leave the user level out).
constexpr uint32_t kUserFolderBytes = 37;
// Taking the array by reference keeps its length in the type, so sizeof name below is 37 and not
// the size of a pointer.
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
  // A later object replaces s_Instance in its constructor, so an older one destroyed after it must
  // leave the pointer alone.
  if (s_Instance == this) s_Instance = nullptr;
}

void TurnBasedMatchHelper::Initialize() {
  m_MatchId = -1;
  m_IsActive = true;
  m_Tree = std::make_unique<DataStructTree>();
}

// The turn records stay allocated, so the record getters still work afterwards, while GetStateTree
// gives null until Initialize runs again.
void TurnBasedMatchHelper::CleanUp() {
  m_Blob.Free();
  m_Tree.reset();
}

// ---- Whose match, whose team, whose move ---------------------------------------------------------

AsyncMatchView TurnBasedMatchHelper::GetMatchView() const {
  AsyncMatchView view;
  view.matchId = m_MatchId;
  const ServerMan* server = ServerMan::GetInstance();
  // With both lists null the rules fall back: local team -1, every team local, turn owner 0.
  if (!server) return view;
  server->GetCurrentGames(&view.games);
  server->GetStartedGame(&view.started);
  // The view holds the bare manager pointer and pointers to its lists, so use it at once and do
  // not store it.
  view.isLocalGuid = [server](const char* guid) { return server->IsLocalGuid(guid); };
  return view;
}

int32_t TurnBasedMatchHelper::GetLocalTeamIndex() const { return MatchRules::GetLocalTeamIndex(GetMatchView()); }

bool TurnBasedMatchHelper::IsTeamLocal(uint32_t team) const { return MatchRules::IsTeamLocal(GetMatchView(), team); }

bool TurnBasedMatchHelper::IsLocalTeamTurn() const {
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* current = vunks ? vunks->GetCurrentVunk() : nullptr;
  // With -1 the rule answers true before it looks at the games list.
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
  // For match 57 a null user gives "AsyncSnapshots/57"; a negative match id gives the bare
  // "AsyncSnapshots" and makes nothing.
  return MatchFolders::MakeSnapshotFolder(UserFolderName(user) ? user : nullptr, m_MatchId);
}

bool TurnBasedMatchHelper::HasSnapshotFolder(uint32_t matchId) const {
  if (!m_IsActive) return false;
  char user[kUserFolderBytes] = {};
  return MatchFolders::HasSnapshotFolder(UserFolderName(user) ? user : nullptr, matchId);
}

void TurnBasedMatchHelper::ShowMatchMessage(const char* key) {
  const FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (BaseScreen* screen = frontEnd ? frontEnd->GetCurrentScreen() : nullptr) {
    ZelPtr<FrontEndCallback> none;
    FrontendMan::PopUpNotification(screen, nullptr, key, "FEText.Ok", none, nullptr, none, nullptr, nullptr, nullptr,
                                   true);
  }
}

void TurnBasedMatchHelper::SaveAsyncTurnState(uint32_t state) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  store->SetUInt(SaveDictionaryStore::kSettingsDictionary, ServerMan::kAsyncTurnStateKey, state, false);
  // A failed save is only logged, so callers carry on without knowing.
  if (store->Save() != ZEL_OK)
    ZelLogText(kZelLogUnit, kZelLogWarning, "TurnBasedMatchHelper: the settings could not be saved\n");
}

// ---- The received turn ----------------------------------------------------------------------------

void TurnBasedMatchHelper::BeginReceivedTurn() {
  m_Playback.Reset();
  // AcceptReceivedTurn acts only from this state, so a turn following a refused one could not be
  // accepted without it. Pads do not wait for acceptance; cards do.
  m_ReceivedTurnState = kReceivedUnchecked;
  m_StateCompared = false;
}

bool TurnBasedMatchHelper::GetReceivedHand(uint32_t team, int32_t (&hand)[AsyncTurnRecord::kHandSize]) const {
  const AsyncTurnRecord& record = m_Records->receivedRecord;
  // The range test must come before hasHand[team] is indexed. On false, hand keeps what the caller
  // had in it.
  if (!IsReceivedTurnAccepted() || team >= AsyncTurnRecord::kTeams || !record.hasHand[team]) return false;
  std::memcpy(hand, record.hands[team], sizeof hand);
  return true;
}
