/*
 * Keeps a record for each team (Vunks, health, ammunition, turns taken), sorts the teams into
 * alliance groups and decides whose turn comes next. InitialiseTeams builds the records, the
 * groups and the start of the rotation from the game data; after that NextVunk has
 * AdvanceToNextTeam pick a team and then steps to that team's next Vunk. The turn is held in two
 * places, m_CurrentGroup and the cursor of that group, and GetCurrentTeam reads both. UpdateTeams
 * derives health totals, eliminations, leader and winner from the Vunks on each LogicUpdate. The
 * snapshot carries records, groups and ten words, and a restore checks them before it takes them
 * over.
 */
#include "VunksVUD/TurnLogic/TeamLogic.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(TeamLogic, "TeamLogic", CLSID_TeamLogic, &g_VunksVUDUnit, 0);
XEntityClass TeamLogic::s_Class(&s_TeamLogic_Record, BaseEntity::StaticClass(), &ZelFactory<TeamLogic>);

namespace {
TeamLogic* g_TeamLogic = nullptr;

// Null without the common game data, so callers test the result; LogicType, for example, then
// answers kLogicTypeTurn.
GameData* CurrentGame() {
  CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}

Vunk* GetVunk(uint32_t id) {
  VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetVunk(id) : nullptr;
}

// A Vunk that counts for its team's health: alive, in play and not surrendered.
bool IsLiving(const Vunk& v) {
  return v.GetHealth() != 0 && (v.GetFlagsA() & Vunk::kFlagInPlay) && !(v.GetFlagsA() & Vunk::kFlagSurrendered);
}

// The starting health of a team's Vunks.
uint32_t StartingHealth(const SchemeData* scheme, const TeamData& team) {
  // A round time of exactly 0 gives a starting health of 1, whatever the other rules say.
  if (scheme && scheme->GetRoundTime() == 0.0f) return 1;
  const GameData* rules = CurrentGame();
  // Holds the setup read from the network until the function returns, because rules is only a bare
  // pointer to it; it must therefore stay declared outside the if.
  ZelPtr<GameData> setup;
  if (InNetworkGame()) rules = (setup = NetworkMan::GetInstance()->ReadGameSetup()).Get();
  const SchemeData* shared = rules ? rules->GetScheme() : nullptr;
  // Only a turn game takes the scheme's common health. Other types, or a game without a scheme,
  // use the team's own value.
  if (shared && rules->GetLogicType() == kLogicTypeTurn) return shared->GetHealthPerVunk();
  return team.GetVunksHealth();
}
}  // namespace

TeamLogic::TeamLogic() {
  // Never-written bytes of the records keep the task allocator's fill, also for a team logic
  // not made by it.
  std::memset(m_Teams, kTaskFillByte, sizeof(m_Teams));
  // Until the teams are built a memberCount may be just fill bytes, so readers of the groups limit
  // it to kMaxGroupMembers before they index with it.
  std::memset(m_Groups, kTaskFillByte, sizeof(m_Groups));
  m_LivingGroups = m_LivingHumanTeams = m_NumGroups = 0;
  m_ComputerGroupCounter = m_HumanTurnNext = 0;
  m_LeadingTeam = 0;
  StartAfresh();
  g_TeamLogic = this;
}

// Puts back the counters but not m_Teams or m_Groups. With m_NumTeams at 0 the queries bounded by
// it give their defaults, while calls bounded by kMaxTeams, such as GetAmmo, still reach the old
// records.
void TeamLogic::StartAfresh() {
  m_NumTeams = 0;
  m_CurrentGroup = 0;
  m_WinningTeam = -1;
  m_InitialComputerHealth = 0;
  std::memset(m_Eliminated, kNoTeam, sizeof(m_Eliminated));
  m_EliminatedCount = 0;
  m_VictoryLineSaid = 0;
}

TeamLogic::~TeamLogic() {
  // Should a newer team logic have taken over the pointer, it must survive the end of this one.
  if (g_TeamLogic == this) g_TeamLogic = nullptr;
}

TeamLogic* TeamLogic::GetInstance() { return g_TeamLogic; }

uint32_t TeamLogic::LogicUpdate(uint32_t timeMs) {
  BaseEntity::LogicUpdate(timeMs);
  // The health queries return the figures of the last recount, so a change to a Vunk shows in them
  // only after the next UpdateTeams.
  UpdateTeams();
  return 20;
}

void TeamLogic::Initialize() { StartAfresh(); }

void TeamLogic::CleanUp() {}
void TeamLogic::CustomSnapshot() {}
void TeamLogic::CustomRestore() {}
uint32_t TeamLogic::GetDataSize() { return kDataSize; }

uint32_t TeamLogic::LogicType() const {
  const GameData* game = CurrentGame();
  return game ? static_cast<uint32_t>(game->GetLogicType()) : kLogicTypeTurn;
}

bool TeamLogic::IsChallengeMode() const {
  const uint32_t type = LogicType();
  return type == kLogicTypeChallenge || type == kLogicTypeWarZone;
}

// --- Building the teams ---------------------------------------------------------------------------

void TeamLogic::InitialiseTeams() {
  // The steps build on each other: first the records and their Vunks, then the groups made from
  // each record's allianceGroup, then a recount for the starting health, and last the rotation,
  // which needs the finished groups.
  CommonGameData* common = CommonGameData::GetInstance();
  GameData* game = CurrentGame();
  const uint32_t listed = game ? game->m_Team.GetCount() : 0;
  m_NumTeams = std::min(listed, kMaxTeams);
  if (m_NumTeams != listed)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamLogic: %u teams set up; the first %u play\n", listed, m_NumTeams);
  // The counter is raised before use and wrapped by the number of groups. With four teams in four
  // groups the first computer turn gives 5 % 4 = 1, so the computers begin at group 1, not at
  // group 0.
  m_ComputerGroupCounter = m_NumTeams;
  m_HumanTurnNext = 1;
  m_LivingGroups = m_LivingHumanTeams = 0;
  m_LeadingTeam = 0;
  m_InitialComputerHealth = 0;
  const uint32_t type = LogicType();
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  const PlayerMan* players = PlayerMan::GetInstance();
  // Vunk ids run on from team to team: teams of 4 and 3 Vunks get ids 0 to 3 and 4 to 6. An id is
  // used up even when no Vunk exists for it, which keeps the later teams' ids in place.
  uint32_t nextId = 0;
  for (uint32_t i = 0; i < m_NumTeams; ++i) {
    TeamRecord& t = m_Teams[i];
    const TeamData* data = DataElement<TeamData>(game->m_Team, i);
    const uint32_t asked = data ? data->GetNumVunks() : 0;
    const uint32_t n = std::min(asked, kMaxVunksPerTeam);
    if (n != asked) ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamLogic: team %u asks for %u Vunks; %u play\n", i, asked, n);
    const uint32_t health = data ? StartingHealth(scheme, *data) : 0;
    for (uint32_t j = 0; j < n; ++j) {
      // The id is recorded before the Vunk is looked up, so a record can name a Vunk that does not
      // exist; code that goes through vunkIds has to test the result of GetVunk.
      t.vunkIds[j] = nextId + j;
      Vunk* v = GetVunk(nextId + j);
      if (!v) continue;
      v->SetTeam(i);
      v->RefreshFace();
      // data needs no test inside this loop: without it n is 0 and the loop does not run.
      v->SetSpeechBank(data->GetsSpeechBank().c_str(), "");
      // A name list that is too short, or an empty entry in it, leaves the Vunk the name it
      // already has.
      if (j < data->m_VunkNames.GetCount() && !data->m_VunkNames[j].IsEmpty()) v->m_Name = data->m_VunkNames[j];
      v->m_Health = static_cast<int32_t>(health);
    }
    nextId += n;
    t.numVunks = n;
    // One before the first position, so that the first NextVunk steps to position 0.
    t.currentVunk = -1;
    t.state = kInPlay;
    t.playerId = data ? data->GetPlayerID() : i;
    t.computer = t.reserved = 0;
    t.turnsTaken = t.health = t.enemyHealth = 0;
    // Alliances count from 1 in the team data and 0 means none, whereas groups count from 0:
    // alliance 2 becomes group 1, and a team without an alliance takes the group with its own
    // number.
    uint32_t allied = data ? data->GetAlliedGroup() : 0;
    if (allied > kMaxGroups) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamLogic: team %u has alliance %u; it plays alone\n", i, allied);
      allied = 0;
    }
    t.allianceGroup = allied != 0 ? allied - 1 : i;
    // A computer player whose input is recorded or passes the overlay does not make its team a
    // computer team. The flag matters later for the turn order, the ammunition and the count of
    // living human teams.
    const Player* player = players ? players->FindGamePlayer(t.playerId) : nullptr;
    if (player && player->inputKind == Player::kInputComputer &&
        !(player->flags & (Player::kFlagRecordedInput | Player::kFlagPassesOverlay)))
      t.computer = 1;
    // Starts at zero, so without the common game data the team has no ammunition.
    int32_t ammo[CommonGameData::kNumWeapons] = {};
    if (common) {
      if (t.computer && IsChallengeMode())
        common->GetComputerChallengeAmmo(ammo);
      else if (t.computer && type == kLogicTypeSurvival)
        common->GetSurvivalComputerAmmo(ammo);
      else
        common->GetSchemeAmmo(ammo);
    }
    // The size copied is that of the record's array, so the local array, sized by
    // CommonGameData::kNumWeapons, must not be the shorter of the two.
    std::memcpy(t.ammo, ammo, sizeof(t.ammo));
    // A negative index means that the dance is unknown or there is no team data; a random one is
    // then drawn.
    t.victoryDance = data ? FindVictoryDanceIndex(data->GetVictoryDance()) : -1;
    if (t.victoryDance < 0)
      t.victoryDance = static_cast<int32_t>(ZelRandRange(GetVictoryDanceCount(), "TeamLogic::InitialiseTeams -- uDance"));
  }

  // The groups: each holds at most three teams, and a team that would be a fourth goes into
  // the lowest empty group.
  for (AllianceGroup& g : m_Groups) g.memberCount = g.cursor = 0;
  // Becomes the highest used group index plus one, not the number of groups in use: with teams in
  // groups 0 and 2 it is 3 and group 1 is empty. Loops over the groups must cope with empty ones.
  m_NumGroups = 0;
  for (uint32_t i = 0; i < m_NumTeams; ++i) {
    uint32_t group = m_Teams[i].allianceGroup;
    // Four teams that all ask for alliance 1 show the case: the first three fill group 0, and the
    // fourth moves to group 1 if that is the lowest empty one. The record is changed as well,
    // since enemies are told apart by allianceGroup.
    if (m_Groups[group].memberCount == kMaxGroupMembers) {
      uint32_t empty = 0;
      while (empty < kMaxGroups && m_Groups[empty].memberCount != 0) ++empty;
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamLogic: alliance %u is full; team %u plays in group %u\n", group + 1, i,
                  empty);
      group = empty;
      m_Teams[i].allianceGroup = group;
    }
    AllianceGroup& g = m_Groups[group];
    g.members[g.memberCount++] = i;
    m_NumGroups = std::max(m_NumGroups, group + 1);
  }

  // Has to run before the sum below, because it fills in each team's health from the Vunks.
  UpdateTeams();
  for (uint32_t i = 0; i < m_NumTeams; ++i)
    if (m_Teams[i].computer) m_InitialComputerHealth += m_Teams[i].health;

  // The rotation stands one step before the first team to play.
  uint32_t first = game ? game->GetCurrentTeam() + 1 : 0;
  // The team after the last one to play starts, and past the end it is team 0 again: with four
  // teams and current team 3, first is 4 and becomes 0.
  if (first >= m_NumTeams) first = 0;
  for (uint32_t g = 0; g < m_NumGroups; ++g) {
    AllianceGroup& group = m_Groups[g];
    const uint32_t* end = group.members + group.memberCount;
    const uint32_t* at = std::find(static_cast<const uint32_t*>(group.members), end, first);
    if (at == end) continue;
    m_CurrentGroup = g;
    const uint32_t n = group.memberCount;
    // SearchGroup moves the cursor before it tests, so the cursor is set one member back. In a
    // group of three with the first team at index 0 this gives (0 + 3 - 1) % 3 = 2, and the next
    // step lands on 0.
    group.cursor = n < 2 ? 0 : (static_cast<uint32_t>(at - group.members) + n - 1) % n;
    // The group goes back one as well, past empty groups, since AdvanceToNextTeam raises it first.
    // When no other group has members, the walk ends at the group it began from.
    for (uint32_t k = 0; k < m_NumGroups; ++k) {
      m_CurrentGroup = m_CurrentGroup == 0 ? m_NumGroups - 1 : m_CurrentGroup - 1;
      if (m_Groups[m_CurrentGroup].memberCount != 0) break;
    }
    break;
  }

  if (common && !IsAsyncMatchRunning()) {
    const char* label = nullptr;
    if (type == kLogicTypeSurvival) label = "BodyCount";
    if (type == kLogicTypeChallenge) label = "Campaign";
    // The quick-game mark is cleared once read, so it covers a single game; such a game gets no
    // label and is not logged.
    if (type == kLogicTypeTurn) {
      if (!common->GetQuickGameStarted()) label = "Pass'n'Play";
      common->SetQuickGameStarted(false);
    }
    if (label) common->LogVunkClasses(label);
  }
}

// Recounts everything from the Vunks. Elimination lasts: nothing here puts a team back in play,
// even if one of its Vunks has health again.
void TeamLogic::UpdateTeams() {
  m_LivingGroups = m_LivingHumanTeams = 0;
  bool marked[kMaxGroups] = {};
  const bool survival = LogicType() == kLogicTypeSurvival;
  for (uint32_t i = 0; i < m_NumTeams; ++i) {
    TeamRecord& t = m_Teams[i];
    t.health = 0;
    if (t.state == kInPlay) {
      bool living = false;
      for (uint32_t j = 0; j < t.numVunks; ++j) {
        const Vunk* v = GetVunk(t.vunkIds[j]);
        if (!v || !IsLiving(*v)) continue;
        t.health += static_cast<uint32_t>(v->GetHealth());
        living = true;
      }
      if (living) {
        marked[t.allianceGroup] = true;
        // Reached only for a team with a living Vunk. In survival a computer team without one is
        // left in play, while other teams in that state are eliminated below.
        if (!t.computer) ++m_LivingHumanTeams;
      } else if (!(t.computer && survival)) {
        t.state = kEliminated;
      }
    }
    if (t.state == kEliminated) {
      t.health = 0;
      // Team numbers are added in the order of elimination. The search keeps a team from being
      // entered again on each later update.
      const uint8_t* end = m_Eliminated + m_EliminatedCount;
      if (std::find(static_cast<const uint8_t*>(m_Eliminated), end, static_cast<uint8_t>(i)) == end &&
          m_EliminatedCount < kMaxTeams)
        m_Eliminated[m_EliminatedCount++] = static_cast<uint8_t>(i);
    }
  }
  for (bool m : marked) m_LivingGroups += m ? 1 : 0;
  // Needs a second pass, because enemy health can be summed only when every team's own health is
  // known. With health 100, 50 and 70 and the first two allied, the enemy totals are 70, 70 and
  // 150.
  m_LeadingTeam = 0;
  for (uint32_t i = 0; i < m_NumTeams; ++i) {
    TeamRecord& t = m_Teams[i];
    t.enemyHealth = 0;
    for (uint32_t k = 0; k < m_NumTeams; ++k)
      if (m_Teams[k].allianceGroup != t.allianceGroup) t.enemyHealth += m_Teams[k].health;
    // Only a strictly higher health takes the lead, so of equal teams the lowest number stays
    // leader.
    if (t.health > m_Teams[m_LeadingTeam].health) m_LeadingTeam = static_cast<int32_t>(i);
    // If several teams have no enemy health left, as allies do after a win, the highest number
    // among them is kept. The winner is not cleared here when no team qualifies.
    if (t.enemyHealth == 0) m_WinningTeam = static_cast<int32_t>(i);
  }
}

// Makes plain teams, each alone in the group of its own number, without Vunks or ammunition. The
// living counts, the leader and the winner keep their values until the next recount.
void TeamLogic::SetNumTeams(uint32_t n) {
  m_NumTeams = std::min(n, kMaxTeams);
  for (AllianceGroup& g : m_Groups) g.memberCount = g.cursor = 0;
  for (uint32_t i = 0; i < m_NumTeams; ++i) {
    TeamRecord& t = m_Teams[i];
    t.numVunks = 0;
    t.currentVunk = -1;
    t.state = kInPlay;
    t.playerId = t.allianceGroup = i;
    t.health = t.enemyHealth = t.turnsTaken = 0;
    t.computer = t.reserved = 0;
    std::memset(t.ammo, 0, sizeof(t.ammo));
    t.victoryDance = 0;
    m_Groups[i].memberCount = 1;
    m_Groups[i].members[0] = i;
  }
  m_NumGroups = m_NumTeams;
  m_CurrentGroup = 0;
}

// --- Turn order ---------------------------------------------------------------------------------------

uint32_t TeamLogic::FirstHumanGroup() const {
  // An eliminated human team counts too, as only the computer flag is looked at. If the computer
  // plays every team, the current group is the answer.
  for (uint32_t i = 0; i < m_NumTeams; ++i)
    if (!m_Teams[i].computer) return m_Teams[i].allianceGroup;
  return m_CurrentGroup;
}

// Steps the group's cursor round until a team passes the test and leaves it there; the cursor is
// thus both the search position and the result. It has moved even after a failed search.
template <class Test>
bool TeamLogic::SearchGroup(uint32_t group, Test test) {
  AllianceGroup& g = m_Groups[group];
  const uint32_t n = std::min(g.memberCount, kMaxGroupMembers);
  // One step more than there are members: from cursor 0 in a group of two it tries 1, 0 and 1. In
  // a group of one the cursor stays at 0 and the same team plays again.
  for (uint32_t k = 0; k <= n && n != 0; ++k) {
    g.cursor = g.cursor + 1 >= n ? 0 : g.cursor + 1;
    if (test(m_Teams[g.members[g.cursor]])) return true;
  }
  return false;
}

bool TeamLogic::AdvanceToNextTeam() {
  // Also keeps the remainders below from dividing by zero.
  if (m_NumGroups == 0) return false;
  const uint32_t type = LogicType();
  const auto inPlay = [](const TeamRecord& t) { return t.state == kInPlay; };
  bool found = false;
  // The ordinary rotation moves one group per attempt, so it passes over empty and eliminated
  // groups: from group 1 of three it tries 2, 0, 1 and 2. The last group before the repeat is the
  // one just played, so a lone surviving group gets its turn again.
  for (uint32_t attempt = 0; attempt <= m_NumGroups && !found; ++attempt) {
    if (IsChallengeMode()) {
      // In the challenge modes human and computer turns alternate, and the computers go round by a
      // counter of their own, because m_CurrentGroup jumps back to the human group in between.
      if (m_HumanTurnNext) {
        m_CurrentGroup = FirstHumanGroup();
        found = SearchGroup(m_CurrentGroup, inPlay);
      } else {
        if (++m_ComputerGroupCounter >= m_NumGroups) m_ComputerGroupCounter %= m_NumGroups;
        m_CurrentGroup = m_ComputerGroupCounter;
        found = SearchGroup(m_CurrentGroup, [](const TeamRecord& t) { return t.state == kInPlay && t.computer; });
      }
    } else if (type == kLogicTypeFireingRange) {
      m_CurrentGroup = FirstHumanGroup();
      found = SearchGroup(m_CurrentGroup, inPlay);
    } else {
      if (++m_CurrentGroup >= m_NumGroups) m_CurrentGroup %= m_NumGroups;
      found = SearchGroup(m_CurrentGroup, inPlay);
    }
  }
  if (!found) return false;
  // Flipped only after a team was found, so a failed search leaves the same side to play. It
  // changes in every mode but is read only in the challenge modes.
  m_HumanTurnNext = !m_HumanTurnNext;
  ++m_Teams[GetCurrentTeam()].turnsTaken;
  return true;
}

// Puts the turn directly on a team, not one step before it, and counts no turn. When the group or
// the team in it is not found, nothing has changed.
bool TeamLogic::SetTurnPosition(uint32_t group, uint32_t team) {
  if (group >= m_NumGroups || group >= kMaxGroups) return false;
  AllianceGroup& g = m_Groups[group];
  const uint32_t n = std::min(g.memberCount, kMaxGroupMembers);
  const uint32_t* begin = g.members;
  const uint32_t* at = std::find(begin, begin + n, team);
  if (at == begin + n) return false;
  m_CurrentGroup = group;
  g.cursor = static_cast<uint32_t>(at - begin);
  if (GameData* game = CurrentGame()) game->SetCurrentTeam(team);
  return true;
}

void TeamLogic::SetCurrentVunk(uint32_t team, int32_t position) {
  // Position -1 is allowed: the next NextVunk then starts at the first Vunk. The upper limit is
  // the size of the record, not the team's numVunks; a position beyond that wraps to 0 in
  // NextVunk.
  if (team >= kMaxTeams || position < -1 || position >= static_cast<int32_t>(kMaxVunksPerTeam)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamLogic: current Vunk %d of team %u refused\n", position, team);
    return;
  }
  m_Teams[team].currentVunk = position;
}

// Returns the id of the next Vunk to play, or -1. With advanceTeam false the team stays and only
// its Vunk changes.
int32_t TeamLogic::NextVunk(bool advanceTeam) {
  if (IsChallengeMode()) {
    bool human = false;
    // A challenge is over for the turn order once no human team is in play, so this is checked
    // before the rotation moves.
    for (uint32_t i = 0; i < m_NumTeams; ++i) human |= !m_Teams[i].computer && m_Teams[i].state == kInPlay;
    if (!human) return -1;
  }
  if (advanceTeam && !AdvanceToNextTeam()) return -1;
  const uint32_t team = GetCurrentTeam();
  if (team >= m_NumTeams) return -1;
  TeamRecord& t = m_Teams[team];
  const bool survival = LogicType() == kLogicTypeSurvival;
  // In a team of four with current position 3 the first try is 4, which wraps to 0. The extra
  // round comes back to the position first tried; the current Vunk itself is tried just before it,
  // so a last survivor is chosen again.
  for (uint32_t k = 0; k <= t.numVunks && t.numVunks != 0; ++k) {
    const int32_t next = t.currentVunk + 1;
    t.currentVunk = static_cast<uint32_t>(next) >= t.numVunks ? 0 : next;
    const uint32_t id = t.vunkIds[t.currentVunk];
    const Vunk* v = GetVunk(id);
    // A Vunk with no health is passed over, except a CPU Vunk in survival; this matches
    // UpdateTeams, which keeps such a computer team in play.
    if (!v || !((v->IsCPUControlled() && survival) || v->GetHealth() != 0)) continue;
    // The game data learns of the new team only when a Vunk was found for it.
    if (GameData* game = CurrentGame()) game->SetCurrentTeam(team);
    return static_cast<int32_t>(id);
  }
  return -1;
}

// --- Queries ---------------------------------------------------------------------------------------------

uint32_t TeamLogic::GetCurrentTeam() const {
  if (m_CurrentGroup >= kMaxGroups) return kNoTeam;
  // The groups hold the allocator's fill until the teams are built.
  const AllianceGroup& g = m_Groups[m_CurrentGroup];
  return g.cursor < std::min(g.memberCount, kMaxGroupMembers) ? g.members[g.cursor] : kNoTeam;
}

int32_t TeamLogic::GetCurrentTeamPlayer() const {
  const uint32_t team = GetCurrentTeam();
  return team < m_NumTeams ? static_cast<int32_t>(m_Teams[team].playerId) : -1;
}

// A team that does not exist gets a number above all real groups, different for each team, so it
// counts as an enemy of every other team but not of itself.
uint32_t TeamLogic::GetAllianceGroup(uint32_t team) const {
  return team < m_NumTeams ? m_Teams[team].allianceGroup : kMaxGroups + team;
}

bool TeamLogic::AreTeamsEnemies(uint32_t a, uint32_t b) const { return GetAllianceGroup(a) != GetAllianceGroup(b); }

bool TeamLogic::AreEnemies(const Vunk* a, const Vunk* b) const {
  return a && b && AreTeamsEnemies(a->GetTeam(), b->GetTeam());
}

// Returns the first enemy in the order of the Vunk ids, whether or not it still has health.
Vunk* TeamLogic::FindEnemyVunk(const Vunk* vunk) const {
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!vunk || !vunks) return nullptr;
  for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i)
    if (Vunk* v = vunks->GetVunk(i); v && AreTeamsEnemies(vunk->GetTeam(), v->GetTeam())) return v;
  return nullptr;
}

bool TeamLogic::IsTeamCPU(uint32_t team) const { return team < m_NumTeams && m_Teams[team].computer != 0; }
uint32_t TeamLogic::GetTeamHealth(uint32_t team) const { return team < m_NumTeams ? m_Teams[team].health : 0; }
uint32_t TeamLogic::GetEnemyHealth(uint32_t team) const { return team < m_NumTeams ? m_Teams[team].enemyHealth : 0; }
uint32_t TeamLogic::GetNumVunks(uint32_t team) const { return team < m_NumTeams ? m_Teams[team].numVunks : 0; }

// The 0 for a team or position out of range is also the id of the first Vunk, so the caller has to
// check the range itself.
uint32_t TeamLogic::GetVunkId(uint32_t team, uint32_t position) const {
  return team < m_NumTeams && position < m_Teams[team].numVunks ? m_Teams[team].vunkIds[position] : 0;
}

// Looks at health alone, unlike IsLiving: a surrendered Vunk that still has health is not counted
// as dead.
uint32_t TeamLogic::GetNumDeadVunks(uint32_t team) const {
  if (team >= m_NumTeams) return 0;
  uint32_t dead = 0;
  for (uint32_t j = 0; j < m_Teams[team].numVunks; ++j)
    if (const Vunk* v = GetVunk(m_Teams[team].vunkIds[j]); v && v->GetHealth() == 0) ++dead;
  return dead;
}

uint32_t TeamLogic::GetNumLivingCPUVunks() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_NumTeams; ++i)
    if (m_Teams[i].computer) n += m_Teams[i].numVunks - GetNumDeadVunks(i);
  return n;
}

uint32_t TeamLogic::GetNumTurnsTaken(uint32_t team) const { return team < m_NumTeams ? m_Teams[team].turnsTaken : 0; }

void TeamLogic::SetNumTurnsTaken(uint32_t team, uint32_t turns) {
  // Writing is allowed up to kMaxTeams, while GetNumTurnsTaken answers 0 for teams beyond
  // m_NumTeams.
  if (team >= kMaxTeams) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamLogic: turns taken of team %u refused\n", team);
    return;
  }
  m_Teams[team].turnsTaken = turns;
}

int32_t TeamLogic::GetVictoryDance(uint32_t team) const { return team < m_NumTeams ? m_Teams[team].victoryDance : -1; }

// Goes through all the groups, used or not. The upper limit keeps a memberCount made of fill bytes
// from passing as an alliance.
bool TeamLogic::HasAlliances() const {
  for (const AllianceGroup& g : m_Groups)
    if (g.memberCount >= 2 && g.memberCount <= kMaxGroupMembers) return true;
  return false;
}

uint32_t TeamLogic::GetTeamSlot(uint32_t team) const {
  if (team >= m_NumTeams || !InNetworkGame()) return team;
  uint32_t id = m_Teams[team].playerId;
  (void)FindNetworkId(team, &id);
  // Only the low byte of the id is looked up: 0x105 is searched for as 5. If there is no such
  // player or the slot is out of range, the team's own number serves as the slot.
  const tNetPlayer* p = NetworkMan::GetInstance()->FindPlayer(static_cast<uint8_t>(id & 0xFFu), false);
  return p && p->m_Slot >= 0 && p->m_Slot < static_cast<int32_t>(kMaxTeams) ? static_cast<uint32_t>(p->m_Slot) : team;
}

// Unlike m_LeadingTeam, a tie has several leaders: with health 80, 120 and 120 both later teams
// lead. Nobody leads when every team is at 0.
bool TeamLogic::IsHealthLeader(uint32_t team) const {
  if (team >= m_NumTeams) return false;
  uint32_t best = 0;
  for (uint32_t i = 0; i < m_NumTeams; ++i) best = std::max(best, m_Teams[i].health);
  return best > 0 && m_Teams[team].health == best;
}

void TeamLogic::SurrenderTeam(uint32_t team) {
  if (team >= m_NumTeams) return;
  // Only starts the pose on each Vunk; the team's record is changed by UpdateTeams, once none of
  // its Vunks passes IsLiving.
  for (uint32_t j = 0; j < m_Teams[team].numVunks; ++j)
    if (Vunk* v = GetVunk(m_Teams[team].vunkIds[j])) v->StartSurrenderPose();
}

// --- Ammunition ------------------------------------------------------------------------------------------

int32_t TeamLogic::GetAmmo(uint32_t team, uint32_t weapon) const {
  return team < kMaxTeams && weapon < kNumWeapons ? m_Teams[team].ammo[weapon] : 0;
}

void TeamLogic::SetAmmo(uint32_t team, uint32_t weapon, int32_t count) {
  if (team >= kMaxTeams || weapon >= kNumWeapons) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamLogic: ammunition of team %u, weapon %u refused\n", team, weapon);
    return;
  }
  m_Teams[team].ammo[weapon] = count;
}

void TeamLogic::UseAmmo(uint32_t team, uint32_t weapon) {
  if (team >= kMaxTeams || weapon >= kNumWeapons) return;
  int32_t& count = m_Teams[team].ammo[weapon];
  // A count of 0 would become -1, which is unlimited.
  if (count > 0) --count;
  // The weapon-use achievement hook (for a human current Vunk) has nothing to do here.
}

void TeamLogic::AddAmmo(uint32_t team, uint32_t weapon, int32_t amount) {
  if (team >= kMaxTeams || weapon >= kNumWeapons) return;
  int32_t& count = m_Teams[team].ammo[weapon];
  if (count == kUnlimitedAmmo) return;
  // Added in 64 bits, so a large amount cannot overflow before the limit applies. The lower limit
  // of 0 matters as well: 2 less 3 would be -1, which means unlimited.
  const int64_t sum = static_cast<int64_t>(count) + amount;
  count = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kMaxAmmo));
}

// Takes over a turn wholly or not at all: every count is checked in a first pass, and only then
// does the second pass write. Zero teams are accepted without arrays and change nothing.
bool TeamLogic::ApplyReceivedTurn(uint32_t teams, const int32_t (*ammo)[kNumWeapons], const uint32_t* turnsTaken) {
  if (teams > kMaxTeams || (teams != 0 && (!ammo || !turnsTaken))) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamLogic: a received turn of %u teams refused\n", teams);
    return false;
  }
  for (uint32_t t = 0; t < teams; ++t) {
    for (uint32_t w = 0; w < kNumWeapons; ++w) {
      if (ammo[t][w] < kUnlimitedAmmo || ammo[t][w] > kMaxAmmo) {
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "TeamLogic: received turn refused: team %u has %d of weapon %u\n", t,
                    ammo[t][w], w);
        return false;
      }
    }
  }
  for (uint32_t t = 0; t < teams; ++t) {
    for (uint32_t w = 0; w < kNumWeapons; ++w) SetAmmo(t, w, ammo[t][w]);
    SetNumTurnsTaken(t, turnsTaken[t]);
  }
  return true;
}

// --- Achievements ---------------------------------------------------------------------------------------
// The achievement hooks of this platform are empty: the reports only find where an event
// would go.

int32_t TeamLogic::ReportingPad(const Vunk* vunk) const {
  const VunkMan* vunks = VunkMan::GetInstance();
  const ReplayMan* replay = ReplayMan::GetInstance();
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  // -1 means there is no pad to report to. Phantoms and events shown in a replay are left out this
  // way.
  if (!vunk || !vunks || (vunk->GetFlagsA() & Vunk::kFlagPhantom) || (replay && replay->IsShowingReplay()) ||
      (logic && logic->GetSubState() == 4))
    return -1;
  // The records hold ids, not pointers, so the Vunk is first turned into its index; the first team
  // that lists this index decides the player.
  const int32_t index = vunks->FindVunkIndex(vunk);
  for (uint32_t t = 0; index >= 0 && t < kMaxTeams; ++t) {
    const uint32_t* ids = m_Teams[t].vunkIds;
    if (std::find(ids, ids + kMaxVunksPerTeam, static_cast<uint32_t>(index)) == ids + kMaxVunksPerTeam) continue;
    const PlayerMan* players = PlayerMan::GetInstance();
    const Player* player = players ? players->FindGamePlayer(m_Teams[t].playerId) : nullptr;
    return player ? player->pad : -1;
  }
  return -1;
}

void TeamLogic::ReportDamage(const Vunk* damaged, const Vunk* current, int32_t) {
  (void)ReportingPad(damaged);
  (void)ReportingPad(current);
}

void TeamLogic::ReportDamageApplied(const Vunk*, const Vunk* current) { (void)ReportingPad(current); }
void TeamLogic::ReportCrateCollected(const Vunk* vunk, uint32_t) { (void)ReportingPad(vunk); }
void TeamLogic::ReportCrateEvent(const Vunk* current) { (void)ReportingPad(current); }
void TeamLogic::ReportMineEvent(const Vunk* vunk) { (void)ReportingPad(vunk); }
void TeamLogic::RecordKill(uint32_t, uint32_t) {}

// --- Snapshot ------------------------------------------------------------------------------------------------

void TeamLogic::WriteBlock(SnapshotWriter& w) const {
  // All records and groups are written, used or not, so the block keeps one size whatever the
  // number of teams. ReadBlock must read the fields in exactly this order.
  for (const TeamRecord& t : m_Teams) {
    for (uint32_t id : t.vunkIds) w.U32(id);
    w.U32(t.numVunks);
    w.I32(t.currentVunk);
    w.U32(t.state);
    w.U32(t.playerId);
    w.U32(t.allianceGroup);
    w.U32(t.health);
    w.U32(t.enemyHealth);
    w.U32(t.turnsTaken);
    w.U8(t.computer);
    w.U8(t.reserved);
    // Written as they are, so that a restore gives back the same bytes.
    w.Bytes(t.padding, sizeof(t.padding));
    for (int32_t a : t.ammo) w.I32(a);
    w.I32(t.victoryDance);
  }
  for (const AllianceGroup& g : m_Groups) {
    w.U32(g.memberCount);
    for (uint32_t m : g.members) w.U32(m);
    w.U32(g.cursor);
  }
  // The order of these ten values is fixed: ReadBlock checks them and RestoreFrom assigns them by
  // position, for example the current group as word 3 and the winner as word 8.
  for (uint32_t v : {m_NumTeams, m_LivingGroups, m_LivingHumanTeams, m_CurrentGroup, m_NumGroups, m_ComputerGroupCounter,
                     m_HumanTurnNext, static_cast<uint32_t>(m_LeadingTeam), static_cast<uint32_t>(m_WinningTeam),
                     m_InitialComputerHealth})
    w.U32(v);
}

// Reads into arrays of the caller, not into the members, so a refused block leaves the team logic
// as it was.
bool TeamLogic::ReadBlock(SnapshotReader& r, TeamRecord (&teams)[kMaxTeams], AllianceGroup (&groups)[kMaxGroups],
                          uint32_t (&words)[10]) {
  for (TeamRecord& t : teams) {
    for (uint32_t& id : t.vunkIds) id = r.U32();
    t.numVunks = r.U32();
    t.currentVunk = r.I32();
    t.state = r.U32();
    t.playerId = r.U32();
    t.allianceGroup = r.U32();
    t.health = r.U32();
    t.enemyHealth = r.U32();
    t.turnsTaken = r.U32();
    t.computer = r.U8();
    t.reserved = r.U8();
    r.Bytes(t.padding, sizeof(t.padding));
    for (int32_t& a : t.ammo) a = r.I32();
    t.victoryDance = r.I32();
  }
  for (AllianceGroup& g : groups) {
    g.memberCount = r.U32();
    for (uint32_t& m : g.members) m = r.U32();
    g.cursor = r.U32();
  }
  for (uint32_t& v : words) v = r.U32();
  if (!r.Ok()) return false;
  // Counts and indices index the records: each must fit them.
  const uint32_t numTeams = words[0], currentGroup = words[3], numGroups = words[4];
  // Stored unsigned, so a winner of -1 is in the block as 0xFFFFFFFF and becomes -1 again here.
  // Only the winner may be negative; the leader is used as an index.
  const int32_t leading = static_cast<int32_t>(words[7]), winning = static_cast<int32_t>(words[8]);
  if (numTeams > kMaxTeams || numGroups > kMaxGroups || currentGroup >= kMaxGroups || leading < 0 ||
      leading >= static_cast<int32_t>(kMaxTeams) || winning < -1 || winning >= static_cast<int32_t>(kMaxTeams))
    return false;
  for (const AllianceGroup& g : groups) {
    if (g.memberCount > kMaxGroupMembers || g.cursor >= kMaxGroupMembers) return false;
    for (uint32_t k = 0; k < g.memberCount; ++k)
      if (g.members[k] >= kMaxTeams) return false;
  }
  // Only the teams in use are checked, because the records after them may still hold fill bytes.
  for (uint32_t i = 0; i < numTeams; ++i) {
    const TeamRecord& t = teams[i];
    if (t.numVunks > kMaxVunksPerTeam || t.allianceGroup >= kMaxGroups || t.currentVunk < -1 ||
        t.currentVunk >= static_cast<int32_t>(kMaxVunksPerTeam))
      return false;
  }
  return true;
}

uint32_t TeamLogic::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  WriteBlock(w);
  // The task's own data follows the block directly, and the result is the size of both together.
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t TeamLogic::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  TeamRecord teams[kMaxTeams];
  AllianceGroup groups[kMaxGroups];
  uint32_t words[10];
  // Everything is read and checked before the first member changes; the 0 returned tells the
  // caller that nothing was restored.
  if (!ReadBlock(r, teams, groups, words)) {
    ZelLogText(kZelLogUnit, kZelLogError, "TeamLogic: snapshot refused: a count or index out of range\n");
    return 0;
  }
  std::memcpy(m_Teams, teams, sizeof(m_Teams));
  std::memcpy(m_Groups, groups, sizeof(m_Groups));
  m_NumTeams = words[0];
  m_LivingGroups = words[1];
  m_LivingHumanTeams = words[2];
  m_CurrentGroup = words[3];
  m_NumGroups = words[4];
  m_ComputerGroupCounter = words[5];
  m_HumanTurnNext = words[6];
  m_LeadingTeam = static_cast<int32_t>(words[7]);
  m_WinningTeam = static_cast<int32_t>(words[8]);
  m_InitialComputerHealth = words[9];
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}
