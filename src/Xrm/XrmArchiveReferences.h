// Reading and listing the object references that resource descriptors archive: a reference
// must be of the class the descriptor uses it as, and the archive readers are told of every
// reference a descriptor holds.
#pragma once
#include "XBase/IXObjectStream.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

// Reads the reference under name into out (none when the archive holds none). A reference of
// another class than T is dropped and sets wrongClass; a failed read is returned.
template <class T>
ZelResult XrmReadReference(IXObjectInputStream* in, const char* name, ZelPtr<T>& out, bool& wrongClass) {
  IXSerializable* object = nullptr;
  const ZelResult r = in->ReadObject(&object, name);
  ZelPtr<IXSerializable> held;
  held.Attach(object);
  out.Reset();
  if (r < 0 || !object) return r < 0 ? r : ZEL_OK;
  ZelClass* cls = object->GetClass();
  if (!cls || !cls->IsKindOf(T::StaticClass())) {
    wrongClass = true;
    return ZEL_OK;
  }
  out = static_cast<T*>(object);
  return ZEL_OK;
}

// Writes the reference (none for null) under name.
template <class T>
ZelResult XrmWriteReference(IXObjectOutputStream* out, const char* name, const ZelPtr<T>& ref) {
  return out->WriteObject(ref ? static_cast<IXSerializable*>(ref.Get()) : nullptr, name, false);
}

// Calls visit with the reference as the archive readers know objects.
template <class T>
void XrmVisitReference(IXArchiveReferences::Visit visit, void* data, const ZelPtr<T>& ref) {
  visit(ref ? static_cast<ZelIUnknown*>(static_cast<IXSerializable*>(ref.Get())) : nullptr, data);
}
