// A container resource of the data-resource store (type 5): any reflected container, held by
// its details. The store decides how a given container becomes the value (copied field by
// field, or taken by reference).
#pragma once
#include "Xrm/XContainerResourceDetails.h"
#include "Xrm/XDataResourceDescriptor.h"

class XContainerResource : public XDataResourceDescriptor {
 public:
  static constexpr uint32_t kType = kContainer;

  // A new resource with its details (count 0), or null when they cannot be made.
  static XContainerResource* Create();

  uint32_t GetResourceType() const override { return kType; }
  // No reference added.
  XContainer* GetValue() const { return Typed()->GetValue(); }
  // Stores the container (counted) without comparing or calling hooks.
  void StoreValue(XContainer* value) { Typed()->SetValue(value); }

 private:
  explicit XContainerResource(XContainerResourceDetails* details) : XDataResourceDescriptor(details) {}
  XContainerResourceDetails* Typed() const { return static_cast<XContainerResourceDetails*>(m_Details.Get()); }
};
