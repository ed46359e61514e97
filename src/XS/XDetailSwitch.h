// A level of detail chosen by distance: the first child whose Range entry reaches the
// distance of Center from the eye.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XDetail.h"

class XActionBase;
struct XMatrix4;

class XDetailSwitch : public XDetail {
  ZEL_DECLARE_CLASS(XDetailSwitch, XContainerClass)

 public:
  const XVector3* GetCenter() const { return &m_Center; }
  void SetCenter(const XVector3* value) {
    if (value) m_Center = *value;
  }

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<float> m_Range;  // ascending distance limits, one per child

  // With kDetailModeDynamic picks the level from the eye-space depth of Center under matrix
  // (the model-view matrix in force): the distance is -z in front of the eye, 0 behind it, and
  // the level the first index whose Range entry is at least the distance; it is stored in
  // Detail. No such entry (an empty Range too) enters nothing and leaves Detail. Then the node
  // is handled as the running action's handler for XDetail would.
  static ZelResult SelectLevel(XActionBase* action, XDetailSwitch* node, const XMatrix4* matrix);

  static ZelResult InitClass(ZelClass* cls);

 private:
  XVector3 m_Center{0.0f, 0.0f, 0.0f};
};
