// The base of everything a shape draws: a bounding box in the geometry's own coordinates
// and how it is kept up to date.
#pragma once
#include "XCtr/XContainer.h"
#include "XMath/XBoundBox.h"
#include "XS/XSEnums.h"

class XGeometry : public XContainer {
  ZEL_DECLARE_CLASS(XGeometry, XContainerClass)

 public:
  XGeometry();
  ~XGeometry() override;

  const XBoundBox* GetBoundBox() const { return &m_BoundBox; }
  void SetBoundBox(const XBoundBox* value) {
    if (value) m_BoundBox = *value;
  }
  UpdateMode GetBoundMode() const { return static_cast<UpdateMode>(m_BoundMode); }
  void SetBoundMode(UpdateMode value) { m_BoundMode = value; }
  // 0 opaque, 1 translucent, 2 cut-out.
  virtual uint32_t GetTransparencyMode() { return 0; }

  // The largest float: the empty box's minimum corner (its maximum is the negation).
  static constexpr float kFloatMax = 3.4028235e38f;

  // Run-time state, never archived: the compiled display list (0 when none), then three
  // values kept for the renderer.
  uint32_t m_DisplayList = 0;
  uint32_t m_RenderData[3] = {};

  static ZelResult InitClass(ZelClass* cls);

 private:
  XBoundBox m_BoundBox{kFloatMax, kFloatMax, kFloatMax, -kFloatMax, -kFloatMax, -kFloatMax};  // starts empty
  uint32_t m_BoundMode = kUpdateModeDynamic;
};
