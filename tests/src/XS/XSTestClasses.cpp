#include "XSTestClasses.h"

#include <cstring>
#include <type_traits>

#include <gtest/gtest.h>

#include "XBase/XMemoryStream.h"
#include "XCtr/BinaryObjectStream.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XGeometry.h"
#include "XS/XNode.h"
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlObjectOut.h"
#include "src/XCtr/ContainerGraph.h"

ZEL_GUID(CLSID_XShapeVersion1, 0x2b6f1c57, 0x8d0e, 0x4f3a, 0x9e, 0x41, 0x7a, 0x05, 0xc3, 0x6d, 0x18, 0xe2);
ZEL_GUID(CLSID_XMultiPageSpriteSetVersion1, 0x91c3e4a2, 0x5b7f, 0x4e06, 0x8d, 0x13, 0x2f, 0x6a, 0xb0, 0x47, 0xc9,
         0x5e);
ZEL_GUID(CLSID_XSTestTask, 0x3e8d5a70, 0x14c2, 0x4b9f, 0xa6, 0x0b, 0x7c, 0x21, 0xe5, 0x93, 0x48, 0xd1);
ZEL_GUID(CLSID_XSTestService, 0x6a0f2c19, 0xd87e, 0x4a35, 0x9b, 0x64, 0x03, 0xf1, 0x5e, 0xc8, 0x72, 0xab);

ZEL_CLASS_RECORD(XShapeVersion1, "XShapeVersion1", CLSID_XShapeVersion1, nullptr, 1);
XContainerClass XShapeVersion1::s_Class(&s_XShapeVersion1_Record, XNode::StaticClass(), &ZelFactory<XShapeVersion1>,
                                        kZelCategoryContainer, &XShapeVersion1::InitClass);
ZEL_CLASS_RECORD(XMultiPageSpriteSetVersion1, "XMultiPageSpriteSetVersion1", CLSID_XMultiPageSpriteSetVersion1,
                 nullptr, 1);
XContainerClass XMultiPageSpriteSetVersion1::s_Class(&s_XMultiPageSpriteSetVersion1_Record,
                                                     XGeometry::StaticClass(),
                                                     &ZelFactory<XMultiPageSpriteSetVersion1>, kZelCategoryContainer,
                                                     &XMultiPageSpriteSetVersion1::InitClass);

ZEL_CLASS_RECORD(XSTestTask, "XSTestTask", CLSID_XSTestTask, nullptr, 0);
ZelClass XSTestTask::s_Class(&s_XSTestTask_Record, nullptr, &ZelFactory<XSTestTask>, kZelCategoryPlain, nullptr);
ZEL_BEGIN_INTERFACE_MAP(XSTestTask)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_END_INTERFACE_MAP()
uint32_t XSTestTask::s_Made = 0;
std::vector<int> XSTestTask::s_Released;

ZEL_CLASS_RECORD(XSTestService, "XSTestService", CLSID_XSTestService, nullptr, 0);
ZelClass XSTestService::s_Class(&s_XSTestService_Record, nullptr, &ZelFactory<XSTestService>, kZelCategoryService,
                                nullptr, kZelClassMarkArchive);
ZEL_BEGIN_INTERFACE_MAP(XSTestService)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_END_INTERFACE_MAP()
uint32_t XSTestService::s_Made = 0;

namespace {
// Makes a descriptor of the first kind among D that d is, over d's own record.
template <class... D>
bool CreateLike(XContainerClass* cls, const XFieldDescriptor* d) {
  // The argument is a null pointer that only carries the type K; it is never dereferenced.
  auto one = [&](auto* kind) {
    using K = std::remove_pointer_t<decltype(kind)>;
    if (!dynamic_cast<const K*>(d)) return false;
    // Multi-value kinds take the record as GetRecord returns it. The single-value kinds need it
    // cast to their own Record type, which is sound only because the dynamic_cast above has proved
    // the kind.
    if constexpr (std::is_base_of_v<XMFDescriptor, K>)
      K::Create(cls, d->GetRecord());
    else
      K::Create(cls, static_cast<const typename K::Record*>(d->GetRecord()));
    return true;
  };
  // The fold stops at the first kind that returns true, so at most one descriptor is made for a
  // field. With no match it yields false and nothing is created.
  return (one(static_cast<D*>(nullptr)) || ...);
}

// The descriptors of current's own fields that carry no versioning attribute, made again for
// cls: the records are current's own, so the values come from the same members.
ZelResult InitOlderVersion(ZelClass* zcls, ZelClass* current) {
  // The current class comes first, because the loop below reads its field descriptors.
  if (ZelResult r = ZelInitializeClass(current); r < 0) return r;
  auto* cls = static_cast<XContainerClass*>(zcls);
  auto* from = static_cast<XContainerClass*>(current);
  // No own fields counts as a failure, since the older class would otherwise come up empty and
  // tests using it would prove little.
  if (from->GetFieldCount() == 0) return ZEL_E_FAIL;
  for (uint32_t i = 0; i < from->GetFieldCount(); ++i) {
    const XFieldDescriptor* d = from->GetOwnFieldDescriptor(i);
    // A field in the "Schema" group is left out, which is what makes the rebuilt class differ from
    // the current one.
    if (d->FindAttributeGroup("Schema")) continue;
    // A field of a kind not listed here fails the whole initialisation instead of going missing
    // silently. When a current class gains an unversioned field of a new kind, add that kind to
    // the list.
    if (!CreateLike<XSFUint8Descriptor, XSFUint32Descriptor, XSFCtrDescriptor, XMFCtrDescriptor, XMFUint8Descriptor,
                    XMFUint16Descriptor, XMFFloat32Descriptor, XMFCoord3fDescriptor, XMFVector2fDescriptor,
                    XMFColor4ubDescriptor>(cls, d))
      return ZEL_E_FAIL;
  }
  // Runs last, once the descriptors have been added to the class.
  return XContainerClass::Initialize(cls);
}
}  // namespace

ZelResult XShapeVersion1::InitClass(ZelClass* zcls) { return InitOlderVersion(zcls, XShape::StaticClass()); }
ZelResult XMultiPageSpriteSetVersion1::InitClass(ZelClass* zcls) {
  return InitOlderVersion(zcls, XMultiPageSpriteSet::StaticClass());
}

void RegisterXSTestClasses() {
  ZelRegisterClass(XShapeVersion1::StaticClass());
  ZelRegisterClass(XMultiPageSpriteSetVersion1::StaticClass());
  ZelRegisterClass(XSTestTask::StaticClass());
  ZelRegisterClass(XSTestService::StaticClass());
}

namespace XSTest {

std::vector<uint8_t> WriteArchive(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(XMemoryStream::CreateInstance());
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(
      static_cast<IXObjectOutputStream*>(XBinaryObjectOut::StaticClass()->CreateInstance())));
  EXPECT_GE(out->SetStream(memory), 0);
  EXPECT_EQ(out->WriteObject(root, nullptr, false), ZEL_OK);
  out->SetStream(nullptr);
  return std::vector<uint8_t>(memory->GetData(), memory->GetData() + memory->GetSize());
}

// The cast is unchecked, so the root must be known to be an XContainer. The raw pointer carries a
// reference that the caller has to release; LoadArchive hands the same kind of result to a ZelPtr.
XContainer* ReadArchive(const std::vector<uint8_t>& bytes, ZelResult* result) {
  IXSerializable* root = nullptr;
  *result = ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  return root ? static_cast<XContainer*>(root) : nullptr;
}

ZelPtr<IXSerializable> LoadArchive(const std::vector<uint8_t>& bytes, ZelResult* result, ZelClass* expectedRoot) {
  IXSerializable* root = nullptr;
  *result = ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root, expectedRoot);
  ZelPtr<IXSerializable> held;
  // Attach takes over the reference the loader returned without adding another. After a failed
  // load root may still be null, and held is then empty.
  held.Attach(root);
  return held;
}

// Patches the first matching type record in place, so the size of the archive and the offsets in
// it stay the same. The name must fit in kTypeNameSize bytes, as its length is not checked here.
void RetypeClass(std::vector<uint8_t>& bytes, const _ZELGUID& from, const _ZELGUID& to, const char* name,
                 uint8_t version) {
  using namespace BinaryObjectStream;
  for (size_t at = kHeaderSize; at + kTypeRecordSize <= bytes.size(); at += kTypeRecordSize) {
    uint8_t* record = bytes.data() + at;
    // The type records follow the header without gaps, so the first one lacking the tag ends the
    // search.
    if (std::memcmp(record, kTypeTag, 4) != 0) break;
    if (std::memcmp(record + 16, &from, sizeof(_ZELGUID)) != 0) continue;
    record[4] = version;
    std::memcpy(record + 16, &to, sizeof(_ZELGUID));
    // Clears the old name first: a 6-letter name over a 10-letter one would otherwise keep the
    // last four letters.
    std::memset(record + 32, 0, kTypeNameSize);
    std::memcpy(record + 32, name, std::strlen(name));
    return;
  }
  ADD_FAILURE() << "no type record of the class";
}

std::string WriteXml(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XXmlObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XXmlObjectOut> out(static_cast<XXmlObjectOut*>(static_cast<IXXmlObjectOutputStream*>(created)));
  out->SetStream(memory.Get());
  EXPECT_EQ(out->WriteObject(root, "root", false), ZEL_OK);
  out->SetStream(nullptr);
  return std::string(reinterpret_cast<const char*>(memory->GetData()), memory->GetSize());
}

ZelPtr<IXSerializable> LoadXml(const std::string& document, ZelResult* result, ZelClass* expectedRoot) {
  ZelIUnknown* created = XXmlObjectIn::StaticClass()->CreateInstance();
  ZelPtr<XXmlObjectIn> in(static_cast<XXmlObjectIn*>(static_cast<IXObjectInputStream*>(created)));
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStreamFromData(document.data(), static_cast<uint32_t>(document.size())));
  // The expected class and the stream have to be set before ReadObject, which uses both.
  in->SetExpectedRootClass(expectedRoot);
  in->SetStream(memory.Get());
  IXSerializable* root = nullptr;
  *result = in->ReadObject(&root, "root");
  in->SetStream(nullptr);
  ZelPtr<IXSerializable> held;
  held.Attach(root);
  return held;
}

XContainer* AsContainer(IXSerializable* object) {
  ZelClass* cls = object ? object->GetClass() : nullptr;
  return cls && cls->IsKindOf(XContainer::StaticClass()) ? static_cast<XContainer*>(object) : nullptr;
}

// Unlike AsContainer this wants the exact class, so an object of a class derived from XGraphSet
// gives null.
XGraphSet* AsGraphSet(IXSerializable* object) {
  ZelClass* cls = object ? object->GetClass() : nullptr;
  return cls == XGraphSet::StaticClass() ? static_cast<XGraphSet*>(static_cast<IXGraphSet*>(object)) : nullptr;
}

namespace {
// Appends to out and recurses into contained objects. Visited pairs are not remembered: a shared
// object is compared again on each path to it, and the graphs must have no cycles.
void Collect(XContainer* a, XContainer* b, const std::string& path, std::vector<std::string>& out) {
  if (!a || !b) {
    if (a != b) out.push_back(path + " (one side null)");
    return;
  }
  // Objects of different classes have no common field list to walk, so one entry stands for the
  // whole subtree.
  if (a->GetClass() != b->GetClass()) {
    out.push_back(path + " (class)");
    return;
  }
  XContainerClass* cls = a->GetContainerClass();
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i) {
    XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    // Differences in obsolete or unstreamed fields, and in raw pointer fields below, are not
    // reported.
    if (d->GetFlags() & (kXFieldObsolete | kXFieldNotStreamed)) continue;
    if (d->GetType() == XBase::PointerTypeInfo::Instance()) continue;
    // At the root the path is empty and the name stands alone; below it, path "a[0]" and field "b"
    // give "a[0].b".
    const std::string field = path.empty() ? d->GetName() : path + "." + d->GetName();
    if (d->GetType() != XCtr::ContainerTypeInfo::Instance()) {
      if (!d->IsFieldEqual(a, b)) out.push_back(field);
      continue;
    }
    if (d->IsMField()) {
      auto* md = static_cast<XMFDescriptor*>(d);
      uint32_t na = 0, nb = 0;
      auto* ea = static_cast<XContainer* const*>(md->GetFieldData(a, &na));
      auto* eb = static_cast<XContainer* const*>(md->GetFieldData(b, &nb));
      // With unequal counts the elements are not paired up, as one insertion would make those
      // after it look different.
      if (na != nb) {
        out.push_back(field + " (count)");
        continue;
      }
      for (uint32_t e = 0; e < na; ++e) Collect(ea[e], eb[e], field + "[" + std::to_string(e) + "]", out);
    } else {
      auto* sd = static_cast<XSFCtrDescriptor*>(d);
      Collect(sd->GetValue(a), sd->GetValue(b), field, out);
    }
  }
}

}  // namespace

// An empty result means that no difference was found in the compared fields.
std::vector<std::string> Differences(XContainer* a, XContainer* b) {
  std::vector<std::string> out;
  Collect(a, b, "", out);
  return out;
}

std::vector<std::string> SetDifferences(XGraphSet* a, XGraphSet* b) {
  std::vector<std::string> out;
  // Also keeps the loop from asking b for an index it does not have.
  if (a->GetCount() != b->GetCount()) return {"item count"};
  for (uint32_t i = 0; i < a->GetCount(); ++i) {
    _ZELGUID ta{}, tb{};
    XString na, nb;
    IXSerializable *ga = nullptr, *gb = nullptr;
    a->GetGraph(i, &ta, &ga, &na);
    b->GetGraph(i, &tb, &gb, &nb);
    std::string item = "[";  // built by appending: GCC 12 misreads a literal + string in Release
    item += std::to_string(i);
    item += ']';
    if (ta != tb) out.push_back(item + " type");
    if (!(na == nb)) out.push_back(item + " name");
    // AsContainer gives null for a graph that is not a container, so two such graphs add no entry
    // here and only their type and name count. For item 1 a differing field "b" is reported as
    // "[1].b".
    Collect(AsContainer(ga), AsContainer(gb), item, out);
    // GetGraph handed out a reference to each graph, which is given back once the comparison is
    // done.
    if (ga) ga->Release();
    if (gb) gb->Release();
  }
  return out;
}

// The returned pointers hold no references, so the set must outlive the use of the result.
// Reachable objects that are not containers are dropped.
std::vector<XContainer*> ReachableContainers(XGraphSet* set) {
  std::vector<XContainer*> out;
  for (auto& o : CtrTest::ReachableObjects(set))
    if (XContainer* c = AsContainer(o.Get())) out.push_back(c);
  return out;
}

}  // namespace XSTest
