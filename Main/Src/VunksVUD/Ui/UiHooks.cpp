#include "VunksVUD/Ui/UiHooks.h"

#include "VunksVUD/Framework/PadState.h"

namespace {

uint32_t NoGameFlow() { return 0; }
uint32_t EmptyPad(PadState& record, uint32_t, uint32_t) {
  PadState::Clear(record);
  return 0;
}
bool NoFlag(uint32_t) { return false; }
uint32_t FirstPlayer() { return 0; }
bool NoSignIn() { return false; }

const UiHooks kDefaults = {&NoGameFlow, &EmptyPad, &NoFlag, &FirstPlayer, &NoSignIn, &NoGameFlow};
TransportReach (*g_TransportReach)() = nullptr;
UiHooks g_Hooks = kDefaults;

template <typename F>
void Take(F& slot, F given, F fallback) {
  slot = given ? given : fallback;
}

}  // namespace

const UiHooks& GetUiHooks() { return g_Hooks; }

void SetUiHooks(const UiHooks& hooks) {
  Take(g_Hooks.getGameFlowState, hooks.getGameFlowState, kDefaults.getGameFlowState);
  Take(g_Hooks.getPadStateForPad, hooks.getPadStateForPad, kDefaults.getPadStateForPad);
  Take(g_Hooks.testSavePromptFlag, hooks.testSavePromptFlag, kDefaults.testSavePromptFlag);
  Take(g_Hooks.getCurrentPlayer, hooks.getCurrentPlayer, kDefaults.getCurrentPlayer);
  Take(g_Hooks.takePendingSignIn, hooks.takePendingSignIn, kDefaults.takePendingSignIn);
  Take(g_Hooks.getGameFlowRequest, hooks.getGameFlowRequest, kDefaults.getGameFlowRequest);
}

TransportReach GetTransportReach() { return g_TransportReach ? g_TransportReach() : TransportReach::kNoTransport; }

bool IsGameBeingEnteredOrLeft() {
  constexpr uint32_t kFlowWaitGame = 4, kFlowInGame = 5, kFlowExiting = 7;
  constexpr uint32_t kRequestGame = 2, kRequestQuit = 5;
  const uint32_t state = g_Hooks.getGameFlowState();
  const uint32_t request = g_Hooks.getGameFlowRequest();
  return state == kFlowWaitGame || state == kFlowInGame || state == kFlowExiting || request == kRequestGame ||
         request == kRequestQuit;
}

void SetTransportReachQuery(TransportReach (*query)()) { g_TransportReach = query; }
