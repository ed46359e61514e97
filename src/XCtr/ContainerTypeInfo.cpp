/*
 * Lets archive streams and text code handle fields that hold a counted XContainer pointer. Write
 * passes each pointer to the output stream as an object, and Read takes over the reference the
 * input stream returns once its class has been checked. Text support is narrow: WriteText prints
 * the address, ToString adds nothing, and Parse can only clear a field.
 */
#include "XCtr/ContainerTypeInfo.h"

#include <cstring>

#include "XBase/IXObjectStream.h"
#include "XBase/XTextStream.h"
#include "XCtr/XContainer.h"
#include "XCtr/XCtrUnit.h"

namespace XCtr {

namespace {
const XBase::MemberRecord kContainerRecord = {
    "Container", XBase::MakeKind(XBase::kCategoryPrimitive, XBase::kTypeContainer), sizeof(void*),
    &GUID_Container, &g_XCtrUnit, sizeof(void*), 0, 0, nullptr, nullptr};
ContainerTypeInfo g_ContainerType;
}  // namespace

ContainerTypeInfo* ContainerTypeInfo::Instance() { return &g_ContainerType; }
const XBase::MemberRecord* ContainerTypeInfo::GetMemberRecord() const { return &kContainerRecord; }

ZelResult ContainerTypeInfo::Write(IXObjectOutputStream* out, const void* values, const char* name,
                                   uint32_t count, const void*) const {
  auto* elements = static_cast<XContainer* const*>(values);
  for (uint32_t i = 0; i < count; ++i) {
    ZelResult r = out->WriteObject(elements[i], name, false);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

ZelResult ContainerTypeInfo::Read(IXObjectInputStream* in, void* values, const char* name,
                                  uint32_t count, const void*) const {
  // Each slot must already hold null or a counted pointer, because the old value is released. If
  // element i fails, the ones before it keep their new objects and the rest keep their old ones.
  auto* elements = static_cast<XContainer**>(values);
  for (uint32_t i = 0; i < count; ++i) {
    IXSerializable* object = nullptr;
    ZelResult r = in->ReadObject(&object, name);
    if (r < 0) {
      // A failing stream may still have handed over an object, whose reference would otherwise
      // leak.
      if (object) object->Release();
      return r;
    }
    XContainer* container = nullptr;
    if (object) {
      ZelClass* cls = object->GetClass();
      if (!cls || !cls->IsKindOf(XContainer::StaticClass())) {
        // A container field never holds anything else, whatever the data says.
        object->Release();
        return ZEL_E_FAIL;
      }
      container = static_cast<XContainer*>(object);
    }
    if (elements) {
      XContainer* old = elements[i];
      // Stored before the old object is released, so code run by its destruction finds the new
      // pointer here.
      elements[i] = container;  // the stream's reference becomes the element's
      if (old) old->Release();
    } else if (container) {
      container->Release();  // read into nothing: the value is discarded
    }
  }
  return ZEL_OK;
}

ZelResult ContainerTypeInfo::ToString(XString&, const void*, const XBase::StringConvertParams*,
                                      const void*) const {
  return ZEL_OK;
}

ZelResult ContainerTypeInfo::Parse(void* value, const char* text, const void*) const {
  // The match is exact: "00" or " 0" fails and leaves the field untouched.
  if (!text || std::strcmp(text, "0") != 0) return ZEL_E_FAIL;
  auto* slot = static_cast<XContainer**>(value);
  XContainer* old = *slot;
  *slot = nullptr;
  if (old) old->Release();
  return ZEL_OK;
}

ZelResult ContainerTypeInfo::WriteText(XTextStream& out, const void* value, const void*) const {
  out << static_cast<const void*>(*static_cast<XContainer* const*>(value));
  return ZEL_OK;
}

}  // namespace XCtr
