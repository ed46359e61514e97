/*
 * Plays a series of headless matches one after another in the same process, with a line printed
 * for each match and a total at the end. One runner exists at a time: each logic update is passed
 * to it until it is over, then its figures go into the last summary and the game is sent back to
 * the front end, where the next match starts. The caller brackets every logic update with
 * BeforeLogicUpdate and OnLogicUpdate, which gives the longest tick.
 */
#include "VunksVUD/App/MatchSeries.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Everything in the folder removed, the folder kept.
void EmptyFolder(const std::string& folder) {
  std::error_code ec;
  // A folder that can't be opened, or an error while stepping, ends the loop quietly; an entry
  // that can't be removed is skipped and the rest still go.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    std::filesystem::remove_all(it->path(), ignored);
  }
}

}  // namespace

// A count of 0 plays one match. The first runner is made here, but gets its first update only from
// OnLogicUpdate.
MatchSeries::MatchSeries(const MatchSetUp& setUp, uint32_t matches, bool stepLandSeed, MatchRunner::LineSink sink,
                         std::string saveFolder)
    : m_SetUp(setUp),
      m_Matches(matches == 0 ? 1 : matches),
      m_StepLandSeed(stepLandSeed),
      m_Sink(std::move(sink)),
      m_SaveFolder(std::move(saveFolder)) {
  StartNext();
}

// The runner goes first and pending background saves are waited for, so that none of them writes
// into the folder while it is being removed.
MatchSeries::~MatchSeries() {
  m_Runner.reset();
  SaveData::WaitForBackgroundSaves();
  if (!m_RemoveFolder || m_SaveFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_SaveFolder, ignored);
  SaveManager::SetSaveRoot(nullptr);
}

void MatchSeries::Print(const std::string& line) {
  if (m_Sink) m_Sink(line);
}

void MatchSeries::StartNext() {
  MatchSetUp s = m_SetUp;
  // m_Next counts from 1, so a set-up seed of 7 gives 7, 8, 9 for the first three matches.
  s.seed = m_SetUp.seed + (m_Next - 1);
  if (m_StepLandSeed) s.landSeed = m_SetUp.landSeed + (m_Next - 1);
  if (m_Next > 1 && !m_SaveFolder.empty()) {
    // A save still being written by the match before could otherwise land in the emptied folder
    // and be found by this match.
    SaveData::WaitForBackgroundSaves();
    EmptyFolder(m_SaveFolder);
  }
  m_Runner = std::make_unique<MatchRunner>(s, m_Sink);
  m_Clocked = false;
  Summary summary;
  summary.number = m_Next;
  summary.seed = s.seed;
  summary.landSeed = s.landSeed;
  m_Summaries.push_back(summary);
  ++m_Next;
}

// Must run while the runner still exists, and once per match: it copies the results out, then
// destroys it. One failed match leaves the exit code of the whole series at 1.
void MatchSeries::EndCurrent() {
  Summary& s = m_Summaries.back();
  s.outcome = m_Runner->GetOutcome();
  s.winner = m_Runner->GetWinner();
  s.livingGroups = m_Runner->GetLivingGroups();
  s.turns = m_Runner->GetTurns();
  s.gameSeconds = m_Runner->GetGameTicks() * 0.02;
  // A match given up before it met the front end has run none of its own updates.
  s.wallSeconds = m_Clocked ? SecondsSince(m_Started) : 0.0;
  s.longestTurnTicks = m_Runner->GetLongestTurnTicks();
  if (m_Runner->GetExitCode() != 0) m_ExitCode = 1;
  Print(FormatMatch(s));
  m_Runner.reset();
}

void MatchSeries::BeforeLogicUpdate() {
  m_TickStarted = std::chrono::steady_clock::now();
  m_TickTimed = true;
  // Read before the update, so an update that began before the runner asked for its game stays out
  // of the match's longest tick.
  m_TickInMatch = m_Runner && m_Runner->HasRequestedGame();
}

void MatchSeries::OnLogicUpdate() {
  m_LastTickMs = 0.0;
  m_LastTickInMatch = false;
  if (m_TickTimed) {
    m_TickTimed = false;
    m_LastTickMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_TickStarted).count();
    // The update belongs to the match under way (the one that starts below has run none),
    // once its runner has asked for its game.
    m_LastTickInMatch = m_TickInMatch && m_Runner && !m_Summaries.empty();
    if (m_LastTickInMatch)
      m_Summaries.back().longestTickMs = std::max(m_Summaries.back().longestTickMs, m_LastTickMs);
  }
  if (m_Over) return;
  if (m_Runner) {
    RunMatchUpdate();
    if (!m_Runner->IsOver()) return;
    EndCurrent();
    // StartNext has already moved m_Next on: in a series of 3 it is 4 once the third match ends.
    if (m_Next > m_Matches) {
      m_Over = true;
      Print(FormatTotal(m_Matches, GetGameSeconds(), GetWallSeconds(), GetLongestTickMs()));
      return;
    }
    // The next match starts from the front end.
    if (GameFlow* flow = GameFlow::GetInstance(); flow && flow->GetState() != GameFlow::kStateFrontEnd)
      flow->RequestTransition(GameFlow::kRequestFrontEnd);
    m_WaitFrontEnd = true;
    return;
  }
  if (m_WaitFrontEnd) {
    GameFlow* flow = GameFlow::GetInstance();
    if (!flow || flow->GetState() != GameFlow::kStateFrontEnd) return;
    m_WaitFrontEnd = false;
    StartNext();
    // The new runner gets its first update at once, while the front end is known to be up, so its
    // wall clock starts here.
    RunMatchUpdate();
  }
}

void MatchSeries::RunMatchUpdate() {
  // A match's wall time runs from the update in which it sets itself up in the front end and asks
  // for its game, as its longest tick does: the first match's then leaves out the program's
  // start-up and the front end coming up, which the later matches' never hold either.
  if (!m_Clocked) {
    GameFlow* flow = GameFlow::GetInstance();
    if (flow && flow->GetState() == GameFlow::kStateFrontEnd) {
      m_Started = std::chrono::steady_clock::now();
      m_Clocked = true;
    }
  }
  m_Runner->OnLogicUpdate();
}

// Between two matches there is no runner, and only the total is printed. It counts the matches
// started, not those asked for.
void MatchSeries::GiveUp() {
  if (m_Over) return;
  if (m_Runner) {
    m_Runner->GiveUp();
    EndCurrent();
  }
  m_ExitCode = 1;
  m_Over = true;
  Print(FormatTotal(static_cast<uint32_t>(m_Summaries.size()), GetGameSeconds(), GetWallSeconds(),
                    GetLongestTickMs()));
}

double MatchSeries::GetGameSeconds() const {
  double total = 0.0;
  for (const Summary& s : m_Summaries) total += s.gameSeconds;
  return total;
}

double MatchSeries::GetWallSeconds() const {
  double total = 0.0;
  for (const Summary& s : m_Summaries) total += s.wallSeconds;
  return total;
}

double MatchSeries::GetLongestTickMs() const {
  double longest = 0.0;
  for (const Summary& s : m_Summaries) longest = std::max(longest, s.longestTickMs);
  return longest;
}

std::string MatchSeries::FormatMatch(const Summary& s) {
  std::string result;
  switch (s.outcome) {
    case MatchRunner::kWinner:
      result = "winner " + std::to_string(s.winner) + " groups " + std::to_string(s.livingGroups);
      break;
    case MatchRunner::kDraw: result = "draw"; break;
    case MatchRunner::kStopped: result = "stopped"; break;
    case MatchRunner::kStalled: result = "stalled"; break;
    default: result = "none"; break;
  }
  char tail[128];
  std::snprintf(tail, sizeof tail, " turns %u game %.1f s wall %.2f s longest tick %.1f ms", s.turns, s.gameSeconds,
                s.wallSeconds, s.longestTickMs);
  return "match " + std::to_string(s.number) + " seed " + std::to_string(s.seed) + " landseed " +
         std::to_string(s.landSeed) + " " + result + tail;
}

std::string MatchSeries::FormatTotal(uint32_t matches, double gameSeconds, double wallSeconds, double longestTickMs) {
  char line[192];
  // With no wall time the rate prints as 0.0 instead of dividing by zero; 120 game seconds in 4
  // wall seconds print 30.0.
  std::snprintf(line, sizeof line, "total %u matches game %.1f s wall %.2f s %.1f game-s per wall-s longest tick %.1f ms",
                matches, gameSeconds, wallSeconds, wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0,
                longestTickMs);
  return line;
}
