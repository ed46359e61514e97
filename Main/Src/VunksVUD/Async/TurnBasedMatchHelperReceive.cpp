// The other player's turn as it comes from the web service: read, checked whole and only then
// taken; the local team's block filled when a match begins here; every turn started from the
// recorded clock and random state; and the opening placement of both teams' Vunks, whose
// positions travel in the start states of the records.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/TurnRequests.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"

namespace {

// Where a Vunk waits while it is not placed: off the map and above the water. A recorded
// position of a Vunk taken back is (-999, -999).
constexpr float kOffMapX = -999.0f, kOffMapY = 999.0f;
constexpr float kTakenBack = -999.0f;
// The free spot found for a Vunk whose recorded start overlaps another's.
constexpr uint32_t kPlacementTries = 100;
constexpr float kPlacementSize = 4.0f;
// How long the marker stays on a Vunk taken back, in milliseconds.
constexpr uint32_t kTakenBackMarkerMs = 5000;

// Copies a text into a fixed field, cut to leave its NUL.
template <size_t N>
void CopyText(char (&field)[N], const XString& text) {
  std::memset(field, 0, N);
  std::snprintf(field, N, "%s", text.c_str());
}

// A GUID field of the record: its text up to its NUL or its end.
bool IsGuidSet(const char* guid) { return guid[0] != '\0'; }
bool SameGuid(const char* recorded, const char* listed) {
  return std::strncmp(recorded, listed, AsyncTurnRecord::kGuidLength + 1) == 0;
}

}  // namespace

// ---- The received turn ----------------------------------------------------------------------------

int32_t TurnBasedMatchHelper::InflateAndReadTree(const uint8_t* data, uint32_t compressedSize, uint32_t uncompressedSize,
                                                 AsyncTurnRecord& record) {
  if (!data || uncompressedSize == 0 || uncompressedSize > TurnBlob::kMaxTextLength) return Z_BUF_ERROR;
  std::unique_ptr<uint8_t[]> text(new (std::nothrow) uint8_t[uncompressedSize + 1]);
  if (!text) return Z_MEM_ERROR;
  uLongf inflated = uncompressedSize;
  const int result = uncompress(text.get(), &inflated, data, compressedSize);
  if (result != Z_OK) return result;
  // A text shorter than its chunk says is not the whole turn.
  if (inflated != uncompressedSize) return Z_DATA_ERROR;
  text[uncompressedSize] = 0;
  ReadStateTree(reinterpret_cast<const char*>(text.get()), record);
  return Z_OK;
}

bool TurnBasedMatchHelper::ReadReceivedTurn() {
  m_ReceivedTurnPending = true;
  m_LastReadMessage = nullptr;
  const ServerMan* server = ServerMan::GetInstance();
  const TurnDataRecord* reply = nullptr;
  if (!server || !server->GetTurnData(&reply) || !reply || reply->length <= 0) return false;
  const auto refuse = [this](const char* key, const char* reason) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "TurnBasedMatchHelper: the received turn is refused: %s\n", reason);
    m_LastReadMessage = key;
    ShowMatchMessage(key);
    return false;
  };
  if (reply->length > kMaxTurnBytes) return refuse(kMatchDataErrorTextKey, "a reply longer than the largest turn");
  if (!m_ReadRecord) m_ReadRecord.reset(new (std::nothrow) AsyncTurnRecord());
  if (!m_ReadRecord) return refuse(kMatchDataErrorTextKey, "no memory for the record");
  AsyncTurnRecord& read = *m_ReadRecord;
  // The blob's reader tells the player itself when the data cannot be read.
  if (!m_Blob.ReadReceived(reply->buffer, static_cast<uint32_t>(reply->length), read)) {
    m_LastReadMessage = kMatchDataErrorTextKey;
    return false;
  }
  // A newer game's turn first: its theme may well be one this build lacks.
  if (read.dataVersion > kCurrentDataVersion) return refuse(kAppIsOldTextKey, "it comes from a newer version of the game");
  char theme[sizeof read.setup.themeName + 1] = {};
  std::memcpy(theme, read.setup.themeName, sizeof read.setup.themeName);
  const IThemeList* themes = IThemeList::GetInstance();
  if (!themes || themes->FindThemeIndex(theme) < 0)
    return refuse(kMatchDataErrorTextKey, "its theme is unknown here (or its text did not parse)");
  if (!CheckReceivedRecord(read)) return refuse(kMatchDataErrorTextKey, "its record does not pass the check");

  AsyncMatchView view = GetMatchView();
  if (const CurrentGameEntry* entry = MatchRules::FindEntry(view)) {
    // The record's players must be the listed game's, and the user one of them.
    if ((IsGuidSet(read.playerGuids[0]) && !SameGuid(read.playerGuids[0], entry->player1Guid)) ||
        (IsGuidSet(read.playerGuids[1]) && !SameGuid(read.playerGuids[1], entry->player2Guid)))
      return refuse(kMatchDataErrorTextKey, "its players are not the listed game's");
    if (!view.isLocalGuid || !(view.isLocalGuid(entry->player1Guid) || view.isLocalGuid(entry->player2Guid)))
      return refuse(kMatchDataErrorTextKey, "the signed-in user does not play the listed game");
    // One turn counted for each player the record names.
    const uint32_t players = (IsGuidSet(read.playerGuids[0]) ? 1u : 0u) + (IsGuidSet(read.playerGuids[1]) ? 1u : 0u);
    if (static_cast<int64_t>(read.turnsPlayed) + players != static_cast<int64_t>(entry->numberD)) {
      std::printf("\n\nERROR Turns are different, m_MatchDataRecieved.m_nTurnsPlayed(%d), pGameData->numTurns(%d)\n\n",
                  static_cast<int32_t>(read.turnsPlayed), entry->numberD);
      std::fflush(stdout);
      // The list is out of date or the turn is: the list is asked for again.
      UpdateGames(true);
      return refuse(kMatchDataErrorTextKey, "its turn count is not the listed game's");
    }
  }
  GetReceivedRecord() = read;
  BeginReceivedTurn();
  return true;
}

// ---- The local team's block -----------------------------------------------------------------------

bool TurnBasedMatchHelper::FillLocalTeamBlock() {
  const int32_t local = GetLocalTeamIndex();
  if (local < 0) return false;
  CommonGameData* common = CommonGameData::GetInstance();
  if (!common) return false;
  AsyncTurnRecord& record = GetReceivedRecord();
  AsyncTeamBlock& block = record.setup.teamBlocks[local];
  char id[sizeof block.teamNameId + 1] = {};
  std::memcpy(id, block.teamNameId, sizeof block.teamNameId);
  // A block that names its team keeps that team; an empty one takes the player's current team.
  ZelPtr<TeamData> team = id[0] ? common->FindSaveTeamByNameId(id) : common->GetCurrentSaveTeam();
  if (!team) return false;
  CopyText(block.teamName, team->GetTeamName());
  CopyText(block.teamNameId, team->GetTeamNameId());
  CopyText(block.hat, team->GetHat());
  CopyText(block.glasses, team->GetGlasses());
  CopyText(block.moustache, team->GetMoustache());
  CopyText(block.graveStone, team->GetGraveStone());
  CopyText(block.skinColour, team->GetSkinColour());
  CopyText(block.victoryDance, team->GetVictoryDance());
  CopyText(block.speechBank, team->GetsSpeechBank());
  block.country = static_cast<uint8_t>(common->GetPlayerCountry(false));
  const uint32_t n = std::min<uint32_t>(kPlacementVunks, team->m_VunkNames.GetCount());
  for (uint32_t i = 0; i < n; ++i) {
    CopyText(block.vunkNames[i], team->m_VunkNames[i]);
    block.vunkClasses[i] = i < team->m_VunkClasses.GetCount() ? static_cast<int8_t>(team->m_VunkClasses[i]) : 0;
  }
  for (uint32_t t = 0; t < AsyncMatchRecord::kMaxTeams; ++t) {
    AsyncTeamBlock& b = record.setup.teamBlocks[t];
    b.allianceGroup = static_cast<int8_t>(t + 1);
    b.vunksKilled = b.vunksLost = b.roundsPlayed = b.roundsWon = b.roundsDrawn = 0;
  }
  return true;
}

// ---- The start of a turn --------------------------------------------------------------------------

void TurnBasedMatchHelper::BeginTurn() {
  if (!m_InAsyncMatch) return;
  const int32_t local = GetLocalTeamIndex();
  if (local < 0) return;
  if (!m_ActiveRecord) m_ActiveRecord = &GetReceivedRecord();
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->SetGameTime(m_ActiveRecord->startState.gameTime);
  if (IsLocalTeamTurn()) {
    SaveAsyncTurnState(ServerMan::kAsyncTurnBegun);
  }
  AsyncTurnRecord& record = GetLocalRecord();
  ZelRandSeed(record.turnSeed);
  ZelRandSetState(&record.randomState);
  record.startState.teams[local].placing = 1;
  if (const VunkMan* vunks = VunkMan::GetInstance()) {
    for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i)
      if (Vunk* v = vunks->GetVunk(i); v && v->IsInPlay()) v->ClearTurnMarks();
  }
  if (const WeaponMan* weapons = WeaponMan::GetInstance()) {
    for (uint32_t i = 0; i < WeaponMan::kSentryGunPool.count; ++i)
      if (SentryGun* gun = weapons->GetSentryGun(i); gun && gun->IsActive()) gun->ResetAim();
  }
}

// ---- The opening placement ------------------------------------------------------------------------

Vunk* TurnBasedMatchHelper::TeamVunk(uint32_t team, uint32_t k) {
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks) return nullptr;
  if (const TeamLogic* teams = TeamLogic::GetInstance(); teams && k < teams->GetNumVunks(team))
    if (Vunk* v = vunks->GetVunk(teams->GetVunkId(team, k)); v && v->GetTeam() == team) return v;
  uint32_t seen = 0;
  for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) {
    Vunk* v = vunks->GetVunk(i);
    if (v && v->GetTeam() == team && seen++ == k) return v;
  }
  return nullptr;
}

void TurnBasedMatchHelper::ApplyReceivedPlacement() {
  AsyncLevelState& mine = GetLocalRecord().startState;
  const AsyncLevelState& received = GetReceivedRecord().startState;
  // The world as the placement begins is the placement turn's start: no hand-over records the
  // level before a placement turn, and a start state whose creatures were never captured is
  // refused whole by the other device's check of the record.
  CaptureLevelState(mine);
  for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
    for (uint32_t k = 0; k < AsyncTeamState::kVunks; ++k)
      std::memcpy(mine.teams[t].vunks[k].startPosition, received.teams[t].vunks[k].startPosition,
                  sizeof mine.teams[t].vunks[k].startPosition);
    mine.teams[t].placementDone = received.teams[t].placementDone;
  }
  const int32_t local = GetLocalTeamIndex();
  if (local < 0) return;
  mine.teams[local].placementDone = mine.teams[local].placing = 0;
  m_PlacedVunkCount = 0;
  VunkMan* vunks = VunkMan::GetInstance();
  for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks; ++i)
    if (Vunk* v = vunks->GetVunk(i)) v->ResetToIdle();
  // The team's first Vunk (index 4 x team when each team has its four).
  for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks; ++i) {
    const Vunk* v = vunks->GetVunk(i);
    if (v && v->GetTeam() == static_cast<uint32_t>(local)) {
      vunks->SetCurrentVunk(static_cast<int32_t>(i));
      break;
    }
  }
  m_TurnStateApplied = true;
}

bool TurnBasedMatchHelper::IsPlacementBlocked(uint32_t team, uint32_t index) const {
  if (team >= AsyncLevelState::kTeams || index >= AsyncTeamState::kVunks) return false;
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  if (!classes) return false;
  const AsyncLevelState& state = GetReceivedRecord().startState;
  const auto classOf = [](const VunkTurnRecord& v) {
    return v.classIndex < VunkClassMan::kNumClasses ? v.classIndex : 0u;
  };
  const VunkTurnRecord& me = state.teams[team].vunks[index];
  const uint32_t myClass = classOf(me);
  const float width = classes->GetClassParam(VunkClassMan::kCollisionWidth, myClass);
  const float height = classes->GetClassParam(VunkClassMan::kCollisionHeight, myClass);
  for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
    for (uint32_t j = t == team ? index + 1 : index; j < AsyncTeamState::kVunks; ++j) {
      const VunkTurnRecord& other = state.teams[t].vunks[j];
      const uint32_t otherClass = classOf(other);
      const float dx = me.startPosition[0] - other.startPosition[0];
      const float dy = me.startPosition[1] - other.startPosition[1];
      if (std::fabs(dx) <= width + classes->GetClassParam(VunkClassMan::kCollisionWidth, otherClass) &&
          std::fabs(dy) <= height + classes->GetClassParam(VunkClassMan::kCollisionHeight, otherClass))
        return true;
    }
  }
  return false;
}

void TurnBasedMatchHelper::PlaceVunksFromRecord() {
  AsyncLevelState& mine = GetLocalRecord().startState;
  mine.bothTeamsPlaced = 0;
  const int32_t local = GetLocalTeamIndex();
  if (local >= 0) mine.teams[local].placing = 1;
  const AsyncLevelState& received = GetReceivedRecord().startState;
  const VunkMan* vunks = VunkMan::GetInstance();
  LandscapeMan* land = LandscapeMan::GetInstance();
  uint32_t seen[AsyncLevelState::kTeams] = {};
  for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks; ++i) {
    Vunk* v = vunks->GetVunk(i);
    if (!v || v->GetTeam() >= AsyncLevelState::kTeams) continue;
    const uint32_t team = v->GetTeam();
    const uint32_t d = seen[team]++;
    if (d >= AsyncTeamState::kVunks) continue;
    v->SetPosition(true, kOffMapX, kOffMapY);
    const float* start = received.teams[team].vunks[d].startPosition;
    XVector3 at{start[0], start[1], 0.0f};
    if (IsPlacementBlocked(team, d) && land) {
      bool found = false;
      const XVector3 spot = land->GetRandomPlacement(true, kPlacementTries, &found, 0, kPlacementSize, 0);
      // With no free spot the Vunk keeps its recorded start rather than a point under water.
      if (found) at = spot;
    }
    v->SetPosition(at, true);
    v->FinishPlacement();
  }
  m_TurnStateApplied = true;
}

bool TurnBasedMatchHelper::PlaceNextVunk(float x, float y) {
  const int32_t local = GetLocalTeamIndex();
  if (local < 0 || m_PlacedVunkCount >= kPlacementVunks) return false;
  const uint32_t team = static_cast<uint32_t>(local);
  AsyncLevelState& mine = GetLocalRecord().startState;
  float* start = mine.teams[team].vunks[m_PlacedVunkCount].startPosition;
  start[0] = x;
  start[1] = y;
  Vunk* v = TeamVunk(team, m_PlacedVunkCount);
  const bool settled = v && v->PlaceCreatureAt(x, y);
  if (++m_PlacedVunkCount == kPlacementVunks) {
    mine.teams[team].placementDone = 1;
    GetReceivedRecord().startState.teams[team].placementDone = 1;
    if (mine.teams[0].placementDone && mine.teams[1].placementDone) mine.bothTeamsPlaced = 1;
  }
  return settled;
}

void TurnBasedMatchHelper::UndoLastPlacement() {
  const int32_t local = GetLocalTeamIndex();
  if (local < 0) return;
  const uint32_t team = static_cast<uint32_t>(local);
  // The Vunk to be placed next waits off the map; with all four placed there is none (the
  // team has no fifth).
  if (m_PlacedVunkCount < kPlacementVunks)
    if (Vunk* next = TeamVunk(team, m_PlacedVunkCount)) next->PlaceCreatureAt(kOffMapX, kOffMapY);
  if (m_PlacedVunkCount == 0) return;
  --m_PlacedVunkCount;
  float* start = GetLocalRecord().startState.teams[team].vunks[m_PlacedVunkCount].startPosition;
  start[0] = start[1] = kTakenBack;
  if (Vunk* v = TeamVunk(team, m_PlacedVunkCount)) {
    const XVector3 where = v->GetPosition();
    if (const CameraMan* cameras = CameraMan::GetInstance())
      if (Camera* camera = cameras->GetCamera()) {
        camera->SetTargetPosition(where, true);
        camera->ResumeAutoFollow();
      }
    if (TargetMan* targets = TargetMan::GetInstance()) {
      targets->SetTargetPos(where);
      targets->SetCameraDelay(kTakenBackMarkerMs);
    }
    // Parked above the water: a Vunk in play below it would drown.
    v->PlaceCreatureAt(kOffMapX, kOffMapY);
  }
  GetLocalRecord().startState.teams[team].placementDone = 0;
  GetReceivedRecord().startState.teams[team].placementDone = 0;
}

bool TurnBasedMatchHelper::MovePlacementVunk(float x, float y) {
  const int32_t local = GetLocalTeamIndex();
  if (local < 0 || m_PlacedVunkCount >= kPlacementVunks) return false;
  Vunk* v = TeamVunk(static_cast<uint32_t>(local), m_PlacedVunkCount);
  return v && v->PlaceCreatureAt(x, y);
}

bool TurnBasedMatchHelper::HasLocalTeamPlaced() const {
  const int32_t local = GetLocalTeamIndex();
  return local >= 0 && GetReceivedRecord().startState.teams[local].placementDone != 0;
}

bool TurnBasedMatchHelper::IsLocalTeamPlacing() const {
  const int32_t local = GetLocalTeamIndex();
  return local >= 0 && GetReceivedRecord().startState.teams[local].placing != 0;
}

bool TurnBasedMatchHelper::IsPlacementOver() const {
  const AsyncTurnRecord& record = GetReceivedRecord();
  if (record.turnsPlayed > 1) return true;
  const AsyncLevelState& state = record.startState;
  return state.teams[0].placementDone && state.teams[1].placementDone && !state.bothTeamsPlaced;
}

void TurnBasedMatchHelper::ShowReceivedPlacement() {
  VunkMan* vunks = VunkMan::GetInstance();
  for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks; ++i)
    if (Vunk* v = vunks->GetVunk(i)) v->ResetToIdle();
  const int32_t local = GetLocalTeamIndex();
  if (local < 0) return;
  const AsyncTeamState& team = GetReceivedRecord().startState.teams[local];
  for (uint32_t k = 0; k < kPlacementVunks; ++k)
    if (Vunk* v = TeamVunk(static_cast<uint32_t>(local), k))
      v->PlaceCreatureAt(team.vunks[k].startPosition[0], team.vunks[k].startPosition[1]);
}
