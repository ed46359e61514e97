// A text resource of the data-resource store (type 4): the language tables' entries.
#pragma once
#include "Xrm/XDataResourceDescriptor.h"
#include "Xrm/XStringResourceDetails.h"

class XStringResource : public XDataResourceDescriptor {
 public:
  static constexpr uint32_t kType = kString;

  // A new resource with its details (count 0), or null when they cannot be made.
  static XStringResource* Create();

  uint32_t GetResourceType() const override { return kType; }
  // Valid until the value changes.
  const char* GetValue() const { return Typed()->GetValue().c_str(); }
  // Texts compare by content (null as ""): 1 when unchanged; else stored, hooks run, 0.
  ZelResult SetValue(const char* text);

 private:
  explicit XStringResource(XStringResourceDetails* details) : XDataResourceDescriptor(details) {}
  XStringResourceDetails* Typed() const { return static_cast<XStringResourceDetails*>(m_Details.Get()); }
};
