// Level state blocks compared field by field, for a test that must say where two worlds part:
// the first field whose value differs, named by its path in the block ("teams[1].vunks[2].
// position[0]") with both values. Reals compare by their bits, so -0 and 0 differ and a NaN
// equals itself; only the entries in use of each list (its count) are compared, and the count
// first.
#pragma once
#include <string>

struct AsyncLevelState;

namespace AsyncTurns {

// "" when the blocks are equal, else "<path>: <a> here, <b> there".
std::string FirstDifference(const AsyncLevelState& here, const AsyncLevelState& there);

}  // namespace AsyncTurns
