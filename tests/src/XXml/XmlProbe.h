// A container that writes and reads through the object stream operations directly: values in
// a group (attributes) and outside one (elements), 64-bit integers, enumerations by name,
// identifiers and a value marked as its default.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XContainer.h"

namespace XmlTest {

class XmlProbe : public XContainer {
  ZEL_DECLARE_CLASS(XmlProbe, XContainerClass)

 public:
  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream* in) override;

  XString first = "a", second = "b", text = "c";
  int64_t big = 0;
  uint64_t ubig = 0;
  uint32_t land = 0, landAlone = 0;
  _ZELGUID id = {};
  ZelResult guidResult = 0;  // what the identifier's read answered
  int32_t withDefault = 7;   // written as a default while it holds 7
  bool flag = false;
  int64_t longs[3] = {};
};

}  // namespace XmlTest

void RegisterXmlTestClasses();
