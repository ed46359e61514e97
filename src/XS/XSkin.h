// A skinned character: the skeleton that drives it (a tree of bones) and the skinned shapes
// as its children.
#pragma once
#include "XBase/ZelPtr.h"
#include "XS/XInteriorNode.h"

class XNode;

class XSkin : public XInteriorNode {
  ZEL_DECLARE_CLASS(XSkin, XContainerClass)

 public:
  XSkin();
  ~XSkin() override;

  XNode* GetSkeleton() const { return m_Skeleton.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetSkeleton(XNode* value);

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XNode> m_Skeleton;
};
