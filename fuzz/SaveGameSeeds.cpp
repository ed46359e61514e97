// Writes the seed inputs of SaveGameFuzz into the folder given on the command line: the
// "savegame" files of the save tests (a full save graph and one without teams, schemes or
// deck), magic word and all.
#include <string>

#include "Main/Data/DataGraphs.h"
#include "SeedFiles.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/NetStreamImpl.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {
std::string SaveFile(XContainer* c) {
  NetStreamImpl& stream = SaveData::GetStream();
  if (stream.WriteContainer(c) < 0) return std::string();
  uint32_t n = 0;
  const uint8_t* p = stream.GetWriteBuffer(&n);
  return std::string("\x07\x40\x23\x01", 4) + std::string(reinterpret_cast<const char*>(p), n);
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
  SaveData::RegisterContainerClasses();
  bool ok = FuzzSeeds::Save(folder, "full-save", SaveFile(DataTest::MakeSave()));
  auto lean = DataTest::Make<SaveGameData>();  // no teams, schemes or deck
  lean->SetCurrentTrophyData(DataTest::Make<TrophyData>());
  ok = FuzzSeeds::Save(folder, "lean-save", SaveFile(lean)) && ok;
  return ok ? 0 : 1;
}
