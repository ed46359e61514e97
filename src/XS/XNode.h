// The base of every scene-graph node that sits in a tree: its bounds, how the bounds are
// kept up to date, and its name. Nodes hold data only; actions give them behaviour.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XMath/XBoundSphere.h"
#include "XS/XSEnums.h"

class XNode : public XContainer {
  ZEL_DECLARE_CLASS(XNode, XContainerClass)

 public:
  const XBoundSphere* GetBounds() const { return &m_Bounds; }
  void SetBounds(const XBoundSphere* value) {
    if (value) m_Bounds = *value;
  }
  UpdateMode GetBoundMode() const { return static_cast<UpdateMode>(m_BoundMode); }
  void SetBoundMode(UpdateMode value) { m_BoundMode = value; }
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XBoundSphere m_Bounds{0.0f, 0.0f, 0.0f, -1.0f};  // including the children; a negative radius: no bounds yet
  uint32_t m_BoundMode = kUpdateModeDynamic;
  XString m_Name;
};
