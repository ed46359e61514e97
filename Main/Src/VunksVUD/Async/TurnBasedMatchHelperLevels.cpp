// The level states of an asynchronous match: the world captured into a level state block, the
// level recorded when a match begins on this device, and the world rebuilt from a received or a
// recorded level state.
#include "TurnBasedMatchHelper.h"

void TurnBasedMatchHelper::CaptureLevelState(AsyncLevelState& block) { (void)block; }
