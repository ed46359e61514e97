// Feeds arbitrary bytes to the data-file parser as the packed text file, then parses the files
// it accepted against keys of each value type. A refused input must leave the table as it
// was; an accepted one must only hold entries inside the input.
//
// Every entry is checked, but parsing is kept proportional to the input: the 206 entries of a
// table may all name the same bytes, and each parse costs its keys as well as its bytes, so
// files are parsed while the bytes parsed (and a fixed cost per file) stay within 4 KiB and an
// eighth of the input's size, which keeps the fuzzer at thousands of inputs a second on inputs
// the size of the game's table. Parsing starts at a file that depends on the input, so every
// file of the table is parsed by some inputs. The start-up (engine, classes, the parser service) happens once, in
// LLVMFuzzerInitialize.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XInput/XInputUnit.h"

namespace {
ParserMan* g_Parser = nullptr;
// What parsing one input may cost, in bytes of text (this and an eighth of the input), and
// what a parse costs besides its bytes (registering its keys).
constexpr uint64_t kMinBudget = 4096;
constexpr uint64_t kCostPerFile = 64;

void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);  // damaged inputs log every refusal; keep the run quiet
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
  if (!std::freopen("/dev/null", "w", stdout)) return 1;  // the count line of every accepted input
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game's packed file is some tens of kilobytes; a copy of every entry is made on loading.
  if (size > (1u << 20)) return 0;
  const ZelResult r = g_Parser->LoadConcatenatedData(data, static_cast<uint32_t>(size));
  const uint64_t budget = kMinBudget + size / 8;
  uint64_t spent = 0;
  const uint32_t first = static_cast<uint32_t>(size % ParserMan::kNumFiles);
  for (uint32_t k = 0; k < ParserMan::kNumFiles; ++k) {
    const int32_t i = static_cast<int32_t>((first + k) % ParserMan::kNumFiles);
    if (r < 0) {
      Check(!g_Parser->IsFileLoaded(i));
      continue;
    }
    if (!g_Parser->IsFileLoaded(i)) continue;
    const uint32_t n = g_Parser->GetFileSize(i);
    Check(n <= size);
    if (n) Check(g_Parser->GetFileData(i) != nullptr);
    if (n == 0 || spent + n + kCostPerFile > budget) continue;
    spent += n + kCostPerFile;
    int32_t ints[4];
    float floats[4];
    float vectors[6];
    bool flags[2];
    XString strings[2];
    g_Parser->AddInt("Index", ints, 4);
    g_Parser->AddFloat("Gravity", floats, 4);
    g_Parser->AddVector2("Offset", vectors, 3);
    g_Parser->AddVector3("Spot", vectors, 2);
    g_Parser->AddBool("Flag", flags, 2);
    g_Parser->AddString("Name", strings, 2);
    Check(g_Parser->ParseFile(i));
    Check(g_Parser->GetNumKeys() == 0);
  }
  // The next input starts from an empty table; freeing it here also keeps every input's
  // allocations within the input, so the fuzzer has no leak to look for.
  TaskDeathMessage death;
  g_Parser->HandleMessage(&death);
  return 0;
}
