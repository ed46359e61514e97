// The survival waves and the round results of a match: the bookkeeping of a survival turn
// whose computer Vunks lie dead, the wave rule that brings one back, and the results of a
// round in the teams' records.
// The least of each for now: a dead computer Vunk stays dead and a round records nothing.
#include "VunksVUD/TurnLogic/TurnLogic.h"

void TurnLogic::UpdateSurvivalKills() {}
void TurnLogic::RespawnSurvivalVunk(Vunk*) {}
void TurnLogic::RecordRoundResults() {}
