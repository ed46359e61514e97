// Feeds arbitrary bytes to the data-file parser as the packed text file, then parses every
// file it accepted against keys of each value type. A refused input must leave the table as
// it was; an accepted one must only hold entries inside the input.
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
  if (size > (1u << 24)) return 0;
  // Start from an empty table each time.
  TaskDeathMessage death;
  g_Parser->HandleMessage(&death);
  const ZelResult r = g_Parser->LoadConcatenatedData(data, static_cast<uint32_t>(size));
  uint64_t total = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(ParserMan::kNumFiles); ++i) {
    if (r < 0) {
      Check(!g_Parser->IsFileLoaded(i));
      continue;
    }
    if (!g_Parser->IsFileLoaded(i)) continue;
    const uint32_t n = g_Parser->GetFileSize(i);
    total += n;
    Check(n <= size);
    if (n) Check(g_Parser->GetFileData(i) != nullptr);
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
  (void)total;
  return 0;
}
