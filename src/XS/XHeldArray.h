// A counted hold on an engine array while its elements are read.
#pragma once
#include <cstdint>

#include "XCtr/ZelArray.h"

// Holds an engine array for as long as it is read: whoever writes to the field it came from
// meanwhile gets a copy of their own (an image re-laid out while its old pixels are read, a
// walk over children that a handler edits).
class XHeldArray {
 public:
  explicit XHeldArray(ZelArray* array) : m_Array(array) { m_Array->AddRef(); }
  ~XHeldArray() { m_Array->Release(); }
  XHeldArray(const XHeldArray&) = delete;
  XHeldArray& operator=(const XHeldArray&) = delete;
  template <class T>
  const T* Data() const {
    return static_cast<const T*>(m_Array->GetElements());
  }
  uint32_t Count() const { return m_Array->GetCount(); }

 private:
  ZelArray* m_Array;
};
