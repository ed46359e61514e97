// Turn records as creatures of a match write them: a Soldier standing idle between turns, a
// Scout half-way through a teleport, poisoned and marked, and an invisible Heavy holding the
// rope with its idle words running. The tests read each into a creature and have it write the
// record back; the fuzz target's seed program writes their bytes.
#pragma once
#include <vector>

#include "VunksVUD/Vunks/VunkTurnRecord.h"

namespace VunkTest {

std::vector<VunkTurnRecord> TurnRecordSamples();

}  // namespace VunkTest
