// A run of headless matches one after the other in one program: match k plays the set-up with
// the seed + k - 1 (and the land seed + k - 1 when a land seed was given), from the front end
// that the previous match returned to, with the run's save folder emptied in between. After
// each match a line gives its number, seeds, result, turns, game time, wall time and its longest
// logic update; after the last a total line gives the game-seconds simulated per wall-second
// and the longest logic update of the series. The program's /MATCH and the match benchmark use
// it.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/App/MatchRunner.h"

class MatchSeries {
 public:
  struct Summary {
    uint32_t number = 0, seed = 0, landSeed = 0;
    MatchRunner::Outcome outcome = MatchRunner::kRunning;
    int32_t winner = -1;
    uint32_t livingGroups = 0;
    uint32_t turns = 0;
    double gameSeconds = 0.0, wallSeconds = 0.0;
    uint32_t longestTurnTicks = 0;
    // The longest logic update of the match, in ms of wall time (0 when none was timed).
    double longestTickMs = 0.0;
  };

  // saveFolder: emptied before every match after the first ("" leaves the saves alone).
  MatchSeries(const MatchSetUp& setUp, uint32_t matches, bool stepLandSeed, MatchRunner::LineSink sink,
              std::string saveFolder);
  ~MatchSeries();
  MatchSeries(const MatchSeries&) = delete;
  MatchSeries& operator=(const MatchSeries&) = delete;

  // Just before every logic update of the application, so that OnLogicUpdate can time it.
  void BeforeLogicUpdate();
  // Once after every logic update of the application (on the logic thread).
  void OnLogicUpdate();
  // The wall time of the last logic update timed by BeforeLogicUpdate (0 when it was not).
  double GetLastTickMs() const { return m_LastTickMs; }
  // The last timed update belonged to a match: its runner had asked for its game before it.
  bool WasLastTickInMatch() const { return m_LastTickInMatch; }
  // The run's tick budget is spent: the match under way gives up, and the total is printed.
  void GiveUp();
  bool IsOver() const { return m_Over; }
  // 0 when every match ended with a result; 1 when one stalled or gave none.
  int GetExitCode() const { return m_ExitCode; }
  const std::vector<Summary>& GetSummaries() const { return m_Summaries; }
  double GetGameSeconds() const;
  double GetWallSeconds() const;
  double GetLongestTickMs() const;
  // The match under way (null between matches and at the end).
  MatchRunner* GetRunner() const { return m_Runner.get(); }
  // The folder is removed when the series goes (after the application has ended).
  void RemoveSaveFolderAtEnd() { m_RemoveFolder = true; }

  // "match 2 seed 8 landseed 4 winner 1 groups 1 turns 31 game 905.1 s wall 0.62 s longest tick
  // 12.4 ms"
  static std::string FormatMatch(const Summary& s);
  // "total 3 matches game 2710.4 s wall 1.92 s 1411.7 game-s per wall-s longest tick 14.0 ms"
  static std::string FormatTotal(uint32_t matches, double gameSeconds, double wallSeconds, double longestTickMs);

 private:
  void StartNext();
  void EndCurrent();
  // The runner's update, with the match's clock started when it first meets the front end.
  void RunMatchUpdate();
  void Print(const std::string& line);

  MatchSetUp m_SetUp;
  uint32_t m_Matches;
  bool m_StepLandSeed;
  MatchRunner::LineSink m_Sink;
  std::string m_SaveFolder;
  bool m_RemoveFolder = false;
  std::unique_ptr<MatchRunner> m_Runner;
  uint32_t m_Next = 1;  // the number of the next match to start
  bool m_WaitFrontEnd = false;
  bool m_Over = false;
  int m_ExitCode = 0;
  std::chrono::steady_clock::time_point m_Started;
  bool m_Clocked = false;  // m_Started holds the current match's start
  std::chrono::steady_clock::time_point m_TickStarted;
  bool m_TickTimed = false;
  bool m_TickInMatch = false, m_LastTickInMatch = false;
  double m_LastTickMs = 0.0;
  std::vector<Summary> m_Summaries;
};
