#include "XApp/XLogicEntityClass.h"

#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"

namespace {
const XBase::MemberRecord kXLogicEntityClassRecord = {
    "XLogicEntityClass", 0, sizeof(XLogicEntityClass), &CLSID_XLogicEntityClass, &g_XAppUnit, 0, 0, 0, nullptr, nullptr};
// Class objects are static and never created by id: no factory. Its base is the class of
// class objects.
ZelClass g_XLogicEntityClassClass(&kXLogicEntityClassRecord, ZelGetClassOfClasses(), nullptr, kZelCategoryClassKind,
                     nullptr);
}  // namespace

ZelClass* XLogicEntityClass::StaticClass() { return &g_XLogicEntityClassClass; }
