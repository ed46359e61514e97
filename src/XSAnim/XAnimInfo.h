// The older per-mesh animation summary: whether a mesh's animations change alpha or colour.
// Meshes that have only this one get an XExpandedAnimInfo made from it.
#pragma once
#include "XCtr/XContainer.h"

class XAnimInfo : public XContainer {
  ZEL_DECLARE_CLASS(XAnimInfo, XContainerClass)

 public:
  bool GetHasAnimatedAlpha() const { return m_HasAnimatedAlpha; }
  void SetHasAnimatedAlpha(bool value) { m_HasAnimatedAlpha = value; }
  bool GetHasAnimatedColor() const { return m_HasAnimatedColor; }
  void SetHasAnimatedColor(bool value) { m_HasAnimatedColor = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  bool m_HasAnimatedAlpha = false;
  bool m_HasAnimatedColor = false;
};
