#include "XCtr/XMFDescriptor.h"

#include <cstring>

#include "XBase/IXObjectStream.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/ZelAlloc.h"
#include "XBase/XTextStream.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XBinaryObjectIn.h"
#include "XCtr/XContainerClass.h"

ZelArrayManager* XMFDescriptor::GetArrayManager() const {
  const XBase::TypeInfo* type = GetType();
  if (type == XCtr::ContainerTypeInfo::Instance()) return ZelArrayManager::Containers();
  if (type == XBase::InterfaceTypeInfo::Instance()) return ZelArrayManager::Interfaces();
  if (type == XBase::StringTypeInfo::Instance()) return ZelArrayManager::Strings();
  return ZelArrayManager::Plain();
}

void XMFDescriptor::CopyField(XContainer* destination, XContainer* source,
                              const XFieldDescriptor* sourceDescriptor) const {
  if (!sourceDescriptor || !sourceDescriptor->IsMField() || sourceDescriptor->GetType() != GetType()) return;
  ZelArray* shared = static_cast<const XMFDescriptor*>(sourceDescriptor)->GetArray(source);
  ZelArray** field = GetArrayField(destination);
  shared->AddRef();  // before the release: copying a field onto itself keeps the count
  ZelArray* old = *field;
  *field = shared;
  old->Release();
}

bool XMFDescriptor::IsFieldEqual(XContainer* a, XContainer* b) const {
  const ZelArray* x = GetArray(a);
  const ZelArray* y = GetArray(b);
  if (x->GetCount() != y->GetCount()) return false;
  if (x == y) return true;
  if (GetType() == XBase::StringTypeInfo::Instance()) {
    // Strings are references to shared texts: equal texts held in different
    // representations are equal values.
    const auto* a = static_cast<const XString*>(x->GetElements());
    const auto* b = static_cast<const XString*>(y->GetElements());
    for (uint32_t i = 0; i < x->GetCount(); ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }
  return std::memcmp(x->GetElements(), y->GetElements(), size_t{x->GetCount()} * GetElementSize()) == 0;
}

const void* XMFDescriptor::GetFieldData(XContainer* container, uint32_t* count) const {
  const ZelArray* a = GetArray(container);
  if (count) *count = a->GetCount();
  return a->GetElements();
}

void* XMFDescriptor::EditFieldData(XContainer* container, uint32_t n, uint32_t flags,
                                   uint32_t* previousCount) const {
  ZelArray** field = GetArrayField(container);
  const uint32_t current = (*field)->GetCount();
  if (previousCount) *previousCount = current;
  if (flags & 2) n += current;
  if ((flags & 4) && n < current) n = current;
  if (!(*field)->IsShared() && n == current) {
    (*field)->IncrementEditCounter();
    return (*field)->GetElements();
  }
  return ZelWriteMF(field, n, GetElementSize(), flags);
}

ZelResult XMFDescriptor::Write(IXObjectOutputStream* out, XContainer* container) const {
  const ZelArray* a = GetArray(container);
  const uint32_t count = a->GetCount();
  ZelResult r = CheckHeldClass(out, a->GetElements(), count);
  if (r < 0) return r;
  r = out->WriteCount(count, GetName());
  if (r < 0) return r;
  if (GetElementSize() == 1) return out->WriteData(a->GetElements(), count, GetName());
  return GetType()->Write(out, a->GetElements(), GetName(), count, nullptr);
}

ZelResult XMFDescriptor::Read(IXObjectInputStream* in, XContainer* container) const {
  uint32_t count = 0;
  ZelResult r = in->ReadCount(&count, GetName());
  if (r < 0) return r;
  const uint32_t size = GetElementSize();
  if (uint64_t{count} * size > kZelArrayMaxBytes) return ZEL_E_FAIL;  // no such array was written
  if (count == 0) {
    // An empty stored array empties the field.
    if (container) ZelWriteMF(GetArrayField(container), 0, size, 1 | 8);
    return r;
  }
  ZelArray* scratch = nullptr;
  void* elements;
  // The binary stream writes every byte of a read that succeeds, so they need not be cleared
  // before it writes them (they are cleared after a failed read instead, as they would have
  // been); other streams may leave bytes as they were.
  XBinaryObjectIn* binary = size == 1 ? dynamic_cast<XBinaryObjectIn*>(in) : nullptr;
  const bool filled = binary != nullptr;
  if (filled && container) {
    // The same bytes of the same file read by an earlier load: that (copy-on-write) array.
    if (ZelArray* kept = binary->TakeKeptArray(count, size)) {
      ZelArray** field = GetArrayField(container);
      ZelArray* old = *field;
      *field = kept;
      old->Release();
      return ZEL_OK;
    }
  }
  if (container) {
    elements = EditFieldData(container, count, filled ? 1 | 16 : 1, nullptr);
  } else {
    // Older data's obsolete field: read into an array of the right kind, then drop it.
    scratch = GetArrayManager()->Create(uint64_t{count} * size, 0);
    scratch->AddRef();
    elements = ZelWriteMF(&scratch, count, size, 1);
  }
  if (size == 1) {
    // A large array that the read fills whole (the pictures of a bundle): its pages are
    // backed in one go rather than faulted in one by one as the bytes are copied.
    if (filled && container) ZelPrepareForWrite(elements, count);
    r = in->ReadData(elements, count, GetName());
    if (r < 0 && filled && container) std::memset(elements, 0, count);
  } else
    r = GetType()->Read(in, elements, GetName(), count, nullptr);
  if (r >= 0 && container) KeepOnlyTheFieldsClass(elements, count);
  if (r >= 0 && filled && container) binary->OfferKeptArray(GetArray(container), count, size);
  if (scratch) scratch->Release();
  return r;
}

void XMFDescriptor::WriteElementText(XTextStream& out, const void* element) const {
  const XBase::TypeInfo* type = GetType();
  if (XBase::IsPrimitiveType(type)) {
    static_cast<const XBase::PrimitiveTypeInfo*>(type)->WriteText(out, element, nullptr);
    return;
  }
  XString text;
  type->ToString(text, element, nullptr, nullptr);
  out << text;
}

void XMFDescriptor::WriteFieldText(XTextStream& out, XContainer* container) const {
  out << XBase::GetMemberName(GetType());
  if (!container) {
    out << "[0] { }";
    return;
  }
  const ZelArray* a = GetArray(container);
  out << "[";
  out.Printf("%u", a->GetCount());
  out << "] { ";
  const auto* bytes = static_cast<const char*>(a->GetElements());
  for (uint32_t i = 0; i < a->GetCount(); ++i) {
    if (i) out << ", ";
    WriteElementText(out, bytes + size_t{i} * GetElementSize());
  }
  out << " }";
}

void XMFDescriptor::WriteElementsText(XTextStream& out, XContainer* container, uint32_t maxCount,
                                      const char* separator) const {
  if (!container) return;
  const ZelArray* a = GetArray(container);
  const auto* bytes = static_cast<const char*>(a->GetElements());
  for (uint32_t i = 0; i < a->GetCount(); ++i) {
    if (i == maxCount) {
      out << " ... ";
      return;
    }
    WriteElementText(out, bytes + size_t{i} * GetElementSize());
    if (i + 1 < a->GetCount()) {
      out << ", ";
      if (separator) {
        out << "\r\n";
        out << separator;
      }
    }
  }
}

XMFDescriptor* XMFDescriptor::Create(XContainerClass* cls, const XFieldRecord* record) {
  auto* d = new XMFDescriptor(record);
  cls->AddFieldDescriptor(d);
  return d;
}

#define XCTR_DEFINE_MF_CREATE(Name)                                         \
  Name* Name::Create(XContainerClass* cls, const XFieldRecord* record) {    \
    auto* d = new Name(record);                                             \
    cls->AddFieldDescriptor(d);                                             \
    return d;                                                               \
  }
XCTR_MF_KINDS(XCTR_DEFINE_MF_CREATE)
#undef XCTR_DEFINE_MF_CREATE
