// Starts and plays one network match from the program's switches (/NET:host or /NET:join,
// MatchSwitches.h), as a lobby screen would: the host hosts a game through the relay, takes
// joiners until every team has a player and publishes the match's set-up; a joiner searches,
// joins the first game listed and plays the set-up the host published. Each machine plays its
// own team from the pad script, prints the match lines of the match runner and a line for every
// network prompt ("prompt <key>"), answers a prompt that asks for a button after a while, and
// ends when the match ends, or with "result left" when the network game was left.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/MatchSwitches.h"

class GameData;

class NetworkGameStart {
 public:
  // A prompt that asks for a button is answered (button 1) after this many logic updates.
  static constexpr uint32_t kPromptAnswerUpdates = 50;
  // The logic updates a run waits for its game to start (the relay's answers and the other
  // players) before it gives up: ten minutes of 20 ms updates.
  static constexpr uint32_t kStartUpdateLimit = 30000;

  NetworkGameStart(const MatchSwitches& switches, MatchRunner::LineSink sink);
  ~NetworkGameStart();
  NetworkGameStart(const NetworkGameStart&) = delete;
  NetworkGameStart& operator=(const NetworkGameStart&) = delete;

  // Once after every logic update of the application (on the logic thread).
  void OnLogicUpdate();
  bool IsOver() const { return m_Phase == kOver; }
  // The run ends before the match did: "result none".
  void GiveUp();
  // 0 once a result was printed (a match left by the others included), 1 otherwise.
  int GetExitCode() const { return m_Runner ? m_Runner->GetExitCode() : 1; }
  // The match's runner (its lines, its ticks).
  MatchRunner* GetRunner() const { return m_Runner.get(); }
  const MatchSwitches& GetSwitches() const { return m_Switches; }
  // The first prompt that asks for a button waits, when it is due to be answered, until its
  // frame has been saved (the program's /NETSHOT): due then, and told once it is saved.
  void WantPromptShot() { m_ShotWanted = true; }
  bool IsPromptShotDue() const { return m_ShotDue; }
  void PromptShotTaken() {
    m_ShotDue = false;
    m_ShotWanted = false;
  }

 private:
  enum Phase : uint32_t {
    kWaitFrontEnd,  // the front end is not up yet
    kHosting,       // the host's request is under way
    kGathering,     // the host takes joiners until every team has a player and a team record
    kSearching,     // the joiner's search is under way
    kJoining,       // the joiner's join is under way
    kWaitSetUp,     // the joiner waits for the host's set-up naming its player
    kStarting,      // the network game passes the lobby's barriers towards the level's loading
    kPlaying,       // the game has been asked for; the runner watches the match
    kLeaving,       // the match is over or was left: the network game cleans up
    kOver,
  };

  void StartHost();
  void StartJoin();
  void UpdateGathering();
  void UpdateSearching();
  void UpdateJoining();
  void UpdateWaitSetUp();
  void UpdatePlaying();
  void UpdateLeaving();
  // The prompts of the network game: a line for each one the service puts up, and a button
  // for one that asks for it.
  static void HearPrompt(const char* key);
  void WatchPrompts();
  // The local player's team record, published through its mirror, with this many Vunks.
  bool PublishTeam(uint32_t vunks);
  // The host's set-up: the match switches' rules and land, one team for each player's record.
  bool PublishSetUp();
  // Into the game: the set-up becomes the game's and the network game starts.
  void RequestGame(GameData& setUp);
  // The game flow is asked for the game once the network game loads its level.
  void UpdateStarting();
  // The runner's team filter: the team's player plays at this machine.
  static bool PlaysTeam(uint32_t team);
  // /NETDESYNC: one of this machine's Vunks changes its health as the turn before ends.
  void OnTurnState(uint32_t mainState, uint32_t turn);
  void Leave(const std::string& why);
  void Print(const std::string& line);

  MatchSwitches m_Switches;
  MatchRunner::LineSink m_Sink;
  std::unique_ptr<MatchRunner> m_Runner;
  Phase m_Phase = kWaitFrontEnd;
  uint32_t m_Updates = 0;         // logic updates since the front end came up
  bool m_FirstSetUpPublished = false;  // the host's set-up of the switches' teams
  bool m_SetUpPublished = false;       // the host's final set-up, of the players' teams
  bool m_CleanUpAsked = false;
  uint32_t m_LingerUpdates = 0;  // updates of a stopped match since the next turn's start was shared
  bool m_ReadyReported = false;   // GameReady told once the start has passed the lobby
  uint32_t m_SearchUpdates = 0;   // logic updates since the search listed nothing
  uint32_t m_Vunks = 0;           // Vunks a team, as the host's set-up gives them
  bool m_Desynced = false;
  bool m_OutOfStep = false;       // the network game's out-of-step bit as last seen
  uint32_t m_ShownMessage = 0;    // the network prompt last seen on screen
  uint32_t m_MessageUpdates = 0;  // logic updates it has been shown
  bool m_Answered = false;
  bool m_ShotWanted = false, m_ShotDue = false;
  bool m_NetworkWasRunning = false;
};
