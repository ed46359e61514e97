// An interior node whose traversal a core can change: with no core it is walked like an
// interior node; a core (a transform, a switch ...) decides which children and how.
#pragma once
#include "XBase/ZelPtr.h"
#include "XS/XInteriorNode.h"

class XCore;

class XGroup : public XInteriorNode {
  ZEL_DECLARE_CLASS(XGroup, XContainerClass)

 public:
  XGroup();
  ~XGroup() override;

  XCore* GetCore() const { return m_Core.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetCore(XCore* value);

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XCore> m_Core;
};
