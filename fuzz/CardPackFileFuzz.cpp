// Feeds arbitrary bytes to the card-pack loader as "CardPacks.txt" (packed as the game packs
// its text files and read back through ParserMan), then opens every pack with a source seeded
// from the input: the load ends, every draw ends, and every draw's lists are of equal length,
// ascending, with counts of at least 1 and no more copies than the pack's fixed cards and its
// bounded random cards. The start-up (engine, classes, the two managers) happens once, in
// LLVMFuzzerInitialize.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XInput/XInputUnit.h"

namespace {
ParserMan* g_Parser = nullptr;
CardPackParserMan* g_Packs = nullptr;

void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);  // damaged inputs log every bounded value; keep the run quiet
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXAppUnit();
  RegisterXAppClasses();
  RegisterXInputUnit();
  RegisterXInputClasses();
  RegisterVunksVUDUnit();
  RegisterFrameworkClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  ZelIUnknown* obj = ZelCreateInstance(CLSID_ParserMan);
  Check(obj != nullptr);
  g_Parser = static_cast<ParserMan*>(static_cast<IXSerializable*>(obj));
  g_Parser->AddRef();
  g_Packs = new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan();
  g_Packs->AddRef();
  if (!std::freopen("/dev/null", "w", stdout)) return 1;  // the count line of every load
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  std::vector<std::string> files(ParserMan::kNumFiles);
  files[CardPackParserMan::kFileIndex].assign(reinterpret_cast<const char*>(data), size);
  const std::string packed = ParserMan::BuildPackedData(files);
  Check(g_Parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                       static_cast<uint32_t>(packed.size())) >= 0);
  g_Packs->Initialize();
  Check(g_Packs->GetNumPacks() <= CardPackParserMan::kMaxPacks);
  ZelLocalRandSeed(static_cast<uint32_t>(size));
  std::vector<ePlayingCard> cards;
  std::vector<uint32_t> counts;
  for (uint32_t i = 0; i < g_Packs->GetNumPacks(); ++i) {
    const CardPackParserMan::CardPackInfo& pack = *g_Packs->GetPack(i);
    Check(pack.NumRandomCards >= 0 && pack.NumRandomCards <= CardPackParserMan::kMaxRandomCards);
    Check(pack.ID.GetLength() <= CardPackParserMan::kMaxIDLength);
    g_Packs->OpenPack(i, cards, counts);
    Check(cards.size() == counts.size());
    uint64_t total = 0;
    for (size_t k = 0; k < cards.size(); ++k) {
      Check(cards[k] >= 1 && cards[k] <= 46);
      Check(k == 0 || cards[k - 1] < cards[k]);
      Check(counts[k] >= 1);
      total += counts[k];
    }
    Check(total <= pack.Cards.size() + static_cast<uint64_t>(pack.NumRandomCards));
  }
  TaskDeathMessage death;
  g_Parser->HandleMessage(&death);
  return 0;
}
