// The per-element arrays of the resource instances (sprites, particles, frame tables): the
// engine's copy-on-write array fields, made an instance's own before it writes them.
#pragma once
#include <cstdint>

#include "XCtr/XMFDescriptor.h"

// The field's elements as they are, the array made this holder's own first (a shared array is
// copied, an unshared one stays; its edit counter advances either way).
template <class T>
T* XrmOwn(XMField<T>& field) {
  return field.Edit(field.GetCount());
}

// As XrmOwn; an empty field first gets n entries of value. Null when it stays empty (n 0).
template <class T>
T* XrmOwnFilled(XMField<T>& field, uint32_t n, const T& value) {
  if (field.GetCount() != 0) return XrmOwn(field);
  if (n == 0) return nullptr;
  T* out = field.Edit(n);
  for (uint32_t i = 0; i < n; ++i) out[i] = value;
  return out;
}
