// The value records of the data-resource store: each holds a resource's name and flag word,
// and each typed subclass its value. A section's values are saved and loaded as an XDataBank.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"

class XResourceDetails : public XContainer {
  ZEL_DECLARE_CLASS(XResourceDetails, XContainerClass)

 public:
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& name) { m_Name = name; }
  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t flags) { m_Flags = flags; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_Name;
  uint32_t m_Flags = 0;
};
