// The front-end framework's classes built so far, queued for registration in order.
#pragma once

#include <cstdint>

#include "XBase/Zelmo.h"
#include "XBase/ZelPtr.h"
#include "XBase/IXObjectStream.h"

void RegisterFrontEndClasses();

// An object of class T made through the class registry by its class id, held by the caller;
// null when the class is not registered.
template <class T>
ZelPtr<T> CreateByClassId(const _ZELGUID& clsid) {
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

// A control of class T made by class id from a record of type code into out (which holds the
// reference), set up from the record, added to the record's parent window when it names one
// and given that window's screen, as the control factory does (a grow intro that never started
// would leave the control drawn at a thousandth of its size); false when the record is of
// another type or the class cannot be made.
template <class T, class Record>
bool CreateControlOfClass(ZelPtr<T>& out, Record& desc, uint32_t code, const _ZELGUID& clsid) {
  out.Reset();
  if (!desc.IsOfType(code)) return false;
  out = CreateByClassId<T>(clsid);
  if (!out) return false;
  out->Setup(desc);
  auto* parent = desc.parent ? desc.parent : desc.requestedParent;
  if (parent) parent->AddChild(out.Get());
  out->SetParentScreen(parent ? parent->GetParentScreen() : nullptr);
  return true;
}
