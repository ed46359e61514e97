// Stands for an object that lives elsewhere, named by ResourceName; once resolved, every
// traversal passes on to the target. Archives carry the name only, never the target.
#pragma once
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"

class XExternalReference : public XContainer {
  ZEL_DECLARE_CLASS(XExternalReference, XContainerClass)

 public:
  XExternalReference();
  ~XExternalReference() override;

  const XString& GetResourceName() const { return m_ResourceName; }
  void SetResourceName(const XString& value) { m_ResourceName = value; }
  XContainer* GetResolvedTarget() const { return m_ResolvedTarget.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetResolvedTarget(XContainer* value);

  // Writes the reference with an empty ResolvedTarget; the target is put back afterwards,
  // whether or not the write succeeded.
  ZelResult Write(IXObjectOutputStream* out) override;

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_ResourceName;
  ZelPtr<XContainer> m_ResolvedTarget;
};
