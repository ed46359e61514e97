// The null resource: a named, empty placeholder whose instance is a transform with no content,
// a positioned point other instances are attached to. Archived in the base form only.
#pragma once
#include "Xrm/XNullInstance.h"
#include "Xrm/XPooledDescriptor.h"

class XNullDescriptor : public XPooledDescriptor<XNullInstance, kResourceTypeNull> {
  ZEL_DECLARE_CLASS(XNullDescriptor, ZelClass)

 public:
  const char* GetTypeName() const override { return "Null"; }
};
