// Feeds arbitrary bytes to the XML archive reader as a document in memory. The reader must
// refuse the bytes with a null root and no object left alive, or give a graph that can be
// walked and let go.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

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
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlUnit.h"
#include "src/XCtr/XCtrTestClasses.h"

using namespace CtrTest;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

uint32_t LiveContainers() {
  uint32_t n = 0;
  for (ZelClass* c : {AllKinds::StaticClass(), MathKinds::StaticClass(), VersionedBase::StaticClass(),
                      VersionedDerived::StaticClass(), Empty::StaticClass(), ArchiveProbe::StaticClass(),
                      XContainer::StaticClass()})
    n += c->GetInstanceCount();
  return n;
}

XContainer* AsContainer(ZelIUnknown* object) {
  if (!object) return nullptr;
  auto* s = static_cast<IXSerializable*>(object);
  Check(s->GetClass() && s->GetClass()->IsKindOf(XContainer::StaticClass()));
  return static_cast<XContainer*>(s);
}

bool IsReference(const XFieldDescriptor* d) {
  return d->GetType() == XCtr::ContainerTypeInfo::Instance() || d->GetType() == XBase::InterfaceTypeInfo::Instance();
}

// Walks every container reachable from root, then empties their reference fields so that any
// cycle the document built lets go.
void WalkAndRelease(IXSerializable* root) {
  std::vector<ZelPtr<XContainer>> all{ZelPtr<XContainer>(AsContainer(root))};
  std::set<XContainer*> seen{all[0].Get()};
  for (size_t i = 0; i < all.size(); ++i) {
    XContainer* c = all[i].Get();
    XContainerClass* cc = c->GetContainerClass();
    for (uint32_t f = 0; f < cc->GetTotalFieldCount(); ++f) {
      const XFieldDescriptor* d = cc->GetFieldDescriptor(f);
      if (!IsReference(d)) continue;
      std::vector<ZelIUnknown*> refs;
      if (d->IsMField()) {
        uint32_t n = 0;
        auto* e = static_cast<ZelIUnknown* const*>(static_cast<const XMFDescriptor*>(d)->GetFieldData(c, &n));
        refs.assign(e, e + n);
      } else if (d->GetType() == XCtr::ContainerTypeInfo::Instance()) {
        refs.push_back(static_cast<const XSFCtrDescriptor*>(d)->GetValue(c));
      } else {
        refs.push_back(static_cast<const XSFInterfaceDescriptor*>(d)->GetValue(c));
      }
      for (ZelIUnknown* r : refs)
        if (XContainer* x = AsContainer(r); x && seen.insert(x).second) all.emplace_back(x);
    }
  }
  for (auto& c : all) {
    XContainerClass* cc = c->GetContainerClass();
    for (uint32_t f = 0; f < cc->GetTotalFieldCount(); ++f) {
      const XFieldDescriptor* d = cc->GetFieldDescriptor(f);
      if (!IsReference(d)) continue;
      if (d->IsMField())
        static_cast<const XMFDescriptor*>(d)->EditFieldData(c.Get(), 0, 1 | 8, nullptr);
      else if (d->GetType() == XCtr::ContainerTypeInfo::Instance())
        static_cast<const XSFCtrDescriptor*>(d)->SetValue(c.Get(), nullptr);
      else
        static_cast<const XSFInterfaceDescriptor*>(d)->SetValue(c.Get(), nullptr);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXXmlUnit();
  RegisterXXmlClasses();
  RegisterXCtrTestClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  const uint32_t before = LiveContainers();
  {
    ZelPtr<IXObjectInputStream> in;
    Check(ZelCreateInstance(CLSID_XXmlObjectIn, IID_IXObjectInputStream, reinterpret_cast<void**>(&in)) == ZEL_OK);
    ZelPtr<XMemoryStream> memory(ZelCreateMemoryStreamFromData(data, static_cast<uint32_t>(size)));
    in->SetStream(memory.Get());
    IXSerializable* root = nullptr;
    const ZelResult r = in->ReadObject(&root, "root");
    // A refusal gives no root; a document without objects is read and gives none either.
    if (ZelFailed(r)) Check(root == nullptr);
    if (root) {
      WalkAndRelease(root);
      root->Release();
    }
  }
  Check(LiveContainers() == before);
  return 0;
}
