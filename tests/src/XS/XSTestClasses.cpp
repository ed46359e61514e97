#include "XSTestClasses.h"

#include <cstring>

#include <gtest/gtest.h>

#include "XBase/XMemoryStream.h"
#include "XCtr/BinaryObjectStream.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XS/XNode.h"

ZEL_GUID(CLSID_XShapeVersion1, 0x2b6f1c57, 0x8d0e, 0x4f3a, 0x9e, 0x41, 0x7a, 0x05, 0xc3, 0x6d, 0x18, 0xe2);

ZEL_CLASS_RECORD(XShapeVersion1, "XShapeVersion1", CLSID_XShapeVersion1, nullptr, 1);
XContainerClass XShapeVersion1::s_Class(&s_XShapeVersion1_Record, XNode::StaticClass(), &ZelFactory<XShapeVersion1>,
                                        kZelCategoryContainer, &XShapeVersion1::InitClass);

namespace {
template <class D>
bool CreateLike(XContainerClass* cls, const XFieldDescriptor* d) {
  if (!dynamic_cast<const D*>(d)) return false;
  D::Create(cls, static_cast<const typename D::Record*>(d->GetRecord()));
  return true;
}
}  // namespace

// The records are XShape's own, so the values come from the same members.
ZelResult XShapeVersion1::InitClass(ZelClass* zcls) {
  if (ZelResult r = ZelInitializeClass(XShape::StaticClass()); r < 0) return r;
  auto* cls = static_cast<XContainerClass*>(zcls);
  auto* current = static_cast<XContainerClass*>(XShape::StaticClass());
  if (current->GetFieldCount() == 0) return ZEL_E_FAIL;
  for (uint32_t i = 0; i < current->GetFieldCount(); ++i) {
    const XFieldDescriptor* d = current->GetOwnFieldDescriptor(i);
    if (d->FindAttributeGroup("Schema")) continue;
    if (!CreateLike<XSFUint32Descriptor>(cls, d) && !CreateLike<XSFCtrDescriptor>(cls, d)) return ZEL_E_FAIL;
  }
  return XContainerClass::Initialize(cls);
}

void RegisterXSTestClasses() { ZelRegisterClass(XShapeVersion1::StaticClass()); }

namespace XSTest {

std::vector<uint8_t> WriteArchive(XContainer* root) {
  ZelPtr<XMemoryStream> memory(XMemoryStream::CreateInstance());
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(
      static_cast<IXObjectOutputStream*>(XBinaryObjectOut::StaticClass()->CreateInstance())));
  EXPECT_GE(out->SetStream(memory), 0);
  EXPECT_EQ(out->WriteObject(root, nullptr, false), ZEL_OK);
  out->SetStream(nullptr);
  return std::vector<uint8_t>(memory->GetData(), memory->GetData() + memory->GetSize());
}

XContainer* ReadArchive(const std::vector<uint8_t>& bytes, ZelResult* result) {
  IXSerializable* root = nullptr;
  *result = ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  return root ? static_cast<XContainer*>(root) : nullptr;
}

void RetypeClass(std::vector<uint8_t>& bytes, const _ZELGUID& from, const _ZELGUID& to, const char* name,
                 uint8_t version) {
  using namespace BinaryObjectStream;
  for (size_t at = kHeaderSize; at + kTypeRecordSize <= bytes.size(); at += kTypeRecordSize) {
    uint8_t* record = bytes.data() + at;
    if (std::memcmp(record, kTypeTag, 4) != 0) break;
    if (std::memcmp(record + 16, &from, sizeof(_ZELGUID)) != 0) continue;
    record[4] = version;
    std::memcpy(record + 16, &to, sizeof(_ZELGUID));
    std::memset(record + 32, 0, kTypeNameSize);
    std::memcpy(record + 32, name, std::strlen(name));
    return;
  }
  ADD_FAILURE() << "no type record of the class";
}

namespace {
void Collect(XContainer* a, XContainer* b, const std::string& path, std::vector<std::string>& out) {
  if (!a || !b) {
    if (a != b) out.push_back(path + " (one side null)");
    return;
  }
  if (a->GetClass() != b->GetClass()) {
    out.push_back(path + " (class)");
    return;
  }
  XContainerClass* cls = a->GetContainerClass();
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i) {
    XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    if (d->GetFlags() & (kXFieldObsolete | kXFieldNotStreamed)) continue;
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

std::vector<std::string> Differences(XContainer* a, XContainer* b) {
  std::vector<std::string> out;
  Collect(a, b, "", out);
  return out;
}

}  // namespace XSTest
