// The compact form of the binary archive, for data whose classes both sides know: a two-byte
// header, per-class object counts by position in an agreed class table, a 16-bit string table
// and then the objects as in the full form.
#pragma once
#include <vector>

#include "XCtr/IXValidationMap.h"
#include "XCtr/XBinaryObjectOut.h"

class XValidatingObjectOutputStream : public XBinaryObjectOut, public IXValidationMap {
  ZEL_DECLARE_OBJECT(XValidatingObjectOutputStream)
  ZEL_DECLARE_CLASS(XValidatingObjectOutputStream, ZelClass)

 public:
  XValidatingObjectOutputStream() = default;

  ZelResult SetMapping(const _ZELGUID* const* mapping) override;

 protected:
  // Objects are numbered by mapping position, the root first of its class. A class with
  // objects that is not in the mapping, more than 255 objects of a class, or a root that
  // would not get index 1 make the write fail (the form could not describe them).
  ZelResult AssignIndices() override;
  ZelResult WriteHead() override;

 private:
  std::vector<_ZELGUID> m_Mapping;
  std::vector<uint32_t> m_Counts;  // objects per mapping position
};
