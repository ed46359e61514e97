// The root of the game task tree. It switches the game between the front end and a running
// game, each with its own bundles and its own subtree under GameFlow: a switch is asked for
// with a transition request and carried out on GameFlow's own tick. It also boots the game,
// keeps the nested pause of a running game, hands the input pass on and quits the
// application.
#pragma once
#include <cstddef>
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "XBase/ZelGuid.h"

class GameFlow : public BaseManager {
  ZEL_DECLARE_CLASS(GameFlow, XEntityClass)

 public:
  enum State : uint32_t {
    kStateConstructed = 0,
    kStateBooting = 1,
    kStateWaitFrontEnd = 2,
    kStateFrontEnd = 3,
    kStateWaitGame = 4,
    kStateInGame = 5,
    kStateExiting = 7,
  };
  enum Request : uint32_t {
    kRequestNone = 0,
    kRequestFrontEnd = 1,  // back from the game to the front end
    kRequestGame = 2,
    kRequestQuit = 5,  // stays in force once made
  };
  // Bits of the bundle table.
  enum BundleBit : uint32_t {
    kBundleSuper = 0x2,
    kBundleDorivazGame = 0x10000,
    kBundleFrontEnd = 0x20000,
    kBundleDorivazSuper = 0x40000,
    kBundleFEBackground = 0x80000,
    kBundleDorivazFE = 0x100000,
    kBundleGame = 0x200000,
    kBundleIPadGame = 0x400000,
    kBundleIPadFrontend = 0x800000,
    kBundleIPadSuper = 0x1000000,
    kBundleNormalGame = 0x2000000,
    kBundleNormalFrontend = 0x4000000,
    kBundleNormalSuper = 0x8000000,
    kBundleSwapAtChristmas = 0x20000000,
  };
  // The waits of states 2 and 4, and the idle time before a demo game (ms of game time).
  static constexpr uint32_t kStateWaitMs = 100;
  static constexpr uint32_t kDemoWaitMs = 30000;
  // Ticks the exit waits for the network clean-up before it quits anyway.
  static constexpr uint32_t kNetworkCleanUpTicks = 250;
  // The cheat bit of the soak test, and the highest count of games played at which a demo
  // game still starts.
  static constexpr uint32_t kSoakCheatBit = 13;
  static constexpr uint32_t kMaxDemoGames = 9;
  // The soak test's games: the campaign's missions, 0 to 32, then 0 again.
  static constexpr uint32_t kSoakMissions = 33;

  // The network code's clean-up, called by the exit one update per tick (all may be null);
  // without them the exit drives NetworkMan itself.
  struct NetworkCleanUp {
    void (*request)() = nullptr;  // leave any network game at the next update
    void (*update)() = nullptr;   // one update
    bool (*isDone)() = nullptr;   // the clean-up has finished
  };

  GameFlow();
  ~GameFlow() override;

  // Null while none exists.
  static GameFlow* GetInstance();
  static void SetNetworkCleanUp(const NetworkCleanUp& hooks);

  void Initialize() override;
  void CleanUp() override;
  // Game time in ms; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;

  void RequestTransition(uint32_t request);
  void PauseGame(bool soft);
  void ResumeGame();
  // The pause key in a game (the in-game back handler the game's build puts on the front
  // end's back stack): the skip of a replay being shown, else the pause screen.
  void OnBackButton();
  // One touch on the screen and no other: the request to skip a replay.
  static void RequestReplaySkip();
  void SetQuitHold(bool hold);
  void LoadFEBackgroundBundle();
  void UnloadFEBackgroundBundle();
  void OnSoakCheatToggled() {}

  // The landscape theme bundles, by theme name (looked up in the theme list; an unknown name
  // selects none). Selecting another theme unloads the current one's bundle and remembers it
  // as the previous one.
  void SelectLandscapeBundle(const char* themeName);
  void UnloadPreviousLandscapeBundle();
  void LoadAllLandscapeBundles();
  void UnloadLandscapeBundlesExceptCurrent();
  int32_t GetCurrentLandscapeBundle() const { return m_CurrentLandscapeBundle; }
  int32_t GetPreviousLandscapeBundle() const { return m_PreviousLandscapeBundle; }

  // Overlay screens count themselves in and out while they hold the running game.
  void SetOverlayCount(uint32_t count) { m_OverlayCount = count; }
  void SetDemoGamesAllowed(bool allowed) { m_DemoGamesAllowed = allowed ? 1 : 0; }
  // The soak test counts its games here; more than kMaxDemoGames stop the demo games.
  uint32_t GetDemoGamesPlayed() const { return m_DemoGamesPlayed; }
  void SetDemoGamesPlayed(uint32_t count) { m_DemoGamesPlayed = count; }

  uint32_t GetState() const { return m_State; }
  uint32_t GetRequest() const { return m_Request; }
  int32_t GetPauseCount() const { return m_PauseCount; }
  uint32_t GetLoadedBundles() const { return m_LoadedBundles; }
  bool GetQuitHold() const { return m_QuitHold != 0; }
  uint32_t GetOverlayCount() const { return m_OverlayCount; }
  uint32_t GetWaitUntil() const { return m_WaitUntil; }
  // The game flow's own clock (ms).
  uint32_t GetNow() const { return m_Now; }
  int32_t GetMiscBankSlot() const { return m_MiscBankSlot; }
  TaskObject* GetFrontEnd() const { return m_FrontEnd; }
  TaskObject* GetGameLogic() const { return m_GameLogic; }
  // In an asynchronous match: the round counters the match record brought for the teams
  // (rows 0-3: the signed-in player's teams from row 0 on) into the game logic's team
  // records; a team without a row starts from zero. Part of the game's build.
  void CopyMatchTeamExtras();

 private:
  // The demo clock switching demo play on reads: the current time, and the time from which a
  // demo game may start.
  static uint32_t* DemoClock(uint32_t* now);
  void StateLog();
  void Boot();
  void BuildFrontEnd();
  void FrontendUpdate();
  void BuildGame();
  // Loads the first of the game's bundles not loaded yet, whole, or (whole false) a part of it:
  // a wait tick reads its share of what is left for the wait's ticks, so that no tick reads a
  // whole large bundle. False when all are loaded.
  bool LoadNextGameBundle(bool whole);
  // The same for the front end's bundles, in the wait before the front end is built.
  bool LoadNextFrontEndBundle(bool whole);
  struct BundleName {
    const char* name;
    uint32_t bit;
  };
  // The first of the bundles not loaded yet, whole or a part of it (LoadNextGameBundle).
  bool LoadNextBundle(const BundleName* bundles, size_t count, bool whole);
  void HandleTransition();
  void OpenPauseMenuAfterFocusLoss();
  void TearDownGame();
  void TearDownFrontEnd();
  void Exit();
  // One step of leaving the network game before the quit; true once there is nothing left to
  // wait for.
  bool LeaveNetworkGame();
  void LoadBundle(const char* name, uint32_t bit);
  void UnloadBundle(const char* name, uint32_t bit);
  // Created by class id, Initialize, PostInitialize, then a child of GameFlow; null
  // (logged) when the class is not available.
  TaskObject* CreateChild(const _ZELGUID& clsid, const char* name);
  void CreateChildUnlessAlive(const _ZELGUID& clsid, const char* name);

  uint32_t m_State = kStateConstructed;
  uint32_t m_Request = kRequestNone;
  int32_t m_PauseCount = 0;
  uint32_t m_LoadedBundles = 0;
  uint32_t m_LoadingBundle = 0;  // the bit of the bundle being loaded in parts, 0 for none
  uint8_t m_QuitHold = 0;
  uint32_t m_OverlayCount = 0;
  uint32_t m_Now = 0;
  uint32_t m_WaitUntil = 0;
  int32_t m_MiscBankSlot = -1;  // slot of the "Misc" sound bank, -1 while not loaded
  // Tasks of the current half; the tree holds them (no reference here), and tearing a half
  // down clears them.
  TaskObject* m_FrontEnd = nullptr;
  TaskObject* m_GameLogic = nullptr;
  TaskObject* m_ExtraTask = nullptr;
  uint32_t m_DemoGamesPlayed = 0;
  uint8_t m_DemoGamesAllowed = 0;
  int32_t m_CurrentLandscapeBundle = -1;
  int32_t m_PreviousLandscapeBundle = -1;
  uint32_t m_ExitTicks = 0;  // ticks spent on the network clean-up
  bool m_CleanUpRequested = false;  // the exit has asked the network code to leave
  int32_t m_BackHandler = -1;  // the in-game back handler's id on the front end's back stack
};
