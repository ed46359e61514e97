// The match queries of CommonGameData: team names and team look-ups, the save's player-made
// teams and schemes, the return screen and save counters, the match awards with the
// quick-draw award, the zozodo vavozu and whose turn it is.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/TextMan.h"
#include "XBase/Zelmo.h"
#include "XBase/XLog.h"

namespace {

// Answers questions about the current match and edits the team and scheme arrays held by the game
// and the save. Team look-ups share one search by name id, whose result for a miss is the array's
// count, so callers must treat that index as not found. Awards combine flags and counters in
// m_MiscLogicData with the prices in kAwards. UpdateQuickDrawAward adds the points of a turn, and
// GetMatchAwardScore later includes their sum. Match facts come through s_MatchQueries callbacks,
// which may be unset and are tested before use.
struct Award {
  const char* key;
  uint32_t value;  // the crates award: per crate collected
};
// The position in this table is the award type, the same index used for m_AwardFlags, so rows must
// keep the order of the MiscLogicData award numbers. A row left out would leave a null key at the
// end, which CollectMatchTextKeys could not turn into a string.
constexpr Award kAwards[MiscLogicData::kNumAwards] = {
    {"FEText.DoubleKill", 50},     {"FEText.TripleKill", 100},      {"FEText.MultiKill", 200},
    {"FEText.FirstBlood", 20},     {"FEText.PunchersChance", 200},  {"FEText.Survivor", 100},
    {"FEText.CratesCollected", 20}, {"FEText.Castaway", 300},       {"FEText.10KillStreak", 50},
    {"FEText.20KillStreak", 250},  {"FEText.30KillStreak", 500},    {"FEText.UltraDamage", 300},
    {"FEText.QuickDraw", 250}};
constexpr const char* kQuickDrawCommentary = "FEText.Comm.QuickDraw";
// Fast turns that win the quick-draw award, and the points of a turn by its whole seconds:
// up to 4 s a fast turn, then the points for each next five seconds, 5 from 30 s on.
constexpr uint32_t kFastTurnsToWin = 10;
constexpr uint32_t kFastTurnSeconds = 4;
constexpr int32_t kFastTurnPoints = 100;
constexpr int32_t kSlowTurnPoints[] = {80, 60, 40, 25, 15};
constexpr int32_t kSlowestTurnPoints = 5;

// A null team or id matches nothing, so searches can pass over empty elements. The comparison is
// exact, including case.
bool IsTeamNamed(const TeamData* team, const char* id) {
  return team && id && std::strcmp(team->GetTeamNameId().c_str(), id) == 0;
}

// Position of the first team of the array whose TeamNameId is id, or the array's count.
uint32_t FindTeamByNameId(const XMField<XContainer*>& teams, const char* id) {
  uint32_t i = 0;
  while (i < teams.GetCount() && !IsTeamNamed(DataElement<TeamData>(teams, i), id)) ++i;
  return i;
}

// Removes every element of the array field for which remove answers true.
template <class T, class Remove>
void RemoveWhere(XContainer* owner, XMField<XContainer*>& array, Remove remove) {
  // Walks from the end because a removal moves later elements down; going forward would skip the
  // one after each removal. The test before the decrement ends the unsigned loop cleanly at 0,
  // also for an empty array.
  for (uint32_t i = array.GetCount(); i-- > 0;)
    if (const T* element = DataElement<T>(array, i); element && remove(*element))
      ZelRemoveMFCtr(owner, DataFieldOffset(owner, &array), i, 1);
}

}  // namespace

// ---- Teams ----------------------------------------------------------------------------------

XString CommonGameData::GetTeamName(uint32_t i) const {
  // In an asynchronous match the name comes from the received team block (cut to its field).
  const IAsyncMatch* match = IsAsyncMatchRunning() ? IAsyncMatch::GetInstance() : nullptr;
  // Block stays null outside an asynchronous match, and the name then comes from the game record
  // below.
  const AsyncTeamBlock* block = match ? match->GetTeamBlock(i) : nullptr;
  // One byte longer than the field and zero-filled, so a name that fills the whole field still
  // ends in a terminator. The sizeof does not evaluate block, so a null pointer does no harm here.
  char name[sizeof block->teamName + 1] = {};
  if (block) std::memcpy(name, block->teamName, sizeof block->teamName);
  const char* player = block ? name : nullptr;
  if (player && *player) {
    TextMan* text = TextMan::GetInstance();
    // The received name is first tried as a text key, so a name that is a key appears translated;
    // one without a text is shown as received. An empty name falls through to the game record.
    XString shown = text ? text->GetTextOrEmpty(player) : XString();
    return shown.IsEmpty() ? XString(player) : shown;
  }
  const GameData* game = m_GameData.Get();
  const TeamData* team = game ? DataElement<TeamData>(game->m_Team, i) : nullptr;
  return team ? team->GetTeamName() : XString();
}

XString CommonGameData::GetTeamNameId(uint32_t i) const {
  const GameData* game = m_GameData.Get();
  const TeamData* team = game ? DataElement<TeamData>(game->m_Team, i) : nullptr;
  return team ? team->GetTeamNameId() : XString();
}

ZelPtr<TeamData> CommonGameData::GetCurrentGameTeam() const {
  const GameData* game = m_GameData.Get();
  return game ? DataElement<TeamData>(game->m_Team, game->GetCurrentTeam()) : nullptr;
}

ZelPtr<TeamData> CommonGameData::GetCurrentSaveTeam() const {
  const SaveGameData* save = m_SaveGameData.Get();
  return save ? DataElement<TeamData>(save->m_Team, save->GetCurrentTeamIndex()) : nullptr;
}

ZelPtr<TeamData> CommonGameData::FindSaveTeamByNameId(const char* id) const {
  const SaveGameData* save = m_SaveGameData.Get();
  // On a miss the index equals the array's count, so this relies on DataElement giving null for a
  // position past the end.
  return save ? DataElement<TeamData>(save->m_Team, FindTeamByNameId(save->m_Team, id)) : nullptr;
}

uint32_t CommonGameData::GetSaveTeamIndexByNameId(const char* id) const {
  const SaveGameData* save = m_SaveGameData.Get();
  if (!save) return kNoTeamIndex;
  const uint32_t i = FindTeamByNameId(save->m_Team, id);
  // Turns the search's miss value into kNoTeamIndex, which callers can test without knowing the
  // size of the array.
  return i < save->m_Team.GetCount() ? i : kNoTeamIndex;
}

// Only replaces: a team whose name id is not in the save is not added. The save receives a clone,
// so later changes to the caller's team do not reach it.
void CommonGameData::ReplaceSaveTeam(TeamData* team) {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save || !team) return;
  const uint32_t i = FindTeamByNameId(save->m_Team, team->GetTeamNameId().c_str());
  if (i >= save->m_Team.GetCount()) return;
  ZelPtr<XContainer> copy(team->Clone());
  if (copy) ZelSetMFCtr(save, DataFieldOffset(save, &save->m_Team), copy.Get(), i);
}

// The slot is found by match's name id, not by that of the new team, so the replacement may carry
// another name. Unlike ReplaceSaveTeam, this puts the given object itself into the array.
void CommonGameData::ReplaceGameTeam(TeamData* team, const TeamData* match) {
  GameData* game = m_GameData.Get();
  if (!game || !team || !match) return;
  const uint32_t i = FindTeamByNameId(game->m_Team, match->GetTeamNameId().c_str());
  if (i < game->m_Team.GetCount()) ZelSetMFCtr(game, DataFieldOffset(game, &game->m_Team), team, i);
}

void CommonGameData::RemoveGameTeamByNameId(const char* id) {
  GameData* game = m_GameData.Get();
  if (!game) return;
  const uint32_t i = FindTeamByNameId(game->m_Team, id);
  // Takes out just the first team with this id, and later teams move down one position.
  if (i < game->m_Team.GetCount()) ZelRemoveMFCtr(game, DataFieldOffset(game, &game->m_Team), i, 1);
}

bool CommonGameData::HasPlayerMadeTeam() const {
  const SaveGameData* save = m_SaveGameData.Get();
  // Without a save the condition fails at once and the answer is false. Any team not marked as
  // default counts as player-made.
  for (uint32_t i = 0; save && i < save->m_Team.GetCount(); ++i)
    if (const TeamData* team = DataElement<TeamData>(save->m_Team, i); team && !team->GetDefaultTeam()) return true;
  return false;
}

bool CommonGameData::HasHumanPlayerMadeTeam() const {
  const SaveGameData* save = m_SaveGameData.Get();
  // As in HasPlayerMadeTeam, but the team must also have control value 0, the one taken here as
  // human.
  for (uint32_t i = 0; save && i < save->m_Team.GetCount(); ++i)
    if (const TeamData* team = DataElement<TeamData>(save->m_Team, i);
        team && !team->GetDefaultTeam() && team->GetControl() == 0)
      return true;
  return false;
}

void CommonGameData::RemovePlayerMadeTeams() {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  RemoveWhere<TeamData>(save, save->m_Team, [](const TeamData& team) { return !team.GetDefaultTeam(); });
  // Removal shifts positions, so the old index could name another team or lie past the end; the
  // selection goes back to the first.
  save->SetCurrentTeamIndex(0);
}

void CommonGameData::RemovePlayerMadeSchemes() {
  SaveGameData* save = m_SaveGameData.Get();
  if (!save) return;
  // For schemes the read-only mark decides what stays, in the way the default mark does for teams.
  // The current index is reset for the same reason.
  RemoveWhere<SchemeData>(save, save->m_Scheme, [](const SchemeData& scheme) { return !scheme.GetReadOnly(); });
  save->SetCurrentSchemeIndex(0);
}

uint32_t CommonGameData::FindSaveSchemeIndexByName(const char* name) const {
  const SaveGameData* save = m_SaveGameData.Get();
  for (uint32_t i = 0; save && name && i < save->m_Scheme.GetCount(); ++i) {
    const SchemeData* scheme = DataElement<SchemeData>(save->m_Scheme, i);
    const StringName* schemeName = scheme ? scheme->GetSchemeName() : nullptr;
    if (schemeName && std::strcmp(schemeName->GetName().c_str(), name) == 0) return i;
  }
  // No match, a null name and a missing save all give 0, the position of the first scheme. There
  // is no separate not-found value as there is for teams.
  return 0;
}

// ---- Return screen and save counters --------------------------------------------------------

void CommonGameData::SetFeedbackReturnToMainMenu() {
  // Creates the feedback record when there is none, so the choice of screen is not lost; the
  // second test covers a creation that yields nothing.
  if (!m_GameFeedbackData) m_GameFeedbackData = NewData<GameFeedbackData>();
  if (m_GameFeedbackData) m_GameFeedbackData->SetUIScreen(kMainMenu);
}

uint32_t CommonGameData::GetChallengesCompletedCount() const {
  const SaveGameData* save = m_SaveGameData.Get();
  // Counters read as 0 while no save is loaded, and SetUnlockToDo then drops its value.
  return save ? save->GetnChallengesCompleted() : 0;
}

uint32_t CommonGameData::GetUnlockToDo() const {
  const SaveGameData* save = m_SaveGameData.Get();
  return save ? save->GetnUnlockToDo() : 0;
}

void CommonGameData::SetUnlockToDo(uint32_t value) {
  if (SaveGameData* save = m_SaveGameData.Get()) save->SetnUnlockToDo(value);
}

void CommonGameData::PrintChallengesCompleted(int32_t n) { ZelLogDebugLine("\nChallenges Completed = %d", n); }

// ---- Awards ---------------------------------------------------------------------------------

uint32_t CommonGameData::GetAwardValue(uint32_t type) const {
  const MiscLogicData* misc = m_MiscLogicData;
  if (!misc || type >= MiscLogicData::kNumAwards || misc->m_AwardFlags[type] == 0) return 0;
  // Only the crates award grows with a count: 3 crates at 20 each pay 60. The others pay their
  // fixed value once their flag is set.
  return type == MiscLogicData::kAwardSurvivalCrate ? kAwards[type].value * misc->m_CrateCount : kAwards[type].value;
}

const char* CommonGameData::GetAwardTextKey(uint32_t type) {
  // An unknown type gives an empty string and not null, so the result can be used as a C string
  // directly.
  return type < MiscLogicData::kNumAwards ? kAwards[type].key : "";
}

int32_t CommonGameData::GetMatchAwardScore(bool withAwards) const {
  uint32_t bonus = 0;
  // With withAwards false the loop does not run and the bonus stays 0.
  for (uint32_t type = 0; withAwards && type < MiscLogicData::kNumAwards; ++type) bonus += GetAwardValue(type);
  uint32_t value = 0;
  // Value is set back to 0 when the query fails, in case the callback wrote to it before answering
  // false.
  if (!s_MatchQueries.teamValue || !s_MatchQueries.teamValue(0, &value)) value = 0;
  const uint32_t turns = s_MatchQueries.turnsTaken ? s_MatchQueries.turnsTaken(0) : 0;
  // These per-turn points count even when withAwards is false; that switch governs only the
  // table's awards, including the fixed 250 for quick draw.
  const int32_t quickDraw = m_MiscLogicData ? m_MiscLogicData->m_QuickDrawPoints : 0;
  // For example, 6 turns at a team value of 100, a first blood bonus of 20 and 260 quick-draw
  // points make 600 + 20 + 260 = 880.
  return static_cast<int32_t>(turns * value + bonus) + quickDraw;
}

void CommonGameData::UpdateQuickDrawAward() {
  MiscLogicData* misc = m_MiscLogicData;
  if (!misc) return;
  // Whole seconds, rounded down: a turn time of 4999 gives 4 and is still fast, while 5000 gives 5
  // and is not.
  const uint32_t seconds = misc->m_TurnTime / 1000;
  if (seconds <= kFastTurnSeconds) {
    misc->m_QuickDrawPoints += kFastTurnPoints;
    ++misc->m_FastTurnCount;
  } else {
    // Seconds are at least 5 here, so the subtraction cannot wrap. A turn of 12 s gives (12 - 4 -
    // 1) / 5 = 1 and 60 points; 30 s gives band 5, past the table's end, and so the lowest points.
    const uint32_t band = (seconds - kFastTurnSeconds - 1) / 5;
    misc->m_QuickDrawPoints += band < std::size(kSlowTurnPoints) ? kSlowTurnPoints[band] : kSlowestTurnPoints;
  }
  // The flag test lets the award and its commentary happen once, on the tenth fast turn, though
  // the count keeps rising. The fast turns need not follow one another, as a slow turn does not
  // reset the count.
  if (misc->m_FastTurnCount >= kFastTurnsToWin && misc->m_AwardFlags[MiscLogicData::kAwardQuickDraw] == 0) {
    misc->m_AwardFlags[MiscLogicData::kAwardQuickDraw] = 1;
    if (s_MatchQueries.showCommentary) s_MatchQueries.showCommentary(kQuickDrawCommentary);
  }
}

// Appends to the caller's list without clearing it. The commentary key is added separately because
// it is not part of the award table.
void CommonGameData::CollectMatchTextKeys(std::vector<std::string>& keys) {
  for (const Award& award : kAwards) keys.emplace_back(award.key);
  keys.emplace_back(kQuickDrawCommentary);
}

// ---- Other ----------------------------------------------------------------------------------

bool CommonGameData::IsGoldenDonkeyAvailable() const {
  const GameData* game = m_GameData.Get();
  // Campaign missions qualify because SetupCampaignGame gives them the challenge logic type;
  // tutorials have their own type and do not.
  return game && (game->GetLogicType() == kLogicTypeChallenge || game->GetLogicType() == kLogicTypeWarZone);
}

bool CommonGameData::IsLocalTurn() {
  // Outside an asynchronous match every turn is local. The order of the test matters: the match
  // instance is only used once such a match is known to be running.
  return !IsAsyncMatchRunning() || IAsyncMatch::GetInstance()->IsLocalTeamTurn();
}
