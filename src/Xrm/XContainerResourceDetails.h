// A container value of the data-resource store: any reflected container (resource kind 5) or
// a string table (kind 6), held by a counted reference.
#pragma once
#include "XBase/ZelPtr.h"
#include "Xrm/XResourceDetails.h"

class XContainerResourceDetails : public XResourceDetails {
  ZEL_DECLARE_CLASS(XContainerResourceDetails, XContainerClass)

 public:
  // No reference added.
  XContainer* GetValue() const { return m_Value.Get(); }
  // Takes a reference on the new container before it lets go of the old one, so storing the
  // value already held changes no count.
  void SetValue(XContainer* value) { m_Value = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XContainer> m_Value;
};
