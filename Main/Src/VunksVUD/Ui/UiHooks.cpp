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

void UiHookDefaults::NoTransition(uint32_t) {}
void UiHookDefaults::NoBackdrop() {}
bool UiHookDefaults::NoAdvertDue() { return false; }

const UiHooks& GetUiHooks() { return g_Hooks; }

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
}

TransportReach GetTransportReach() { return g_TransportReach ? g_TransportReach() : TransportReach::kNoTransport; }

void SetTransportReachQuery(TransportReach (*query)()) { g_TransportReach = query; }
