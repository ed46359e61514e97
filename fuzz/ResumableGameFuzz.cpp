// Feeds arbitrary bytes to the readers of a resumable game's files as they lie in the save
// folder: the seed, turn-number, land, snapshot and card files each hold the input. The
// snapshot files are taken whole or not at all, and the refund gives back at most one card per
// record and removes every card file that is not empty.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

std::string g_Root;
CommonGameData* g_Data = nullptr;

void Put(const char* name, const uint8_t* data, size_t size) {
  std::ofstream(g_Root + "/" + name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

uint32_t DeckTotal() {
  uint32_t total = 0;
  const SaveGameData* save = g_Data->ReadSaveGameData();
  for (uint32_t i = 0; save && i < save->m_PlayersDeck.GetCount(); ++i) total += save->m_PlayersDeck[i];
  return total;
}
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
  g_Root = FuzzScratch::MakeFolder("vunks-resume-fuzz-");
  SaveManager::SetSaveRoot(g_Root.c_str());
  // A throwaway folder: its saves skip the flushes to disk.
  SaveFileSystem::SetScratchFolder(g_Root);
  SaveManager::GetInstance()->Load();
  g_Data = new CommonGameData();
  g_Data->ResetSaveData();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 16) return 0;
  for (const char* name : {"seeddata", "turnnumdata", "landdata", "snapdata", "carddata"}) Put(name, data, size);
  const bool magic = size >= 4 && data[0] == 0x07 && data[1] == 0x40 && data[2] == 0x23 && data[3] == 0x01;

  const uint32_t seed = SaveData::ReadSeedFile(nullptr);
  if (!magic || size < 8) Check(seed == 0);
  const int32_t turn = SaveData::ReadTurnNumberFile(nullptr);
  if (!magic || size < 8) Check(turn == -1);

  DataSnapshot snapshot;
  snapshot.GetLandData() = {1, 2, 3};
  if (SaveData::ReadAsyncSnapshotFiles(snapshot, nullptr)) {
    Check(magic);
    Check(snapshot.GetLandData().size() == size - 4 && snapshot.GetTreeData().size() == size - 4);
    Check(size == 4 || std::memcmp(snapshot.GetLandData().data(), data + 4, size - 4) == 0);
  } else {
    Check(snapshot.GetLandData() == std::vector<uint8_t>({1, 2, 3}));
  }

  const uint32_t before = DeckTotal();
  SaveData::RefundUnplayedCards(nullptr);
  Check(DeckTotal() <= before + SaveData::kCardRecords);
  if (!magic) Check(DeckTotal() == before);
  // A file of 0 bytes counts as no card file and stays.
  Check(std::filesystem::exists(g_Root + "/carddata") == (size == 0));
  return 0;
}
