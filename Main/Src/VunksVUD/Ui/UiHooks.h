// What the front-end manager asks of the game above it: the game flow's state, the game
// logic's pad records, the save prompts' flags, the player manager's current player and the
// server manager's pending sign-in, and whether the matchmaking transport reaches its server.
// The game installs them at start-up; until it does each answers as no game, no prompts, an
// empty pad, no sign-in pending and no transport, so the toolkit also works alone (as in its
// own tests).
#pragma once
#include <cstdint>

class BaseWindow;
struct PadState;

// What the matchmaking transport says of its server.
enum class TransportReach : uint8_t { kNoTransport = 0, kReachable = 1, kUnreachable = 2 };

struct UiHooks {
  // The game flow's state (0 while there is none).
  uint32_t (*getGameFlowState)();
  // Fills record from the pad of that index (flag 1 clears it); returns the frame counter.
  uint32_t (*getPadStateForPad)(PadState& record, uint32_t flags, uint32_t pad);
  // Bit n of the save prompts' flag word.
  bool (*testSavePromptFlag)(uint32_t bit);
  // The player manager's current player id.
  uint32_t (*getCurrentPlayer)();
  // Whether the server manager's pending sign-in request is set; clears it.
  bool (*takePendingSignIn)();
  // The game flow's pending transition request (0 for none).
  uint32_t (*getGameFlowRequest)();

  // ---- Into and out of a match ----
  // Asks the game flow for a transition (1 back to the front end, 2 start the game).
  void (*requestGameFlowTransition)(uint32_t request);
  // The front-end backdrop made visible (by default the backdrop of the front end, when there
  // is one), and whether the advert client has an advert due.
  void (*showFrontEndBackdrop)();
  bool (*isAdvertDue)();
  // The running game restarted for the next mission, and restarted afresh (the retry).
  void (*restartGame)();
  void (*restartGameFresh)();
  // Hides the HUD for an overlay, when there is a HUD.
  void (*pauseHud)();
  // Whether the HUD's turn timer and wind gauge show (false without a HUD).
  bool (*isTurnTimerShown)();
  // The turn logic's main state, sub-state and flag word; false without a turn logic.
  bool (*getTurnLogicState)(uint32_t& mainState, uint32_t& subState, uint32_t& flags);
  // Whether a network game runs, and whether an asynchronous match is played.
  bool (*isNetworkGame)();
  bool (*isAsyncMatchRunning)();
  // Whether the in-game weapon screen is open.
  bool (*isWeaponsPanelOpen)();
  // Whether a pause screen is alive (by default: an instance of the class registered under
  // the pause screen's class id).
  bool (*isPauseScreenAlive)();

  // ---- Overlays over a match ----
  // The game flow's open-prompt count (the overlays and prompts that take the pad from the
  // match), read and set; 0 and nothing while there is no game flow.
  uint32_t (*getOpenPromptCount)();
  void (*setOpenPromptCount)(uint32_t count);

  // ---- The nested pause and the screens that stop a match ----
  // The game flow's pause count, its full pause (one more) and its resume (one less, never
  // below 0); 0 and nothing while there is no game flow.
  uint32_t (*getPauseCount)();
  void (*pauseGame)();
  void (*resumeGame)();
  // Plays the sound of that index of the "Misc" table in the audio manager's "Misc" bank.
  void (*playMiscSound)(uint32_t index);
  // Whether the game logic runs its match (false without one).
  bool (*isGameLogicRunning)();
  // The save prompts: a sequence of that kind started with its notices on window (may be
  // null), and one step of the running sequence.
  void (*requestSaveSequence)(BaseWindow* window, uint32_t kind, bool messages);
  void (*updateSaveSequence)();

  // ---- The match's first screen ----
  // Sets or clears the game flow's quit hold (the landscape screen clears it while the game
  // flow is leaving); nothing while there is no game flow.
  void (*setGameFlowQuitHold)(bool hold);

  // ---- The front end's backdrop and title screen ----
  // The backdrop's bundle loaded and unloaded through the game flow's bundle table.
  void (*loadFrontEndBackdropBundle)();
  void (*unloadFrontEndBackdropBundle)();
  // The game flow's permission to start a demo game; nothing while there is no game flow.
  void (*setDemoGamesAllowed)(bool allowed);
  // Whether the application is shutting down (its task tree being torn down for good).
  bool (*isApplicationShuttingDown)();
};

// The installed hooks; each entry is always callable.
const UiHooks& GetUiHooks();
// Installs hooks; a null entry installs that hook's default (so {} restores them all).
void SetUiHooks(const UiHooks& hooks);

// What the matchmaking transport of the network play says of its server (the transport is made
// on first use); "no transport" while no query is installed.
TransportReach GetTransportReach();
// Installs the query; null takes it away again.
void SetTransportReachQuery(TransportReach (*query)());

// Whether a match is being entered, played or left: the game flow waits to build the game (state
// 4), runs it (5) or is leaving (7), or a request to start the game (2) or to quit (5) is pending.
bool IsGameBeingEnteredOrLeft();
