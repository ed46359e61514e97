// Feeds arbitrary bytes to the network container stream as a peer's block reaches it: the
// first byte says whether a game set-up or a player's block is expected, the rest is the
// block (in an allocation of exactly its size). The stream must give a container of the class
// expected, which it can stream again, or refuse with no container; either way no container
// the read made is left alive once the caller lets go.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "LiveContainers.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Network/tNetContainerStream.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
tNetContainerStream* g_Stream = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterVunksVUDUnit();
  RegisterDataClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  g_Stream = new tNetContainerStream();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 65536) return 0;
  const bool asGame = (data[0] & 1) == 0;
  const size_t n = size - 1;
  std::unique_ptr<uint8_t[]> block(new uint8_t[n ? n : 1]);
  if (n) std::memcpy(block.get(), data + 1, n);
  uint32_t written = 0;
  const uint32_t before = FuzzChecks::LiveContainers();
  if (asGame) {
    ZelPtr<GameData> game = g_Stream->ReadGameData(block.get(), static_cast<uint32_t>(n));
    if (game) Check(game->GetContainerClass() == GameData::StaticClass() && g_Stream->Write(game, written));
  } else {
    ZelPtr<TeamData> team = g_Stream->ReadTeamData(block.get(), static_cast<uint32_t>(n));
    if (team) Check(team->GetContainerClass() == TeamData::StaticClass() && g_Stream->Write(team, written));
  }
  Check(FuzzChecks::LiveContainers() == before);
  return 0;
}
