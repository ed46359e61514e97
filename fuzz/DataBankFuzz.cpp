// Feeds arbitrary bytes to the data-resource store as the game's language tables reach it: as
// a data bank loaded into a section. The load must refuse (adding nothing, with a load error)
// or succeed, and every resource it added must answer its name, type and value, its strings
// if it is a string table, and be saved again.
#include <cstdint>
#include <cstdlib>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XStringTableResource.h"
#include "Xrm/XrmUnit.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

XDataResourceManager* g_Store = nullptr;
ZelPtr<XBinaryObjectOut> g_Out;

void Exercise(XDataResourceDescriptor* r) {
  Check(r->GetName() != nullptr);
  Check(r->GetResourceType() < XDataResourceDescriptor::kNone);
  Check(r->GetSection() == 1);
  if (r->GetResourceType() != XDataResourceDescriptor::kStringTable) return;
  auto* table = static_cast<XStringTableResource*>(r);
  for (uint32_t i = 0; i < 64; ++i) {
    const uint16_t* text = nullptr;
    uint32_t length = 0;
    if (table->GetTableString(i, &text, &length) != ZEL_OK) break;
    uint32_t sum = 0;
    for (uint32_t k = 0; k < length; ++k) sum += text[k];
    (void)sum;
  }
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
  RegisterXrmUnit();
  RegisterXSAnimUnit();
  RegisterXrmClasses();
  RegisterXSAnimClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  g_Store = GetDataResourceManager();
  g_Store->AddRef();
  g_Store->Initialize();
  g_Out = static_cast<XBinaryObjectOut*>(static_cast<IXObjectOutputStream*>(XBinaryObjectOut::StaticClass()->CreateInstance()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  g_Store->Shutdown();
  const ZelResult r = g_Store->LoadBankData(data, static_cast<uint32_t>(size), 1, 0);
  if (ZelFailed(r)) {
    Check(g_Store->GetLoadError() >= 1);
    Check(g_Store->GetNumResources() == 0);
    return 0;
  }
  Check(g_Store->ValidateResources() == ZEL_OK);
  uint32_t cursor = 0, seen = 0;
  XDataResourceDescriptor* next = nullptr;
  while (g_Store->GetNextResource(&cursor, &next)) {
    Exercise(next);
    ++seen;
  }
  if (next) next->Release();
  Check(seen == g_Store->GetNumResources());
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStream(false));
  g_Out->SetStream(memory.Get());
  Check(g_Store->SaveSection(g_Out.Get(), 1) == ZEL_OK);
  g_Out->SetStream(nullptr);
  return 0;
}
