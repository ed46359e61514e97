// The primitive kind of container references: fields holding one XContainer pointer (with
// its reference) per value.
#pragma once
#include "XBase/PrimitiveTypes.h"

namespace XCtr {

class ContainerTypeInfo : public XBase::PrimitiveTypeInfo {
 public:
  static ContainerTypeInfo* Instance();
  const XBase::MemberRecord* GetMemberRecord() const override;
  ZelResult Write(IXObjectOutputStream* out, const void* values, const char* name,
                  uint32_t count, const void* typeParams) const override;
  // Each element's previous object is released and the reference read is stored; an object
  // that is not a container is refused.
  ZelResult Read(IXObjectInputStream* in, void* values, const char* name, uint32_t count,
                 const void* typeParams) const override;
  ZelResult ToString(XString& out, const void* value, const XBase::StringConvertParams* params,
                     const void* typeParams) const override;
  // Only "0", the null reference, parses: an address has no meaningful text form.
  ZelResult Parse(void* value, const char* text, const void* typeParams) const override;
  ZelResult WriteText(XTextStream& out, const void* value, const void* typeParams) const override;
};

}  // namespace XCtr
