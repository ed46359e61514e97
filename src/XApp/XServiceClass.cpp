#include "XApp/XServiceClass.h"

#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"

namespace {
const XBase::MemberRecord kXServiceClassRecord = {
    "XServiceClass", 0, sizeof(XServiceClass), &CLSID_XServiceClass, &g_XAppUnit, 0, 0, 0, nullptr, nullptr};
// Class objects are static and never created by id: no factory. Its base is the class of
// class objects.
ZelClass g_XServiceClassClass(&kXServiceClassRecord, ZelGetClassOfClasses(), nullptr, kZelCategoryClassKind,
                     nullptr);
}  // namespace

ZelClass* XServiceClass::StaticClass() { return &g_XServiceClassClass; }
