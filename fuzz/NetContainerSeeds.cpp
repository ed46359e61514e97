// Writes the seed inputs of NetContainerFuzz into the folder given on the command line: the
// network stream's records of a game set-up and of a team, each behind the byte that says
// which class is expected.
#include <string>

#include "Main/Network/NetGameSamples.h"
#include "SeedFiles.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/tNetContainerStream.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {
std::string Block(tNetContainerStream& stream, char expected, XContainer* c) {
  uint32_t n = 0;
  const uint8_t* p = stream.Write(c, n);
  if (!p) return std::string();
  return std::string(1, expected) + std::string(reinterpret_cast<const char*>(p), n);
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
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
  tNetContainerStream stream;
  bool ok = FuzzSeeds::Save(folder, "game-setup", Block(stream, 0, NetTest::MakeGame()));
  ok = FuzzSeeds::Save(folder, "team", Block(stream, 1, DataTest::MakeTeam(2))) && ok;
  return ok ? 0 : 1;
}
