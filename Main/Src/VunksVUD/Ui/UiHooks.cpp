/*
 * Keeps the table of function pointers through which the front end asks about the game above it,
 * together with one separate query for the matchmaking transport. The table starts as a copy of
 * the defaults, and SetUiHooks replaces it entry by entry, putting the default wherever it is
 * given null. Callers of GetUiHooks can therefore call an entry without testing it first.
 * IsGameBeingEnteredOrLeft reads the same table, so its answer follows whatever is installed at
 * that moment.
 */
#include "VunksVUD/Ui/UiHooks.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"

namespace {

// Shared by the four hooks that return a plain number: flow state, flow request, open-prompt count
// and pause count. With 0 for both state and request, IsGameBeingEnteredOrLeft answers false.
uint32_t NoGameFlow() { return 0; }
// Clears the record whatever the flags and pad index are, so the caller never reads stale buttons;
// the frame counter it returns stays at 0.
uint32_t EmptyPad(PadState& record, uint32_t, uint32_t) {
  PadState::Clear(record);
  return 0;
}
bool NoFlag(uint32_t) { return false; }
uint32_t FirstPlayer() { return 0; }
bool NoSignIn() { return false; }

// No game: nothing to ask for or restart, no backdrop or advert, no HUD, turn logic, network or
// asynchronous match.
void NoTransition(uint32_t) {}
// One function serves all the hooks without arguments or result. With the defaults, pauseGame
// therefore changes nothing and getPauseCount still reads 0 after it.
void NoAction() {}
bool No() { return false; }
// Leaves the three output arguments untouched, so a caller must look at the result before using
// them.
bool NoTurnLogic(uint32_t&, uint32_t&, uint32_t&) { return false; }
// The count is dropped, not stored: after setOpenPromptCount(3) the default getOpenPromptCount
// still gives 0.
void NoCount(uint32_t) {}
void NoSound(uint32_t) {}
void NoSaveSequence(BaseWindow*, uint32_t, bool) {}
void NoQuitHold(bool) {}
void NoPermission(bool) {}
void ShowBackdrop() {
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Show();
}
// Goes by class id, so no pause screen header is needed here. The answer is false without a Zelmo
// instance, with the class unregistered, or with no live instance; one live instance makes it
// true. Nothing is cached, so each call sees the current count.
bool PauseScreenInstanceLives() {
  IZelmo* zelmo = Zelmo::GetInstance();
  const ZelClass* cls = zelmo ? zelmo->FindClass(CLSID_PauseScreen) : nullptr;
  return cls && cls->GetInstanceCount() > 0;
}

// Each hook needs an entry here, because one left out would be null and Take would then have no
// fallback to install. The entries must keep the order of the members in UiHooks, as designated
// initializers require. A new hook takes three edits: the member, its default here and its line in
// SetUiHooks.
const UiHooks kDefaults = {.getGameFlowState = &NoGameFlow,
                           .getPadStateForPad = &EmptyPad,
                           .testSavePromptFlag = &NoFlag,
                           .getCurrentPlayer = &FirstPlayer,
                           .takePendingSignIn = &NoSignIn,
                           .getGameFlowRequest = &NoGameFlow,
                           .requestGameFlowTransition = &NoTransition,
                           .showFrontEndBackdrop = &ShowBackdrop,
                           .isAdvertDue = &No,
                           .restartGame = &NoAction,
                           .restartGameFresh = &NoAction,
                           .pauseHud = &NoAction,
                           .isTurnTimerShown = &No,
                           .getTurnLogicState = &NoTurnLogic,
                           .isNetworkGame = &No,
                           .isAsyncMatchRunning = &No,
                           .isWeaponsPanelOpen = &No,
                           .isPauseScreenAlive = &PauseScreenInstanceLives,
                           .getOpenPromptCount = &NoGameFlow,
                           .setOpenPromptCount = &NoCount,
                           .getPauseCount = &NoGameFlow,
                           .pauseGame = &NoAction,
                           .resumeGame = &NoAction,
                           .playMiscSound = &NoSound,
                           .isGameLogicRunning = &No,
                           .requestSaveSequence = &NoSaveSequence,
                           .updateSaveSequence = &NoAction,
                           .setGameFlowQuitHold = &NoQuitHold,
                           .loadFrontEndBackdropBundle = &NoAction,
                           .unloadFrontEndBackdropBundle = &NoAction,
                           .setDemoGamesAllowed = &NoPermission,
                           .isApplicationShuttingDown = &No};
// Held outside UiHooks, so SetUiHooks({}) does not remove an installed query.
TransportReach (*g_TransportReach)() = nullptr;
UiHooks g_Hooks = kDefaults;

// All three arguments share the type F, so a hook paired with a default of another signature fails
// to compile.
template <typename F>
void Take(F& slot, F given, F fallback) {
  slot = given ? given : fallback;
}

}  // namespace

// Returns the live table, not a copy: a reference kept by the caller shows later installs.
const UiHooks& GetUiHooks() { return g_Hooks; }

// This replaces the whole table and does not merge. If one call sets only getGameFlowState and the
// next only pauseHud, getGameFlowState is back at its default. To change a single hook, copy
// GetUiHooks(), edit the copy and pass it in.
void SetUiHooks(const UiHooks& hooks) {
  Take(g_Hooks.getGameFlowState, hooks.getGameFlowState, kDefaults.getGameFlowState);
  Take(g_Hooks.getPadStateForPad, hooks.getPadStateForPad, kDefaults.getPadStateForPad);
  Take(g_Hooks.testSavePromptFlag, hooks.testSavePromptFlag, kDefaults.testSavePromptFlag);
  Take(g_Hooks.getCurrentPlayer, hooks.getCurrentPlayer, kDefaults.getCurrentPlayer);
  Take(g_Hooks.takePendingSignIn, hooks.takePendingSignIn, kDefaults.takePendingSignIn);
  Take(g_Hooks.getGameFlowRequest, hooks.getGameFlowRequest, kDefaults.getGameFlowRequest);
  Take(g_Hooks.requestGameFlowTransition, hooks.requestGameFlowTransition, kDefaults.requestGameFlowTransition);
  Take(g_Hooks.showFrontEndBackdrop, hooks.showFrontEndBackdrop, kDefaults.showFrontEndBackdrop);
  Take(g_Hooks.isAdvertDue, hooks.isAdvertDue, kDefaults.isAdvertDue);
  Take(g_Hooks.restartGame, hooks.restartGame, kDefaults.restartGame);
  Take(g_Hooks.restartGameFresh, hooks.restartGameFresh, kDefaults.restartGameFresh);
  Take(g_Hooks.pauseHud, hooks.pauseHud, kDefaults.pauseHud);
  Take(g_Hooks.isTurnTimerShown, hooks.isTurnTimerShown, kDefaults.isTurnTimerShown);
  Take(g_Hooks.getTurnLogicState, hooks.getTurnLogicState, kDefaults.getTurnLogicState);
  Take(g_Hooks.isNetworkGame, hooks.isNetworkGame, kDefaults.isNetworkGame);
  Take(g_Hooks.isAsyncMatchRunning, hooks.isAsyncMatchRunning, kDefaults.isAsyncMatchRunning);
  Take(g_Hooks.isWeaponsPanelOpen, hooks.isWeaponsPanelOpen, kDefaults.isWeaponsPanelOpen);
  Take(g_Hooks.isPauseScreenAlive, hooks.isPauseScreenAlive, kDefaults.isPauseScreenAlive);
  // Install the reader and the writer of this count together; a real setter beside the default
  // getter would always read back 0. The same holds for getPauseCount with pauseGame and
  // resumeGame below.
  Take(g_Hooks.getOpenPromptCount, hooks.getOpenPromptCount, kDefaults.getOpenPromptCount);
  Take(g_Hooks.setOpenPromptCount, hooks.setOpenPromptCount, kDefaults.setOpenPromptCount);
  Take(g_Hooks.getPauseCount, hooks.getPauseCount, kDefaults.getPauseCount);
  Take(g_Hooks.pauseGame, hooks.pauseGame, kDefaults.pauseGame);
  Take(g_Hooks.resumeGame, hooks.resumeGame, kDefaults.resumeGame);
  Take(g_Hooks.playMiscSound, hooks.playMiscSound, kDefaults.playMiscSound);
  Take(g_Hooks.isGameLogicRunning, hooks.isGameLogicRunning, kDefaults.isGameLogicRunning);
  Take(g_Hooks.requestSaveSequence, hooks.requestSaveSequence, kDefaults.requestSaveSequence);
  Take(g_Hooks.updateSaveSequence, hooks.updateSaveSequence, kDefaults.updateSaveSequence);
  Take(g_Hooks.setGameFlowQuitHold, hooks.setGameFlowQuitHold, kDefaults.setGameFlowQuitHold);
  Take(g_Hooks.loadFrontEndBackdropBundle, hooks.loadFrontEndBackdropBundle, kDefaults.loadFrontEndBackdropBundle);
  Take(g_Hooks.unloadFrontEndBackdropBundle, hooks.unloadFrontEndBackdropBundle,
       kDefaults.unloadFrontEndBackdropBundle);
  Take(g_Hooks.setDemoGamesAllowed, hooks.setDemoGamesAllowed, kDefaults.setDemoGamesAllowed);
  Take(g_Hooks.isApplicationShuttingDown, hooks.isApplicationShuttingDown, kDefaults.isApplicationShuttingDown);
}

// The query is called anew each time, so the answer can change between two calls.
TransportReach GetTransportReach() { return g_TransportReach ? g_TransportReach() : TransportReach::kNoTransport; }

// State and request are separate number ranges: 5 as a state is a running match, 5 as a request is
// a quit. State 0 with request 2 gives true, while state 0 with request 1, back to the front end,
// gives false.
bool IsGameBeingEnteredOrLeft() {
  constexpr uint32_t kFlowWaitGame = 4, kFlowInGame = 5, kFlowExiting = 7;
  constexpr uint32_t kRequestGame = 2, kRequestQuit = 5;
  const uint32_t state = g_Hooks.getGameFlowState();
  const uint32_t request = g_Hooks.getGameFlowRequest();
  return state == kFlowWaitGame || state == kFlowInGame || state == kFlowExiting || request == kRequestGame ||
         request == kRequestQuit;
}

// Only stores the pointer; the query first runs when GetTransportReach is called.
void SetTransportReachQuery(TransportReach (*query)()) { g_TransportReach = query; }
