#include "XApp/XEntityClass.h"

#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"

namespace {
const XBase::MemberRecord kXEntityClassRecord = {
    "XEntityClass", 0, sizeof(XEntityClass), &CLSID_XEntityClass, &g_XAppUnit, 0, 0, 0, nullptr, nullptr};
// Class objects are static and never created by id: no factory. Its base is the class of
// class objects.
ZelClass g_XEntityClassClass(&kXEntityClassRecord, ZelGetClassOfClasses(), nullptr, kZelCategoryClassKind,
                     nullptr);
}  // namespace

ZelClass* XEntityClass::StaticClass() { return &g_XEntityClassClass; }
