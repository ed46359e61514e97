// Runs one local match from a set-up to its result, headless: the program's /MATCH, the match
// tests and the match benchmark all use it. It fills CommonGameData as a front-end screen
// would and asks GameFlow for the game, plays pad 0 of the human teams from a pad script (or
// leaves the pads idle), and reports after every turn and at the end.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DataSnapshot;
class GameData;

// One change of pad 0 in a pad script: from `tick` ticks after the tick in which the turn's
// HotSeat was entered, pad 0 holds `buttons` (until the next change).
struct PadScriptStep {
  uint32_t tick = 0;
  uint32_t buttons = 0;
  // The pointer the front end reads, in display pixels from the bottom left, while this step
  // is in force; without one it rests at the display's centre.
  bool pointer = false;
  uint32_t pointerX = 0, pointerY = 0;
};

struct MatchSetUp {
  static constexpr uint32_t kMaxTeams = 4;
  uint32_t teams = 2;                      // 2-4
  uint32_t control[kMaxTeams] = {};        // each team's Control: 0 human, 1-5 a computer character
  uint32_t vunks = 2;                      // per team, 1-4
  std::string scheme = "Beginner";         // a scheme file of the built-in table, without ".sch"
  uint32_t landSeed = 1;                   // a generated land's seed (when no level is named)
  std::string level;                       // a level picture "Levels/<level>.png"; "" generates
  uint32_t seed = 1;                       // the game's RandomSeed
  uint32_t turns = 0;                      // stop after this many turns; 0 plays to RoundOver
  std::vector<PadScriptStep> pads;         // replayed at every human turn; empty leaves pads idle
  uint32_t renderEvery = 1;                // the render passes after every n-th tick; 0 never
  // 1-3: that tutorial with its own teams, scheme and land instead of the set-up above; 0 none.
  uint32_t tutorial = 0;
  // 1-33: that campaign mission with its own teams (the human team of the mission's size
  // against its computer teams), scheme, objects and land instead of the set-up above, played
  // under the campaign's rules (the Zozodo Vavozu on offer); 0 none.
  uint32_t mission = 0;
  // A card match when not empty: every human team's hand (card indexes), played in this order
  // at each of its turns' card choices, which then closes.
  std::vector<int32_t> cards;
  // The generated land offered for shaping on the landscape screen (an elected random land,
  // seeded from the clock), which then waits for the player's accept. Otherwise the land keeps
  // its seed and is never offered: a forts game's land is accepted as soon as it is built.
  bool shapeLand = false;
  // The results screen shown once the match is decided, and the run going on until it is left:
  // a quit ends the run on the main menu (the set-up's return screen), a retry plays the match
  // again in place, a next mission ends it as the next mission starts.
  bool showResults = false;
  // The card detail screen pushed with this card (1-46; 0 none) once the match has run
  // cardDetailTick game ticks, as the turn logic pushes a card the opponent played: the team in
  // play's card, not used. The match goes on paused under it until it is left.
  int32_t cardDetailCard = 0;
  uint32_t cardDetailTick = 0;
  // A card match left to the player (1 or 2; 0 none): in card mode 1 every human team is dealt
  // a random hand, in card mode 2 it builds its hand on the hand selection screen from the
  // save's collection; the runner presses nothing on the hand screens or the choose-a-card row
  // (the player's events do: an input script, or a test's own). Every screen the match builds
  // draws its presentation (a random deal, its commentary line, the controls' tilts) from the
  // seed, the team in play and the turn, so the same events show the same screens and hands.
  uint32_t cardMode = 0;
  // In card mode 2, the save's collection for the match, a card index for each copy (a card
  // given three times: three copies); empty keeps the save's own.
  std::vector<int32_t> collection;

  // Every team is played by the computer.
  bool IsComputerOnly() const;
  // The player's events work screens of the match (the results screen, a card match left to
  // the player): a headless run still lays out their windows, so clicks land on them.
  bool LeavesScreensToThePlayer() const { return showResults || cardMode != 0; }
  // The turn limit of a computer-only match when none is given.
  static constexpr uint32_t kComputerTurnLimit = 200;
  // A computer-only match whose single turn runs longer than this (game time) has stalled.
  static constexpr uint32_t kStalledTurnMs = 600000;
};

// Reads a pad script: one change a line, the tick (decimal) and pad 0's button word
// (hexadecimal, with or without 0x), and optionally the pointer's x and y (decimal display
// pixels from the bottom left), separated by blanks; blank lines and lines starting with '#'
// are skipped. Ticks must rise. False with a message naming the line on any other text.
bool ParsePadScript(const std::string& text, std::vector<PadScriptStep>& steps, std::string& error);
// The same from a file of at most kMaxPadScriptBytes.
constexpr size_t kMaxPadScriptBytes = 1u << 20;
bool ReadPadScript(const std::string& path, std::vector<PadScriptStep>& steps, std::string& error);

class MatchRunner {
 public:
  using LineSink = std::function<void(const std::string& line)>;
  // Told every main state of the turn logic seen after a tick that differs from the one seen
  // after the tick before (and the turn number then).
  using StateObserver = std::function<void(uint32_t mainState, uint32_t turnNumber)>;

  // kStalled: a computer-only match reached its turn limit, or one of its turns ran past
  // kStalledTurnMs of game time. kLeft: a network match ended because its other players left.
  enum Outcome : uint32_t { kRunning, kWinner, kDraw, kStopped, kNone, kStalled, kLeft };

  MatchRunner(const MatchSetUp& setUp, LineSink sink);
  ~MatchRunner();
  MatchRunner(const MatchRunner&) = delete;
  MatchRunner& operator=(const MatchRunner&) = delete;

  // Empties folder (making it) and makes it the save root, so a run reads and writes no save
  // of the player's; being throwaway, its writes are not flushed to disk. Call before the
  // application is created. False when it cannot be made.
  static bool UseSaveFolder(const std::string& folder);
  // A folder of this process's own under the system's temporary folder.
  static std::string DefaultSaveFolder();

  // Once after every logic update of the application (on the logic thread).
  void OnLogicUpdate();
  const MatchSetUp& GetSetUp() const { return m_SetUp; }
  // The folder is removed when the runner goes (after the application has ended).
  void RemoveSaveFolderAtEnd(const std::string& folder) { m_OwnedSaveFolder = folder; }
  // The run's tick budget is spent before a result: "result none".
  void GiveUp();
  // Ends the match from outside with that outcome and line (nothing once it is over).
  void End(Outcome outcome, const std::string& line) { Finish(outcome, line); }
  // A network match: its game is asked for by the network game's start, not by the runner,
  // which watches it from the first update on; a team is played from the pad script only when
  // playsTeam says it is this machine's; and the script's ticks follow the game's ticks, which
  // the network's pacing holds between turns while the program's updates go on.
  void WatchNetworkGame(std::function<bool(uint32_t team)> playsTeam);
  bool IsOver() const { return m_Outcome != kRunning; }
  // The runner has asked for its game: the ticks from then on are the match's (those before
  // are the program's start-up and its front end coming up).
  bool HasRequestedGame() const { return m_Requested; }
  Outcome GetOutcome() const { return m_Outcome; }
  // 0 once a result was printed, 1 for "result none", a stalled match (and while running).
  int GetExitCode() const {
    return m_Outcome == kRunning || m_Outcome == kNone || m_Outcome == kStalled ? 1 : 0;
  }
  const std::vector<std::string>& GetLines() const { return m_Lines; }
  int32_t GetWinner() const { return m_Winner; }
  // The alliance groups with living Vunks when the round was over.
  uint32_t GetLivingGroups() const { return m_LivingGroups; }
  // The turn whose line was printed last, and the game's logic ticks (20 ms each) so far.
  uint32_t GetTurns() const { return m_LastTurn; }
  uint32_t GetGameTicks() const { return m_GameTicks; }
  // The longest turn so far, in logic ticks.
  uint32_t GetLongestTurnTicks() const { return m_LongestTurnTicks; }

  void SetStateObserver(StateObserver observer) { m_Observer = std::move(observer); }
  // Told after every tick of the game once the runner has watched it.
  using TickObserver = std::function<void()>;
  void SetTickObserver(TickObserver observer) { m_TickObserver = std::move(observer); }
  // Keeps a copy of the turn-start snapshot of turn `keep` and restores it once the line of
  // turn `at` has been printed (at > keep), so that the turns after `keep` are played again.
  void RestoreTurnLater(uint32_t keep, uint32_t at);

 private:
  void StartMatch();
  void Watch();
  void PrintTurn(uint32_t turn, const DataSnapshot& snapshot);
  // Pad 0's ready click while waiting is set; the button let go otherwise.
  void ClickReady(bool waiting);
  void FeedPad();
  // The set-up of a tutorial (m_SetUp.tutorial) for a team made from the seed.
  void SetUpTutorial();
  // The set-up of a campaign mission (m_SetUp.mission) for a team made from the seed.
  void SetUpMission();
  // A card match's human team: its hand given, and its card choice answered from the list.
  void PlayListedCards(bool turnEntered, uint32_t team);
  // A card match left to the player: its card mode, and the save's collection when given.
  void SetUpPlayerCards(GameData& game);
  // The cosmetic generator seeded for a screen the match builds (cardMode).
  void SeedBuiltScreen() const;
  static void OnScreenBuilt(const char* name);
  bool IsHumanTeam(uint32_t team) const;
  // The runner's part while the results screen is up (showResults): how it is left, and the
  // way out that follows.
  void WatchResults();
  // The match starts again in place: its turns are watched afresh.
  void ForgetRound();
  // An empty line prints nothing.
  void Finish(Outcome outcome, const std::string& line);
  void Print(const std::string& line);

  MatchSetUp m_SetUp;
  LineSink m_Sink;
  StateObserver m_Observer;
  TickObserver m_TickObserver;
  std::vector<std::string> m_Lines;
  Outcome m_Outcome = kRunning;
  bool m_Requested = false;  // the game was asked for
  bool m_InGame = false;     // the game tree has been seen
  bool m_RoundOver = false;
  enum ResultsPhase : uint32_t { kNoResults, kResultsShown, kLeftByQuit, kLeftByNextMission };
  ResultsPhase m_ResultsPhase = kNoResults;
  bool m_LeftInGame = false;  // a next mission: the game was left since
  bool m_AwaitingRestart = false;  // a retry: the finished match has not been rebuilt yet
  std::string m_Result;      // the result line, printed at MatchOver
  int32_t m_Winner = -1;
  uint32_t m_LastState = 0xFFFFFFFFu;
  uint32_t m_LastTurn = 0;   // the turn whose line was printed last
  uint32_t m_LivingGroups = 0;
  uint32_t m_GameTicks = 0;          // the game's logic ticks watched in the game
  uint32_t m_TickedNow = 0;          // the game's logic ticks in the update just run
  uint32_t m_TickClock = 0;          // the task manager's tick clock after the update before
  bool m_TickClockRead = false;
  uint32_t m_TurnStartTick = 0;      // the tick at which the current turn's line was printed
  uint32_t m_LongestTurnTicks = 0;
  bool m_ScriptRunning = false;
  uint32_t m_ScriptTick = 0;
  std::function<bool(uint32_t team)> m_PlaysTeam;  // a network match's own teams; empty: all
  bool m_ReadyPressed = false;  // pad 0's ready button down for ClickReady's click
  size_t m_NextListedCard = 0;       // the next of m_SetUp.cards to offer in this turn's choice
  uint32_t m_KeepTurn = 0, m_RestoreAt = 0;
  std::unique_ptr<DataSnapshot> m_Kept;
  bool m_Restored = false;
  std::string m_OwnedSaveFolder;
  // The renderer's headless cull/sort setting before this runner turned it off (nothing looks
  // at a headless match's display list); given back when the runner goes.
  bool m_HeadlessCullSort = true;
};

// Runs a match on a started application for at most maxTicks logic ticks (each a logic
// update and both render passes of 20 ms); the runner tells the result.
void RunMatchTicks(MatchRunner& runner, uint32_t maxTicks);
