// Feeds arbitrary bytes to the binary archive readers (the full form from memory, as the
// resource managers load bundles, and the compact form by a fixed class table), with the
// scene-graph classes and graph sets registered. A reader must refuse the bytes with a null root
// and no object left alive, or give a graph that can be walked and let go.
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
#include "XCtr/IXValidationMap.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XSUnit.h"

using namespace ArchiveFuzz;
using namespace CtrTest;

namespace {

void CheckResult(ZelResult r, IXSerializable* root, uint32_t before) {
  Check(ZelSucceeded(r) == (root != nullptr));
  if (root) WalkAndRelease(root);
  Check(LiveObjects() == before);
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
  RegisterXCtrTestClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  const uint32_t before = LiveObjects();
  IXSerializable* root = nullptr;
  ZelResult r = ZelLoadObjectFromMemory(data, static_cast<uint32_t>(size), &root);
  CheckResult(r, root, before);

  // The compact form, by a table of the test classes.
  static const _ZELGUID* const kMapping[] = {
      AllKinds::StaticClass()->GetClassId(),     MathKinds::StaticClass()->GetClassId(),
      VersionedDerived::StaticClass()->GetClassId(), Empty::StaticClass()->GetClassId(),
      ArchiveProbe::StaticClass()->GetClassId(), nullptr};
  ZelPtr<IXObjectInputStream> in;
  Check(ZelCreateInstance(CLSID_XValidatingObjectInputStream, IID_IXObjectInputStream,
                          reinterpret_cast<void**>(&in)) == ZEL_OK);
  ZelPtr<IXValidationMap> map;
  Check(in->QueryInterface(IID_IXValidationMap, reinterpret_cast<void**>(&map)) == ZEL_OK);
  map->SetMapping(kMapping);
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStreamFromData(data, static_cast<uint32_t>(size)));
  in->SetStream(memory.Get());
  root = nullptr;
  r = in->ReadObject(&root, "root");
  CheckResult(r, root, before);
  return 0;
}
