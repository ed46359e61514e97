// Writes the seed inputs of TurnBlocksFuzz into the folder given on the command line: the
// blocks of a fresh team logic and turn machine one after the other, a team logic of two teams,
// and a pad datagram.
#include <string>

#include "SeedFiles.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"

namespace {
template <class T>
std::string Block(T& task) {
  std::string out(task.GetDataSize(), '\0');
  task.SnapshotTo(reinterpret_cast<uint8_t*>(out.data()));
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  TeamLogic none;
  TeamLogic two;
  two.SetNumTeams(2);
  two.SetAmmo(1, 5, 9);
  BaseTurnLogic logic;
  tNetDataGramPadState pad;
  pad.SetButtons(0x10);
  pad.SetAnalogue(17, 3);
  uint8_t wire[tNetDataGramPadState::kWireSize];
  pad.ToWire(wire);
  bool ok = FuzzSeeds::Save(folder, "fresh.bin", Block(none) + Block(logic));
  ok = FuzzSeeds::Save(folder, "two-teams.bin", Block(two) + Block(logic)) && ok;
  ok = FuzzSeeds::Save(folder, "pad.bin", std::string(reinterpret_cast<const char*>(wire), sizeof(wire))) && ok;
  return ok ? 0 : 1;
}
