// Feeds arbitrary bytes to the XML archive reader as a document in memory, with the
// scene-graph classes and graph sets registered. The reader must refuse the bytes with a null
// root and no object left alive, or give a graph that can be walked and let go.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "ArchiveFuzzChecks.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlUnit.h"

using namespace ArchiveFuzz;
using namespace CtrTest;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXXmlUnit();
  RegisterXXmlClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXCtrTestClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  const uint32_t before = LiveObjects();
  {
    ZelPtr<IXObjectInputStream> in;
    Check(ZelCreateInstance(CLSID_XXmlObjectIn, IID_IXObjectInputStream, reinterpret_cast<void**>(&in)) == ZEL_OK);
    ZelPtr<XMemoryStream> memory(ZelCreateMemoryStreamFromData(data, static_cast<uint32_t>(size)));
    in->SetStream(memory.Get());
    IXSerializable* root = nullptr;
    const ZelResult r = in->ReadObject(&root, "root");
    // A refusal gives no root; a document without objects is read and gives none either.
    if (ZelFailed(r)) Check(root == nullptr);
    if (root) WalkAndRelease(root);
  }
  Check(LiveObjects() == before);
  return 0;
}
