// Feeds arbitrary bytes as an award text of the web service to CoinRewards::ApplyAwardText, on
// a scratch save folder with a game data and three defined card packs. Each input starts from
// the same balance, close to the top so that an unchecked sum would wrap, and the same counters,
// one of them close to its cap. It must end, the balance must only grow, no counter may pass
// the cap, and no settings key may appear but the counter of a defined pack.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/SettingsScrambler.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr uint32_t kStartCoins = 4294000000u;
constexpr uint32_t kStartGoldCount = 9990;
const char* const kPackIds[] = {"CardPackGold", "CardPackBronze",
                                "CardPackLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"};

CommonGameData* g_Common = nullptr;
ZelPtr<CardPackParserMan> g_Packs;
SaveDictionaryStore* g_Store = nullptr;
std::vector<std::string> g_AllowedKeys;  // the stored names of the defined packs' counters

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
  SaveData::RegisterContainerClasses();

  SaveManager::SetSaveRoot(FuzzScratch::MakeFolder("vunks-award-fuzz.").c_str());
  // A throwaway folder: its saves skip the flushes to disk.
  SaveFileSystem::SetScratchFolder(FuzzScratch::MakeFolder("vunks-award-fuzz."));
  Check(SaveManager::GetInstance()->Load() == ZEL_OK);

  g_Common = new CommonGameData();  // lives for the run
  g_Common->Initialize();
  Check(g_Common->ReadSaveGameData() != nullptr);
  g_Packs = ZelPtr<CardPackParserMan>(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
  std::string file;
  for (const char* id : kPackIds) file += std::string(id) + "\n{\nID=" + id + "\nCost=100\n}\n";
  g_Packs->LoadText(file.data(), static_cast<uint32_t>(file.size()));
  Check(g_Packs->GetNumPacks() == 3);
  g_Store = SaveDictionaryStore::GetInstance();
  SettingsScrambler scrambler;
  for (const char* id : kPackIds) g_AllowedKeys.push_back(scrambler.HashKeyName(CoinRewards::FreePackKey(id).c_str()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // ends at a zero byte, as a C text does
  constexpr uint32_t kSettings = SaveDictionaryStore::kSettingsDictionary;
  g_Common->ReadSaveGameData()->SetCoins(kStartCoins);
  g_Store->SetUInt(kSettings, CoinRewards::FreePackKey(kPackIds[0]).c_str(), kStartGoldCount, false);
  const std::vector<std::string> keysBefore = g_Store->CopyDictionary(kSettings).GetKeys();

  CoinRewards::ApplyAwardText(text.c_str());

  Check(g_Common->GetCoins() >= kStartCoins);
  for (const char* id : kPackIds) {
    uint32_t count = 0;
    if (g_Store->TryGetUInt(kSettings, CoinRewards::FreePackKey(id).c_str(), &count))
      Check(count <= CoinRewards::kMaxFreePacks);
  }
  const PlistValue after = g_Store->CopyDictionary(kSettings);
  for (const std::string& key : after.GetKeys()) {
    if (std::binary_search(keysBefore.begin(), keysBefore.end(), key)) continue;
    Check(std::find(g_AllowedKeys.begin(), g_AllowedKeys.end(), key) != g_AllowedKeys.end());
  }
  // What was credited is what the reader gives.
  uint32_t coins = 0;
  for (const CoinRewards::AwardEntry& entry : CoinRewards::ReadAwardText(text.c_str())) {
    Check(entry.amount >= 1);
    if (entry.kind == CoinRewards::AwardEntry::kCoins) {
      Check(entry.amount <= CoinRewards::kMaxAwardCoins);
      coins = coins > 0xFFFFFFFFu - entry.amount ? 0xFFFFFFFFu : coins + entry.amount;
    } else {
      Check(entry.amount <= CoinRewards::kMaxAwardPacks);
      Check(g_Packs->FindPackIndex(entry.packId.c_str()) != CardPackParserMan::kNotFound);
    }
  }
  Check(g_Common->GetCoins() == std::min<uint64_t>(uint64_t{kStartCoins} + coins, 0xFFFFFFFFu));
  return 0;
}
