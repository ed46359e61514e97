// Reads the compact form of the binary archive back by the agreed class table. Classes are
// found through the type resolver (or the object manager) and must be container classes; the
// root is the object with index 1.
#pragma once
#include <vector>

#include "XCtr/IXValidationMap.h"
#include "XCtr/XBinaryObjectIn.h"

class XValidatingObjectInputStream : public XBinaryObjectIn, public IXValidationMap {
  ZEL_DECLARE_OBJECT(XValidatingObjectInputStream)
  ZEL_DECLARE_CLASS(XValidatingObjectInputStream, ZelClass)

 public:
  XValidatingObjectInputStream() = default;

  ZelResult SetMapping(const _ZELGUID* const* mapping) override;

 protected:
  ZelResult ReadHead() override;

 private:
  std::vector<_ZELGUID> m_Mapping;
};
