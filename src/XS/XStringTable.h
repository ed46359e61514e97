// The engine's packed table of 16-bit strings: all the text back to back, and per string its
// first unit and its length. No terminator is stored.
#pragma once
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XStringTable : public XContainer {
  ZEL_DECLARE_CLASS(XStringTable, XContainerClass)

 public:
  // The number of strings: the element count of StringLength.
  uint32_t GetStringCount() const { return m_StringLength.GetCount(); }
  // String index: its first unit and its length. False (null, 0) for an index at or past the
  // count, one without an offset, and a string that would run past StringData.
  bool GetString(uint32_t index, const uint16_t** units, uint32_t* length) const;

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_StringData;    // 16-bit code units
  XMField<uint32_t> m_StringOffset;  // per string: its first unit in StringData
  XMField<uint16_t> m_StringLength;  // per string: its length in units

  static ZelResult InitClass(ZelClass* cls);
};
